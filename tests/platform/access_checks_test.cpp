// Who may call the host: token, Host, Origin, and the links handed to the system browser.
#include <gtest/gtest.h>

#include <set>

#include "access_checks.h"

using namespace tarumesa::platform;

namespace {

TEST(AccessChecks, TokensCompareWholly) {
  // Equal strings compare true, including two empty ones. A token differing in one character, in
  // length or in letter case compares false.
  EXPECT_TRUE(tokens_equal("a1b2", "a1b2"));
  EXPECT_TRUE(tokens_equal("", ""));
  for (const char* other : {"a1b3", "a1b", "a1b2c", "", "A1B2"}) EXPECT_FALSE(tokens_equal("a1b2", other)) << other;
}

TEST(AccessChecks, TokensAreLongAndFresh) {
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    const std::string t = random_token();
    // Each token is 64 lowercase hex digits, and twenty draws must give twenty distinct values.
    EXPECT_EQ(t.size(), 64u);
    EXPECT_EQ(t.find_first_not_of("0123456789abcdef"), std::string::npos) << t;
    seen.insert(t);
  }
  EXPECT_EQ(seen.size(), 20u);
}

TEST(AccessChecks, ServeModeAcceptsOnlyItsOwnLoopbackNames) {
  const struct { const char* host; bool ok; } hosts[] = {
      {"127.0.0.1:8123", true},  {"localhost:8123", true},  {"127.0.0.1:8124", false},
      {"127.0.0.1", false},      {"attacker.example:8123", false}, {"localhost.example:8123", false},
      {"[::1]:8123", false},     {"", false},               {"127.0.0.1:8123 ", false},
  };
  for (const auto& h : hosts) EXPECT_EQ(serve_host_allowed(h.host, 8123), h.ok) << h.host;

  // An origin needs the http scheme, an allowed host and the same port. https, the literal null
  // and an empty value are refused.
  const struct { const char* origin; bool ok; } origins[] = {
      {"http://127.0.0.1:8123", true}, {"http://localhost:8123", true},
      {"https://127.0.0.1:8123", false}, {"http://127.0.0.1:9999", false},
      {"http://evil.example", false},  {"null", false}, {"", false},
  };
  for (const auto& o : origins) EXPECT_EQ(serve_origin_allowed(o.origin, 8123), o.ok) << o.origin;
}

TEST(AccessChecks, TheWindowAcceptsItsOwnOriginOrNone) {
  const std::string own = "app://localhost", null_origin = "null", other = "http://localhost";
  // A null pointer means no origin was given and is accepted, unlike the literal string null.
  EXPECT_TRUE(app_origin_allowed(nullptr));
  EXPECT_TRUE(app_origin_allowed(&own));
  EXPECT_FALSE(app_origin_allowed(&null_origin));
  EXPECT_FALSE(app_origin_allowed(&other));
}

TEST(AccessChecks, OnlyWebMailAndPhoneLinksGoToTheSystemBrowser) {
  // Schemes compare case-insensitively. http and https need a host after two slashes, and mailto
  // and tel need something after the colon. Spaces, newlines and other schemes fail.
  const struct { const char* url; bool ok; } cases[] = {
      {"https://pu.go.id/pedoman", true},
      {"http://example.org", true},
      {"HTTPS://EXAMPLE.ORG", true},
      {"mailto:dukungan@tarumesa.id", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"app://localhost/index.html", false},
      {"https:", false},
      {"https:/x", false},
      {"mailto:", false},
      {"tel:+62211234567", true},
      {"TEL:021-555", true},
      {"tel:", false},
      {"tel:021 555", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n", false},
      {"ftp://example.org", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(external_url_allowed(c.url), c.ok) << c.url;
}

}  // namespace
