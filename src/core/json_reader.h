// A strict JSON reader for command arguments and the recent list. It reads large texts (a whole
// estimate record is hundreds of kilobytes) at memory speed, which is what keeps a put through
// the command interface as fast as the database write itself.
#pragma once

#include <cstdint>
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
  std::string text;  // a string's content, or a number as written
  std::vector<JsonValue> items;
  std::vector<std::pair<std::string, JsonValue>> members;

  bool is(Type t) const { return type == t; }
  // The member's value (the last one when a name repeats), or nullptr.
  JsonValue* find(std::string_view name);
  const JsonValue* find(std::string_view name) const;
  // A number written as an integer that fits 64 bits.
  std::optional<std::int64_t> integer() const;
};

// Nothing when the text is not one JSON value in UTF-8 (surrounding white space allowed),
// or nests deeper than 200 levels.
std::optional<JsonValue> read_json(std::string_view text);

}  // namespace tarumesa
