/*
 * Wraps SQLite's system VFS in a shim whose open stores the real file handle right behind its own
 * in one buffer, so each per-file method can forward to it. Writes, truncates, syncs and deletions
 * first ask inject(), which counts steps only while armed and turns the chosen step, or with
 * persistent each step from it on, into an I/O error; other calls are not counted. The counters
 * are file-scope globals, so arm() and disarm() act on all open files at once.
 */
#include "faulty_vfs.h"

#include "sqlite_probe.h"

#include <sqlite3.h>

#include <cstring>

namespace tarumesa::test {
namespace {

// Captured by the first install() and reused by later installs, which only register the shim
// again.
sqlite3_vfs* real_vfs = nullptr;
sqlite3_vfs faulty_vfs;
sqlite3_io_methods faulty_io;

bool armed = false;
bool persistent = false;
bool did_fire = false;
int steps = 0;
int fail_at = 0;

// With fail_at 3, steps 1 and 2 pass, step 3 fails, and steps 4 onward fail only when persistent;
// did_fire stays set until the next arm().
bool inject() {
  if (!armed) return false;
  ++steps;
  bool fail = persistent ? steps >= fail_at : steps == fail_at;
  if (fail) did_fire = true;
  return fail;
}

// base must be the first member so the sqlite3_file pointer SQLite passes in can be cast back to
// FaultyFile.
struct FaultyFile {
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* real_of(sqlite3_file* f) { return reinterpret_cast<FaultyFile*>(f)->real; }

int f_close(sqlite3_file* f) { return real_of(f)->pMethods->xClose(real_of(f)); }
int f_read(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
  return real_of(f)->pMethods->xRead(real_of(f), buf, n, off);
}
int f_write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
  if (inject()) return SQLITE_IOERR_WRITE;
  return real_of(f)->pMethods->xWrite(real_of(f), buf, n, off);
}
int f_truncate(sqlite3_file* f, sqlite3_int64 size) {
  if (inject()) return SQLITE_IOERR_TRUNCATE;
  return real_of(f)->pMethods->xTruncate(real_of(f), size);
}
int f_sync(sqlite3_file* f, int flags) {
  if (inject()) return SQLITE_IOERR_FSYNC;
  return real_of(f)->pMethods->xSync(real_of(f), flags);
}
int f_size(sqlite3_file* f, sqlite3_int64* size) { return real_of(f)->pMethods->xFileSize(real_of(f), size); }
int f_lock(sqlite3_file* f, int level) { return real_of(f)->pMethods->xLock(real_of(f), level); }
int f_unlock(sqlite3_file* f, int level) { return real_of(f)->pMethods->xUnlock(real_of(f), level); }
int f_reserved(sqlite3_file* f, int* out) { return real_of(f)->pMethods->xCheckReservedLock(real_of(f), out); }
int f_control(sqlite3_file* f, int op, void* arg) { return real_of(f)->pMethods->xFileControl(real_of(f), op, arg); }
int f_sector(sqlite3_file* f) { return real_of(f)->pMethods->xSectorSize(real_of(f)); }
int f_device(sqlite3_file* f) { return real_of(f)->pMethods->xDeviceCharacteristics(real_of(f)); }

int v_open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out_flags) {
  auto* ff = reinterpret_cast<FaultyFile*>(f);
  // The real file occupies the bytes after FaultyFile inside the buffer SQLite allocated, which
  // szOsFile makes large enough.
  ff->real = reinterpret_cast<sqlite3_file*>(ff + 1);
  int rc = real_vfs->xOpen(real_vfs, name, ff->real, flags, out_flags);
  // pMethods is null when the real open failed or set no methods, so SQLite will not call close on
  // this handle.
  ff->base.pMethods = (rc == SQLITE_OK && ff->real->pMethods) ? &faulty_io : nullptr;
  return rc;
}
int v_delete(sqlite3_vfs*, const char* name, int sync_dir) {
  if (inject()) return SQLITE_IOERR_DELETE;
  return real_vfs->xDelete(real_vfs, name, sync_dir);
}
int v_access(sqlite3_vfs*, const char* name, int flags, int* out) { return real_vfs->xAccess(real_vfs, name, flags, out); }
int v_full(sqlite3_vfs*, const char* name, int n, char* out) { return real_vfs->xFullPathname(real_vfs, name, n, out); }
void* v_dlopen(sqlite3_vfs*, const char* name) { return real_vfs->xDlOpen(real_vfs, name); }
void v_dlerror(sqlite3_vfs*, int n, char* out) { real_vfs->xDlError(real_vfs, n, out); }
void (*v_dlsym(sqlite3_vfs*, void* h, const char* sym))(void) { return real_vfs->xDlSym(real_vfs, h, sym); }
void v_dlclose(sqlite3_vfs*, void* h) { real_vfs->xDlClose(real_vfs, h); }
int v_random(sqlite3_vfs*, int n, char* out) { return real_vfs->xRandomness(real_vfs, n, out); }
int v_sleep(sqlite3_vfs*, int us) { return real_vfs->xSleep(real_vfs, us); }
int v_time(sqlite3_vfs*, double* out) { return real_vfs->xCurrentTime(real_vfs, out); }
int v_error(sqlite3_vfs*, int n, char* out) { return real_vfs->xGetLastError(real_vfs, n, out); }
int v_time64(sqlite3_vfs*, sqlite3_int64* out) { return real_vfs->xCurrentTimeInt64(real_vfs, out); }

}  // namespace

void FaultyVfs::install() {
  if (!real_vfs) {
    real_vfs = sqlite3_vfs_find(kSystemVfs);
    // Version 1 tells SQLite not to use the later members, which are left null.
    faulty_io = sqlite3_io_methods{1, f_close, f_read, f_write, f_truncate, f_sync, f_size, f_lock,
                                   f_unlock, f_reserved, f_control, f_sector, f_device,
                                   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    std::memset(&faulty_vfs, 0, sizeof faulty_vfs);
    faulty_vfs.iVersion = 2;
    // Room for the wrapper plus the real VFS's own file object, which v_open places directly
    // behind it.
    faulty_vfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + real_vfs->szOsFile;
    faulty_vfs.mxPathname = real_vfs->mxPathname;
    faulty_vfs.zName = "faulty";
    faulty_vfs.xOpen = v_open;
    faulty_vfs.xDelete = v_delete;
    faulty_vfs.xAccess = v_access;
    faulty_vfs.xFullPathname = v_full;
    faulty_vfs.xDlOpen = v_dlopen;
    faulty_vfs.xDlError = v_dlerror;
    faulty_vfs.xDlSym = v_dlsym;
    faulty_vfs.xDlClose = v_dlclose;
    faulty_vfs.xRandomness = v_random;
    faulty_vfs.xSleep = v_sleep;
    faulty_vfs.xCurrentTime = v_time;
    faulty_vfs.xGetLastError = v_error;
    faulty_vfs.xCurrentTimeInt64 = v_time64;
  }
  // Passing 1 makes it the default, so connections opened without naming a VFS use the shim.
  sqlite3_vfs_register(&faulty_vfs, 1);
}

void FaultyVfs::uninstall() {
  disarm();
  sqlite3_vfs_unregister(&faulty_vfs);
  sqlite3_vfs_register(real_vfs, 1);
}

void FaultyVfs::arm(int at, bool keep_failing) {
  // Resetting steps and did_fire makes each arm count from the next I/O step and report only
  // failures caused by this arm.
  steps = 0;
  fail_at = at;
  persistent = keep_failing;
  did_fire = false;
  armed = true;
}

void FaultyVfs::disarm() { armed = false; }

bool FaultyVfs::fired() { return did_fire; }

}  // namespace tarumesa::test
