#include "command_handler.h"

#include <cstdlib>

namespace tarumesa {

const char* const kAppId = "id.tarumesa.ciptakarya";
const char* const kAppVersion = "2.1.0";

class AppState {};

CommandHandler::CommandHandler(HostConfig config)
    : config_(std::move(config)), state_(std::make_unique<AppState>()) {}
CommandHandler::~CommandHandler() = default;

bool CommandHandler::knows(const std::string&) { return false; }

Response CommandHandler::handle(const std::string& name, const Bytes&, const Headers&) {
  return Response::error("Perintah tidak dikenal: " + name);
}

std::string default_data_dir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string base;
  if (xdg && *xdg) {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home ? home : ".") + "/.local/share";
  }
  return base + "/" + kAppId;
}

}  // namespace tarumesa
