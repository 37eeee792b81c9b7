// One running program per user and data folder: the first start holds a named mutex and listens
// on a named pipe; a later start hands its command line over through the pipe and ends. The
// first one answers with its window, which the later start brings to the front (it may: the
// user has just started it, so the system lets it take the foreground).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tarumesa::platform::win {

// The channel's name for a data folder: the application identifier and a digest of the
// folder's name in lower case (Windows names do not differ by letter case).
std::wstring channel_name(const std::string& data_dir);

class InstanceChannel {
 public:
  // A handed-over command line (UTF-8 arguments, the program's name first); returns the window
  // to bring to the front (0: none).
  using Receiver = std::function<std::uintptr_t(std::vector<std::string>)>;

  explicit InstanceChannel(const std::wstring& name);
  ~InstanceChannel();
  InstanceChannel(const InstanceChannel&) = delete;
  InstanceChannel& operator=(const InstanceChannel&) = delete;

  // True when this is the first running program of the name.
  bool first() const { return first_; }
  // First program only: answers every later start with `receive`, on a thread of its own,
  // until this object goes.
  void listen(Receiver receive);
  // A later program: hands `args` to the first one. Returns its window, or nothing when the
  // first program could not be reached within a few seconds.
  std::optional<std::uintptr_t> hand_over(const std::vector<std::string>& args) const;

 private:
  std::wstring pipe_;
  void* mutex_ = nullptr;
  bool first_ = false;
  void* stop_ = nullptr;  // event that ends the listening thread
  std::thread listener_;
};

}  // namespace tarumesa::platform::win
