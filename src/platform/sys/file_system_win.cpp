/*
 * Implements the calls of file_system.h with Win32 calls, converting UTF-8 paths to wide text at
 * the edge. File identity comes from the volume serial number and file index; writes go in chunks
 * and are flushed before the handle closes; a replace is a write-through MoveFileExW. The in-use
 * mark is a one-byte lock far beyond the data, taken shared by SharedMark and tested by held()
 * with an exclusive attempt that is undone at once.
 */
#include <windows.h>
#include <bcrypt.h>
#include <shlobj.h>

#include <utility>

#include "file_system.h"
#include "win_text.h"

namespace tarumesa::sys {
namespace {

// The in-use mark is a byte-range lock far beyond any data, so it never stands in the way of
// reading or writing the file (SQLite's own locks sit near 1 GiB).
constexpr DWORD kMarkOffsetHigh = 0x7fff0000;

// Other handles may read, write and delete while this one is open, so reading or marking a file
// never keeps others from using it.
HANDLE open_shared(const fs::path& path, DWORD access, DWORD disposition) {
  return CreateFileW(path.wstring().c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool lock_mark(HANDLE h, DWORD flags) {
  OVERLAPPED at{};
  at.OffsetHigh = kMarkOffsetHigh;
  // Locks one byte at the high offset without waiting; flags add LOCKFILE_EXCLUSIVE_LOCK for the
  // held() test, while 0 takes a shared lock.
  return LockFileEx(h, flags | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
}

void unlock_mark(HANDLE h) {
  OVERLAPPED at{};
  at.OffsetHigh = kMarkOffsetHigh;
  UnlockFileEx(h, 0, 1, 0, &at);
}

}  // namespace

namespace {

// The volume and file index of an existing file or folder, read through a handle that asks for
// no access at all (so even a file opened elsewhere without sharing answers).
std::optional<BY_HANDLE_FILE_INFORMATION> file_identity(const fs::path& path) {
  HANDLE h = CreateFileW(path.wstring().c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool ok = GetFileInformationByHandle(h, &info) != 0;
  CloseHandle(h);
  if (!ok) return std::nullopt;
  return info;
}

}  // namespace

std::optional<bool> same_file_identity(const fs::path& a, const fs::path& b) {
  const auto ia = file_identity(a);
  const auto ib = file_identity(b);
  if (!ia || !ib) return std::nullopt;
  return ia->dwVolumeSerialNumber == ib->dwVolumeSerialNumber && ia->nFileIndexHigh == ib->nFileIndexHigh &&
         ia->nFileIndexLow == ib->nFileIndexLow;
}

bool same_path_names(const fs::path& a, const fs::path& b) {
  auto i = a.begin();
  auto j = b.begin();
  // Example: "C:/Data/x" and "c:\Data\X" match element by element; a path with an extra element
  // fails the end check below.
  for (; i != a.end() && j != b.end(); ++i, ++j) {
    // Separators are / or \ alike; names compare as NTFS does, letter case aside.
    const std::wstring x = i->generic_wstring();
    const std::wstring y = j->generic_wstring();
    if (CompareStringOrdinal(x.c_str(), static_cast<int>(x.size()), y.c_str(), static_cast<int>(y.size()), TRUE) !=
        CSTR_EQUAL) {
      return false;
    }
  }
  return i == a.end() && j == b.end();
}

fs::path path_from_utf8(const std::string& text) { return fs::path(wide_from_utf8(text)); }
std::string path_to_utf8(const fs::path& path) { return utf8_from_wide(path.native()); }

std::error_code write_synced(const fs::path& path, const std::uint8_t* data, std::size_t size) {
  // Share mode 0 keeps other handles out while writing; CREATE_ALWAYS creates or truncates.
  HANDLE h = CreateFileW(path.wstring().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return last_windows_error();
  std::error_code err;
  while (size > 0 && !err) {
    // WriteFile takes a DWORD count, so writes go in pieces of at most 1 GiB (3.5 GiB needs four
    // calls), each advancing by what was written.
    const DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(h, data, chunk, &written, nullptr)) {
      err = last_windows_error();
      break;
    }
    data += written;
    size -= written;
  }
  // FlushFileBuffers forces the data to disk; close is tried even after a failure, and the first
  // error is kept.
  if (!err && !FlushFileBuffers(h)) err = last_windows_error();
  if (!CloseHandle(h) && !err) err = last_windows_error();
  return err;
}

std::error_code replace_file(const fs::path& from, const fs::path& to) {
  // MOVEFILE_WRITE_THROUGH makes the call return only once the move has been flushed to disk.
  if (!MoveFileExW(from.wstring().c_str(), to.wstring().c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return last_windows_error();
  }
  return {};
}

InputFile::~InputFile() {
  if (handle_) CloseHandle(handle_);
}

std::error_code InputFile::open(const fs::path& path) {
  HANDLE h = open_shared(path, GENERIC_READ, OPEN_EXISTING);
  if (h == INVALID_HANDLE_VALUE) return last_windows_error();
  handle_ = h;
  return {};
}

std::error_code InputFile::stat(bool& regular, std::uint64_t& size) const {
  // Pipes, consoles and other non-disk handles report not regular, with size 0.
  if (GetFileType(handle_) != FILE_TYPE_DISK) {
    regular = false;
    size = 0;
    return {};
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle_, &info)) return last_windows_error();
  regular = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  // The size joins the two 32-bit halves: high 1 and low 0 make 4 GiB.
  size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  return {};
}

std::error_code InputFile::read(std::uint8_t* into, std::size_t size, std::size_t& got) {
  // Reads at most 1 GiB per call, so got may be smaller than size before the end; 0 means the end.
  const DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
  DWORD n = 0;
  if (!ReadFile(handle_, into, chunk, &n, nullptr)) return last_windows_error();
  got = n;
  return {};
}

SharedMark::SharedMark(const fs::path& path) {
  HANDLE h = open_shared(path, GENERIC_READ, OPEN_EXISTING);
  if (h == INVALID_HANDLE_VALUE) return;
  // A shared lock, so any number of instances can hold marks at once; on failure the handle closes
  // and the mark stays empty.
  if (!lock_mark(h, 0)) {
    CloseHandle(h);
    return;
  }
  handle_ = h;
}

SharedMark::~SharedMark() { release(); }

SharedMark::SharedMark(SharedMark&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

SharedMark& SharedMark::operator=(SharedMark&& other) noexcept {
  if (this != &other) {
    release();
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

void SharedMark::release() noexcept {
  if (!handle_) return;
  unlock_mark(handle_);
  CloseHandle(handle_);
  handle_ = nullptr;
}

bool SharedMark::empty() const { return handle_ == nullptr; }

bool SharedMark::held(const fs::path& path) {
  HANDLE h = open_shared(path, GENERIC_READ, OPEN_EXISTING);
  if (h == INVALID_HANDLE_VALUE) return false;
  // The exclusive lock succeeds only when no mark is held, this process's own included; it is
  // released at once, so the check leaves nothing behind.
  const bool free = lock_mark(h, LOCKFILE_EXCLUSIVE_LOCK);
  if (free) unlock_mark(h);
  CloseHandle(h);
  return !free;
}

bool random_bytes(unsigned char* into, std::size_t size) {
  return BCryptGenRandom(nullptr, into, static_cast<ULONG>(size), BCRYPT_USE_SYSTEM_PREFERRED_RNG) == 0;
}

std::string home_folder() {
  const wchar_t* home = _wgetenv(L"USERPROFILE");
  return home ? utf8_from_wide(home) : "";
}

std::string user_data_base() {
  // %APPDATA% names the roaming folder; the known-folder call answers when it is unset.
  if (const wchar_t* env = _wgetenv(L"APPDATA"); env && *env) return utf8_from_wide(env);
  PWSTR folder = nullptr;
  std::string base = ".";
  // KF_FLAG_CREATE creates the folder when it is missing; on failure the base stays the working
  // folder ".".
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &folder))) {
    base = utf8_from_wide(folder);
  }
  CoTaskMemFree(folder);
  return base;
}

}  // namespace tarumesa::sys
