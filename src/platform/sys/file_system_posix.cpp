/*
 * Implements the calls of file_system.h with POSIX calls. Writes and renames are forced to disk
 * with fsync, and a rename also syncs its folder; reads, writes and random draws retry when a
 * signal interrupts them. The in-use mark is a shared flock held by an open descriptor, and held()
 * tests for it by trying an exclusive flock without blocking.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "file_system.h"

namespace tarumesa::sys {
namespace {

std::error_code last_error() { return std::error_code(errno, std::system_category()); }

// Writes the folder's entry list to disk, so that a rename just done survives a crash.
void sync_folder_of(const fs::path& file) {
  fs::path parent = file.parent_path();
  // A bare file name lives in the current folder, so "." is synced.
  if (parent.empty()) parent = ".";
  int fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Best effort: a folder that cannot be opened is left unsynced, and the rename still counts as
  // done.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

fs::path path_from_utf8(const std::string& text) { return fs::path(text); }
std::string path_to_utf8(const fs::path& path) { return path.string(); }

std::optional<bool> same_file_identity(const fs::path& a, const fs::path& b) {
  struct stat sa {}, sb {};
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return std::nullopt;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Names compare case-sensitively, element by element, as std::filesystem compares paths.
bool same_path_names(const fs::path& a, const fs::path& b) { return a == b; }

std::error_code write_synced(const fs::path& path, const std::uint8_t* data, std::size_t size) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return last_error();
  std::error_code err;
  // write may take less than asked: the loop advances by what was written and retries after EINTR.
  while (size > 0 && !err) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno != EINTR) err = last_error();
      continue;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  // fsync runs only after a full write; close is still tried after any failure, and the first
  // error is kept.
  if (!err && ::fsync(fd) != 0) err = last_error();
  if (::close(fd) != 0 && !err) err = last_error();
  return err;
}

std::error_code replace_file(const fs::path& from, const fs::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return last_error();
  sync_folder_of(to);
  return {};
}

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::error_code InputFile::open(const fs::path& path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  return fd_ < 0 ? last_error() : std::error_code();
}

std::error_code InputFile::stat(bool& regular, std::uint64_t& size) const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return last_error();
  regular = S_ISREG(st.st_mode);
  size = static_cast<std::uint64_t>(st.st_size);
  return {};
}

std::error_code InputFile::read(std::uint8_t* into, std::size_t size, std::size_t& got) {
  for (;;) {
    ssize_t n = ::read(fd_, into, size);
    // A read of 0 is the end of the file; an interrupted read is retried.
    if (n >= 0) {
      got = static_cast<std::size_t>(n);
      return {};
    }
    if (errno != EINTR) return last_error();
  }
}

// A shared advisory lock (flock) on the file, separate from SQLite's own locks.
SharedMark::SharedMark(const fs::path& path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // With LOCK_NB, a lock that cannot be taken at once closes the descriptor and leaves the mark
  // empty.
  if (fd_ >= 0 && ::flock(fd_, LOCK_SH | LOCK_NB) != 0) release();
}

SharedMark::~SharedMark() { release(); }

SharedMark::SharedMark(SharedMark&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

SharedMark& SharedMark::operator=(SharedMark&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

void SharedMark::release() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool SharedMark::empty() const { return fd_ < 0; }

bool SharedMark::held(const fs::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // The exclusive attempt fails with EWOULDBLOCK while another descriptor, in this process or
  // another, holds a lock on the file; any other failure counts as not held, and a lock that
  // succeeds is dropped by the close below.
  bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return busy;
}

bool random_bytes(unsigned char* into, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    // getrandom may return fewer bytes than asked, so the loop continues from got; EINTR retries.
    const auto n = getrandom(into + got, size - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    got += static_cast<std::size_t>(n);
  }
  return true;
}

std::string home_folder() {
  const char* home = std::getenv("HOME");
  return home ? home : "";
}

std::string user_data_base() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is invalid and ignored, like an empty one.
  if (xdg && *xdg == '/') return xdg;
  const char* home = std::getenv("HOME");
  // Without HOME the base falls back to "./.local/share", relative to the working folder.
  return std::string(home ? home : ".") + "/.local/share";
}

}  // namespace tarumesa::sys
