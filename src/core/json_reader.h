// A strict JSON reader for command arguments and the recent list. It reads large texts (a whole
// estimate record is hundreds of kilobytes) at memory speed and without a copy per text, which is
// what keeps a put through the command interface as fast as the database write itself.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarumesa {

struct JsonValue {
  enum class Type { Null, Bool, Number, String, Array, Object };
  Type type = Type::Null;
  bool boolean = false;
  // A string's content (escapes decoded), or a number as written: a view into the document.
  std::string_view text;
  std::vector<JsonValue> items;
  std::vector<std::pair<std::string_view, JsonValue>> members;

  bool is(Type t) const { return type == t; }
  // The member's value (the last one when a name repeats), or nullptr.
  JsonValue* find(std::string_view name);
  const JsonValue* find(std::string_view name) const;
  // A number written as an integer that fits 64 bits.
  std::optional<std::int64_t> integer() const;
};

// One JSON value read from a text. Its texts and names live in the document's own buffer, as
// long as the document (moving it keeps them); the text that was read may go.
struct JsonDocument {
  std::unique_ptr<char[]> buffer;
  JsonValue root;
};

// Nothing when the text is not one JSON value in UTF-8 (surrounding white space allowed),
// or nests deeper than 200 levels.
std::optional<JsonDocument> read_json(std::string_view text);

}  // namespace tarumesa
