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
#include "shell_window_test.h"
#include "assets.h"
#include "command_handler.h"

namespace fs = std::filesystem;
using tarumesa::platform::AppWindow;
using tarumesa::platform::AssetArchive;
using tarumesa::platform::WindowOptions;

using tarumesa::platform::testing::run_until;

namespace {

using ShellSmoke = tarumesa::platform::testing::ShellWindowTest;
using tarumesa::platform::testing::js;

TEST_F(ShellSmoke, TheStartPageRendersWithTheProgramsVersion) {
  // The shell sets data-ready to '1' once it has started, and every check below waits for that
  // first.
  ASSERT_TRUE(page_says("document.body.dataset.ready === '1'"));
  EXPECT_EQ(js(view(), "return document.querySelector('#start h2').textContent;"), "Mulai proyek");
  // The version appears inside the start section's text, so only a substring is looked for.
  EXPECT_NE(js(view(), "return document.getElementById('start').textContent;").find("Versi aplikasi 2.1.0."), std::string::npos);
  EXPECT_EQ(js(view(), "return window.__TARUMESA__.mode;"), "desktop");
  EXPECT_STREQ(gtk_window_get_title(window_->window()), "Tarumesa Cipta Karya");
}

TEST_F(ShellSmoke, ANewProjectOpensTheEstimatorAndTheWindowTitleFollows) {
  new_blank_project();
  // The title changes only after the project has opened, so it is polled for up to 10 s, and the
  // current title goes into the failure message.
  EXPECT_TRUE(run_until([&] { return std::string(gtk_window_get_title(window_->window())) == "Proyek baru — Tarumesa Cipta Karya"; }, 10000))
      << gtk_window_get_title(window_->window());
  // The estimator runs in the frame with id "legacy" and opens on its "set" tab.
  EXPECT_EQ(js(view(), "return document.getElementById('legacy').contentWindow.TRX.tab();"), "set");
}

TEST_F(ShellSmoke, CloseWritesPendingChangesAndKeepsTheRecoveryFile) {
  new_blank_project();
  // The recovery file's path is read while the project is still open, before the window closes.
  const fs::path file = recovery_file();
  js(view(), "document.getElementById('legacy').contentWindow.TRX.setProject({ lok: 'Sorong' }); return 1;");
  // gtk_window_close goes through the window's close handling; closed_ is set by the fixture's
  // on_closed callback.
  gtk_window_close(window_->window());
  ASSERT_TRUE(run_until([this] { return closed_; }, 15000));
  // The edit reached the file before the window closed, and the untitled file stays for the next start.
  ASSERT_TRUE(fs::exists(file)) << file;
  // The window and the handler are destroyed before a new handler opens the same data folder, so
  // the checks below see only what reached disk, as a next start would.
  window_.reset();
  core_.reset();
  tarumesa::CommandHandler again(tarumesa::HostConfig{(root_ / "data").string(), {"tarumesa"}});
  const auto call = [&](const std::string& name, const std::string& json) {
    return again.handle(name, tarumesa::Bytes(json.begin(), json.end()), {});
  };
  const auto startup = call("app_startup", "{}");
  // The untitled recovery file must be listed at startup.
  EXPECT_NE(startup.text.find(file.string()), std::string::npos) << "missing from the recovery list: " << startup.text;
  // The file has to open (a Json response) before its entries can be read.
  ASSERT_EQ(call("project_open", "{\"path\":\"" + file.string() + "\"}").kind, tarumesa::Response::Kind::Json);
  // Entries under the "legacy.ls" prefix hold the estimator's stored data, so "Sorong" there
  // proves the last edit was written.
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
  // The main loop runs for 300 ms with a condition that never holds, giving the window time to
  // close if it were going to.
  run_until([] { return false; }, 300);
  EXPECT_FALSE(closed_) << "closed without asking";
  // After "close without saving" is chosen in the dialog, a second close request must now close
  // the window.
  js(view(), "[...document.querySelectorAll('#modalRoot button')].find((b) => b.textContent === 'Tutup tanpa menyimpan').click(); return 1;");
  gtk_window_close(window_->window());
  EXPECT_TRUE(run_until([this] { return closed_; }, 15000));
}

}  // namespace
