// Native open and save dialogs (GTK file chooser), answered asynchronously.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform_args.h"

typedef struct _GtkWindow GtkWindow;

namespace tarumesa::platform {

enum class DialogKind { Open, Save };

// Shows the dialog over `parent`; `done` gets the chosen path, or nothing when cancelled.
void show_file_dialog(GtkWindow* parent, DialogKind kind, const DialogRequest& request,
                      std::function<void(std::optional<std::string>)> done);

}  // namespace tarumesa::platform
