// The command interface between the pages and the desktop host, independent of any transport.
// The window's custom scheme and the serve mode's HTTP server both call `CommandHandler::handle`.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tarumesa {

using Bytes = std::vector<std::uint8_t>;
// Request headers with lower-case names. `content-type` tells a JSON argument body
// ("application/json") from a raw byte body ("application/octet-stream"); an empty raw body
// arrives as an empty vector with the octet-stream type.
using Headers = std::map<std::string, std::string>;

struct Response {
  enum class Kind { Json, Bytes, Error };
  Kind kind = Kind::Json;
  std::string text;  // JSON text (Kind::Json) or the Indonesian error message (Kind::Error)
  Bytes bytes;       // raw result (Kind::Bytes)

  static Response json(std::string t) { return {Kind::Json, std::move(t), {}}; }
  static Response raw(Bytes b) { return {Kind::Bytes, {}, std::move(b)}; }
  static Response error(std::string msg) { return {Kind::Error, std::move(msg), {}}; }
  bool ok() const { return kind != Kind::Error; }
};

struct HostConfig {
  std::string data_dir;               // application data folder ($XDG_DATA_HOME/<app id>)
  std::vector<std::string> argv;      // the program's command line, argv[0] first
};

class AppState;

class CommandHandler {
 public:
  explicit CommandHandler(HostConfig config);
  ~CommandHandler();
  CommandHandler(const CommandHandler&) = delete;
  CommandHandler& operator=(const CommandHandler&) = delete;

  // Runs one command to completion. Returns std::nullopt-like `Kind::Error` with the text
  // "Perintah tidak dikenal: <name>" for names it does not know, so the platform layer can
  // offer its own commands first (see `knows`).
  Response handle(const std::string& name, const Bytes& body, const Headers& headers);
  static bool knows(const std::string& name);
  // The state behind the commands: the lock around the current project.
  AppState& state();
  // A later start of the program handed its command line to this instance: app_startup reports
  // the project file named there from now on. Call it between commands, never during one.
  void take_command_line(std::vector<std::string> argv);

 private:
  HostConfig config_;
  std::unique_ptr<AppState> state_;
};

// The application data folder for the given environment: $XDG_DATA_HOME/<app id>, or
// ~/.local/share/<app id> when XDG_DATA_HOME is unset, empty or relative.
std::string default_data_dir();
extern const char* const kAppId;
extern const char* const kAppVersion;

}  // namespace tarumesa
