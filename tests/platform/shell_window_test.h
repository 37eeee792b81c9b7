// The program's shell in the real window under Xvfb, for tests: a fresh data folder, the window on
// the packed start page, JavaScript answers as text, and a blank project started from the start page.
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app_window.h"
#include "assets.h"
#include "command_handler.h"
#include "web_view_test_support.h"

namespace tarumesa::platform::testing {

namespace fs = std::filesystem;

// Runs an async function body in the page; its result as text ("" on failure, with `error` set).
inline std::string js(WebKitWebView* view, const std::string& body, std::string* error = nullptr) {
  const auto r = tarumesa::platform::testing::call_js(view, body);
  if (error) *error = r.error;
  return r.text;
}

class ShellWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/tarumesa-shell-XXXXXX";
    root_ = mkdtemp(tmpl);
    core_ = std::make_unique<tarumesa::CommandHandler>(tarumesa::HostConfig{(root_ / "data").string(), {"tarumesa"}});
    WindowOptions o;
    o.web_data_dir = (root_ / "web").string();
    o.web_cache_dir = (root_ / "cache").string();
    o.on_closed = [this] { closed_ = true; };
    window_ = std::make_unique<AppWindow>(*core_, AssetArchive::embedded(), std::move(o));
    webkit_settings_set_enable_write_console_messages_to_stdout(webkit_web_view_get_settings(window_->view()), TRUE);
    window_->show();
  }
  void TearDown() override {
    window_.reset();
    core_.reset();
    fs::remove_all(root_);
  }

  WebKitWebView* view() { return window_->view(); }
  bool page_says(const std::string& expr, int ms = 30000) {
    return run_until([&] { return js(view(), "return String(!!(" + expr + "));") == "true"; }, ms);
  }
  // Starts a blank project from the start page and waits for the estimator in its frame.
  void new_blank_project() {
    ASSERT_TRUE(page_says("document.body.dataset.ready === '1'")) << "the shell did not start";
    js(view(), "document.querySelector('#start [data-kind=\"blank\"]').click(); return 1;");
    ASSERT_TRUE(page_says("document.getElementById('legacy')?.contentWindow?.TRX && "
                          "document.getElementById('docTitle').textContent.startsWith('Proyek baru')", 60000))
        << "the estimator did not start in its frame";
  }
  fs::path recovery_file() {
    return js(view(), "return (await window.__TARUMESA__.invoke('project_info')).path;");
  }

  fs::path root_;
  std::unique_ptr<tarumesa::CommandHandler> core_;
  std::unique_ptr<AppWindow> window_;
  bool closed_ = false;
};

}  // namespace tarumesa::platform::testing
