#include "file_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "host_error.h"

namespace tarumesa {
namespace {

std::string system_text(int err) { return std::error_code(err, std::system_category()).message(); }

// Writes and syncs the whole buffer; returns 0 or the errno of the failing call.
int write_all(const fs::path& path, const std::uint8_t* data, std::size_t size) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  int err = 0;
  while (size > 0 && err == 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno != EINTR) err = errno;
      continue;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  return err;
}

}  // namespace

void write_file_replacing(const fs::path& target, const std::uint8_t* data, std::size_t size) {
  const fs::path part = sibling_with_extension(target, "tarumesa-part");
  std::error_code ignored;
  if (int err = write_all(part, data, size)) {
    fs::remove(part, ignored);
    throw HostError(system_text(err));
  }
  std::error_code ec;
  fs::rename(part, target, ec);
  if (ec) {
    fs::remove(part, ignored);
    throw HostError(ec.message());
  }
  sync_parent_folder(target);
}

}  // namespace tarumesa
