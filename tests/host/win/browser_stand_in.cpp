// Stands in for the browser in the window's tests (there is no Edge under Wine). Started as the
// host starts the browser, it writes its process id and arguments, one a line in UTF-8, to
// stand-in-args.txt in the folder of --user-data-dir, shows a window, and ends when the file
// "close" appears in that folder (or its window is closed).
#include <windows.h>
#include <shellapi.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "win_text.h"

int main() {
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
  std::wstring folder;
  const std::wstring prefix = L"--user-data-dir=";
  for (int i = 1; i < count; ++i) {
    const std::wstring a = argv[i];
    if (a.rfind(prefix, 0) == 0) folder = a.substr(prefix.size());
  }
  if (folder.empty()) return 2;
  {
    std::ofstream out(std::filesystem::path(folder + L"\\stand-in-args.txt.part"), std::ios::binary);
    out << GetCurrentProcessId() << "\n";
    for (int i = 1; i < count; ++i) out << tarumesa::sys::utf8_from_wide(argv[i]) << "\n";
  }
  MoveFileExW((folder + L"\\stand-in-args.txt.part").c_str(), (folder + L"\\stand-in-args.txt").c_str(),
              MOVEFILE_REPLACE_EXISTING);
  HWND window = CreateWindowExW(0, L"STATIC", L"Peramban pengganti", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, 400, 300, nullptr, nullptr, nullptr, nullptr);
  if (window) ShowWindow(window, SW_SHOWMINIMIZED);
  const std::wstring close = folder + L"\\close";
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    if (GetFileAttributesW(close.c_str()) != INVALID_FILE_ATTRIBUTES) return 0;
    if (window && !IsWindow(window)) return 0;
    Sleep(20);
  }
}
