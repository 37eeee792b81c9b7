#include "command_handler.h"

#include <cstdlib>
#include <unordered_map>

#include "commands.h"

namespace tarumesa {

const char* const kAppId = "id.tarumesa.ciptakarya";
const char* const kAppVersion = "2.1.0";

namespace {

const std::unordered_map<std::string, Command>& command_table() {
  static const std::unordered_map<std::string, Command> table = {
      {"app_startup", app_startup},
      {"project_new", project_new},
      {"project_open", project_open},
      {"project_save_as", project_save_as},
      {"project_close", project_close},
      {"project_info", project_info},
      {"project_entries", project_entries},
      {"project_put", project_put},
      {"project_replace_ns", project_replace_ns},
      {"project_set_title", project_set_title},
      {"project_put_blob", project_put_blob},
      {"project_get_blob", project_get_blob},
      {"recovery_discard", recovery_discard},
      {"recent_remove", recent_remove},
      {"export_write", export_write},
      {"read_file_bytes", read_file_bytes},
  };
  return table;
}

}  // namespace

CommandHandler::CommandHandler(HostConfig config)
    : config_(std::move(config)), state_(std::make_unique<AppState>()) {
  if (config_.data_dir.empty()) config_.data_dir = default_data_dir();
}

CommandHandler::~CommandHandler() = default;

bool CommandHandler::knows(const std::string& name) { return command_table().count(name) > 0; }

Response CommandHandler::handle(const std::string& name, const Bytes& body, const Headers& headers) {
  auto it = command_table().find(name);
  if (it == command_table().end()) return Response::error("Perintah tidak dikenal: " + name);
  const fs::path data_dir = to_path(config_.data_dir);
  CommandContext ctx{*state_, data_dir, config_.argv, RecentList(data_dir)};
  try {
    return it->second(ctx, Request{body, headers});
  } catch (const HostError& e) {
    return Response::error(e.what());
  } catch (const fs::filesystem_error& e) {
    return Response::error(e.code().message());
  } catch (const std::exception& e) {
    return Response::error(std::string("Kesalahan tak terduga: ") + e.what());
  } catch (...) {
    return Response::error("Kesalahan tak terduga.");
  }
}

AppState& CommandHandler::state() { return *state_; }

void CommandHandler::take_command_line(std::vector<std::string> argv) { config_.argv = std::move(argv); }

std::string default_data_dir() { return path_text(to_path(sys::user_data_base()) / kAppId); }

}  // namespace tarumesa
