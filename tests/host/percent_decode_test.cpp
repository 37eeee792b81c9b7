/*
 * Runs percent_decode over a table of inputs that either decode to bytes or are refused with
 * nullopt. Also checks that is_header_text accepts only tab and printable ASCII.
 */
#include "percent_decode.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tarumesa {
namespace {

// name becomes the gtest case name through the lambda given to INSTANTIATE_TEST_SUITE_P; expected
// is nullopt for input that must be refused.
struct DecodeCase {
  const char* name;
  std::string input;
  std::optional<std::string> expected;
};

class PercentDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(PercentDecode, DecodesOrRefuses) {
  const DecodeCase& c = GetParam();
  EXPECT_EQ(percent_decode(c.input), c.expected);
}

// A '%' followed by fewer than two characters stays literal, and '+' stays '+' rather than
// becoming a space. A %XX that is not hex refuses the whole input, as does a decoded result that
// is not valid UTF-8: a bad byte, a truncated sequence, an overlong form, a surrogate, or a value
// beyond U+10FFFF.
INSTANTIATE_TEST_SUITE_P(
    Cases, PercentDecode,
    ::testing::Values(
        DecodeCase{"plain", "laporan.xlsx", "laporan.xlsx"},
        DecodeCase{"space_and_slash", "%2Fhome%2Fa%20b.csv", "/home/a b.csv"},
        DecodeCase{"lower_case_hex", "%c3%a9", "\xc3\xa9"},
        DecodeCase{"multibyte_utf8", "Rumah%20Tipe%20%E2%80%9C36%E2%80%9D", "Rumah Tipe \xe2\x80\x9c" "36\xe2\x80\x9d"},
        DecodeCase{"percent_in_last_two", "a%2", "a%2"},
        DecodeCase{"percent_last", "abc%", "abc%"},
        DecodeCase{"lone_percent", "%", "%"},
        DecodeCase{"plus_stays_plus", "a+b", "a+b"},
        DecodeCase{"empty", "", ""},
        DecodeCase{"nul_byte_is_utf8", "a%00b", std::string("a\0b", 3)},
        DecodeCase{"not_hex", "%G1", std::nullopt},
        DecodeCase{"second_digit_not_hex", "x%4Zy", std::nullopt},
        DecodeCase{"percent_then_percent", "%%41", std::nullopt},
        DecodeCase{"invalid_utf8_byte", "%FF", std::nullopt},
        DecodeCase{"truncated_sequence", "%C3", std::nullopt},
        DecodeCase{"overlong_slash", "%C0%AF", std::nullopt},
        DecodeCase{"surrogate", "%ED%A0%80", std::nullopt},
        DecodeCase{"above_unicode", "%F4%90%80%80", std::nullopt}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

// Space, tab and empty text pass, while newline, DEL and any byte above 0x7F fail.
TEST(HeaderText, AcceptsTabsAndPrintableAsciiOnly) {
  EXPECT_TRUE(is_header_text("a b\t~!"));
  EXPECT_TRUE(is_header_text(""));
  EXPECT_FALSE(is_header_text("a\nb"));
  EXPECT_FALSE(is_header_text("a\x7f"));
  EXPECT_FALSE(is_header_text("caf\xc3\xa9"));
}

}  // namespace
}  // namespace tarumesa
