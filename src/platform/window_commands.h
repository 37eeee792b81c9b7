// The window's own commands: file dialogs, opening links, title and theme.
#pragma once

#include "bridge.h"

typedef struct _GtkWindow GtkWindow;
typedef struct _WebKitWebView WebKitWebView;

namespace tarumesa::platform {

class WindowCommands : public PlatformCommands {
 public:
  explicit WindowCommands(GtkWindow* window);
  bool start(const std::string& name, const Bytes& body, ReplyFn reply) override;
  // The view that window_print prints; `print_to_file` (tests only) skips the print dialog.
  void attach_view(WebKitWebView* view, std::string print_to_file);

 private:
  GtkWindow* window_;
  WebKitWebView* view_ = nullptr;
  std::string print_to_file_;
  bool system_prefers_dark_ = false;  // the desktop's own choice, for theme "system"
};

}  // namespace tarumesa::platform
