// UTF-8 checks shared by the header decoder and the JSON reader and writer.
#pragma once

#include <cstddef>
#include <string_view>

namespace tarumesa {

// The length of the well-formed UTF-8 sequence starting at `at` (1 to 4), or 0 when the bytes
// there are not one (overlong forms, surrogates and values above U+10FFFF are not).
std::size_t utf8_sequence_length(std::string_view bytes, std::size_t at);

bool is_valid_utf8(std::string_view bytes);

}  // namespace tarumesa
