/*
 * Opens a GTK native chooser to open or save one file and reports the chosen path through a
 * callback once the dialog answers. show_file_dialog builds the chooser from the request's title,
 * filters and default path, then passes the callback, boxed in a heap Pending, to the response
 * handler. on_response reads the path, frees the box and the dialog, and calls the callback last.
 */
#include "file_dialogs.h"

#include <gtk/gtk.h>

namespace tarumesa::platform {
namespace {

struct Pending {
  std::function<void(std::optional<std::string>)> done;
};

void on_response(GtkNativeDialog* dialog, gint response, gpointer data) {
  auto* pending = static_cast<Pending*>(data);
  std::optional<std::string> path;
  // Any other response, such as cancel or closing the dialog, leaves path empty, so done gets
  // nothing.
  if (response == GTK_RESPONSE_ACCEPT) {
    if (gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
      path = name;
      g_free(name);
    }
  }
  // The callback is moved out before its Pending is deleted and runs only after the dialog
  // reference is dropped.
  auto done = std::move(pending->done);
  delete pending;
  g_object_unref(dialog);
  done(path);
}

}  // namespace

void show_file_dialog(GtkWindow* parent, DialogKind kind, const DialogRequest& request,
                      std::function<void(std::optional<std::string>)> done) {
  const bool save = kind == DialogKind::Save;
  const std::string title =
      !request.title.empty() ? request.title : (save ? "Simpan berkas" : "Buka berkas");
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
      title.c_str(), parent, save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN,
      save ? "_Simpan" : "_Buka", "_Batal");
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_select_multiple(chooser, FALSE);
  if (save) gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);

  for (const auto& f : request.filters) {
    GtkFileFilter* filter = gtk_file_filter_new();
    std::string label = f.name;
    // Each extension becomes one glob pattern: {"trm","json"} gives "*.trm" and "*.json" under one
    // filter named by f.name.
    for (const auto& ext : f.extensions) {
      gtk_file_filter_add_pattern(filter, ("*." + ext).c_str());
    }
    gtk_file_filter_set_name(filter, label.c_str());
    gtk_file_chooser_add_filter(chooser, filter);  // takes the floating reference
  }

  const std::string& start = request.default_path;
  if (!start.empty()) {
    // A folder opens there. A path with a slash is split: "/home/u/a.trm" opens "/home/u" and
    // proposes "a.trm" only when saving. A bare name is used only as the save name and is ignored
    // when opening.
    if (g_file_test(start.c_str(), G_FILE_TEST_IS_DIR)) {
      gtk_file_chooser_set_current_folder(chooser, start.c_str());
    } else if (start.find('/') != std::string::npos) {
      gchar* folder = g_path_get_dirname(start.c_str());
      gchar* base = g_path_get_basename(start.c_str());
      gtk_file_chooser_set_current_folder(chooser, folder);
      if (save) gtk_file_chooser_set_current_name(chooser, base);
      g_free(folder);
      g_free(base);
    } else if (save) {
      gtk_file_chooser_set_current_name(chooser, start.c_str());
    }
  }

  // The reference returned by gtk_file_chooser_native_new is released in on_response, not here.
  g_signal_connect(dialog, "response", G_CALLBACK(on_response), new Pending{std::move(done)});
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

}  // namespace tarumesa::platform
