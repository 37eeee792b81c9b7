// The window's own commands: file dialogs, opening links, title and theme.
#pragma once

#include <memory>

#include "bridge.h"
#include "print_gtk.h"

typedef struct _GtkWindow GtkWindow;
typedef struct _WebKitWebView WebKitWebView;

namespace tarumesa::platform {

class WindowCommands : public PlatformCommands {
 public:
  explicit WindowCommands(GtkWindow* window);
  bool start(const std::string& name, const Bytes& body, ReplyFn reply) override;
  // The view whose prints window_print sets up; `print_to_file`: see WindowOptions.
  void attach_view(WebKitWebView* view, std::string print_to_file);

 private:
  GtkWindow* window_;
  std::unique_ptr<PagePrinting> printing_;
  bool system_prefers_dark_ = false;  // the desktop's own choice, for theme "system"
};

}  // namespace tarumesa::platform
