/*
 * Answers the app scheme inside the web view. Each request goes through on_request, which sends
 * /ipc/ paths to answer_command, /__test/ paths to the test files hook when one is set, and
 * everything else to the embedded assets. answer_command checks the origin and method, reads the
 * body and dispatches the command. The reply may arrive later, so the request is held with a
 * reference until then. Every answer, from any path, ends in finish, which wraps the bytes in a
 * stream and sets the same security headers.
 */
#include "scheme_handler.h"

#include <webkit2/webkit2.h>

#include <algorithm>
#include <cctype>

#include "access_checks.h"

namespace tarumesa::platform {
namespace {

constexpr std::string_view kIpcPrefix = "/ipc/";
constexpr std::string_view kTestPrefix = "/__test/";

// The web view takes no Content-Encoding from a scheme handler: files go out decoded, once, and
// the decoded bytes are handed over without another copy.
void finish(WebKitURISchemeRequest* request, HttpReply reply) {
  // The body is moved to the heap and freed by the GBytes free function, so the stream reads it
  // without another copy; a non-empty raw body takes precedence over the text body.
  GBytes* bytes = nullptr;
  if (!reply.raw.empty()) {
    auto* raw = new Bytes(std::move(reply.raw));
    bytes = g_bytes_new_with_free_func(
        raw->data(), raw->size(), [](gpointer p) { delete static_cast<Bytes*>(p); }, raw);
  } else {
    auto* body = new std::string(std::move(reply.body));
    bytes = g_bytes_new_with_free_func(
        body->data(), body->size(), [](gpointer p) { delete static_cast<std::string*>(p); }, body);
  }
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_status(response, static_cast<guint>(reply.status), nullptr);
  webkit_uri_scheme_response_set_content_type(response, reply.content_type.c_str());
  // Setting headers replaces all of them: Content-Type must be among them, or fetch sees none.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", reply.content_type.c_str());
  soup_message_headers_append(headers, "Content-Security-Policy", kContentSecurityPolicy);
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  soup_message_headers_append(headers, "Cache-Control", "no-store");
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes ownership
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

// Header names are lowered so that lookups such as "origin" match whatever case the view sends; a
// repeated name keeps its last value.
Headers request_headers(WebKitURISchemeRequest* request) {
  Headers out;
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  if (!headers) return out;
  soup_message_headers_foreach(
      headers,
      [](const char* name, const char* value, gpointer data) {
        std::string key = name;
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        (*static_cast<Headers*>(data))[key] = value;
      },
      &out);
  return out;
}

bool read_body(WebKitURISchemeRequest* request, Bytes& out) {
  GInputStream* stream = webkit_uri_scheme_request_get_http_body(request);
  if (!stream) return true;  // an empty body arrives as none
  // Reads in 64 KiB pieces until a zero-length read; a read error drops the partial body and
  // reports failure.
  guint8 buf[64 * 1024];
  for (;;) {
    GError* error = nullptr;
    const gssize n = g_input_stream_read(stream, buf, sizeof buf, nullptr, &error);
    if (n < 0) {
      g_error_free(error);
      g_object_unref(stream);
      return false;
    }
    if (n == 0) break;
    out.insert(out.end(), buf, buf + n);
  }
  g_object_unref(stream);
  return true;
}

void answer_command(SchemeContext& ctx, WebKitURISchemeRequest* request, const std::string& name) {
  const Headers headers = request_headers(request);
  const auto origin = headers.find("origin");
  // A missing Origin header is passed as null, leaving the decision to app_origin_allowed.
  if (!app_origin_allowed(origin == headers.end() ? nullptr : &origin->second)) {
    finish(request, text_reply(403, "Asal permintaan tidak diizinkan."));
    return;
  }
  if (g_strcmp0(webkit_uri_scheme_request_get_http_method(request), "POST") != 0) {
    finish(request, text_reply(405, "Perintah harus dikirim dengan POST."));
    return;
  }
  Bytes body;
  if (!read_body(request, body)) {
    finish(request, text_reply(400, "Isi permintaan tidak dapat dibaca."));
    return;
  }
  // Called only after every check has passed, so refused requests do not count as page activity.
  if (ctx.on_command) ctx.on_command();
  // Platform commands may answer later (a dialog): keep the request until then.
  g_object_ref(request);
  // When dispatch answers, the callback finishes the request and drops the reference taken above.
  dispatch(*ctx.core, *ctx.platform, name, body, headers, [request](Response r) {
    finish(request, reply_for(std::move(r)));
    g_object_unref(request);
  });
}

void on_request(WebKitURISchemeRequest* request, gpointer data) {
  auto& ctx = *static_cast<SchemeContext*>(data);
  const std::string path = webkit_uri_scheme_request_get_path(request);
  // rfind at position 0 is a prefix test: "/ipc/save" gives the command name "save".
  if (path.rfind(kIpcPrefix, 0) == 0) {
    answer_command(ctx, request, path.substr(kIpcPrefix.size()));
    return;
  }
  // A test path that the hook does not know falls through to the assets.
  if (ctx.test_files && path.rfind(kTestPrefix, 0) == 0) {
    const auto data = ctx.test_files(path.substr(kTestPrefix.size()));
    if (data) {
      finish(request, {200, content_type_for(path), *data});
      return;
    }
  }
  finish(request, asset_reply(*ctx.assets, path, false));
}

}  // namespace

void register_app_scheme(WebKitWebContext* context, SchemeContext* ctx) {
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, "app");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "app");
  webkit_web_context_register_uri_scheme(context, "app", on_request, ctx, nullptr);
}

}  // namespace tarumesa::platform
