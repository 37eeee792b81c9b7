// Which browser shows the program's window: the system's Edge, or Chrome when Edge is missing,
// found through the registry's App Paths and the folders their installers use.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tarumesa::platform::win {

// What discovery asks of the system; the real answers come from `system_probe`.
struct BrowserProbe {
  // The default value of ...\CurrentVersion\App Paths\<exe> (per user first, then per machine),
  // as stored (it may be quoted or hold %VARIABLES%); nothing when absent.
  std::function<std::optional<std::wstring>(const std::wstring& exe)> app_path;
  // An environment variable, "" when unset.
  std::function<std::wstring(const std::wstring& name)> env;
  // Whether a regular file exists there.
  std::function<bool(const std::wstring& path)> exists;
};

BrowserProbe system_probe();

// The browser's program, or nothing when neither Edge nor Chrome is installed.
std::optional<std::wstring> find_browser(const BrowserProbe& probe);

}  // namespace tarumesa::platform::win
