// The application state: one lock around the current project, if any.
#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "host_error.h"
#include "project_file.h"

namespace tarumesa {

constexpr const char* kNoProject = "Belum ada file proyek yang dibuka.";
// Reported by the commands that work on the current project when the state is poisoned.
constexpr const char* kBrokenState = "Status aplikasi rusak, mulai ulang aplikasi.";
// Reported by the commands that replace or report the current project when it is poisoned.
constexpr const char* kPoisonedLock = "poisoned lock: another task failed inside";

class AppState {
 public:
  using Current = std::optional<OpenProject>;

  // Runs `work(current)` under the lock. A HostError is an ordinary failure of the command and
  // passes through; any other exception means the command failed fatally with the state in an
  // unknown condition, so the state is poisoned for the rest of the process. A poisoned state
  // refuses every later call with `poisoned_text`.
  template <class Work>
  decltype(auto) with_lock(const char* poisoned_text, Work&& work) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (poisoned_) throw HostError(poisoned_text);
    try {
      return work(current_);
    } catch (const HostError&) {
      throw;
    } catch (...) {
      poisoned_ = true;
      throw;
    }
  }

  // The current project's path; nothing when no project is open or the state is poisoned.
  std::optional<std::string> current_path() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (poisoned_ || !current_) return std::nullopt;
    return current_->path;
  }

  // The current project of a command that needs one.
  static OpenProject& require(Current& current) {
    if (!current) throw HostError(kNoProject);
    return *current;
  }

 private:
  std::mutex mutex_;
  bool poisoned_ = false;
  Current current_;
};

}  // namespace tarumesa
