// The commands the pages send to the host in the program's window on Windows: the native
// dialogs, opening links, and whether a later start handed a project file over.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "bridge.h"

namespace tarumesa::platform::win {

class WindowPlatform : public PlatformCommands {
 public:
  // `owner` gives the window the dialogs belong to (0 while there is none).
  explicit WindowPlatform(std::function<std::uintptr_t()> owner) : owner_(std::move(owner)) {}
  bool start(const std::string& name, const Bytes& body, ReplyFn reply) override;
  // A later start named a project file: the page is told at its next window_handover.
  void project_handed_over() { handed_over_ = true; }

 private:
  std::function<std::uintptr_t()> owner_;
  std::atomic<bool> handed_over_{false};
};

}  // namespace tarumesa::platform::win
