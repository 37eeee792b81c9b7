// The real window under a virtual display: the page API at work over the app scheme, a snapshot,
// navigation kept on the app origin, and every way the close request can end.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <nlohmann/json.hpp>
#include <webkit2/webkit2.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app_window.h"
#include "web_view_test_support.h"
#include "assets.h"
#include "command_handler.h"

namespace fs = std::filesystem;
using tarumesa::platform::AppWindow;
using tarumesa::platform::AssetArchive;
using tarumesa::platform::WindowOptions;

using tarumesa::platform::testing::call_js;
using tarumesa::platform::testing::JsResult;
using tarumesa::platform::testing::run_until;

namespace {

// This returns nullopt when the file cannot be opened; binary mode keeps the bytes exactly as
// written, for byte-for-byte comparison.
std::optional<std::string> read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Each test gets its own temporary root holding the data, web and cache folders. The handler is
// made in SetUp, but the window only in open(), so each test picks the window's options.
class WindowSmoke : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/tarumesa-smoke-XXXXXX";
    root_ = mkdtemp(tmpl);
    core_ = std::make_unique<tarumesa::CommandHandler>(
        tarumesa::HostConfig{(root_ / "data").string(), {"tarumesa"}});
  }
  void TearDown() override {
    // The window is built on *core_, so it is destroyed before the handler.
    window_.reset();
    core_.reset();
    fs::remove_all(root_);
  }

  // Opens the window on the smoke page (or the program's own start page) and waits until it has
  // loaded.
  void open(const std::string& query = "", int close_answer_ms = 4000, bool start_page = false) {
    WindowOptions o;
    o.web_data_dir = (root_ / "web").string();
    o.web_cache_dir = (root_ / "cache").string();
    if (!start_page) o.start_path = "__test/smoke.html" + query;
    // This is how long the window waits for the page to answer a close request before closing
    // anyway, as the time-out tests below exercise.
    o.close_answer_ms = close_answer_ms;
    // Test-only pages are served from SMOKE_PAGE_DIR; a file missing there yields nullopt.
    o.test_files = [](const std::string& path) { return read_file(fs::path(SMOKE_PAGE_DIR) / path); };
    o.on_closed = [this] { closed_ = true; };
    window_ = std::make_unique<AppWindow>(*core_, AssetArchive::embedded(), std::move(o));
    // The page's console goes to the test's output, for the failure report.
    webkit_settings_set_enable_write_console_messages_to_stdout(webkit_web_view_get_settings(window_->view()), TRUE);
    window_->show();
    loaded_ = false;
    g_signal_connect(window_->view(), "load-changed",
                     G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent e, gpointer self) {
                       if (e == WEBKIT_LOAD_FINISHED) static_cast<WindowSmoke*>(self)->loaded_ = true;
                     }),
                     this);
    ASSERT_TRUE(run_until([this] { return loaded_; }, 30000)) << "the page did not load";
  }

  // This asks to close the way the user's close button does, so the window's close handling runs.
  void request_close() { gtk_window_close(window_->window()); }

  fs::path root_;
  std::unique_ptr<tarumesa::CommandHandler> core_;
  std::unique_ptr<AppWindow> window_;
  bool loaded_ = false;
  bool closed_ = false;
};

TEST_F(WindowSmoke, CommandsReachTheHostThroughThePageApi) {
  open();
  const auto out_file = root_ / "keluaran data.bin";
  // The output path contains a space; encoding it as JSON yields a valid JavaScript string
  // literal.
  const JsResult r = call_js(window_->view(),
                             "return await window.runSmoke(" + nlohmann::json(out_file.string()).dump() + ");");
  ASSERT_TRUE(r.finished);
  ASSERT_EQ(r.error, "");
  const auto j = nlohmann::json::parse(r.text);
  EXPECT_EQ(j["mode"], "desktop");
  EXPECT_EQ(j["version"], "2.1.0");
  // The page reports four raw round trips. Each must return as many bytes as it sent, with the
  // same content.
  ASSERT_EQ(j["raw"].size(), 4u);
  for (const auto& raw : j["raw"]) {
    EXPECT_EQ(raw["back"], raw["size"]) << raw.dump();
    EXPECT_TRUE(raw["same"].get<bool>()) << raw.dump();
  }
  // The third trip carries 1 << 20 = 1,048,576 bytes.
  EXPECT_EQ(j["raw"][2]["size"], 1 << 20);
  // A project command without an open project must fail with this message.
  EXPECT_EQ(j["error"], "Belum ada file proyek yang dibuka.");
  EXPECT_EQ(j["frameVersion"], "2.1.0");
  EXPECT_EQ(j["blankMode"], "desktop");
  EXPECT_TRUE(j["popup"].get<bool>());
  // The page sets this title, and the host passes it to the GTK window.
  EXPECT_STREQ(gtk_window_get_title(window_->window()), "Rumah Tipe 36 — Tarumesa Cipta Karya");
  gboolean dark = FALSE;
  // The page's dark theme request must reach GTK's global prefer-dark setting.
  g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &dark, nullptr);
  EXPECT_TRUE(dark);
  EXPECT_EQ(j["themeError"], "Tema tidak dikenal: ungu");
  EXPECT_EQ(j["openerError"], "Tautan tidak diizinkan: file:///etc/passwd");
  // runSmoke wrote five bytes to the output file through the host.
  EXPECT_EQ(read_file(out_file)->size(), 5u);
}

TEST_F(WindowSmoke, TheWindowHasItsTitleSizeAndASnapshot) {
  open();
  EXPECT_STREQ(gtk_window_get_title(window_->window()), "Tarumesa Cipta Karya");
  int w = 0, h = 0;
  gtk_window_get_size(window_->window(), &w, &h);
  // Without a page of its own to size it, the window opens at 1440 by 900.
  EXPECT_EQ(w, 1440);
  EXPECT_EQ(h, 900);
  EXPECT_NE(gtk_window_get_icon_list(window_->window()), nullptr);

  // The callback fills this struct; done tells run_until the answer has come. The GError is not
  // asked for, so a failure shows only as a null surface.
  struct Snapshot { cairo_surface_t* surface = nullptr; bool done = false; } snap;
  webkit_web_view_get_snapshot(
      window_->view(), WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
      +[](GObject* v, GAsyncResult* res, gpointer data) {
        auto* out = static_cast<Snapshot*>(data);
        out->surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(v), res, nullptr);
        out->done = true;
      },
      &snap);
  ASSERT_TRUE(run_until([&] { return snap.done; }, 20000));
  cairo_surface_t* shot = snap.surface;
  ASSERT_NE(shot, nullptr);
  const fs::path png = fs::path(SNAPSHOT_DIR) / "window-smoke.png";
  // The PNG is kept in SNAPSHOT_DIR so the picture can be looked at after a run.
  ASSERT_EQ(cairo_surface_write_to_png(shot, png.c_str()), CAIRO_STATUS_SUCCESS);
  // The page's blue background shows, and the heading's white text draws over it.
  cairo_surface_flush(shot);
  const int sw = cairo_image_surface_get_width(shot), sh = cairo_image_surface_get_height(shot);
  // Rows can be padded, so each row is addressed by the stride rather than by width times 4.
  const int stride = cairo_image_surface_get_stride(shot);
  const unsigned char* px = cairo_image_surface_get_data(shot);
  int blue = 0, white = 0;
  // Every fourth pixel is sampled on both axes. For example, a 1440 by 900 surface gives 360 × 225
  // = 81,000 samples, and more than 40,500 of them must be blue.
  for (int y = 0; y < sh; y += 4) {
    for (int x = 0; x < sw; x += 4) {
      const unsigned char* p = px + y * stride + x * 4;  // B G R A
      // A pixel counts as blue when its blue channel is above 150, green below 120 and red below
      // 60.
      if (p[0] > 150 && p[1] < 120 && p[2] < 60) ++blue;
      if (p[0] > 230 && p[1] > 230 && p[2] > 230) ++white;
    }
  }
  EXPECT_GT(blue, (sw / 4) * (sh / 4) / 2);
  // At least 21 near-white samples show that the heading's text was drawn.
  EXPECT_GT(white, 20);
  cairo_surface_destroy(shot);
}

TEST_F(WindowSmoke, TheStartPageComesFromThePackedFiles) {
  // The packed start page is used, not the smoke page, so the test can check where the packed
  // files come from.
  open("", 4000, true);
  EXPECT_STREQ(webkit_web_view_get_uri(window_->view()), "app://localhost/index.html");
  const JsResult r = call_js(window_->view(),
                             "const s = await window.__TARUMESA__.invoke('app_startup');"
                             "return s.version + ' ' + document.title;");
  ASSERT_TRUE(r.finished);
  EXPECT_EQ(r.error, "");
  EXPECT_NE(r.text.find("2.1.0 "), std::string::npos) << r.text;
  EXPECT_NE(r.text.find("Tarumesa Cipta Karya"), std::string::npos) << r.text;
}

// The first picture is drawn without compositing; compositing (which the 3-D view and smooth
// scrolling need) must come on once it is on screen, and stay on.
TEST_F(WindowSmoke, CompositingComesOnAfterTheFirstPicture) {
  open("", 4000, true);
  WebKitSettings* settings = webkit_web_view_get_settings(window_->view());
  // The policy is switched by the host after the first picture, so it is polled for up to 10 s.
  EXPECT_TRUE(run_until(
      [&] { return webkit_settings_get_hardware_acceleration_policy(settings) == WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS; },
      10000));
  // Getting a WebGL context shows that the accelerated path works inside the page, not just that
  // the setting changed.
  const JsResult r = call_js(window_->view(),
                             "const c = document.createElement('canvas');"
                             "return !!(c.getContext('webgl2') || c.getContext('webgl'));");
  ASSERT_TRUE(r.finished);
  EXPECT_TRUE(r.boolean);
  // A later page of the same window keeps it.
  webkit_web_view_reload(window_->view());
  // The reload is given 500 ms; the policy must still be ALWAYS after it.
  run_until([] { return false; }, 500);
  EXPECT_EQ(webkit_settings_get_hardware_acceleration_policy(settings), WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS);
}

TEST_F(WindowSmoke, NavigationAwayFromTheAppOriginIsRefused) {
  open();
  // A load of an outside address is tried directly; after 500 ms the view must still be on the
  // smoke page.
  webkit_web_view_load_uri(window_->view(), "https://example.org/");
  run_until([] { return false; }, 500);
  EXPECT_STREQ(webkit_web_view_get_uri(window_->view()), "app://localhost/__test/smoke.html");
}

TEST_F(WindowSmoke, ThePageAnswersTheCloseRequest) {
  open();
  request_close();
  // The page refuses the first request: the window stays.
  ASSERT_TRUE(run_until([this] { return call_js(window_->view(), "return window.closeRequests() === 1;").boolean; }, 10000));
  // After a 300 ms pause the window must still be open; the second request is then allowed.
  run_until([] { return false; }, 300);
  EXPECT_FALSE(closed_);
  request_close();
  EXPECT_TRUE(run_until([this] { return closed_; }, 10000));
}

TEST_F(WindowSmoke, ClosesWithoutAnAnswerAfterTheTimeOut) {
  // With "?hang" the page never answers, so only the 800 ms time-out can close the window.
  open("?hang", 800);
  const gint64 start = g_get_monotonic_time();
  request_close();
  ASSERT_TRUE(run_until([this] { return closed_; }, 10000));
  // The check uses 700 ms, a little under the 800 ms time-out.
  EXPECT_GE(g_get_monotonic_time() - start, 700 * 1000);
}

TEST_F(WindowSmoke, APageStillWritingIsNotCutOff) {
  const auto flushed = root_ / "terakhir.bin";
  // The file path is escaped so that it can ride in the query string as one value.
  gchar* escaped = g_uri_escape_string(flushed.c_str(), nullptr, FALSE);
  const std::string query = std::string("?flush=") + escaped;
  g_free(escaped);
  // The page writes for at least 6 x 300 ms, longer than its 1.5 s to answer; timers of a page
  // may be slowed to one second, so a gap between its commands stays under 1.5 s.
  open(query, 1500);
  const gint64 start = g_get_monotonic_time();
  request_close();
  ASSERT_TRUE(run_until([this] { return closed_; }, 20000));
  // Closing no earlier than 1.8 s shows that the window waited for the page's writes to end.
  EXPECT_GE(g_get_monotonic_time() - start, 1800 * 1000) << "closed before the page had finished";
  // The last write must be complete: exactly the three bytes 1, 2 and 3.
  EXPECT_EQ(read_file(flushed), std::string("\x01\x02\x03"));
}

TEST_F(WindowSmoke, ClosesWhenThePageProcessIsGone) {
  // The 60 s close time-out keeps the time-out from closing the window within the 10 s check
  // below, so only the end of the page process can.
  open("?hang", 60000);
  request_close();
  run_until([] { return false; }, 300);
  ASSERT_FALSE(closed_);
  // Ending the page's web process must close a window that is still waiting for an answer.
  webkit_web_view_terminate_web_process(window_->view());
  EXPECT_TRUE(run_until([this] { return closed_; }, 10000));
}

}  // namespace
