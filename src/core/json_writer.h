// Writing JSON text: strings escaped for JSON, fast for long texts.
#pragma once

#include <string>
#include <string_view>

namespace tarumesa {

// Appends `text` as a quoted JSON string. Bytes that are not UTF-8 (possible only in a file
// changed by other programs) become U+FFFD, so the result is always valid JSON.
void append_json_string(std::string& out, std::string_view text);

}  // namespace tarumesa
