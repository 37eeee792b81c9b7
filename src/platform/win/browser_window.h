// The program's window on Windows: the system's browser in application mode (no tabs, no
// address bar) showing the serve mode's pages, with a profile folder of the program's own. The
// host owns its life: the browser runs in a job that ends with the host, and the host ends when
// the browser's window is closed.
#pragma once

#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

namespace tarumesa::platform::win {

// One argument quoted as CommandLineToArgvW reads it back (spaces, quotes, trailing backslashes).
std::wstring quote_argument(const std::wstring& argument);

// The browser's arguments: application mode on `address`, the profile folder, no first-run
// questions, the window's initial size.
std::vector<std::wstring> browser_arguments(const std::wstring& address, const std::wstring& profile_folder);

// The whole command line: the program quoted, then every argument quoted.
std::wstring command_line(const std::wstring& program, const std::vector<std::wstring>& arguments);

class BrowserWindow {
 public:
  BrowserWindow() = default;
  // Ends the browser (and everything it started) when it is still running.
  ~BrowserWindow();
  BrowserWindow(const BrowserWindow&) = delete;
  BrowserWindow& operator=(const BrowserWindow&) = delete;

  // Starts `program` with `arguments` inside a job of its own.
  std::error_code start(const std::wstring& program, const std::vector<std::wstring>& arguments);
  // Waits until the browser has ended (its window closed), at most `milliseconds`
  // (INFINITE: as long as it takes). True when it has ended.
  bool wait(unsigned long milliseconds) const;
  // Restores the browser's window when minimised and brings it to the front. Returns the
  // window's handle (0 when it has none yet).
  std::uintptr_t bring_to_front() const;
  // The browser's visible top-level window, 0 when it has none.
  std::uintptr_t main_window() const;

 private:
  void* job_ = nullptr;
  void* process_ = nullptr;
};

// Brings a window of another process to the front (restored when minimised).
void show_in_front(std::uintptr_t window);

}  // namespace tarumesa::platform::win
