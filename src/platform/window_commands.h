// The window's own commands: file dialogs, opening links, title and theme.
#pragma once

#include "bridge.h"

typedef struct _GtkWindow GtkWindow;

namespace tarumesa::platform {

class WindowCommands : public PlatformCommands {
 public:
  explicit WindowCommands(GtkWindow* window);
  bool start(const std::string& name, const Bytes& body, ReplyFn reply) override;

 private:
  GtkWindow* window_;
  bool system_prefers_dark_ = false;  // the desktop's own choice, for theme "system"
};

}  // namespace tarumesa::platform
