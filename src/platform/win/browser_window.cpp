/*
 * Starts the browser as a child process inside a job object that kills everything in it when its
 * last handle closes, and finds that browser's window afterwards. quote_argument,
 * browser_arguments and command_line build the single command line that CreateProcessW takes. A
 * BrowserWindow holds the job and process handles only after start succeeds, and wait, main_window
 * and bring_to_front read them. main_window matches top-level windows against the job's process
 * ids, so windows of processes the browser started count too.
 */
#include "browser_window.h"

#include <windows.h>

#include <algorithm>

#include "win_text.h"

namespace tarumesa::platform::win {

std::wstring quote_argument(const std::wstring& argument) {
  // Arguments without whitespace or quotes pass unchanged, backslashes included; an empty argument
  // becomes "" so that it still counts as an argument.
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) return argument;
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote escaped; elsewhere they stay as they are.
    out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, L'\\');  // before the closing quote
  out += L'"';
  return out;
}

std::vector<std::wstring> browser_arguments(const std::wstring& address, const std::wstring& profile_folder) {
  return {
      L"--app=" + address,
      L"--user-data-dir=" + profile_folder,
      L"--no-first-run",
      L"--no-default-browser-check",
      L"--disable-background-mode",
      L"--window-size=1440,900",
  };
}

std::wstring command_line(const std::wstring& program, const std::vector<std::wstring>& arguments) {
  std::wstring line = quote_argument(program);
  for (const auto& a : arguments) line += L" " + quote_argument(a);
  return line;
}

BrowserWindow::~BrowserWindow() {
  // Closing the job's last handle ends every process still in it.
  if (job_) CloseHandle(job_);
  if (process_) CloseHandle(process_);
}

std::error_code BrowserWindow::start(const std::wstring& program, const std::vector<std::wstring>& arguments) {
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (!job) return sys::last_windows_error();
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  // Kill on close ties the browser's life to this handle: when job_ is closed, or this process
  // ends, every process in the job is terminated.
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
    const auto err = sys::last_windows_error();
    CloseHandle(job);
    return err;
  }
  std::wstring line = command_line(program, arguments);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  // Suspended until it is in the job, so that nothing it starts escapes it.
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                      &startup, &started)) {
    const auto err = sys::last_windows_error();
    CloseHandle(job);
    return err;
  }
  if (!AssignProcessToJobObject(job, started.hProcess)) {
    const auto err = sys::last_windows_error();
    // The process never ran, so it is terminated instead of being left suspended outside the job.
    TerminateProcess(started.hProcess, 1);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    CloseHandle(job);
    return err;
  }
  // Resumed only once it is in the job. The thread handle is not needed afterwards; the process
  // handle is kept for wait.
  ResumeThread(started.hThread);
  CloseHandle(started.hThread);
  job_ = job;
  process_ = started.hProcess;
  return {};
}

bool BrowserWindow::wait(unsigned long milliseconds) const {
  // Without a started process it reports the browser as ended at once; a timeout returns false.
  return !process_ || WaitForSingleObject(process_, milliseconds) == WAIT_OBJECT_0;
}

namespace {

struct WindowSearch {
  std::vector<ULONG_PTR> processes;  // the job's processes
  HWND found = nullptr;
};

BOOL CALLBACK visit_window(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<WindowSearch*>(data);
  // Only visible windows without an owner count, so windows owned by another window are skipped.
  if (!IsWindowVisible(window) || GetWindow(window, GW_OWNER)) return TRUE;
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (std::find(search->processes.begin(), search->processes.end(), pid) == search->processes.end()) return TRUE;
  search->found = window;
  // Returning FALSE stops EnumWindows at the first match.
  return FALSE;
}

// The ids of the processes in `job` (the browser and whatever it started).
std::vector<ULONG_PTR> processes_in(HANDLE job) {
  constexpr DWORD kMost = 512;
  // Room for 512 ids after the list's header. With more processes, the call ends with
  // ERROR_MORE_DATA, and NumberOfProcessIdsInList gives how many ids were stored.
  std::vector<unsigned char> buffer(sizeof(JOBOBJECT_BASIC_PROCESS_ID_LIST) + kMost * sizeof(ULONG_PTR));
  auto* list = reinterpret_cast<JOBOBJECT_BASIC_PROCESS_ID_LIST*>(buffer.data());
  if (!QueryInformationJobObject(job, JobObjectBasicProcessIdList, list, static_cast<DWORD>(buffer.size()), nullptr) &&
      GetLastError() != ERROR_MORE_DATA) {
    return {};
  }
  return std::vector<ULONG_PTR>(list->ProcessIdList, list->ProcessIdList + list->NumberOfProcessIdsInList);
}

}  // namespace

std::uintptr_t BrowserWindow::main_window() const {
  if (!job_) return 0;
  WindowSearch search{processes_in(job_)};
  EnumWindows(visit_window, reinterpret_cast<LPARAM>(&search));
  return reinterpret_cast<std::uintptr_t>(search.found);
}

std::uintptr_t BrowserWindow::bring_to_front() const {
  const std::uintptr_t window = main_window();
  show_in_front(window);
  return window;
}

void show_in_front(std::uintptr_t handle) {
  HWND window = reinterpret_cast<HWND>(handle);
  // A zero or stale handle, such as one from a browser that has no window yet, does nothing.
  if (!window || !IsWindow(window)) return;
  if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
  SetForegroundWindow(window);
}

}  // namespace tarumesa::platform::win
