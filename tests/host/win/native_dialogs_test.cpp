/*
 * Tests two native helpers. open_link must refuse any link outside the web, mail and phone schemes
 * with a message naming it. show_file_dialog must open a dialog titled as requested and answer
 * nullopt when cancelled. Because the dialog blocks until closed, it runs on a worker through
 * std::async while this thread finds it by title and cancels it.
 */
#include "native_dialogs.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <future>

namespace tarumesa::platform::win {
namespace {

TEST(OpenLink, RefusesEverySchemeButTheWebMailAndPhone) {
  const char* refused[] = {
      "file:///C:/Windows/System32/calc.exe",
      "C:\\Windows\\System32\\calc.exe",
      "\\\\server\\share\\setup.exe",
      "javascript:alert(1)",
      "ms-settings:display",
      "shell:startup",
      "vbscript:msgbox",
      "http:/tanpa-host",
      "https://contoh.id/a b",
      "mailto:",
      "",
  };
  for (const char* url : refused) {
    EXPECT_EQ(open_link(url), std::string("Tautan tidak diizinkan: ") + url) << url;
  }
}

// The dialog a page asks for opens with the page's title and filters, and cancelling it answers
// "nothing chosen".
TEST(FileDialog, OpensWithThePagesTitleAndCancelsToNothing) {
  for (const DialogKind kind : {DialogKind::Open, DialogKind::Save}) {
    DialogRequest request;
    request.title = kind == DialogKind::Open ? "Buka proyek – uji" : "Simpan proyek – uji";
    request.filters = {{"Proyek Tarumesa", {"tarumesa"}}};
    request.default_path = "Proyek Sekolah – Tahap 2.tarumesa";
    auto answer = std::async(std::launch::async, [&] { return show_file_dialog(kind, request, 0); });
    const std::wstring title = kind == DialogKind::Open ? L"Buka proyek – uji" : L"Simpan proyek – uji";
    HWND dialog = nullptr;
    // The loop searches up to 300 times at 50 ms, about 15 seconds, for a top-level window with
    // exactly the requested title.
    for (int i = 0; i < 300 && !dialog; ++i) {
      dialog = FindWindowW(nullptr, title.c_str());
      if (!dialog) Sleep(50);
    }
    ASSERT_NE(dialog, nullptr) << "no dialog titled as asked";
    // Posting IDCANCEL acts like pressing Cancel without blocking this thread.
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(answer.get(), std::nullopt);
  }
}

}  // namespace
}  // namespace tarumesa::platform::win
