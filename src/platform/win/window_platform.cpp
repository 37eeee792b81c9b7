/*
 * Answers the Windows window's page commands and returns false for any other name. File dialogs
 * return only after the user chooses, so each command replies once before start returns.
 * window_handover reports the flag that project_handed_over sets.
 */
#include "window_platform.h"

#include "native_dialogs.h"
#include "platform_args.h"

namespace tarumesa::platform::win {

bool WindowPlatform::start(const std::string& name, const Bytes& body, ReplyFn reply) {
  std::string error;
  if (name == "dialog_open" || name == "dialog_save") {
    const auto request = parse_dialog_request(body, error);
    if (!request) {
      reply(Response::error(error));
    } else {
      const DialogKind kind = name == "dialog_save" ? DialogKind::Save : DialogKind::Open;
      reply(Response::json(path_json(show_file_dialog(kind, *request, owner_()))));
    }
    return true;
  }
  if (name == "opener_open") {
    const auto url = parse_text_arg(body, "url", error);
    if (url) error = open_link(*url);
    reply(error.empty() ? Response::json("null") : Response::error(error));
    return true;
  }
  if (name == "window_handover") {
    // exchange(false) reads and clears the flag in one step, so one handover is reported true to
    // only one call.
    reply(Response::json(handed_over_.exchange(false) ? "true" : "false"));
    return true;
  }
  return false;
}

}  // namespace tarumesa::platform::win
