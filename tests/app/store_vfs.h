/*
 * Passes SQLite's file calls on to the platform's default layer and, for chosen files, answers
 * some of them with a result code instead. A shared plan holds the codes and the file filter, and
 * the callbacks read it at each call, so a test can change faults while a database is open. The
 * filter is applied once per open file, and the answer is kept in that file's record. A test must
 * call plan() or reset() before opening a database by the layer's name, since the first such call
 * registers it.
 */
#pragma once
// SQLite's own file layer with faults of the machine put in, for the cases a test cannot
// make the machine produce (an I/O error, a full disk on one file only).
#include <sqlite3.h>

#include <functional>
#include <string>

namespace sc::test {

// For example, match "-wal" with write = SQLITE_FULL fails writes to "a.db-wal" while those to
// "a.db" still reach the disk.
struct FaultPlan {
  std::string match;  // only files whose name contains this; empty: every file
  // SQLite result codes to answer instead of doing the work; 0 does the work.
  int open = 0, read = 0, write = 0, truncate = 0, sync = 0, lock = 0, access = 0;
  std::function<void(const char* name, int flags)> opening;  // told of every file about to be opened
  std::function<void(const char* name)> opened;              // told of every file opened
};

class FaultVfs {
 public:
  static constexpr const char* NAME = "faulty";
  // Registers the layer once; the plan stays in force until reset.
  static FaultPlan& plan() {
    static FaultPlan p;
    // Runs after p is built and only on the first call. install() must not call plan() itself, as
    // that would re-enter this initialisation; its callbacks may, since they run later.
    static bool registered = install();
    (void)registered;
    return p;
  }
  // Clears codes, filter and hooks but leaves the layer registered. Files still open keep their
  // faulty mark, which has no effect while the codes are 0.
  static void reset() { plan() = FaultPlan(); }

 private:
  struct File {
    // Must stay the first member: SQLite holds a sqlite3_file pointer that is cast back to File.
    sqlite3_file base;
    bool faulty;
    sqlite3_file* real;  // the real layer's file, right after this one
  };

  static sqlite3_vfs* real() { return static_cast<sqlite3_vfs*>(vfs().pAppData); }
  static sqlite3_vfs& vfs() {
    // Static because SQLite keeps the pointer it is given at registration.
    static sqlite3_vfs v{};
    return v;
  }
  static bool matches(const char* name) {
    // SQLite passes a null name for temporary files, so these match only when the filter is empty.
    return plan().match.empty() || (name && std::string(name).find(plan().match) != std::string::npos);
  }
  static sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
  static int fault(sqlite3_file* f, int rc) { return reinterpret_cast<File*>(f)->faulty ? rc : 0; }

  static const sqlite3_io_methods* methods() {
    static sqlite3_io_methods m = [] {
      sqlite3_io_methods x{};
      // SQLite uses the shared-memory calls only from version 2 and xFetch and xUnfetch only from
      // version 3.
      x.iVersion = 3;
      x.xClose = [](sqlite3_file* f) { return inner(f)->pMethods->xClose(inner(f)); };
      x.xRead = [](sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
        if (int rc = fault(f, plan().read)) return rc;
        return inner(f)->pMethods->xRead(inner(f), buf, n, at);
      };
      x.xWrite = [](sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
        if (int rc = fault(f, plan().write)) return rc;
        return inner(f)->pMethods->xWrite(inner(f), buf, n, at);
      };
      x.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
        if (int rc = fault(f, plan().truncate)) return rc;
        return inner(f)->pMethods->xTruncate(inner(f), size);
      };
      x.xSync = [](sqlite3_file* f, int flags) {
        if (int rc = fault(f, plan().sync)) return rc;
        return inner(f)->pMethods->xSync(inner(f), flags);
      };
      x.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return inner(f)->pMethods->xFileSize(inner(f), size); };
      x.xLock = [](sqlite3_file* f, int level) {
        if (int rc = fault(f, plan().lock)) return rc;
        return inner(f)->pMethods->xLock(inner(f), level);
      };
      // Unlocking, like closing, has no fault, so a connection can let go of its files after an
      // injected error.
      x.xUnlock = [](sqlite3_file* f, int level) { return inner(f)->pMethods->xUnlock(inner(f), level); };
      x.xCheckReservedLock = [](sqlite3_file* f, int* out) {
        return inner(f)->pMethods->xCheckReservedLock(inner(f), out);
      };
      x.xFileControl = [](sqlite3_file* f, int op, void* arg) {
        return inner(f)->pMethods->xFileControl(inner(f), op, arg);
      };
      x.xSectorSize = [](sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); };
      x.xDeviceCharacteristics = [](sqlite3_file* f) { return inner(f)->pMethods->xDeviceCharacteristics(inner(f)); };
      x.xShmMap = [](sqlite3_file* f, int pg, int size, int extend, void volatile** out) {
        return inner(f)->pMethods->xShmMap(inner(f), pg, size, extend, out);
      };
      x.xShmLock = [](sqlite3_file* f, int off, int n, int flags) {
        return inner(f)->pMethods->xShmLock(inner(f), off, n, flags);
      };
      x.xShmBarrier = [](sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); };
      x.xShmUnmap = [](sqlite3_file* f, int del) { return inner(f)->pMethods->xShmUnmap(inner(f), del); };
      x.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
        *out = nullptr;  // no memory mapping: every read goes through xRead
        (void)f, (void)at, (void)n;
        return SQLITE_OK;
      };
      x.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
        (void)f, (void)at, (void)p;
        return SQLITE_OK;
      };
      return x;
    }();
    return &m;
  }

  static bool install() {
    sqlite3_vfs* r = sqlite3_vfs_find(nullptr);
    sqlite3_vfs& v = vfs();
    // Copying the real layer keeps its remaining entries, such as randomness, sleep and time,
    // without wrappers.
    v = *r;
    v.pNext = nullptr;
    v.zName = NAME;
    v.pAppData = r;
    // SQLite allocates this many bytes per file, so both records share one block. If File takes 24
    // bytes and the real record 120, SQLite allocates 144 and the real record starts at byte 24.
    v.szOsFile = int(sizeof(File)) + r->szOsFile;
    v.xOpen = [](sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
      File* file = reinterpret_cast<File*>(f);
      // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the
      // real open succeeds.
      file->base.pMethods = nullptr;
      file->faulty = matches(name);
      file->real = reinterpret_cast<sqlite3_file*>(file + 1);
      if (file->faulty && plan().open) return plan().open;
      // Comes after the fault check, so an open refused by the plan is not reported here. The name
      // can be null.
      if (plan().opening) plan().opening(name, flags);
      int rc = real()->xOpen(real(), name, file->real, flags, outFlags);
      if (rc != SQLITE_OK) return rc;
      file->base.pMethods = methods();
      if (plan().opened) plan().opened(name);
      return SQLITE_OK;
    };
    v.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) { return real()->xDelete(real(), name, syncDir); };
    v.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
      // There is no open file to carry a mark here, so the name is matched on each call.
      if (matches(name) && plan().access) return plan().access;
      return real()->xAccess(real(), name, flags, out);
    };
    v.xFullPathname = [](sqlite3_vfs*, const char* name, int n, char* out) {
      return real()->xFullPathname(real(), name, n, out);
    };
    // The 0 keeps the platform's layer as the default, so only connections that ask for this one
    // by name get faults.
    return sqlite3_vfs_register(&v, 0) == SQLITE_OK;
  }
};

}  // namespace sc::test
