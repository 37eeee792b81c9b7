/*
 * Writes a text as a quoted JSON string that is valid UTF-8. Runs of bytes that need no escape are
 * checked as UTF-8 and copied. Each quote, backslash or control byte is escaped. Any byte that
 * does not start a valid UTF-8 sequence becomes U+FFFD.
 */
#include "json_writer.h"

#include "utf8.h"

namespace tarumesa {
namespace {

bool plain(unsigned char c) { return c >= 0x20 && c != '"' && c != '\\'; }

void append_escape(std::string& out, unsigned char c) {
  static const char* const kHex = "0123456789abcdef";
  switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default:
      out += "\\u00";
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
  }
}

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
  out.reserve(out.size() + text.size() + 2);
  out.push_back('"');
  std::size_t i = 0;
  while (i < text.size()) {
    // A run of characters that need no escape is checked and copied at once.
    std::size_t run = i;
    while (run < text.size() && plain(static_cast<unsigned char>(text[run]))) ++run;
    std::string_view piece = text.substr(i, run - i);
    // The usual case: the whole run is valid and is appended in one call. A run ends only at an
    // ASCII byte, so no valid multi-byte sequence is split across runs.
    if (is_valid_utf8(piece)) {
      out.append(piece);
    } else {
      for (std::size_t k = 0; k < piece.size();) {
        std::size_t len = utf8_sequence_length(piece, k);
        if (len == 0) {
          // Writes the replacement character U+FFFD and moves on one byte, so the next byte is
          // tried as the start of a sequence.
          out += "\xef\xbf\xbd";
          ++k;
        } else {
          out.append(piece.substr(k, len));
          k += len;
        }
      }
    }
    if (run < text.size()) append_escape(out, static_cast<unsigned char>(text[run]));
    // Steps past the escaped byte. When the run reached the end, this also moves past the end and
    // the loop stops.
    i = run + 1;
  }
  out.push_back('"');
}

}  // namespace tarumesa
