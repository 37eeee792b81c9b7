// Two instances of the program must not share one web storage: the first keeps the persistent
// one, a second running at the same time gets a fresh folder of its own.
#pragma once

#include <string>

namespace tarumesa::platform {

class InstanceLock {
 public:
  // Takes an exclusive lock on `<app_dir>/instance.lock` if no other instance holds it. The lock
  // lasts as long as this object (or the process).
  explicit InstanceLock(const std::string& app_dir);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  bool first() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Where the web view keeps its data for this instance. The first instance uses
// `<app_dir>/web` (kept between runs); any other one a new temporary folder, removed again
// when this object goes.
class WebDataFolder {
 public:
  WebDataFolder(const std::string& app_dir, bool first);
  ~WebDataFolder();
  WebDataFolder(const WebDataFolder&) = delete;
  WebDataFolder& operator=(const WebDataFolder&) = delete;

  const std::string& data_dir() const { return data_; }
  const std::string& cache_dir() const { return cache_; }
  bool temporary() const { return !temp_root_.empty(); }

 private:
  std::string data_, cache_, temp_root_;
};

}  // namespace tarumesa::platform
