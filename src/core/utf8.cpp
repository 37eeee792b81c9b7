/*
 * Checks that bytes are valid UTF-8. is_valid_utf8 skips ASCII eight bytes at a time and hands
 * every other byte to utf8_sequence_length. That function returns the length of one well-formed
 * sequence at `at`, or 0.
 */
#include "utf8.h"

#include <cstdint>
#include <cstring>

namespace tarumesa {

std::size_t utf8_sequence_length(std::string_view bytes, std::size_t at) {
  auto b = static_cast<unsigned char>(bytes[at]);
  if (b < 0x80) return 1;
  std::size_t len;
  unsigned cp;
  // 0xc0 and 0xc1 are excluded because they could only start overlong two-byte forms; lead bytes
  // above 0xf4 would exceed U+10FFFF.
  if (b >= 0xc2 && b <= 0xdf) {
    len = 2;
    cp = b & 0x1f;
  } else if (b >= 0xe0 && b <= 0xef) {
    len = 3;
    cp = b & 0x0f;
  } else if (b >= 0xf0 && b <= 0xf4) {
    len = 4;
    cp = b & 0x07;
  } else {
    return 0;
  }
  if (at + len > bytes.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    auto c = static_cast<unsigned char>(bytes[at + k]);
    if ((c & 0xc0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3f);
  }
  // Example: E0 80 80 builds cp 0, below 0x800, an overlong form; ED A0 80 builds 0xD800, a
  // surrogate; both return 0.
  if ((len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
    return 0;
  }
  return len;
}

bool is_valid_utf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    // Eight ASCII bytes at a time: the common case of long texts.
    std::uint64_t word;
    // memcpy loads eight bytes without an alignment requirement, and the mask tests the top bit of
    // all eight at once.
    if (i + 8 <= bytes.size() && (std::memcpy(&word, bytes.data() + i, 8), (word & 0x8080808080808080ull) == 0)) {
      i += 8;
      continue;
    }
    // One ASCII byte at a time once a word holds a non-ASCII byte or fewer than eight bytes
    // remain.
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    std::size_t len = utf8_sequence_length(bytes, i);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

}  // namespace tarumesa
