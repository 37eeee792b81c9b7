#pragma once

#include <chrono>
#include <cstdint>

namespace tarumesa {

// The system clock as milliseconds since 1970-01-01 UTC; a clock set before 1970 reads 0.
inline std::int64_t now_ms() {
  using namespace std::chrono;
  auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  return ms < 0 ? 0 : static_cast<std::int64_t>(ms);
}

}  // namespace tarumesa
