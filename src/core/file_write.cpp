/*
 * Writes a whole file through a sibling part file: it writes and syncs the part file, then lets
 * the system layer replace the target with it. If either step fails, the part file is removed and
 * the system's error text is thrown as a HostError.
 */
#include "file_write.h"

#include "host_error.h"

namespace tarumesa {

void write_file_replacing(const fs::path& target, const std::uint8_t* data, std::size_t size) {
  const fs::path part = sibling_with_extension(target, "tarumesa-part");
  std::error_code ignored;
  if (std::error_code err = sys::write_synced(part, data, size)) {
    fs::remove(part, ignored);
    throw HostError(err.message());
  }
  if (std::error_code err = sys::replace_file(part, target)) {
    fs::remove(part, ignored);
    throw HostError(err.message());
  }
}

}  // namespace tarumesa
