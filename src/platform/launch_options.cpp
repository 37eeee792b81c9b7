/*
 * Scans the arguments after the program name for --serve. "--serve=8080" sets port 8080, while
 * "--serve=" or "--serve=80x" still sets serve but marks the options invalid.
 */
#include "launch_options.h"

#include <cstdlib>

namespace tarumesa::platform {

LaunchOptions read_launch_options(const std::vector<std::string>& args) {
  LaunchOptions o;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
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

}  // namespace tarumesa::platform
