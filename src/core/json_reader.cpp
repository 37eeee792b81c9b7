#include "json_reader.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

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

class Reader {
 public:
  explicit Reader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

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

  bool number(std::string& out) {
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
    out.assign(start, p_);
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

  static void append_utf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xc0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xe0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    } else {
      out.push_back(static_cast<char>(0xf0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3f)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    }
  }

  bool escape(std::string& out) {
    if (p_ == end_) return false;
    char c = *p_++;
    switch (c) {
      case '"': out.push_back('"'); return true;
      case '\\': out.push_back('\\'); return true;
      case '/': out.push_back('/'); return true;
      case 'b': out.push_back('\b'); return true;
      case 'f': out.push_back('\f'); return true;
      case 'n': out.push_back('\n'); return true;
      case 'r': out.push_back('\r'); return true;
      case 't': out.push_back('\t'); return true;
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
    append_utf8(out, cp);
    return true;
  }

  // Copies runs of plain ASCII at once; stops at quotes, backslashes, control characters and
  // the start of each multi-byte character, which must be well-formed UTF-8.
  bool string(std::string& out) {
    ++p_;  // the opening quote
    out.clear();
    // The closing quote bounds the length: one allocation for a long text.
    const char* q = p_;
    while (q < end_ && *q != '"') q += (*q == '\\') ? 2 : 1;
    out.reserve(static_cast<std::size_t>(q - p_));
    for (;;) {
      const char* run = p_;
      while (p_ < end_ && kPlainAscii[static_cast<unsigned char>(*p_)]) ++p_;
      out.append(run, p_);
      if (p_ == end_) return false;
      auto c = static_cast<unsigned char>(*p_);
      if (c >= 0x80) {
        std::size_t len = utf8_sequence_length(std::string_view(p_, static_cast<std::size_t>(end_ - p_)), 0);
        if (len == 0) return false;
        out.append(p_, len);
        p_ += len;
        continue;
      }
      ++p_;
      if (c == '"') return true;
      if (c != '\\' || !escape(out)) return false;
    }
  }

  const char* p_;
  const char* end_;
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
  if (type != Type::Number || text.find_first_of(".eE") != std::string::npos) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno == ERANGE || end != text.c_str() + text.size()) return std::nullopt;
  return v;
}

std::optional<JsonValue> read_json(std::string_view text) {
  JsonValue root;
  if (!Reader(text).document(root)) return std::nullopt;
  return root;
}

}  // namespace tarumesa
