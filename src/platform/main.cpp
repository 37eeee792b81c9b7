// Entry point: the window, or with --serve[=PORT] the pages over loopback HTTP.
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include "app_window.h"
#include "assets.h"
#include "command_handler.h"
#include "instance_lock.h"
#include "launch_options.h"
#include "serve.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  const auto options = tarumesa::platform::read_launch_options(args);
  if (!options.valid) {
    std::cerr << "port tidak valid untuk --serve" << std::endl;
    return 2;
  }
  tarumesa::HostConfig config{tarumesa::default_data_dir(), args};
  tarumesa::CommandHandler core(config);
  const auto& assets = tarumesa::platform::AssetArchive::embedded();
  if (options.serve) return tarumesa::platform::run_serve(core, assets, options.port);

  try {
    if (!gtk_init_check(&argc, &argv)) throw std::runtime_error("no display");
    const tarumesa::platform::InstanceLock lock(config.data_dir);
    const tarumesa::platform::WebDataFolder web(config.data_dir, lock.first());
    tarumesa::platform::WindowOptions window;
    window.web_data_dir = web.data_dir();
    window.web_cache_dir = web.cache_dir();
    return tarumesa::platform::run_window(core, assets, std::move(window));
  } catch (const std::exception&) {
    std::cerr << "gagal menjalankan aplikasi Tarumesa" << std::endl;
    return 1;
  }
}
