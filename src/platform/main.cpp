// Entry point: the window, or with --serve[=PORT] the pages over loopback HTTP.
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include "app_window.h"
#include "command_handler.h"
#include "command_line.h"
#include "instance_lock.h"
#include "program_start.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  return tarumesa::platform::start_program(args, [&](tarumesa::platform::Program& program) {
    // A file named on the command line that cannot be opened: the message goes to standard
    // error, and over the window when the shell does not open the file itself (and say why).
    const auto problem = tarumesa::command_line_problem(args);
    if (problem) std::cerr << *problem << std::endl;
    try {
      // The window's application id (Wayland) and class (X11) name the menu entry
      // id.tarumesa.ciptakarya.desktop, so the desktop shows the window with its icon and name.
      g_set_prgname(tarumesa::kAppId);
      if (!gtk_init_check(&argc, &argv)) throw std::runtime_error("no display");
      const tarumesa::platform::InstanceLock lock(program.config.data_dir);
      const tarumesa::platform::WebDataFolder web(program.config.data_dir, lock.first());
      tarumesa::platform::WindowOptions window;
      window.web_data_dir = web.data_dir();
      window.web_cache_dir = web.cache_dir();
      if (problem && !tarumesa::command_line_project(args)) window.start_notice = *problem;
      return tarumesa::platform::run_window(program.core, program.assets, std::move(window));
    } catch (const std::exception&) {
      std::cerr << "gagal menjalankan aplikasi Tarumesa" << std::endl;
      return 1;
    }
  });
}
