// Marks a recovery file as held open by this program instance, so that another running
// instance does not take it for an abandoned new project. A shared advisory lock (flock) on
// the file stays for as long as the mark lives; it is separate from SQLite's own locks.
#pragma once

#include <string>

namespace tarumesa {

class InUseMark {
 public:
  InUseMark() = default;
  // Best effort: when the file cannot be opened or locked, the mark is empty.
  explicit InUseMark(const std::string& path);
  ~InUseMark();
  InUseMark(InUseMark&& other) noexcept;
  InUseMark& operator=(InUseMark&& other) noexcept;
  InUseMark(const InUseMark&) = delete;
  InUseMark& operator=(const InUseMark&) = delete;

  // True when some instance holds a mark on the file.
  static bool held(const std::string& path);

 private:
  int fd_ = -1;
};

}  // namespace tarumesa
