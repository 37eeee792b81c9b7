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
    auto v = read_json(text);
    ASSERT_TRUE(v) << text;
    EXPECT_TRUE(v->is(JsonValue::Type::String)) << text;
    EXPECT_EQ(v->text, expected) << text;
  }
}

TEST(ReadJson, RefusesWhatIsNotOneJsonValue) {
  const std::string bad[] = {
      "", " ", "{", "[1,]", "[1 2]", "{\"a\":1,}", "{a:1}", "{\"a\" 1}", "'x'", "\"open",
      "\"tab\there\"", "\"\\x\"", "\"\\u12\"", "\"\\ud800\"", "\"\\udc00\"", "\"\\ud800\\u0041\"",
      "\"\xff\"", "\"\xc3\"", "\"\xed\xa0\x80\"", "01", "1.", "-", "1e", "+1", "nul", "truex", "{} {}",
      std::string(201, '[') + std::string(201, ']'),
  };
  for (const std::string& text : bad) EXPECT_FALSE(read_json(text)) << text;
}

TEST(ReadJson, ReadsStructuresNumbersAndLiterals) {
  auto v = read_json(R"({"entries":[{"ns":"a","key":"b","value":null}],"n":-12.5e3,"ok":true,"i":42,"ok":false})");
  ASSERT_TRUE(v);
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
  EXPECT_FALSE(read_json("99999999999999999999")->integer());
  EXPECT_TRUE(read_json(std::string(200, '[') + std::string(200, ']')));
}

}  // namespace
}  // namespace tarumesa
