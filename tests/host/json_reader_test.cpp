/*
 * Checks read_json on JSON text: strings with every escape and UTF-8 form, long strings scanned in
 * blocks, whether the decoded texts belong to the document, refusal of malformed input, and how
 * objects, arrays, numbers and literals look. Each case reads a std::string and inspects the root
 * JsonValue through is, find, text, items, members, integer and boolean.
 */
#include "json_reader.h"

#include <gtest/gtest.h>

namespace tarumesa {
namespace {

TEST(ReadJson, ReadsStringsWithEveryEscape) {
  const std::pair<std::string, std::string> cases[] = {
      {R"("plain")", "plain"},
      {R"("")", ""},
      {R"("a\"b\\c\/d")", "a\"b\\c/d"},
      {R"("\b\f\n\r\t")", "\b\f\n\r\t"},
      {R"("\u0041\u00e9\u20AC")", "A\xc3\xa9\xe2\x82\xac"},
      {R"("\ud83d\ude00")", "\xf0\x9f\x98\x80"},
      {R"("\u0000")", std::string("\0", 1)},
      {"\"Rp 1.250.000 \xe2\x80\x94 beton\"", "Rp 1.250.000 \xe2\x80\x94 beton"},
      {"  \"spasi\"\n", "spasi"},
  };
  for (const auto& [text, expected] : cases) {
    auto doc = read_json(text);
    // ASSERT stops at a refused case, since dereferencing doc would be invalid; the streamed text
    // names the failing input.
    ASSERT_TRUE(doc) << text;
    EXPECT_TRUE(doc->root.is(JsonValue::Type::String)) << text;
    EXPECT_EQ(doc->root.text, expected) << text;
  }
}

// Long runs of plain text are read in blocks: every special character must be seen wherever it
// falls in a block, and a refused one anywhere refuses the text.
TEST(ReadJson, SeesSpecialCharactersAtEveryPlaceOfALongText) {
  const std::pair<std::string, std::string> specials[] = {
      {"\\\"", "\""}, {"\\\\", "\\"}, {"\\n", "\n"}, {"\\u20ac", "\xe2\x82\xac"},
      {"\xc3\xa9", "\xc3\xa9"}, {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"}};
  // Moving the special sequence through 40 positions while the plain text stays 40 bytes places it
  // at every offset from 0 to 39 of the string body.
  for (std::size_t at = 0; at < 40; ++at) {
    const std::string before(at, 'a'), after(40 - at, 'b');
    for (const auto& [written, meant] : specials) {
      auto doc = read_json("\"" + before + written + after + "\"");
      ASSERT_TRUE(doc) << at << " " << written;
      EXPECT_EQ(doc->root.text, before + meant + after) << at << " " << written;
    }
    // Control bytes below 0x20, a byte never valid in UTF-8, a lone lead byte and a stray
    // continuation byte must each refuse the whole text.
    for (const char* refused : {"\x01", "\x1f", "\xff", "\xc3", "\x80"}) {
      EXPECT_FALSE(read_json("\"" + before + refused + after + "\"")) << at << " " << int(refused[0]);
    }
    // A string cut off after the plain run, with no closing quote, is refused at every length.
    EXPECT_FALSE(read_json("\"" + before)) << "unclosed after " << at;
  }
}

TEST(ReadJson, TextsOutliveTheInputAndStayApart) {
  std::string input = R"({"a":"satu\"dua","b":[12.5,"tiga"],"c\u00e9":"x"})";
  auto doc = read_json(input);
  ASSERT_TRUE(doc);
  // Overwriting the input and then moving the document shows that the texts live in the document
  // and survive both.
  input.assign(input.size(), 'z');
  auto moved = std::move(*doc);
  EXPECT_EQ(moved.root.find("a")->text, "satu\"dua");
  EXPECT_EQ(moved.root.find("b")->items[0].text, "12.5");
  EXPECT_EQ(moved.root.find("b")->items[1].text, "tiga");
  EXPECT_EQ(moved.root.members[2].first, "c\xc3\xa9");
  EXPECT_EQ(moved.root.find("c\xc3\xa9")->text, "x");
}

TEST(ReadJson, RefusesWhatIsNotOneJsonValue) {
  // Each text breaks one rule: trailing commas, missing separators, unquoted names, raw tabs,
  // unknown or short escapes, unpaired surrogates, invalid or truncated UTF-8, an encoded
  // surrogate, leading zeros, incomplete numbers, partial literals, two top-level values, or
  // nesting 201 deep.
  const std::string bad[] = {
      "", " ", "{", "[1,]", "[1 2]", "{\"a\":1,}", "{a:1}", "{\"a\" 1}", "'x'", "\"open",
      "\"tab\there\"", "\"\\x\"", "\"\\u12\"", "\"\\ud800\"", "\"\\udc00\"", "\"\\ud800\\u0041\"",
      "\"\xff\"", "\"\xc3\"", "\"\xed\xa0\x80\"", "01", "1.", "-", "1e", "+1", "nul", "truex", "{} {}",
      std::string(201, '[') + std::string(201, ']'),
  };
  for (const std::string& text : bad) EXPECT_FALSE(read_json(text)) << text;
}

TEST(ReadJson, ReadsStructuresNumbersAndLiterals) {
  // Number text is kept exactly as written, and integer() yields a value only for an integral
  // text. When a name is repeated, find returns its last occurrence.
  auto doc = read_json(R"({"entries":[{"ns":"a","key":"b","value":null}],"n":-12.5e3,"ok":true,"i":42,"ok":false})");
  ASSERT_TRUE(doc);
  const JsonValue* v = &doc->root;
  ASSERT_TRUE(v->is(JsonValue::Type::Object));
  const JsonValue* entries = v->find("entries");
  ASSERT_TRUE(entries && entries->is(JsonValue::Type::Array));
  ASSERT_EQ(entries->items.size(), 1u);
  EXPECT_TRUE(entries->items[0].find("value")->is(JsonValue::Type::Null));
  EXPECT_EQ(v->find("n")->text, "-12.5e3");
  EXPECT_FALSE(v->find("n")->integer());
  EXPECT_EQ(v->find("i")->integer(), 42);
  EXPECT_EQ(v->find("ok")->boolean, false);  // a repeated name: the last one counts
  EXPECT_EQ(v->find("missing"), nullptr);
  // Twenty digits are valid JSON but do not fit, so integer() gives nothing.
  EXPECT_FALSE(read_json("99999999999999999999")->root.integer());
  // Nesting 200 deep is accepted while 201 is refused above, so the depth limit sits exactly at
  // 200.
  EXPECT_TRUE(read_json(std::string(200, '[') + std::string(200, ']')));
}

}  // namespace
}  // namespace tarumesa
