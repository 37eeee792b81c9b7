// The shell in the real window under a virtual display: the start page, a new project that opens
// the estimator in its frame, and the window's close request with and without changes that could
// not be written.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app_window.h"
#include "web_view_test_support.h"
#include "assets.h"
#include "command_handler.h"

namespace fs = std::filesystem;
using tarumesa::platform::AppWindow;
using tarumesa::platform::AssetArchive;
using tarumesa::platform::WindowOptions;

using tarumesa::platform::testing::run_until;

namespace {

// Runs an async function body in the page; its result as text ("" on failure, with `error` set).
std::string js(WebKitWebView* view, const std::string& body, std::string* error = nullptr) {
  const auto r = tarumesa::platform::testing::call_js(view, body);
  if (error) *error = r.error;
  return r.text;
}

class ShellSmoke : public ::testing::Test {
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

TEST_F(ShellSmoke, TheStartPageRendersWithTheProgramsVersion) {
  ASSERT_TRUE(page_says("document.body.dataset.ready === '1'"));
  EXPECT_EQ(js(view(), "return document.querySelector('#start h2').textContent;"), "Mulai proyek");
  EXPECT_NE(js(view(), "return document.getElementById('start').textContent;").find("Versi aplikasi 2.1.0."), std::string::npos);
  EXPECT_EQ(js(view(), "return window.__TARUMESA__.mode;"), "desktop");
  EXPECT_STREQ(gtk_window_get_title(window_->window()), "Tarumesa Cipta Karya");
}

TEST_F(ShellSmoke, ANewProjectOpensTheEstimatorAndTheWindowTitleFollows) {
  new_blank_project();
  EXPECT_TRUE(run_until([&] { return std::string(gtk_window_get_title(window_->window())) == "Proyek baru — Tarumesa Cipta Karya"; }, 10000))
      << gtk_window_get_title(window_->window());
  EXPECT_EQ(js(view(), "return document.getElementById('legacy').contentWindow.TRX.tab();"), "set");
}

TEST_F(ShellSmoke, CloseWritesPendingChangesAndKeepsTheRecoveryFile) {
  new_blank_project();
  const fs::path file = recovery_file();
  js(view(), "document.getElementById('legacy').contentWindow.TRX.setProject({ lok: 'Sorong' }); return 1;");
  gtk_window_close(window_->window());
  ASSERT_TRUE(run_until([this] { return closed_; }, 15000));
  // The edit reached the file before the window closed, and the untitled file stays for the next start.
  ASSERT_TRUE(fs::exists(file)) << file;
  window_.reset();
  core_.reset();
  tarumesa::CommandHandler again(tarumesa::HostConfig{(root_ / "data").string(), {"tarumesa"}});
  const auto call = [&](const std::string& name, const std::string& json) {
    return again.handle(name, tarumesa::Bytes(json.begin(), json.end()), {});
  };
  const auto startup = call("app_startup", "{}");
  EXPECT_NE(startup.text.find(file.string()), std::string::npos) << "missing from the recovery list: " << startup.text;
  ASSERT_EQ(call("project_open", "{\"path\":\"" + file.string() + "\"}").kind, tarumesa::Response::Kind::Json);
  const auto entries = call("project_entries", "{\"prefix\":\"legacy.ls\"}");
  EXPECT_NE(entries.text.find("Sorong"), std::string::npos) << "the last edit did not reach the file";
}

TEST_F(ShellSmoke, CloseAsksWhenTheLastChangesCouldNotBeWritten) {
  new_blank_project();
  // The estimator's working storage refuses every write (a full disk, say).
  js(view(), "const w = document.getElementById('legacy').contentWindow;"
             "w.Storage.prototype.setItem = () => { throw new DOMException('penuh', 'QuotaExceededError'); };"
             "w.TRX.setProject({ lok: 'Sorong' }); return 1;");
  gtk_window_close(window_->window());
  ASSERT_TRUE(page_says("document.querySelector('#modalRoot [role=dialog]')?.textContent.includes('Perubahan terakhir belum tersimpan')", 15000));
  run_until([] { return false; }, 300);
  EXPECT_FALSE(closed_) << "closed without asking";
  js(view(), "[...document.querySelectorAll('#modalRoot button')].find((b) => b.textContent === 'Tutup tanpa menyimpan').click(); return 1;");
  gtk_window_close(window_->window());
  EXPECT_TRUE(run_until([this] { return closed_; }, 15000));
}

}  // namespace
