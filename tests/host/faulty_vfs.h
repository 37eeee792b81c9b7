// A SQLite VFS that passes every call to the real one and, when armed, makes the N-th
// file-changing I/O step fail: a write, sync or truncate of any file, or a file deletion.
#pragma once

namespace tarumesa::test {

class FaultyVfs {
 public:
  // Registers the shim as the default VFS, so that every connection opened afterwards uses it.
  static void install();
  // Makes the real VFS the default again.
  static void uninstall();
  // Counts steps from now; the `fail_at`-th fails, and with `persistent` every later one too.
  static void arm(int fail_at, bool persistent);
  static void disarm();
  // Whether a step failed since the last arm.
  static bool fired();
};

}  // namespace tarumesa::test
