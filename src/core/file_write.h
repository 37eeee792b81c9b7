// Writing a whole file so that a reader (or a crash) never meets a half-written one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "paths.h"

namespace tarumesa {

// Writes `bytes` to the sibling `<target stem>.tarumesa-part`, forces it to disk, and renames it
// over `target`. On failure the part file is removed and the system's error text is thrown as a
// HostError; the target is then as it was.
void write_file_replacing(const fs::path& target, const std::uint8_t* data, std::size_t size);

inline void write_file_replacing(const fs::path& target, const std::vector<std::uint8_t>& bytes) {
  write_file_replacing(target, bytes.data(), bytes.size());
}

}  // namespace tarumesa
