#include "command_line.h"

#include <cstdlib>

#include "host_error.h"
#include "paths.h"
#include "project_file.h"

namespace tarumesa {

const char* const kInvalidPortMessage = "port tidak valid untuk --serve";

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

std::optional<std::string> command_line_project(const std::vector<std::string>& args) {
  constexpr std::string_view kExtension = ".tarumesa";
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool named = a.size() >= kExtension.size() &&
                       a.compare(a.size() - kExtension.size(), kExtension.size(), kExtension) == 0;
    if (is_existing_file(to_path(a)) && (named || has_project_header(a))) return a;
  }
  return std::nullopt;
}

std::optional<std::string> command_line_problem(const std::vector<std::string>& args) {
  std::optional<std::string> file = command_line_project(args);
  for (std::size_t i = 1; !file && i < args.size(); ++i)
    if (args[i].rfind("--", 0) != 0) file = args[i];
  if (!file) return std::nullopt;
  try {
    open_project(*file, false);
  } catch (const HostError& e) {
    return std::string(e.what());
  }
  return std::nullopt;
}

}  // namespace tarumesa
