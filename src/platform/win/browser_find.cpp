/*
 * Finds the browser program to run, trying Edge and then Chrome. For each browser, its App Paths
 * registration is tried first, then fixed install paths under the Program Files and local app data
 * folders. Every registry, environment and file query goes through a BrowserProbe, so find_browser
 * itself reads nothing from the system directly and system_probe supplies the real answers.
 */
#include "browser_find.h"

#include <windows.h>

#include <vector>

namespace tarumesa::platform::win {
namespace {

struct Candidate {
  const wchar_t* exe;                         // its App Paths name
  std::vector<std::pair<const wchar_t*, const wchar_t*>> folders;  // variable, path below it
};

// Candidates and their folders are tried top to bottom, and the first existing file wins.
const Candidate kCandidates[] = {
    {L"msedge.exe",
     {{L"ProgramFiles(x86)", L"\\Microsoft\\Edge\\Application\\msedge.exe"},
      {L"ProgramFiles", L"\\Microsoft\\Edge\\Application\\msedge.exe"},
      {L"LOCALAPPDATA", L"\\Microsoft\\Edge\\Application\\msedge.exe"}}},
    {L"chrome.exe",
     {{L"ProgramFiles", L"\\Google\\Chrome\\Application\\chrome.exe"},
      {L"ProgramFiles(x86)", L"\\Google\\Chrome\\Application\\chrome.exe"},
      {L"LOCALAPPDATA", L"\\Google\\Chrome\\Application\\chrome.exe"}}},
};

// A registry value as a path: without surrounding quotes, %VARIABLES% filled in from `env`.
std::wstring as_path(std::wstring value, const BrowserProbe& probe) {
  // A quoted value keeps only the text between its first two quotes and drops anything after them,
  // so "C:\x\a.exe" --flag gives C:\x\a.exe; with no closing quote the rest is kept. Unquoted
  // values are taken whole.
  if (value.size() >= 2 && value.front() == L'"') {
    const auto close = value.find(L'"', 1);
    value = value.substr(1, close == std::wstring::npos ? std::wstring::npos : close - 1);
  }
  std::wstring out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A % with a partner starts a variable: with env returning C:\Program Files for ProgramFiles,
    // %ProgramFiles%\x.exe becomes C:\Program Files\x.exe. An unset variable is copied back as
    // %NAME%, and a lone % stays a plain character.
    const auto close = value[i] == L'%' ? value.find(L'%', i + 1) : std::wstring::npos;
    if (close == std::wstring::npos) {
      out += value[i];
      continue;
    }
    const std::wstring set = probe.env(value.substr(i + 1, close - i - 1));
    out += set.empty() ? value.substr(i, close - i + 1) : set;
    i = close;
  }
  return out;
}

std::optional<std::wstring> registry_text(HKEY root, const std::wstring& key) {
  DWORD size = 0;
  // RRF_NOEXPAND leaves %VARIABLES% in expandable strings for as_path to fill.
  if (RegGetValueW(root, key.c_str(), nullptr, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr,
                   nullptr, &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  // size is in bytes and counts the terminating null: an 8-character value gives 18 bytes and so 9
  // characters here, and the trailing null is stripped after the read.
  std::wstring value(size / sizeof(wchar_t), L'\0');
  if (RegGetValueW(root, key.c_str(), nullptr, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr,
                   value.data(), &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  value.resize(size / sizeof(wchar_t));
  while (!value.empty() && value.back() == L'\0') value.pop_back();
  return value;
}

}  // namespace

BrowserProbe system_probe() {
  BrowserProbe probe;
  probe.app_path = [](const std::wstring& exe) -> std::optional<std::wstring> {
    const std::wstring key = L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\" + exe;
    if (auto user = registry_text(HKEY_CURRENT_USER, key)) return user;
    return registry_text(HKEY_LOCAL_MACHINE, key);
  };
  probe.env = [](const std::wstring& name) -> std::wstring {
    // Asked with no buffer, the call returns the length including the null, or 0 when the variable
    // is unset; the second call returns the length without it, so the resize drops the null.
    const DWORD n = GetEnvironmentVariableW(name.c_str(), nullptr, 0);
    if (n == 0) return L"";
    std::wstring value(n, L'\0');
    value.resize(GetEnvironmentVariableW(name.c_str(), value.data(), n));
    return value;
  };
  probe.exists = [](const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // Directories are rejected so that a folder with the program's name is not taken for it.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  };
  return probe;
}

std::optional<std::wstring> find_browser(const BrowserProbe& probe) {
  for (const Candidate& c : kCandidates) {
    // A registration that leads to no existing file falls through to this browser's fixed folders
    // before the next browser is tried.
    if (const auto registered = probe.app_path(c.exe)) {
      const std::wstring path = as_path(*registered, probe);
      if (!path.empty() && probe.exists(path)) return path;
    }
    for (const auto& [variable, below] : c.folders) {
      const std::wstring base = probe.env(variable);
      if (!base.empty() && probe.exists(base + below)) return base + below;
    }
  }
  return std::nullopt;
}

}  // namespace tarumesa::platform::win
