// The program's one window: a GTK window with a WebKitGTK web view on the app origin.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "assets.h"
#include "command_handler.h"

typedef struct _GtkWindow GtkWindow;
typedef struct _WebKitWebView WebKitWebView;

namespace tarumesa::platform {

// A page script that resolves once the page's first picture is on screen: two animation frames
// after its load event (modules run, pictures in). The view may report the load finished before
// that event, so the page itself is asked.
extern const char* const kAwaitFirstPicture;

struct WindowOptions {
  std::string web_data_dir;   // local storage and IndexedDB live here
  std::string web_cache_dir;
  std::string start_path = "index.html";
  // How long the page may stay silent (no answer, no command) after a close request before the
  // window closes anyway.
  int close_answer_ms = 4000;
  // Extra files under /__test/ (the desktop smoke test's page); never set by the program itself.
  std::function<std::optional<std::string>(const std::string& path)> test_files;
  // The print dialog starts on printing to this PDF file (the printing test); never set by the
  // program itself.
  std::string print_to_file;
  // A message shown over the window once it is open (a file named on the command line that
  // cannot be opened); empty for none.
  std::string start_notice;
  // Called once the window is gone.
  std::function<void()> on_closed;
};

class AppWindow {
 public:
  // Needs GTK to be initialised. Shows nothing until `show`.
  AppWindow(CommandHandler& core, const AssetArchive& assets, WindowOptions options);
  ~AppWindow();
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;

  void show();
  GtkWindow* window() const;
  WebKitWebView* view() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Builds the window, runs the event loop until it closes; returns the exit status.
int run_window(CommandHandler& core, const AssetArchive& assets, WindowOptions options);

}  // namespace tarumesa::platform
