/*
 * Checks append_json_string, reached through written(), for the escapes JSON requires, the
 * replacement of invalid UTF-8, and a round trip through read_json.
 */
#include "json_writer.h"

#include <gtest/gtest.h>

#include "json_reader.h"

namespace tarumesa {
namespace {

std::string written(std::string_view text) {
  std::string out;
  append_json_string(out, text);
  return out;
}

TEST(AppendJsonString, EscapesWhatJsonRequires) {
  const std::pair<std::string, std::string> cases[] = {
      {"", R"("")"},
      {"Rumah \"Tipe 36\"", R"("Rumah \"Tipe 36\"")"},
      {"C:\\data/proyek", R"("C:\\data/proyek")"},
      {"baris\nkedua\ttab\r\b\f", R"("baris\nkedua\ttab\r\b\f")"},
      {std::string("nol\0satu\x1f", 9), R"("nol\u0000satu\u001f")"},
      {"Rp \xe2\x80\x94 \xf0\x9f\x98\x80", "\"Rp \xe2\x80\x94 \xf0\x9f\x98\x80\""},
      {"rusak\xff" "a\xc3", "\"rusak\xef\xbf\xbd" "a\xef\xbf\xbd\""},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(written(text), expected);
}

TEST(AppendJsonString, ReadsBackUnchanged) {
  std::string all;
  for (int c = 0; c < 0x80; ++c) all.push_back(static_cast<char>(c));
  all += "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80";
  // The input holds every ASCII byte, multi-byte UTF-8, a 200000-byte run, a quote and an odd run
  // of backslashes, and all of it must read back byte for byte.
  all += std::string(200000, 'x') + "\"" + std::string(3, '\\');
  auto back = read_json(written(all));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->root.text, all);
}

}  // namespace
}  // namespace tarumesa
