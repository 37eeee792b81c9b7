/*
 * Gathers the access rules both transports apply: the content security policy, origin and Host
 * checks for the window and for serve mode, comparison and generation of secret tokens, and a
 * scheme filter for links sent to the system browser. Every function only checks its arguments,
 * except random_token, which draws on sys::random_bytes.
 */
#include "access_checks.h"

#include <cctype>
#include <stdexcept>

#include "file_system.h"

namespace tarumesa::platform {

const char* const kContentSecurityPolicy =
    "default-src 'self'; "
    "script-src 'self' 'wasm-unsafe-eval'; "
    "worker-src 'self'; "
    "style-src 'self' 'unsafe-inline'; "
    "img-src 'self' data: blob:; "
    "font-src 'self' data:; "
    "connect-src 'self' ipc: http://ipc.localhost; "
    "frame-src 'self'; "
    "object-src 'none'; "
    "base-uri 'none'";

bool app_origin_allowed(const std::string* origin_header) {
  return !origin_header || *origin_header == kAppOrigin;
}

bool tokens_equal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Differences are OR-ed together over every byte instead of returning at the first mismatch, so
  // the loop always runs the full length.
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

std::string random_token() {
  unsigned char raw[32];
  if (!sys::random_bytes(raw, sizeof raw)) throw std::runtime_error("no random bytes available");
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : raw) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

bool serve_host_allowed(std::string_view host, int port) {
  const std::string p = ":" + std::to_string(port);
  return host == "127.0.0.1" + p || host == "localhost" + p;
}

bool serve_origin_allowed(std::string_view origin, int port) {
  const std::string p = ":" + std::to_string(port);
  return origin == "http://127.0.0.1" + p || origin == "http://localhost" + p;
}

bool external_url_allowed(std::string_view url) {
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  const auto colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme;
  for (char c : url.substr(0, colon))
    scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  const auto rest = url.substr(colon + 1);
  // The scheme is compared lowercased, so "MAILTO:x" passes; "mailto:" with nothing after the
  // colon is refused.
  if (scheme == "mailto" || scheme == "tel") return !rest.empty();
  // http and https need an authority: "https://host...".
  return (scheme == "http" || scheme == "https") && rest.size() > 2 && rest.substr(0, 2) == "//";
}

}  // namespace tarumesa::platform
