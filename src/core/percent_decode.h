// Header values on the command interface: percent-encoded UTF-8 in printable ASCII.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarumesa {

// The value of one hexadecimal digit, or -1.
int hex_value(char c);

// Tabs and printable ASCII only.
bool is_header_text(std::string_view value);

// Every percent sign followed by two more characters becomes the byte those two hexadecimal
// digits name; a percent sign among the last two characters is kept as it is. Nothing when a
// pair after a percent sign is not hexadecimal or the result is not valid UTF-8.
std::optional<std::string> percent_decode(std::string_view value);

}  // namespace tarumesa
