// UTF-8 <-> UTF-16 for the Windows calls, and the system's error texts as error codes.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace tarumesa::sys {

std::wstring wide_from_utf8(std::string_view text);
std::string utf8_from_wide(std::wstring_view text);

// An error code whose message is the system's own text for a Windows error number.
std::error_code windows_error(unsigned long code);
std::error_code last_windows_error();

}  // namespace tarumesa::sys
