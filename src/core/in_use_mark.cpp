/*
 * Converts text paths for the system layer's shared mark, both to hold a mark and to test whether
 * one is held.
 */
#include "in_use_mark.h"

#include "paths.h"

namespace tarumesa {

InUseMark::InUseMark(const std::string& path) : mark_(to_path(path)) {}

bool InUseMark::held(const std::string& path) { return sys::SharedMark::held(to_path(path)); }

}  // namespace tarumesa
