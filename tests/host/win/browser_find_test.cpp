/*
 * Checks which browser find_browser picks by giving it a BrowserProbe built from in-memory tables
 * instead of the real registry, environment and disk. probe_of wraps three things in the probe's
 * three callbacks: a map of registered app paths, three fixed environment variables and a set of
 * existing files. The table-driven test then runs find_browser once per case and compares the
 * optional path it returns.
 */
#include "browser_find.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace tarumesa::platform::win {
namespace {

// A system of registry values, variables and files given as tables.
BrowserProbe probe_of(std::map<std::wstring, std::wstring> app_paths, std::set<std::wstring> files) {
  // Only these three names resolve. Any other variable name yields an empty string.
  const std::map<std::wstring, std::wstring> env = {
      {L"ProgramFiles", L"C:\\Program Files"},
      {L"ProgramFiles(x86)", L"C:\\Program Files (x86)"},
      {L"LOCALAPPDATA", L"C:\\Users\\Budi Santoso\\AppData\\Local"},
  };
  BrowserProbe p;
  // The lambdas capture their tables by copy, so the probe stays usable after probe_of returns.
  p.app_path = [app_paths](const std::wstring& exe) -> std::optional<std::wstring> {
    const auto it = app_paths.find(exe);
    if (it == app_paths.end()) return std::nullopt;
    return it->second;
  };
  p.env = [env](const std::wstring& name) {
    const auto it = env.find(name);
    return it == env.end() ? std::wstring() : it->second;
  };
  // A file exists only if its exact path string is in the set, with no case folding or
  // normalising. Expected paths must therefore match the constants below character for character.
  p.exists = [files](const std::wstring& path) { return files.count(path) > 0; };
  return p;
}

const std::wstring kEdgeX86 = L"C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe";
const std::wstring kEdge = L"C:\\Program Files\\Microsoft\\Edge\\Application\\msedge.exe";
const std::wstring kChrome = L"C:\\Program Files\\Google\\Chrome\\Application\\chrome.exe";
const std::wstring kChromeUser = L"C:\\Users\\Budi Santoso\\AppData\\Local\\Google\\Chrome\\Application\\chrome.exe";

TEST(FindBrowser, PrefersEdgeThenChromeFromTheRegistryOrTheirInstallFolders) {
  const struct {
    const char* what;
    std::map<std::wstring, std::wstring> app_paths;
    std::set<std::wstring> files;
    std::optional<std::wstring> expected;
  } cases[] = {
      {"Edge in its usual folder", {}, {kEdgeX86}, kEdgeX86},
      {"Edge registered, quoted", {{L"msedge.exe", L"\"" + kEdge + L"\""}}, {kEdge, kEdgeX86}, kEdge},
      {"Edge registered with a variable", {{L"msedge.exe", L"%ProgramFiles%\\Microsoft\\Edge\\Application\\msedge.exe"}},
       {kEdge}, kEdge},
      {"a registered Edge that is gone", {{L"msedge.exe", L"D:\\hilang\\msedge.exe"}}, {kEdgeX86}, kEdgeX86},
      {"Edge before Chrome", {{L"chrome.exe", kChrome}}, {kChrome, kEdgeX86}, kEdgeX86},
      {"Chrome when Edge is missing", {{L"chrome.exe", kChrome}}, {kChrome}, kChrome},
      {"Chrome installed for the user only", {}, {kChromeUser}, kChromeUser},
      {"neither", {{L"msedge.exe", L""}}, {L"C:\\Windows\\notepad.exe"}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(find_browser(probe_of(c.app_paths, c.files)), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace tarumesa::platform::win
