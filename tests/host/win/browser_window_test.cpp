#include "browser_window.h"

#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host_fixture.h"
#include "win_text.h"

namespace tarumesa::platform::win {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// How a started program reads its command line back.
std::vector<std::wstring> read_back(const std::wstring& line) {
  int count = 0;
  // CommandLineToArgvW splits and unquotes the way a started program does, so exact round trips
  // show the quoting is right. The returned array must be released with LocalFree.
  wchar_t** argv = CommandLineToArgvW(line.c_str(), &count);
  std::vector<std::wstring> out(argv, argv + count);
  LocalFree(argv);
  return out;
}

TEST(BrowserCommandLine, EveryArgumentComesBackAsItWasGiven) {
  const std::wstring program = L"C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe";
  const std::vector<std::wstring> arguments = {
      L"--app=http://127.0.0.1:50123/?token=0f3a",
      L"--user-data-dir=C:\\Users\\Budi Santoso\\AppData\\Roaming\\id.tarumesa.ciptakarya\\browser",
      L"--user-data-dir=C:\\Users\\Dewi Ayu Lestari\\Data Proyek – Tahap 2\\",  // space, dash, trailing backslash
      L"D:\\Proyek\\\"Sekolah\"\\a.tarumesa",                                    // quotes inside
      L"\\\\server\\bagi data\\\\",                                             // backslashes at both ends
      L"Ñandú ✓ 漢字",
      L"",
      L"tanpa-spasi",
  };
  const auto back = read_back(command_line(program, arguments));
  // The extra first element is the program path, which command_line puts before the arguments.
  ASSERT_EQ(back.size(), arguments.size() + 1);
  EXPECT_EQ(back[0], program);
  for (std::size_t i = 0; i < arguments.size(); ++i) EXPECT_EQ(back[i + 1], arguments[i]) << i;
  EXPECT_EQ(quote_argument(L"tanpa-spasi"), L"tanpa-spasi");
}

TEST(BrowserCommandLine, ApplicationModeOnTheAddressWithTheProgramsOwnProfile) {
  const auto args = browser_arguments(L"http://127.0.0.1:5000/?token=ab", L"C:\\Data\\browser");
  EXPECT_EQ(args.at(0), L"--app=http://127.0.0.1:5000/?token=ab");
  EXPECT_EQ(args.at(1), L"--user-data-dir=C:\\Data\\browser");
  EXPECT_NE(std::find(args.begin(), args.end(), L"--no-first-run"), args.end());
}

std::wstring stand_in() {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path = self;
  // find_last_of keeps the folder up to and including its last backslash. Writing L"" before
  // STAND_IN_NAME makes the concatenated literal wide.
  return path.substr(0, path.find_last_of(L'\\') + 1) + L"" STAND_IN_NAME;
}

// The stand-in's record: its process id, then its arguments. Waits for it to appear.
std::vector<std::string> record_of(const fs::path& profile) {
  const fs::path file = profile / "stand-in-args.txt";
  for (int i = 0; i < 500 && !fs::exists(file); ++i) Sleep(20);
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool process_ended(DWORD pid, DWORD within_ms) {
  HANDLE p = OpenProcess(SYNCHRONIZE, FALSE, pid);
  // A pid that can no longer be opened is taken as ended.
  if (!p) return true;
  const bool ended = WaitForSingleObject(p, within_ms) == WAIT_OBJECT_0;
  CloseHandle(p);
  return ended;
}

TEST(BrowserWindow, HostSeesTheWindowCloseAndItsArgumentsArriveUnchanged) {
  TempDir tmp;
  const fs::path profile = tmp.path() / L"Data Proyek – Ñandú" / L"browser";
  fs::create_directories(profile);
  const auto arguments = browser_arguments(L"http://127.0.0.1:5000/?token=ab", profile.wstring());
  BrowserWindow window;
  ASSERT_FALSE(window.start(stand_in(), arguments));
  const auto record = record_of(profile);
  ASSERT_EQ(record.size(), arguments.size() + 1);
  for (std::size_t i = 0; i < arguments.size(); ++i) EXPECT_EQ(record[i + 1], sys::utf8_from_wide(arguments[i]));
  EXPECT_FALSE(window.wait(100));
  test::write_text(profile / "close", "");  // the user closes the window
  EXPECT_TRUE(window.wait(10000));
}

// A later start brings the running window to the front: restored when it was minimised.
TEST(BrowserWindow, ComesToTheFrontRestored) {
  TempDir tmp;
  const fs::path profile = tmp.path() / "browser";
  fs::create_directories(profile);
  BrowserWindow window;
  ASSERT_FALSE(window.start(stand_in(), browser_arguments(L"http://127.0.0.1:5000/", profile.wstring())));
  ASSERT_FALSE(record_of(profile).empty());
  HWND shown = nullptr;
  for (int i = 0; i < 250 && !shown; ++i) {
    shown = reinterpret_cast<HWND>(window.main_window());
    if (!shown) Sleep(20);
  }
  ASSERT_NE(shown, nullptr) << "the stand-in's window (the tests need a display)";
  EXPECT_TRUE(IsIconic(shown));
  EXPECT_EQ(window.bring_to_front(), reinterpret_cast<std::uintptr_t>(shown));
  EXPECT_FALSE(IsIconic(shown));
}

TEST(BrowserWindow, EndsWithTheHost) {
  TempDir tmp;
  const fs::path profile = tmp.path() / "browser";
  fs::create_directories(profile);
  DWORD pid = 0;
  {
    BrowserWindow window;
    ASSERT_FALSE(window.start(stand_in(), browser_arguments(L"http://127.0.0.1:5000/", profile.wstring())));
    const auto record = record_of(profile);
    ASSERT_FALSE(record.empty());
    pid = static_cast<DWORD>(std::stoul(record[0]));
    ASSERT_FALSE(window.wait(0)) << "the stand-in ended on its own";
  }
  // Leaving the block destroyed the BrowserWindow. The pid read from the record's first line must
  // then end within 10 seconds.
  EXPECT_TRUE(process_ended(pid, 10000));
}

TEST(BrowserWindow, AProgramThatCannotStartIsReported) {
  BrowserWindow window;
  const std::error_code ec = window.start(L"C:\\tidak\\ada\\msedge.exe", {});
  EXPECT_TRUE(ec);
  EXPECT_FALSE(ec.message().empty());
  EXPECT_TRUE(window.wait(0));  // nothing runs
  // With no process, bring_to_front reports 0 as its window.
  EXPECT_EQ(window.bring_to_front(), 0u);
}

}  // namespace
}  // namespace tarumesa::platform::win
