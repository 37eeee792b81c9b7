// Serve mode: the pages and the command bridge over HTTP on the loopback interface only.
#pragma once

#include <optional>

#include "assets.h"
#include "command_handler.h"

namespace tarumesa::platform {

// The port tried first by a plain `--serve`; when it is taken, any free port is used.
inline constexpr int kDefaultServePort = 7414;

// Binds 127.0.0.1 (`port` 0: any free port; nothing: the default port or a free one), prints the
// address to open with this run's token on standard output and serves until the process ends.
// Returns the exit status: non-zero when the port cannot be bound.
int run_serve(CommandHandler& core, const AssetArchive& assets, std::optional<int> port);

}  // namespace tarumesa::platform
