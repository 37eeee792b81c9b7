/*
 * Decodes percent-encoded header values. is_header_text screens the raw text, and percent_decode
 * turns each %XY pair into one byte with hex_value. The whole result must then be valid UTF-8.
 */
#include "percent_decode.h"

#include "utf8.h"

namespace tarumesa {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool is_header_text(std::string_view value) {
  for (char c : value) {
    auto u = static_cast<unsigned char>(c);
    if (u != '\t' && (u < 0x20 || u > 0x7e)) return false;
  }
  return true;
}

std::optional<std::string> percent_decode(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    // Both digits must exist: in "a%41" (size 4, i = 1) 3 < 4 holds and gives 'A', while "a%4"
    // keeps its percent sign as a plain character.
    if (value[i] == '%' && i + 2 < value.size()) {
      int hi = hex_value(value[i + 1]);
      int lo = hex_value(value[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out.push_back(static_cast<char>(hi * 16 + lo));
      i += 2;
    } else {
      out.push_back(value[i]);
    }
  }
  // Decoded bytes may form any sequence, so UTF-8 can only be checked on the finished result.
  if (!is_valid_utf8(out)) return std::nullopt;
  return out;
}

}  // namespace tarumesa
