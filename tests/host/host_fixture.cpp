/*
 * Supplies per-test scaffolding: a uniquely named temporary folder removed afterwards, byte and
 * text helpers, and a fixture whose handler keeps its data folder inside that folder and sends
 * JSON arguments as serialized bodies with a JSON content type.
 */
#include "host_fixture.h"

#include <fstream>
#include <iterator>
#include <random>

namespace tarumesa::test {

TempDir::TempDir() {
  std::random_device seed;
  std::mt19937_64 random(seed());
  // Up to 100 random names are tried; create_directory returns false when one already exists, so
  // an existing folder is never reused.
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = fs::temp_directory_path() / ("tarumesa-test-" + std::to_string(random()));
    if (fs::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("no temporary folder");
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Owner permissions are added back first so folders a test made read-only can still be deleted;
  // errors are ignored because a destructor must not throw.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

Bytes bytes_of(const std::string& text) { return Bytes(text.begin(), text.end()); }
std::string text_of(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

void write_text(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

std::string read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// tmp is declared before host, so it is already constructed when data_dir() is read here.
HostTest::HostTest() : host(another_instance()) {}

std::unique_ptr<CommandHandler> HostTest::another_instance(std::vector<std::string> argv) const {
  return std::make_unique<CommandHandler>(HostConfig{data_dir().string(), std::move(argv)});
}

Response HostTest::call_on(CommandHandler& h, const std::string& name, const json& args) {
  return h.handle(name, bytes_of(args.dump()), {{"content-type", "application/json"}});
}

Response HostTest::call(const std::string& name, const json& args) { return call_on(*host, name, args); }

Response HostTest::call_raw(const std::string& name, const Bytes& body, Headers headers) {
  headers["content-type"] = "application/octet-stream";
  return host->handle(name, body, headers);
}

json HostTest::ok(const std::string& name, const json& args) {
  Response r = call(name, args);
  EXPECT_TRUE(r.ok()) << name << " failed: " << r.text;
  // A failed or non-JSON response yields a null json, so callers indexing the result see no value
  // instead of a parse exception.
  if (!r.ok() || r.kind != Response::Kind::Json) return json();
  return json::parse(r.text);
}

std::string HostTest::fails(const std::string& name, const json& args) {
  Response r = call(name, args);
  EXPECT_FALSE(r.ok()) << name << " should have failed";
  return r.text;
}

json HostTest::new_project_with(const json& entries) {
  json info = ok("project_new");
  if (!entries.empty()) ok("project_put", {{"entries", entries}});
  return info;
}

}  // namespace tarumesa::test
