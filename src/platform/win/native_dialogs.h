// The system's own open and save dialogs (IFileDialog), and opening links with the
// system's default handler.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform_args.h"

namespace tarumesa::platform::win {

enum class DialogKind { Open, Save };

// Shows the dialog over `owner` (a window handle, 0 for none) and waits for the user. The chosen
// path in UTF-8, or nothing when cancelled. Runs on the calling thread (made a COM apartment for
// the time of the call).
std::optional<std::string> show_file_dialog(DialogKind kind, const DialogRequest& request, std::uintptr_t owner);

// Opens `url` with the system's handler: only the links the pages may open (http:, https:,
// mailto:, tel:). Returns "" on success, otherwise the Indonesian message for the page.
std::string open_link(const std::string& url);

}  // namespace tarumesa::platform::win
