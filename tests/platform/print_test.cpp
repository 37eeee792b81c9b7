// Printing in the real window under a virtual display, through the print dialog to a PDF file:
// the report tab prints the estimate on the paper and in the orientation chosen in the page (set
// natively by the host, since the web view ignores the page's print rules), with the page footer
// on every page after the cover, also from inside a frame as in the program's shell.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <nlohmann/json.hpp>
#include <webkit2/webkit2.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "app_window.h"
#include "web_view_test_support.h"
#include "assets.h"
#include "command_handler.h"
#include "print_gtk.h"

namespace fs = std::filesystem;
using tarumesa::platform::AppWindow;
using tarumesa::platform::AssetArchive;
using tarumesa::platform::WindowOptions;

using tarumesa::platform::testing::JsResult;
using tarumesa::platform::testing::run_until;

namespace {

// Printing waits for the print system: a longer time-out than the other window tests.
JsResult call_js(WebKitWebView* view, const std::string& body, int ms = 60000) {
  return tarumesa::platform::testing::call_js(view, body, ms);
}

std::string run(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// Waits until the print system has finished writing the PDF (its size holds for a second).
bool pdf_written(const fs::path& pdf, int ms = 60000) {
  std::uintmax_t last = 0;
  gint64 since = 0;
  return run_until([&] {
    std::error_code ec;
    const auto size = fs::exists(pdf, ec) ? fs::file_size(pdf, ec) : 0;
    const gint64 now = g_get_monotonic_time();
    if (size == 0 || size != last) {
      last = size;
      since = now;
      return false;
    }
    return now - since > 1000000;
  }, ms);
}

// Page sizes in whole millimetres, from pdfinfo.
std::vector<std::pair<int, int>> page_sizes(const fs::path& pdf) {
  const std::string info = run("pdfinfo -f 1 -l 999 '" + pdf.string() + "'");
  std::vector<std::pair<int, int>> out;
  const std::regex size(R"(Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts)");
  for (auto it = std::sregex_iterator(info.begin(), info.end(), size); it != std::sregex_iterator(); ++it) {
    out.emplace_back(static_cast<int>(std::lround(std::stod((*it)[1]) / 72 * 25.4)),
                     static_cast<int>(std::lround(std::stod((*it)[2]) / 72 * 25.4)));
  }
  return out;
}

std::string project(const std::string& paper, const std::string& ori) {
  nlohmann::json rab = nlohmann::json::array();
  for (int i = 0; i < 60; i++) {
    rab.push_back({{"id", "r" + std::to_string(i)}, {"a", i % 2 ? "3.6.1.3" : "2.2.1.5.4"}, {"v", 3 + i},
                   {"b", i < 30 ? "b1" : "b2"}, {"u", "Pekerjaan nomor " + std::to_string(i + 1)}});
  }
  nlohmann::json hsd = nlohmann::json::array();
  for (const auto& [k, h] : std::vector<std::pair<const char*, double>>{
           {"L.01", 100000}, {"L.02", 120000}, {"L.03", 130000}, {"L.04", 150000}, {"M.0036", 800},
           {"M.0134", 1500}, {"M.0034", 250000}, {"E.0043", 95000}}) {
    hsd.push_back({{"k", k}, {"n", k}, {"s", "-"}, {"h", h}});
  }
  return nlohmann::json{{"dbv", "lama"},
                        {"set", {{"oh", 10}, {"ppn", 11}, {"proyek", "Gudang Desa Makmur"}, {"ppr", paper}, {"ori", ori}}},
                        {"hsd", hsd},
                        {"rab", rab},
                        {"bag", {{{"id", "b1"}, {"n", "Pekerjaan Struktur"}}, {{"id", "b2"}, {"n", "Pekerjaan Dinding"}}}}}
      .dump();
}

// Plays the user at the print dialog: once it shows the printer preset by the host (printing to
// the test's PDF file), presses "Print", or "Cancel" when `cancel` points to true.
gboolean press_print(gpointer cancel) {
  GList* all = gtk_window_list_toplevels();
  for (GList* w = all; w; w = w->next) {
    if (std::string(G_OBJECT_TYPE_NAME(w->data)) != "GtkPrintUnixDialog" || !gtk_widget_get_visible(GTK_WIDGET(w->data))) continue;
    GObject* printer = nullptr;
    g_object_get(w->data, "selected-printer", &printer, nullptr);
    if (printer) {
      g_object_unref(printer);
      gtk_dialog_response(GTK_DIALOG(w->data), *static_cast<bool*>(cancel) ? GTK_RESPONSE_CANCEL : GTK_RESPONSE_OK);
    }
  }
  g_list_free(all);
  return G_SOURCE_CONTINUE;
}

class WindowPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/tarumesa-print-XXXXXX";
    root_ = mkdtemp(tmpl);
    core_ = std::make_unique<tarumesa::CommandHandler>(tarumesa::HostConfig{(root_ / "data").string(), {"tarumesa"}});
  }
  void TearDown() override {
    if (presser_) g_source_remove(presser_);
    window_.reset();
    core_.reset();
    fs::remove_all(root_);
  }

  // Opens the estimator (or the page `start` that frames it) with the project stored, on its
  // report tab.
  void open(const std::string& record, const std::string& start = "legacy/index.html") {
    WindowOptions o;
    o.web_data_dir = (root_ / "web").string();
    o.web_cache_dir = (root_ / "cache").string();
    o.start_path = start;
    o.print_to_file = (root_ / "laporan.pdf").string();
    o.test_files = [](const std::string& path) -> std::optional<std::string> {
      std::ifstream in(fs::path(PRINT_PAGE_DIR) / path, std::ios::binary);
      if (!in) return std::nullopt;
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
    window_ = std::make_unique<AppWindow>(*core_, AssetArchive::embedded(), std::move(o));
    webkit_settings_set_enable_write_console_messages_to_stdout(webkit_web_view_get_settings(window_->view()), TRUE);
    g_signal_connect(window_->view(), "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent e, gpointer self) {
                       if (e == WEBKIT_LOAD_FINISHED) static_cast<WindowPrint*>(self)->loaded_ = true;
                     }),
                     this);
    window_->show();
    if (!presser_) presser_ = g_timeout_add(200, press_print, &cancel_);
    ASSERT_TRUE(run_until([this] { return loaded_; }, 30000)) << "the page did not load";
    const JsResult put = call_js(window_->view(), "localStorage.setItem('rab-ahsp-v1', " + nlohmann::json(record).dump() + "); return true;");
    ASSERT_EQ(put.error, "");
    loaded_ = false;
    webkit_web_view_reload(window_->view());
    ASSERT_TRUE(run_until([this] { return loaded_; }, 30000)) << "the page did not load again";
    const JsResult ready = call_js(window_->view(), R"(
      const doc = () => document.getElementById('est')?.contentDocument || document;
      for (let i = 0; i < 600; i++) {
        if ((doc().getElementById('svs')?.textContent || '').includes('Tersimpan')) break;
        await new Promise((r) => setTimeout(r, 50));
      }
      doc().querySelector('[data-tab="lap"]').click();
      return doc().querySelectorAll('#view .lap-doc .lsec').length;)");
    ASSERT_EQ(ready.error, "");
    ASSERT_GT(std::stoi(ready.text), 1) << "the report tab shows no sections";
  }

  fs::path root_;
  std::unique_ptr<tarumesa::CommandHandler> core_;
  std::unique_ptr<AppWindow> window_;
  bool loaded_ = false;
  bool cancel_ = false;
  guint presser_ = 0;
};

// Every print passes the automatic check first: its dialog is answered as a user does, going on
// (as a draft while faults remain).
constexpr const char* kAnswerCheck = R"(
  const answerCheck = async (doc) => {
    for (let i = 0; i < 600; i++) {
      const box = [...doc.querySelectorAll('[role="alertdialog"]')]
        .find((d) => (d.getAttribute('aria-label') || d.textContent).includes('Pemeriksaan otomatis sebelum'));
      const go = box && [...box.querySelectorAll('button')]
        .find((b) => ['Lanjutkan', 'Lanjut sebagai DRAF'].includes(b.textContent.trim()));
      if (go) { go.click(); return true; }
      await new Promise((r) => setTimeout(r, 50));
    }
    return false;
  };
)";

TEST(PrintRequest, ReadsPaperAndRefusesNonsense) {
  std::string error;
  const auto bytes = [](const std::string& s) { return tarumesa::Bytes(s.begin(), s.end()); };
  const auto a4 = tarumesa::platform::parse_print_request(bytes(R"({"paper":"A4","width":210,"height":297,"landscape":true})"), error);
  ASSERT_TRUE(a4);
  EXPECT_TRUE(a4->landscape);
  EXPECT_EQ(tarumesa::platform::standard_paper_name(*a4), GTK_PAPER_NAME_A4);
  const auto f4 = tarumesa::platform::parse_print_request(bytes(R"({"paper":"F4","width":215,"height":330})"), error);
  ASSERT_TRUE(f4);
  EXPECT_EQ(tarumesa::platform::standard_paper_name(*f4), "");
  for (const char* bad : {"", "[]", R"({"width":210})", R"({"width":"210","height":297})", R"({"width":0,"height":297})",
                          R"({"width":210,"height":1e9})", R"({"width":210,"height":297,"landscape":"ya"})"}) {
    error.clear();
    EXPECT_FALSE(tarumesa::platform::parse_print_request(bytes(bad), error)) << bad;
    EXPECT_EQ(error, "Permintaan cetak tidak valid.") << bad;
  }
}

// A print dialog the user cancels ends the print at once: the page tidies up and takes the next
// print, instead of waiting for the longest print time.
TEST_F(WindowPrint, ACancelledPrintDialogEndsThePrint) {
  cancel_ = true;
  open(project("A4", "p"));
  const JsResult printed = call_js(window_->view(), std::string(kAnswerCheck) + R"(
      const m = await import('/legacy/report/printing.js');
      const job = m.printReport();
      if (!(await answerCheck(document))) return 'no check before printing';
      const ended = await Promise.race([job.then(() => 'ended'), new Promise((r) => setTimeout(() => r('still waiting'), 30000))]);
      return ended === 'ended' && document.getElementById('lap-print') ? 'left over' : ended;)", 60000);
  ASSERT_TRUE(printed.finished);
  ASSERT_EQ(printed.error, "");
  EXPECT_EQ(printed.text, "ended");
  EXPECT_FALSE(fs::exists(root_ / "laporan.pdf"));
}

TEST_F(WindowPrint, ALandscapeReportPrintsLandscapeWithItsFooter) {
  for (const auto& [paper, ori, w, h] : std::vector<std::tuple<std::string, std::string, int, int>>{
           {"A4", "l", 297, 210}, {"F4", "p", 215, 330}}) {
    SCOPED_TRACE(paper + " " + ori);
    open(project(paper, ori));
    const JsResult printed = call_js(window_->view(), std::string(kAnswerCheck) + R"(
      const m = await import('/legacy/report/printing.js');
      const job = m.printReport();
      if (!(await answerCheck(document))) return 'no check before printing';
      await job;
      return document.getElementById('lap-print') ? 'left over' : 'ok';)", 120000);
    ASSERT_TRUE(printed.finished);
    ASSERT_EQ(printed.error, "");
    EXPECT_EQ(printed.text, "ok");
    const fs::path pdf = root_ / "laporan.pdf";
    ASSERT_TRUE(pdf_written(pdf));
    const auto sizes = page_sizes(pdf);
    ASSERT_GT(sizes.size(), 9u);
    for (const auto& s : sizes) EXPECT_EQ(s, std::make_pair(w, h));
    const std::string text = run("pdftotext -layout '" + pdf.string() + "' -");
    // The cover is page 1, without a footer; every page after it is counted with it.
    const std::string pages = std::to_string(sizes.size());
    EXPECT_EQ(text.find("Halaman 1 dari "), std::string::npos);
    for (std::size_t i = 2; i <= sizes.size(); i++) {
      EXPECT_NE(text.find("Halaman " + std::to_string(i) + " dari " + pages), std::string::npos) << i;
    }
    EXPECT_NE(text.find("Gudang Desa Makmur"), std::string::npos);
    window_.reset();
    fs::remove(pdf);
    loaded_ = false;
  }
}

// In the program the estimator sits in the shell's frame: its print button prints the frame,
// still on the chosen paper.
TEST_F(WindowPrint, TheEstimatorInAFramePrintsOnItsPaper) {
  open(project("A4", "l"), "__test/frame.html");
  const JsResult clicked = call_js(window_->view(), std::string(kAnswerCheck) + R"(
      const doc = document.getElementById('est').contentDocument;
      doc.querySelector('[data-act="lap-print"]').click();
      return answerCheck(doc);)", 60000);
  ASSERT_EQ(clicked.error, "");
  ASSERT_EQ(clicked.text, "true") << "no check before printing";
  const fs::path pdf = root_ / "laporan.pdf";
  // Done once the frame has tidied up after printing.
  const auto tidy = [&] {
    const JsResult r = call_js(window_->view(), "return !document.getElementById('est').contentDocument.getElementById('lap-print');");
    return r.text == "true";
  };
  ASSERT_TRUE(run_until([&] { return fs::exists(pdf) && tidy(); }, 120000));
  ASSERT_TRUE(pdf_written(pdf));
  const auto sizes = page_sizes(pdf);
  ASSERT_GT(sizes.size(), 9u);
  for (const auto& s : sizes) EXPECT_EQ(s, std::make_pair(297, 210));
  const std::string text = run("pdftotext -layout '" + pdf.string() + "' -");
  EXPECT_NE(text.find("Halaman 2 dari " + std::to_string(sizes.size())), std::string::npos);
}

}  // namespace
