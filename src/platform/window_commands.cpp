/*
 * Handles the GTK window's own page commands and returns false for names it does not know.
 * Printing goes through the PagePrinting made by attach_view: window_print records the expected
 * request, and window_print_wait replies only once printing finishes. File dialogs reply later
 * from a callback; every other command replies before start returns. The desktop's dark preference
 * is read once, at construction, so theme "system" can restore it after "light" or "dark" have
 * overwritten the same GTK setting.
 */
#include "window_commands.h"

#include <gtk/gtk.h>

#include "access_checks.h"
#include "file_dialogs.h"
#include "platform_args.h"
#include "print_gtk.h"

namespace tarumesa::platform {

WindowCommands::WindowCommands(GtkWindow* window) : window_(window) {
  gboolean dark = FALSE;
  g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &dark, nullptr);
  // Read before any window_set_theme writes this setting; read later, "system" would get back
  // whatever was last set.
  system_prefers_dark_ = dark;
}

void WindowCommands::attach_view(WebKitWebView* view, std::string print_to_file) {
  printing_ = std::make_unique<PagePrinting>(std::move(print_to_file));
  printing_->attach(view);
}

bool WindowCommands::start(const std::string& name, const Bytes& body, ReplyFn reply) {
  std::string error;
  if (name == "window_print" || name == "window_print_wait") {
    // Before attach_view there is no printer, so both print commands are refused.
    if (!printing_) {
      reply(Response::error("Cetak tidak tersedia."));
    } else if (name == "window_print_wait") {
      // The callback keeps a copy of reply; a failure text becomes an error, and no failure
      // becomes JSON null.
      printing_->when_done([reply](std::optional<std::string> failed) {
        reply(failed ? Response::error(*failed) : Response::json("null"));
      });
    } else if (const auto request = parse_print_request(body, error)) {
      printing_->expect(*request);
      reply(Response::json("null"));
    } else {
      reply(Response::error(error));
    }
    return true;
  }
  if (name == "dialog_open" || name == "dialog_save") {
    const auto request = parse_dialog_request(body, error);
    if (!request) {
      reply(Response::error(error));
      return true;
    }
    show_file_dialog(window_, name == "dialog_save" ? DialogKind::Save : DialogKind::Open, *request,
                     [reply](std::optional<std::string> path) {
                       reply(Response::json(path_json(path)));
                     });
    return true;
  }
  if (name == "opener_open") {
    const auto url = parse_text_arg(body, "url", error);
    if (!url) {
      reply(Response::error(error));
    } else if (!external_url_allowed(*url)) {
      reply(Response::error("Tautan tidak diizinkan: " + *url));
    } else {
      GError* err = nullptr;
      if (gtk_show_uri_on_window(window_, url->c_str(), GDK_CURRENT_TIME, &err)) {
        reply(Response::json("null"));
      } else {
        // err is filled only when the call fails, so it is read and freed only on this branch.
        reply(Response::error("Tautan tidak dapat dibuka: " + std::string(err->message)));
        g_error_free(err);
      }
    }
    return true;
  }
  if (name == "window_set_title") {
    const auto title = parse_text_arg(body, "title", error);
    if (title) gtk_window_set_title(window_, title->c_str());
    reply(title ? Response::json("null") : Response::error(error));
    return true;
  }
  if (name == "window_set_theme") {
    const auto theme = parse_text_arg(body, "theme", error);
    if (!theme) {
      reply(Response::error(error));
    } else if (*theme != "light" && *theme != "dark" && *theme != "system") {
      reply(Response::error("Tema tidak dikenal: " + *theme));
    } else {
      const gboolean dark = *theme == "system" ? system_prefers_dark_ : *theme == "dark";
      g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", dark, nullptr);
      reply(Response::json("null"));
    }
    return true;
  }
  return false;
}

}  // namespace tarumesa::platform
