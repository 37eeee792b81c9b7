/*
 * Converts text between UTF-8 and the UTF-16 that the wide Windows calls take, and wraps Windows
 * error numbers in std::error_code under one category whose message is the system's own text as
 * UTF-8. Both conversions size the output with a first call and fill it with a second.
 */
#include "win_text.h"

#include <windows.h>

namespace tarumesa::sys {
namespace {

class WindowsCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "windows"; }
  std::string message(int code) const override {
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = n ? std::wstring(text, n) : L"Windows error " + std::to_wstring(code);
    if (text) LocalFree(text);
    // Trims the line break and final period the system appends, so "The system cannot find the
    // file specified.\r\n" comes out as "The system cannot find the file specified".
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L'.' ||
                                message.back() == L' ')) {
      message.pop_back();
    }
    return utf8_from_wide(message);
  }
};

}  // namespace

std::wstring wide_from_utf8(std::string_view text) {
  if (text.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

std::string utf8_from_wide(std::wstring_view text) {
  if (text.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::error_code windows_error(unsigned long code) {
  // One shared category object, because error_code compares categories by address and every code
  // made here must refer to the same instance.
  static const WindowsCategory category;
  return std::error_code(static_cast<int>(code), category);
}

std::error_code last_windows_error() { return windows_error(GetLastError()); }

}  // namespace tarumesa::sys
