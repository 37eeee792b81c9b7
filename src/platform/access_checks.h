// Who may talk to the host, and what the pages may reach: the checks both transports share.
#pragma once

#include <string>
#include <string_view>

namespace tarumesa::platform {

// The content security policy every page runs under (sent as a response header).
extern const char* const kContentSecurityPolicy;

// The app origin of the desktop window.
inline constexpr std::string_view kAppOrigin = "app://localhost";

// A command request in the window. WebKit sends no Origin on same-origin requests to a custom
// scheme; a page of any other origin (a sandboxed frame: "null") sends its own and is refused.
bool app_origin_allowed(const std::string* origin_header);

// Compares two secrets in time that depends only on their lengths.
bool tokens_equal(std::string_view a, std::string_view b);

// 32 random bytes from the system's generator, as 64 hexadecimal digits.
std::string random_token();

// Serve mode accepts only its own loopback names as Host: "127.0.0.1:<port>" and
// "localhost:<port>". Anything else may be a rebound foreign name.
bool serve_host_allowed(std::string_view host, int port);

// The Origin a serve-mode page sends: the same loopback names with the http scheme.
bool serve_origin_allowed(std::string_view origin, int port);

// Links handed to the system's browser: only http:, https:, mailto: and tel:.
bool external_url_allowed(std::string_view url);

}  // namespace tarumesa::platform
