// Serve mode: the pages and the command bridge over HTTP on the loopback interface only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "assets.h"
#include "bridge.h"
#include "command_handler.h"

namespace tarumesa::platform {

// The port tried first by a plain `--serve`; when it is taken, any free port is used.
inline constexpr int kDefaultServePort = 7414;

// The loopback HTTP server. Every request must name this server as its Host; every command
// must carry this run's token. Commands run one at a time, as in the window.
class ServeServer {
 public:
  // `platform` answers the platform's own commands (dialogs, opener, folder listing);
  // `page_api_query` is appended to the page API's script address in every page.
  ServeServer(CommandHandler& core, const AssetArchive& assets, PlatformCommands& platform,
              std::string page_api_query = "");
  ~ServeServer();
  ServeServer(const ServeServer&) = delete;
  ServeServer& operator=(const ServeServer&) = delete;

  // Binds 127.0.0.1 (`port` 0: any free port; nothing: the default port or a free one).
  bool bind(std::optional<int> port);
  int port() const;
  // The address to open, with the token.
  std::string address() const;
  // Serves until the process ends.
  void run();
  // Runs `work` while no command runs (for changes to the handler's state from elsewhere).
  void between_commands(const std::function<void()>& work);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Browses folders for the in-page path dialog (pages in an ordinary browser have no native
// dialogs): the folder_list command.
bool answer_folder_list(const std::string& name, const Bytes& body, const ReplyFn& reply);

// Binds, prints the address to open with this run's token on standard output and serves until
// the process ends. Returns the exit status: non-zero when the port cannot be bound.
int run_serve(CommandHandler& core, const AssetArchive& assets, std::optional<int> port);

}  // namespace tarumesa::platform
