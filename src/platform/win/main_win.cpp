// Entry point on Windows: with --serve[=PORT] the pages over loopback HTTP.
// A GUI-subsystem program has no console of its own: output goes where the starter redirected
// it, or to the console it was started from.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "program_start.h"
#include "win_text.h"

namespace {

std::vector<std::string> utf8_arguments() {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 0; i < count; ++i) args.push_back(tarumesa::sys::utf8_from_wide(wide[i]));
  LocalFree(wide);
  return args;
}

void use_parent_console_when_not_redirected() {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (out && out != INVALID_HANDLE_VALUE && GetFileType(out) != FILE_TYPE_UNKNOWN) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  std::freopen("CONOUT$", "w", stdout);
  std::freopen("CONOUT$", "w", stderr);
}

}  // namespace

int main() {
  use_parent_console_when_not_redirected();
  return tarumesa::platform::start_program(utf8_arguments(), [](tarumesa::platform::Program&) {
    // The program's own window on Windows is not built yet: say so where the system shows it.
    MessageBoxW(nullptr, L"gagal menjalankan aplikasi Tarumesa", L"Tarumesa", MB_ICONERROR);
    return 1;
  });
}
