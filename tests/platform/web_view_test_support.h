// Helpers of the window tests under Xvfb: running the main loop until a condition holds, and
// calling JavaScript in a web view and waiting for its answer.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

namespace tarumesa::platform::testing {

// Runs the main loop until `done` holds or `ms` pass; returns `done()`.
bool run_until(const std::function<bool()>& done, int ms);

struct JsResult {
  bool finished = false;
  std::string error;
  std::string text;
  bool boolean = false;
};

// Calls an async function body in the page and waits up to `ms` for its result.
JsResult call_js(WebKitWebView* view, const std::string& body, int ms = 20000);

}  // namespace tarumesa::platform::testing
