// Answers app://localhost requests: front-end files from memory and /ipc/<command> calls.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "assets.h"
#include "bridge.h"
#include "command_handler.h"

typedef struct _WebKitWebContext WebKitWebContext;

namespace tarumesa::platform {

struct SchemeContext {
  CommandHandler* core;
  const AssetArchive* assets;
  PlatformCommands* platform;
  std::function<std::optional<std::string>(const std::string& path)> test_files;
  // Told of every command request before it runs (the page is alive and working).
  std::function<void()> on_command;
};

// Registers the "app" scheme on `context` (secure, CORS-enabled) with `ctx` answering it.
// `ctx` must outlive the context.
void register_app_scheme(WebKitWebContext* context, SchemeContext* ctx);

}  // namespace tarumesa::platform
