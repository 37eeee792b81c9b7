// The few file-system calls the core needs beyond std::filesystem: writing with a flush to disk,
// replacing a file in one step, the in-use mark of recovery files, reading a whole file, and
// where the user's application data lives. One implementation per system
// (file_system_posix.cpp, file_system_win.cpp); nothing above this header includes a system one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace tarumesa::sys {

namespace fs = std::filesystem;

// Paths in the host are UTF-8 text; these convert at the edge to the system's own form.
fs::path path_from_utf8(const std::string& text);
std::string path_to_utf8(const fs::path& path);

// Whether two existing paths lead to one file, decided by the system's identity of the file
// (device and inode; volume and file index on Windows), so links, other spellings and, on
// Windows, other letter cases are seen through. Nothing when either cannot be opened.
std::optional<bool> same_file_identity(const fs::path& a, const fs::path& b);

// Whether two paths are written alike as the system compares names: component by component, on
// Windows without regard to letter case (and to / against \).
bool same_path_names(const fs::path& a, const fs::path& b);

// Creates or truncates `path`, writes all of `data` and forces it to disk before returning.
std::error_code write_synced(const fs::path& path, const std::uint8_t* data, std::size_t size);

// Moves `from` over `to` in one step (an existing `to` is replaced), the move itself forced to
// disk as far as the system allows.
std::error_code replace_file(const fs::path& from, const fs::path& to);

// An open file for reading from start to end.
class InputFile {
 public:
  InputFile() = default;
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  std::error_code open(const fs::path& path);
  // Whether the open file is a regular file, and its size now.
  std::error_code stat(bool& regular, std::uint64_t& size) const;
  // Reads up to `size` bytes; `got` is 0 at the end of the file.
  std::error_code read(std::uint8_t* into, std::size_t size, std::size_t& got);

 private:
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
};

// A shared mark on a file that lasts as long as the object: other instances see the file is in
// use (`held`) while the file itself stays readable and writable for everybody.
class SharedMark {
 public:
  SharedMark() = default;
  // Best effort: when the file cannot be opened or marked, the mark is empty.
  explicit SharedMark(const fs::path& path);
  ~SharedMark();
  SharedMark(SharedMark&& other) noexcept;
  SharedMark& operator=(SharedMark&& other) noexcept;
  SharedMark(const SharedMark&) = delete;
  SharedMark& operator=(const SharedMark&) = delete;

  bool empty() const;
  // True when some object, in this process or another, holds a mark on the file.
  static bool held(const fs::path& path);

 private:
  void release() noexcept;
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
};

// Fills `into` from the system's cryptographic random generator; false when it cannot.
bool random_bytes(unsigned char* into, std::size_t size);

// The user's home folder (%USERPROFILE% on Windows, $HOME elsewhere), or "" when unknown.
std::string home_folder();

// The base folder of per-user application data: %APPDATA% (or the roaming known folder) on Windows; $XDG_DATA_HOME (when
// absolute) or ~/.local/share elsewhere.
std::string user_data_base();

}  // namespace tarumesa::sys
