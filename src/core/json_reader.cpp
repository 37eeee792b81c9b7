#include "json_reader.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "utf8.h"

namespace tarumesa {
namespace {

constexpr int kMaxDepth = 200;

// Characters a JSON string holds as they are: printable ASCII except the quote and backslash.
struct PlainAscii {
  bool table[256] = {};
  constexpr PlainAscii() {
    for (int c = 0x20; c < 0x80; ++c) table[c] = c != '"' && c != '\\';
  }
  constexpr bool operator[](unsigned char c) const { return table[c]; }
};
constexpr PlainAscii kPlainAscii;

// Copies plain ASCII from `p` to `d` up to the first other byte (or `end`), moving both on.
// Blocks of 16 are stored whole before they are looked at: `d` must have room for as many bytes
// as are left from `p` to `end`.
void copy_plain(const char*& p, const char* end, char*& d) {
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i space = _mm_set1_epi8(0x20);
  while (end - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), v);
    // Signed, bytes from 0x80 up are negative: below the space like the control characters.
    const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)),
                                         _mm_cmplt_epi8(v, space));
    const int mask = _mm_movemask_epi8(special);
    if (mask) {
      const int n = __builtin_ctz(static_cast<unsigned>(mask));
      p += n;
      d += n;
      return;
    }
    p += 16;
    d += 16;
  }
#endif
  while (p < end && kPlainAscii[static_cast<unsigned char>(*p)]) *d++ = *p++;
}

class Reader {
 public:
  // `into` has room for `text.size()` bytes: every string decodes to at most its JSON form
  // and every number is copied as written, so all of them together fit.
  Reader(std::string_view text, char* into) : p_(text.data()), end_(text.data() + text.size()), d_(into) {}

  bool document(JsonValue& out) {
    if (!value(out, 0)) return false;
    skip_space();
    return p_ == end_;
  }

 private:
  void skip_space() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
  }

  bool literal(const char* word) {
    std::size_t n = std::strlen(word);
    if (static_cast<std::size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
    p_ += n;
    return true;
  }

  bool value(JsonValue& out, int depth) {
    if (depth >= kMaxDepth) return false;
    skip_space();
    if (p_ == end_) return false;
    switch (*p_) {
      case 'n': out.type = JsonValue::Type::Null; return literal("null");
      case 't': out.type = JsonValue::Type::Bool; out.boolean = true; return literal("true");
      case 'f': out.type = JsonValue::Type::Bool; out.boolean = false; return literal("false");
      case '"': out.type = JsonValue::Type::String; return string(out.text);
      case '[': return array(out, depth);
      case '{': return object(out, depth);
      default: out.type = JsonValue::Type::Number; return number(out.text);
    }
  }

  bool array(JsonValue& out, int depth) {
    out.type = JsonValue::Type::Array;
    ++p_;
    skip_space();
    if (p_ < end_ && *p_ == ']') return ++p_, true;
    for (;;) {
      out.items.emplace_back();
      if (!value(out.items.back(), depth + 1)) return false;
      skip_space();
      if (p_ == end_) return false;
      if (*p_ == ']') return ++p_, true;
      if (*p_++ != ',') return false;
    }
  }

  bool object(JsonValue& out, int depth) {
    out.type = JsonValue::Type::Object;
    out.members.reserve(3);  // the entries of a put have three members: one allocation
    ++p_;
    skip_space();
    if (p_ < end_ && *p_ == '}') return ++p_, true;
    for (;;) {
      skip_space();
      out.members.emplace_back();
      auto& member = out.members.back();
      if (p_ == end_ || *p_ != '"' || !string(member.first)) return false;
      skip_space();
      if (p_ == end_ || *p_++ != ':') return false;
      if (!value(member.second, depth + 1)) return false;
      skip_space();
      if (p_ == end_) return false;
      if (*p_ == '}') return ++p_, true;
      if (*p_++ != ',') return false;
    }
  }

  bool number(std::string_view& out) {
    const char* start = p_;
    auto digits = [&] {
      const char* s = p_;
      while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
      return p_ > s;
    };
    if (p_ < end_ && *p_ == '-') ++p_;
    if (p_ < end_ && *p_ == '0') {
      ++p_;
    } else if (!digits()) {
      return false;
    }
    if (p_ < end_ && *p_ == '.') {
      ++p_;
      if (!digits()) return false;
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
      ++p_;
      if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (!digits()) return false;
    }
    const auto n = static_cast<std::size_t>(p_ - start);
    std::memcpy(d_, start, n);
    out = std::string_view(d_, n);
    d_ += n;
    return true;
  }

  bool hex4(unsigned& out) {
    if (end_ - p_ < 4) return false;
    out = 0;
    for (int i = 0; i < 4; ++i) {
      char c = *p_++;
      out <<= 4;
      if (c >= '0' && c <= '9') out |= c - '0';
      else if (c >= 'a' && c <= 'f') out |= c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') out |= c - 'A' + 10;
      else return false;
    }
    return true;
  }

  // Writes code point `cp` as UTF-8 at `d`; a \\uXXXX escape (six bytes, or twelve for a
  // surrogate pair) is never shorter than what it decodes to.
  static void put_utf8(char*& d, unsigned cp) {
    if (cp < 0x80) {
      *d++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
      *d++ = static_cast<char>(0xc0 | (cp >> 6));
      *d++ = static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
      *d++ = static_cast<char>(0xe0 | (cp >> 12));
      *d++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
      *d++ = static_cast<char>(0x80 | (cp & 0x3f));
    } else {
      *d++ = static_cast<char>(0xf0 | (cp >> 18));
      *d++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
      *d++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
      *d++ = static_cast<char>(0x80 | (cp & 0x3f));
    }
  }

  bool escape(char*& d) {
    if (p_ == end_) return false;
    char c = *p_++;
    switch (c) {
      case '"': *d++ = '"'; return true;
      case '\\': *d++ = '\\'; return true;
      case '/': *d++ = '/'; return true;
      case 'b': *d++ = '\b'; return true;
      case 'f': *d++ = '\f'; return true;
      case 'n': *d++ = '\n'; return true;
      case 'r': *d++ = '\r'; return true;
      case 't': *d++ = '\t'; return true;
      case 'u': break;
      default: return false;
    }
    unsigned cp;
    if (!hex4(cp)) return false;
    if (cp >= 0xdc00 && cp <= 0xdfff) return false;  // a low surrogate alone
    if (cp >= 0xd800 && cp <= 0xdbff) {
      unsigned low;
      if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
      p_ += 2;
      if (!hex4(low) || low < 0xdc00 || low > 0xdfff) return false;
      cp = 0x10000 + ((cp - 0xd800) << 10) + (low - 0xdc00);
    }
    put_utf8(d, cp);
    return true;
  }

  // Decodes into the document's buffer in one pass. Runs of plain ASCII are copied 16 bytes
  // at a time; every quote, backslash, control character and multi-byte character (which must
  // be well-formed UTF-8) is looked at alone. What was written never runs ahead of what was
  // read, so the block copies stay inside the buffer.
  bool string(std::string_view& out) {
    ++p_;  // the opening quote
    char* const start = d_;
    char* d = start;
    for (;;) {
      copy_plain(p_, end_, d);
      if (p_ == end_) return false;
      auto c = static_cast<unsigned char>(*p_);
      if (c >= 0x80) {
        std::size_t len = utf8_sequence_length(std::string_view(p_, static_cast<std::size_t>(end_ - p_)), 0);
        if (len == 0) return false;
        std::memcpy(d, p_, len);
        d += len;
        p_ += len;
        continue;
      }
      ++p_;
      if (c == '"') {
        out = std::string_view(start, static_cast<std::size_t>(d - start));
        d_ = d;
        return true;
      }
      if (c != '\\' || !escape(d)) return false;
    }
  }

  const char* p_;
  const char* end_;
  char* d_;  // where the next text goes in the document's buffer
};

}  // namespace

JsonValue* JsonValue::find(std::string_view name) {
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    if (it->first == name) return &it->second;
  }
  return nullptr;
}

const JsonValue* JsonValue::find(std::string_view name) const { return const_cast<JsonValue*>(this)->find(name); }

std::optional<std::int64_t> JsonValue::integer() const {
  if (type != Type::Number || text.find_first_of(".eE") != std::string_view::npos) return std::nullopt;
  const std::string digits(text);
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(digits.c_str(), &end, 10);
  if (errno == ERANGE || end != digits.c_str() + digits.size()) return std::nullopt;
  return v;
}

std::optional<JsonDocument> read_json(std::string_view text) {
  JsonDocument doc{std::unique_ptr<char[]>(new char[text.size() + 1]), {}};
  if (!Reader(text, doc.buffer.get()).document(doc.root)) return std::nullopt;
  return doc;
}

}  // namespace tarumesa
