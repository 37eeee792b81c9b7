/*
 * Shows the shell's open and save dialogs, and opens links through the shell. show_file_dialog
 * runs inside its own COM apartment and builds the dialog's options, filters, default extension
 * and suggested location from the request. It returns the chosen file system path in UTF-8, or
 * nothing when cancelled or on failure. Held and Apartment release the COM objects and
 * uninitialise COM when they go out of scope.
 */
#include "native_dialogs.h"

#include <windows.h>
#include <shellapi.h>
#include <shobjidl.h>

#include <vector>

#include "access_checks.h"
#include "win_text.h"

namespace tarumesa::platform::win {
namespace {

// Releases a COM object when it goes.
template <class T>
struct Held {
  T* p = nullptr;
  ~Held() {
    if (p) p->Release();
  }
  T* operator->() const { return p; }
};

struct Apartment {
  // Only a successful call is paired with CoUninitialize; a thread already in another apartment
  // mode gets a failure here and keeps its COM state.
  HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  ~Apartment() {
    if (SUCCEEDED(hr)) CoUninitialize();
  }
};

// The suggested name splits into a folder to start in (when it names one that exists) and the
// file name the dialog shows.
void suggest(IFileDialog* dialog, const std::string& default_path) {
  if (default_path.empty()) return;
  const std::wstring wide = sys::wide_from_utf8(default_path);
  const auto slash = wide.find_last_of(L"\\/");
  const std::wstring name = slash == std::wstring::npos ? wide : wide.substr(slash + 1);
  if (slash != std::wstring::npos) {
    const std::wstring folder = wide.substr(0, slash == 2 && wide[1] == L':' ? 3 : slash);
    Held<IShellItem> item;
    if (SUCCEEDED(SHCreateItemFromParsingName(folder.c_str(), nullptr, IID_PPV_ARGS(&item.p)))) {
      dialog->SetFolder(item.p);
    }
  }
  // A path ending in a slash names no file, so only the folder is set.
  if (!name.empty()) dialog->SetFileName(name.c_str());
}

}  // namespace

std::optional<std::string> show_file_dialog(DialogKind kind, const DialogRequest& request, std::uintptr_t owner) {
  // Declared before the COM objects so that they are released before COM is uninitialised.
  Apartment apartment;
  Held<IFileDialog> dialog;
  const CLSID& type = kind == DialogKind::Save ? CLSID_FileSaveDialog : CLSID_FileOpenDialog;
  if (FAILED(CoCreateInstance(type, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog.p)))) return std::nullopt;

  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  // FOS_FORCEFILESYSTEM limits choices to items with a file system path, which GetDisplayName
  // relies on below; FOS_NOCHANGEDIR leaves the process's current directory alone.
  options |= FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR;
  if (kind == DialogKind::Open) options |= FOS_FILEMUSTEXIST | FOS_PATHMUSTEXIST;
  if (kind == DialogKind::Save) options |= FOS_OVERWRITEPROMPT | FOS_PATHMUSTEXIST;
  dialog->SetOptions(options);
  if (!request.title.empty()) dialog->SetTitle(sys::wide_from_utf8(request.title).c_str());

  // Filter texts must outlive SetFileTypes' use of them: kept here until the dialog closes.
  std::vector<std::wstring> names, patterns;
  for (const FileFilter& f : request.filters) {
    std::wstring pattern;
    for (const std::string& ext : f.extensions) {
      // Extensions join into one pattern, so json and txt give *.json;*.txt; a filter with no
      // extensions matches every file.
      pattern += (pattern.empty() ? L"*." : L";*.") + sys::wide_from_utf8(ext);
    }
    names.push_back(sys::wide_from_utf8(f.name));
    patterns.push_back(pattern.empty() ? L"*.*" : pattern);
  }
  std::vector<COMDLG_FILTERSPEC> specs;
  // The specs point into names and patterns, so neither vector may change after this.
  for (std::size_t i = 0; i < names.size(); ++i) specs.push_back({names[i].c_str(), patterns[i].c_str()});
  if (!specs.empty()) {
    dialog->SetFileTypes(static_cast<UINT>(specs.size()), specs.data());
    // A save dialog adds the chosen type's extension to a name typed without one.
    if (kind == DialogKind::Save && !request.filters.front().extensions.empty()) {
      dialog->SetDefaultExtension(sys::wide_from_utf8(request.filters.front().extensions.front()).c_str());
    }
  }
  suggest(dialog.p, request.default_path);

  if (FAILED(dialog->Show(reinterpret_cast<HWND>(owner)))) return std::nullopt;  // cancelled as well
  Held<IShellItem> chosen;
  if (FAILED(dialog->GetResult(&chosen.p))) return std::nullopt;
  PWSTR path = nullptr;
  // GetDisplayName allocates the string, which is freed with CoTaskMemFree after conversion.
  if (FAILED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path))) return std::nullopt;
  std::string result = sys::utf8_from_wide(path);
  CoTaskMemFree(path);
  return result;
}

std::string open_link(const std::string& url) {
  if (!external_url_allowed(url)) return "Tautan tidak diizinkan: " + url;
  const auto code = reinterpret_cast<std::intptr_t>(
      ShellExecuteW(nullptr, L"open", sys::wide_from_utf8(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  // ShellExecuteW reports success with a value above 32; smaller values are error codes.
  if (code > 32) return "";
  return "Tautan tidak dapat dibuka: " + sys::last_windows_error().message();
}

}  // namespace tarumesa::platform::win
