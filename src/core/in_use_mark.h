// Marks a recovery file as held open by this program instance, so that another running
// instance does not take it for an abandoned new project. The mark (a shared lock kept by the
// system layer) stays for as long as the object lives; it is separate from SQLite's own locks.
#pragma once

#include <string>

#include "file_system.h"

namespace tarumesa {

class InUseMark {
 public:
  InUseMark() = default;
  // Best effort: when the file cannot be opened or marked, the mark is empty.
  explicit InUseMark(const std::string& path);

  // True when some instance holds a mark on the file.
  static bool held(const std::string& path);

 private:
  sys::SharedMark mark_;
};

}  // namespace tarumesa
