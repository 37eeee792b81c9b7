// Entry point: the window, or with --serve[=PORT] the pages over loopback HTTP.
#include <cstdlib>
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
#include "serve.h"

namespace {

struct Options {
  bool serve = false;
  std::optional<int> port;
  bool valid = true;
};

Options read_options(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--serve") {
      o.serve = true;
    } else if (a.rfind("--serve=", 0) == 0) {
      o.serve = true;
      const std::string n = a.substr(8);
      char* end = nullptr;
      const long port = std::strtol(n.c_str(), &end, 10);
      if (n.empty() || *end != '\0' || port < 0 || port > 65535) o.valid = false;
      else o.port = static_cast<int>(port);
    }
  }
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = read_options(argc, argv);
  if (!options.valid) {
    std::cerr << "port tidak valid untuk --serve" << std::endl;
    return 2;
  }
  tarumesa::HostConfig config{tarumesa::default_data_dir(), std::vector<std::string>(argv, argv + argc)};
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
