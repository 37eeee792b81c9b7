/*
 * Decides whether this process is the first instance by holding a non-blocking exclusive flock on
 * a lock file. It then picks the web view's folders: the persistent ones under app_dir for the
 * first instance, or a fresh mkdtemp folder for any other, which the destructor removes.
 * InstanceLock must exist first, because WebDataFolder takes its first() result.
 */
#include "instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace tarumesa::platform {

namespace fs = std::filesystem;

InstanceLock::InstanceLock(const std::string& app_dir) {
  std::error_code ec;
  fs::create_directories(app_dir, ec);
  const std::string path = (fs::path(app_dir) / "instance.lock").string();
  // O_CLOEXEC keeps the descriptor, and so the lock, out of programs this process executes.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;  // no lock possible: behave as a second instance, which is always safe
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return;
  }
  fd_ = fd;
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

WebDataFolder::WebDataFolder(const std::string& app_dir, bool first) {
  if (first) {
    data_ = (fs::path(app_dir) / "web").string();
    cache_ = (fs::path(app_dir) / "web-cache").string();
    return;
  }
  std::string pattern = (fs::temp_directory_path() / "tarumesa-web-XXXXXX").string();
  // mkdtemp rewrites the XXXXXX in place, so it needs a writable, NUL-terminated copy of the
  // pattern.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!::mkdtemp(buf.data())) throw std::runtime_error("cannot create a temporary web folder");
  temp_root_ = buf.data();
  data_ = (fs::path(temp_root_) / "data").string();
  cache_ = (fs::path(temp_root_) / "cache").string();
}

WebDataFolder::~WebDataFolder() {
  if (temp_root_.empty()) return;
  std::error_code ec;
  fs::remove_all(temp_root_, ec);
}

}  // namespace tarumesa::platform
