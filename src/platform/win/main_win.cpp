// Entry point on Windows: the program's window (the system's browser in application mode on
// the pages this process serves over loopback), or with --serve[=PORT] only the pages.
// A GUI-subsystem program has no console of its own: output goes where the starter redirected
// it, or to the console it was started from.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "browser_find.h"
#include "browser_window.h"
#include "command_line.h"
#include "instance_channel.h"
#include "paths.h"
#include "program_start.h"
#include "serve.h"
#include "win_text.h"
#include "window_platform.h"

namespace {

using namespace tarumesa::platform;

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

int fail(const wchar_t* why) {
  const std::wstring text = std::wstring(L"gagal menjalankan aplikasi Tarumesa\n\n") + why;
  MessageBoxW(nullptr, text.c_str(), L"Tarumesa", MB_ICONERROR);
  return 1;
}

int open_window(Program& program) {
  win::InstanceChannel channel(win::channel_name(program.config.data_dir));
  if (!channel.first()) {
    // The program already runs: it takes this start's file and shows its window.
    AllowSetForegroundWindow(ASFW_ANY);
    if (const auto window = channel.hand_over(program.config.argv)) {
      win::show_in_front(*window);
      return 0;
    }
    return fail(L"Program Tarumesa yang sedang berjalan tidak menjawab.");
  }
  const auto browser = win::find_browser(win::system_probe());
  if (!browser) return fail(L"Microsoft Edge atau Google Chrome tidak ditemukan.");

  win::BrowserWindow window;
  win::WindowPlatform platform([&window] { return window.main_window(); });
  ServeServer server(program.core, program.assets, platform, "window=app");
  if (!server.bind(0)) return fail(L"Port lokal untuk halaman program tidak dapat dibuka.");
  std::thread([&server] { server.run(); }).detach();

  std::error_code ec;
  const auto profile = tarumesa::to_path(program.config.data_dir) / "browser";
  std::filesystem::create_directories(profile, ec);
  const auto arguments = win::browser_arguments(tarumesa::sys::wide_from_utf8(server.address()), profile.wstring());
  if (window.start(*browser, arguments)) return fail(L"Peramban tidak dapat dijalankan.");

  channel.listen([&](std::vector<std::string> args) {
    if (tarumesa::command_line_project(args)) {
      server.between_commands([&] { program.core.take_command_line(std::move(args)); });
      platform.project_handed_over();
    }
    return window.bring_to_front();
  });
  window.wait(INFINITE);
  // The window is closed: every change is already in the project file. The process ends here,
  // with the server's threads still waiting for connections; the job ends what the browser left.
  ExitProcess(0);
}

}  // namespace

int main() {
  use_parent_console_when_not_redirected();
  return start_program(utf8_arguments(), open_window);
}
