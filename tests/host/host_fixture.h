// Shared set-up of the host tests: a temporary folder per test, a command handler whose
// application data folder lies inside it, and short ways to call commands.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "command_handler.h"

namespace tarumesa::test {

namespace fs = std::filesystem;
using nlohmann::json;

class TempDir {
 public:
  TempDir();
  ~TempDir();
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

// Bytes of a text, for raw bodies and comparisons.
Bytes bytes_of(const std::string& text);
std::string text_of(const Bytes& bytes);
void write_text(const fs::path& file, const std::string& text);
std::string read_text(const fs::path& file);

class HostTest : public ::testing::Test {
 public:
  HostTest();

  fs::path data_dir() const { return tmp / "data"; }
  fs::path recovery_dir() const { return data_dir() / "belum-disimpan"; }
  // A further handler on the same data folder, as a second running instance would be.
  std::unique_ptr<CommandHandler> another_instance(std::vector<std::string> argv = {"tarumesa"}) const;

  // Calls with a JSON argument object.
  Response call(const std::string& name, const json& args = json::object());
  Response call_on(CommandHandler& h, const std::string& name, const json& args = json::object());
  // Calls with a raw body and the given headers (content type added).
  Response call_raw(const std::string& name, const Bytes& body, Headers headers);
  // The JSON result of a command that must succeed.
  json ok(const std::string& name, const json& args = json::object());
  // The error text of a command that must fail.
  std::string fails(const std::string& name, const json& args = json::object());

  // Opens a new untitled project and puts the given entries.
  json new_project_with(const json& entries = json::array());

  TempDir tmp;
  std::unique_ptr<CommandHandler> host;
};

}  // namespace tarumesa::test
