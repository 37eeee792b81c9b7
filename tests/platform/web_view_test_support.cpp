#include "web_view_test_support.h"

#include <memory>

namespace tarumesa::platform::testing {

bool run_until(const std::function<bool()>& done, int ms) {
  const gint64 end = g_get_monotonic_time() + gint64{ms} * 1000;
  while (!done() && g_get_monotonic_time() < end) g_main_context_iteration(nullptr, FALSE), g_usleep(1000);
  return done();
}

JsResult call_js(WebKitWebView* view, const std::string& body, int ms) {
  // The answer may arrive after the wait has given up (or never): it goes to a result the callback
  // owns together with this call, so a late answer never writes into a finished test.
  auto shared = std::make_shared<JsResult>();
  auto* hold = new std::shared_ptr<JsResult>(shared);
  webkit_web_view_call_async_javascript_function(
      view, body.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
      [](GObject* v, GAsyncResult* res, gpointer data) {
        std::unique_ptr<std::shared_ptr<JsResult>> owner(static_cast<std::shared_ptr<JsResult>*>(data));
        JsResult& out = **owner;
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(v), res, &error);
        if (error) {
          out.error = error->message;
          g_error_free(error);
        } else {
          if (jsc_value_is_boolean(value)) out.boolean = jsc_value_to_boolean(value);
          char* s = jsc_value_to_string(value);
          out.text = s ? s : "";
          g_free(s);
          g_object_unref(value);
        }
        out.finished = true;
      },
      hold);
  run_until([&] { return shared->finished; }, ms);
  return *shared;
}

}  // namespace tarumesa::platform::testing
