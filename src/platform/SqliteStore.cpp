// The store as one SQLite database: opening and repairing it, reads and writes with full sync,
// and the companions kept beside the save.
#include "platform/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>
#include <thread>

namespace sc {

namespace fs = std::filesystem;

namespace {

const char* const SIDE_FILES[] = {"", "-wal", "-shm"};

std::string timestamp() {
  std::time_t t = std::time(nullptr);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", std::gmtime(&t));
  return buf;
}

// A save (or one of its companions) is a file or is not there yet; anything else in its place
// (a pipe, a device, a folder) is the machine refusing it.
bool fileOrMissing(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT;
  return S_ISREG(st.st_mode);
}

bool allFilesOrMissing(const std::string& path) {
  for (const char* side : SIDE_FILES)
    if (!fileOrMissing(path + side)) return false;
  return true;
}

using OpenCall = int (*)(const char*, int, int);
OpenCall sqliteOpen = nullptr;

// Every file SQLite opens comes through here: opened without waiting (a pipe would hold the
// start for ever), and handed on only if the descriptor it goes on to use is a file or a
// folder, so a name swapped after the look beforehand is caught as well. SQLite's own reads
// of the system's devices pass.
int openFilesOnly(const char* name, int flags, int mode) {
  int fd = sqliteOpen(name, flags | O_NONBLOCK | O_NOCTTY, mode);
  if (fd < 0) return fd;
  struct stat st;
  const bool device = std::strcmp(name, "/dev/urandom") == 0 || std::strcmp(name, "/dev/null") == 0;
  if (::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode) || device)) {
    ::close(fd);
    errno = ENXIO;
    return -1;
  }
  if ((flags & O_NONBLOCK) == 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Put in place once, before the first store opens; it holds for every file SQLite opens here.
void guardOpens() {
  static const bool done = [] {
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!vfs || vfs->iVersion < 3 || !vfs->xSetSystemCall) return false;
    sqliteOpen = reinterpret_cast<OpenCall>(vfs->xGetSystemCall(vfs, "open"));
    return sqliteOpen && vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(openFilesOnly)) == SQLITE_OK;
  }();
  (void)done;
}

bool present(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;  // unknown counts as taken
}

// A name next to `path` that is not taken yet (nor any of its side files).
std::string freeName(const std::string& path, const std::string& tag) {
  const std::string base = path + "." + tag + "-" + timestamp();
  auto taken = [](const std::string& n) {
    for (const char* side : SIDE_FILES)
      if (present(n + side) || present(n + side + std::string("-partial"))) return true;
    return false;
  };
  std::string name = base;
  for (int i = 2; taken(name); ++i) name = base + "-" + std::to_string(i);
  return name;
}

std::string folderOf(const std::string& path) {
  std::string dir = fs::path(path).parent_path().string();
  return dir.empty() ? "." : dir;
}

// Takes group and other access away from a file or folder that has them, and nothing else
// (a folder the player made read-only stays so; links, pipes and devices are left alone).
void tighten(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) return;
  if ((st.st_mode & 077) != 0) ::chmod(path.c_str(), st.st_mode & 0700);
}

// SQLite says which files are damaged; everything else that goes wrong is the machine's.
SqliteStore::Fault classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE: return SqliteStore::Fault::None;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return SqliteStore::Fault::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return SqliteStore::Fault::Locked;
    default: return SqliteStore::Fault::Machine;
  }
}

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

const std::string MARKS_TABLE = "marks";
const char* const MARKS_SCHEMA =
    "CREATE TABLE IF NOT EXISTS marks (kind TEXT NOT NULL, id TEXT NOT NULL, value INTEGER NOT NULL, "
    "time INTEGER NOT NULL, PRIMARY KEY (kind, id, value))";

std::string columnText(sqlite3_stmt* st, int col) {
  const unsigned char* t = sqlite3_column_text(st, col);
  return t ? reinterpret_cast<const char*>(t) : "";
}

}  // namespace

bool syncPath(const std::string& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  bool good = ::fsync(fd) == 0;
  return ::close(fd) == 0 && good;
}

bool makePrivateDir(const std::string& dir) {
  std::error_code ec;
  if (fs::is_directory(dir, ec)) {
    tighten(dir);
    return true;
  }
  fs::create_directories(dir, ec);
  if (ec) return false;
  ::chmod(dir.c_str(), 0700);  // made just now, under whatever umask
  return true;
}

SqliteStore::SqliteStore(std::string path, const char* vfs, int lockWaitMs)
    : path_(std::move(path)), vfs_(vfs), lockWaitMs_(lockWaitMs) {
  guardOpens();
  Fault f = openWaiting();
  if (f == Fault::None) {
    removePartialCopies();
    return;
  }
  closeDb();
  if (f == Fault::Machine || f == Fault::Locked) {
    opening_ = Opening::Unavailable;
    openReadOnly();  // what can still be read is shown; nothing is written
    seal();
    return;
  }
  // Damaged: keep it aside, never write over it.
  if (!moveAside()) {
    opening_ = Opening::NotKeptAside;
    seal();
    return;
  }
  if (openWaiting() == Fault::None) {
    opening_ = Opening::KeptAside;
    removePartialCopies();
    return;
  }
  // No fresh store can be made here: the damaged file goes back to its place untouched, and
  // the next start tries again.
  closeDb();
  for (const char* side : SIDE_FILES) ::unlink((path_ + side).c_str());
  bool back = true;
  for (const char* side : SIDE_FILES)
    if (present(aside_ + side) && ::rename((aside_ + side).c_str(), (path_ + side).c_str()) != 0) back = false;
  if (back) aside_.clear();
  opening_ = Opening::Unavailable;
  seal();
}

SqliteStore::~SqliteStore() { closeDb(); }

// Copies a killed game left half made are incomplete by construction (the file they were
// being made from is still there). Only the holder of the lock makes copies, so only it
// clears them away.
void SqliteStore::removePartialCopies() {
  std::error_code ec;
  const std::string stem = fs::path(path_).filename().string() + ".unreadable-";
  for (auto it = fs::directory_iterator(folderOf(path_), ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.rfind(stem, 0) == 0 && name.find("-partial", stem.size()) != std::string::npos)
      ::unlink(it->path().c_str());  // the copy and the journal SQLite keeps while writing it
  }
}

void SqliteStore::closeDb() {
  for (sqlite3_stmt** st : {&upsert_, &select_, &begin_, &commit_, &rollback_, &marksInsert_, &marksSavepoint_, &marksUndo_,
                            &marksRelease_}) {
    if (*st) sqlite3_finalize(*st);
    *st = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void SqliteStore::seal() {
  sealed_ = true;
  if (!db_) return;
  // Not even the checkpoint at closing may change the files.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  exec(db_, "PRAGMA query_only=1");
}

// Two copies started together both take the file's shared lock at their first look, and in
// exclusive mode SQLite keeps it while it waits for the exclusive one: each would wait for the
// other until both gave up with nobody holding the file. So a start that meets a lock lets go
// of the file altogether and looks again after a pause, of random length so that two copies
// do not come back in step; a copy that holds the file is waited for as long as before.
SqliteStore::Fault SqliteStore::openWaiting() {
  using std::chrono::steady_clock;
  const steady_clock::time_point until = steady_clock::now() + std::chrono::milliseconds(lockWaitMs_);
  std::minstd_rand random(std::random_device{}());
  for (int tries = 0;; ++tries) {
    Fault f = open();
    const steady_clock::duration left = until - steady_clock::now();
    if (f != Fault::Locked || left <= steady_clock::duration::zero()) return f;
    closeDb();
    const unsigned longest = 1000u << std::min(tries, 4);  // microseconds, up to 16 ms
    std::this_thread::sleep_for(std::min<steady_clock::duration>(std::chrono::microseconds(100 + random() % longest), left));
  }
}

SqliteStore::Fault SqliteStore::open() {
  if (!allFilesOrMissing(path_)) return Fault::Machine;
  tighten(folderOf(path_));
  for (const char* side : SIDE_FILES) tighten(path_ + side);
  mode_t old = umask(077);  // the save is the player's own
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs_);
  umask(old);
  if (!db_) return Fault::Machine;
  if (rc != SQLITE_OK) return classify(rc);
  sqlite3_extended_result_codes(db_, 1);
  // A read-only file or mount opens for reading only; that is the machine's doing.
  if (sqlite3_db_readonly(db_, "main") != 0) return Fault::Machine;
  // Exclusive from the first access (no shared-memory file, and no second copy of the game),
  // and the lock taken now rather than at the first save point. The file is only read until
  // it has proved to be the game's own.
  if (Fault f = classify(exec(db_, "PRAGMA locking_mode=EXCLUSIVE")); f != Fault::None) return f;
  if (Fault f = classify(exec(db_, "BEGIN EXCLUSIVE")); f != Fault::None) return f;
  Fault f = checkSchema();
  if (f == Fault::None) {
    // Reading every page proves the file is sound before the game trusts it.
    sqlite3_stmt* st = nullptr;
    int rc2 = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr);
    f = classify(rc2);
    int rows = 0;
    bool sound = true;
    while (f == Fault::None && (rc2 = sqlite3_step(st)) == SQLITE_ROW) {
      ++rows;
      if (columnText(st, 0) != "ok") sound = false;
    }
    if (f == Fault::None) f = classify(rc2);
    sqlite3_finalize(st);
    if (f == Fault::None && (!sound || rows != 1)) f = Fault::Damaged;
  }
  if (f == Fault::None) f = classify(exec(db_, "COMMIT"));
  if (f != Fault::None) {
    exec(db_, "ROLLBACK");
    return f;
  }
  if (Fault g = classify(exec(db_, "PRAGMA journal_mode=WAL")); g != Fault::None) return g;
  if (Fault g = classify(exec(db_, "PRAGMA synchronous=FULL")); g != Fault::None) return g;
  if (Fault g = classify(exec(db_, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY, value TEXT NOT NULL)"));
      g != Fault::None)
    return g;
  tighten(path_);
  inspectMarks();
  if (Fault p = classify(sqlite3_prepare_v2(db_, "SELECT value FROM kv WHERE key = ?", -1, &select_, nullptr));
      p != Fault::None)
    return p;
  return classify(sqlite3_prepare_v2(
      db_, "INSERT INTO kv (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value", -1,
      &upsert_, nullptr));
}

// The game's schema is one table, kv (key TEXT PRIMARY KEY, value TEXT NOT NULL), and SQLite's
// own objects; a file holding anything else is not a save of this game.
SqliteStore::Fault SqliteStore::checkSchema() {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT type, name, tbl_name FROM sqlite_schema", -1, &st, nullptr);
  if (rc != SQLITE_OK) return classify(rc);
  bool kv = false, foreign = false, marks = false;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    std::string type = columnText(st, 0), name = columnText(st, 1);
    if (type == "table" && name == "kv") kv = true;
    else if (type == "index" && name == "sqlite_autoindex_kv_1") continue;
    else if (type == "table" && name.rfind("sqlite_", 0) == 0) continue;  // statistics and the like
    else if (columnText(st, 2) == MARKS_TABLE) marks = true;  // it and what hangs on it: looked at once open
    else foreign = true;
  }
  sqlite3_finalize(st);
  if (Fault f = classify(rc); f != Fault::None) return f;
  // Beside a save of the game, the marks table is the game's; beside nothing, it is not.
  if (foreign || (marks && !kv)) return Fault::Damaged;
  if (!kv) return Fault::None;  // a new file
  rc = sqlite3_prepare_v2(db_, "SELECT name, upper(type), \"notnull\", pk FROM pragma_table_info('kv')", -1, &st, nullptr);
  if (rc != SQLITE_OK) return classify(rc);
  std::vector<std::string> columns;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW)
    columns.push_back(columnText(st, 0) + " " + columnText(st, 1) + " " + columnText(st, 2) + " " + columnText(st, 3));
  sqlite3_finalize(st);
  if (Fault f = classify(rc); f != Fault::None) return f;
  return columns == std::vector<std::string>{"key TEXT 0 1", "value TEXT 1 0"} ? Fault::None : Fault::Damaged;
}

// The marks table is the ranking's and the hints', never the save's: one that is not as the game
// makes it (other columns, a view, a trigger or index of someone else's) is not read, and is
// built anew by the first rows written; the save opens as it would without it. Only looked at
// here: nothing is written before the save has proved readable.
void SqliteStore::inspectMarks() {
  sqlite3_stmt* st = nullptr;
  bool extra = false;
  marksType_.clear();
  if (sqlite3_prepare_v2(db_, "SELECT type, name FROM sqlite_schema WHERE tbl_name = 'marks'", -1, &st, nullptr) ==
      SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::string name = columnText(st, 1);
      if (name == MARKS_TABLE) marksType_ = columnText(st, 0);
      else if (name != "sqlite_autoindex_marks_1") extra = true;
    }
  }
  sqlite3_finalize(st);
  std::vector<std::string> columns;
  if (marksType_ == "table" &&
      sqlite3_prepare_v2(db_, "SELECT name, upper(type), \"notnull\", pk FROM pragma_table_info('marks')", -1, &st,
                         nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW)
      columns.push_back(columnText(st, 0) + " " + columnText(st, 1) + " " + columnText(st, 2) + " " + columnText(st, 3));
    sqlite3_finalize(st);
  }
  marksSound_ = marksType_ == "table" && !extra &&
                columns == std::vector<std::string>{"kind TEXT 1 1", "id TEXT 1 2", "value INTEGER 1 3", "time INTEGER 1 0"};
}

SqliteStore::Fault SqliteStore::openReadOnly() {
  if (!allFilesOrMissing(path_)) return Fault::Machine;
  // A file with no journal beside it that cannot change (a read-only disk) or that this start
  // may not write is read as it is, without the companions SQLite would make for it: made with
  // the file's own mode, a journal would stay read-only once the player gives the file back,
  // and keep the next start from saving.
  std::string uri = "file:";
  for (unsigned char c : path_) {
    if (std::isalnum(c) || std::strchr("/-._~", c)) {
      uri += char(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    }
  }
  struct stat st;
  struct statvfs disk;
  const bool still = ::lstat((path_ + "-wal").c_str(), &st) != 0 &&
                     (::faccessat(AT_FDCWD, path_.c_str(), W_OK, AT_EACCESS) != 0 ||
                      (::statvfs(folderOf(path_).c_str(), &disk) == 0 && (disk.f_flag & ST_RDONLY) != 0));
  const char* const companions[] = {"-wal", "-shm"};
  bool had[2];
  for (int i = 0; i < 2; ++i) had[i] = present(path_ + companions[i]);
  const std::string name = still ? uri + "?immutable=1" : path_;
  int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs_);
  if (db_ && rc == SQLITE_OK) {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    exec(db_, "PRAGMA query_only=1");
    rc = sqlite3_prepare_v2(db_, "SELECT value FROM kv WHERE key = ?", -1, &select_, nullptr);
    if (rc == SQLITE_OK) inspectMarks();
  }
  // Those it made after all (beside a journal) are the player's to write, whatever the file.
  for (int i = 0; i < 2; ++i) {
    const std::string made = path_ + companions[i];
    if (!had[i] && ::lstat(made.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::chmod(made.c_str(), 0600);
  }
  if (db_ && rc == SQLITE_OK) return Fault::None;
  closeDb();
  return Fault::Machine;
}

// The damaged file and its journal move together under a new name; if any step fails, what
// moved goes back and nothing is lost.
bool SqliteStore::moveAside() {
  aside_ = freeName(path_, "unreadable");
  std::vector<const char*> moved;
  bool good = true;
  for (const char* side : SIDE_FILES) {
    std::string from = path_ + side;
    struct stat st;
    if (::lstat(from.c_str(), &st) != 0) {
      if (errno == ENOENT) continue;
      good = false;
      break;
    }
    if (::rename(from.c_str(), (aside_ + side).c_str()) != 0) {
      good = false;
      break;
    }
    moved.push_back(side);
  }
  if (!good) {
    for (auto it = moved.rbegin(); it != moved.rend(); ++it)
      ::rename((aside_ + *it).c_str(), (path_ + *it).c_str());
    aside_.clear();
    return false;
  }
  syncPath(folderOf(path_), O_RDONLY | O_DIRECTORY);
  return true;
}

std::optional<std::string> SqliteStore::read(const std::string& key) {
  if (!db_ || !select_) return std::nullopt;
  sqlite3_bind_text(select_, 1, key.c_str(), int(key.size()), SQLITE_STATIC);
  std::optional<std::string> out;
  int rc = sqlite3_step(select_);
  if (rc == SQLITE_ROW) {
    const void* p = sqlite3_column_blob(select_, 0);
    int n = sqlite3_column_bytes(select_, 0);
    out = std::string(static_cast<const char*>(p ? p : ""), size_t(n));
  } else if (rc != SQLITE_DONE && !sealed_) {
    // A save that cannot be read now is not a missing one: nothing may write over it.
    opening_ = Opening::Unavailable;
    seal();
  }
  sqlite3_reset(select_);
  sqlite3_clear_bindings(select_);
  return out;
}

bool SqliteStore::write(const std::string& key, const std::string& value) {
  if (!marksQueue_.empty()) return writeAll({{key, value}});
  return ok() && upsert(key, value);  // autocommit: one transaction, synced before it returns
}

int SqliteStore::step(sqlite3_stmt*& st, const char* sql) {
  if (!st) {
    int rc = sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
  }
  int rc = sqlite3_step(st);
  sqlite3_reset(st);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool SqliteStore::writeAll(const std::vector<std::pair<std::string, std::string>>& entries) {
  if (!ok()) return false;
  if (!marksQueue_.empty() && !marksBroken_) {
    switch (transact(entries, true)) {
      case Outcome::Done:
        marksQueue_.clear();
        marksSound_ = true;
        marksType_ = "table";
        return true;
      case Outcome::Failed: return false;  // the keys' own fault: the rows wait for the next save
      case Outcome::MarksFailed: break;
    }
    marksBroken_ = true;
  }
  marksQueue_.clear();
  return transact(entries, false) == Outcome::Done;
}

// The keys, and with them the marks in a savepoint: rows the table refuses are undone
// alone and the keys commit all the same.
SqliteStore::Outcome SqliteStore::transact(const std::vector<std::pair<std::string, std::string>>& entries,
                                           bool withMarks) {
  // Every move saves this way, so the statements are kept rather than parsed each time.
  if (step(begin_, "BEGIN IMMEDIATE") != SQLITE_OK) return Outcome::Failed;
  auto undo = [this](Outcome o) {
    step(rollback_, "ROLLBACK");
    return o;
  };
  for (auto& [k, v] : entries)
    if (!upsert(k, v)) return undo(Outcome::Failed);
  bool marksKept = true;
  if (withMarks) {
    if (step(marksSavepoint_, "SAVEPOINT marks") != SQLITE_OK) return undo(Outcome::MarksFailed);
    marksKept = insertMarks();
    if (!marksKept && step(marksUndo_, "ROLLBACK TO marks") != SQLITE_OK) return undo(Outcome::MarksFailed);
    if (step(marksRelease_, "RELEASE marks") != SQLITE_OK) return undo(Outcome::MarksFailed);
  }
  if (step(commit_, "COMMIT") != SQLITE_OK) return undo(Outcome::Failed);
  return marksKept ? Outcome::Done : Outcome::MarksFailed;
}

bool SqliteStore::insertMarks() {
  if (!marksSound_) {
    // Dropping a table or view takes its indexes and triggers with it.
    if (!marksType_.empty() && exec(db_, marksType_ == "view" ? "DROP VIEW marks" : "DROP TABLE marks") != SQLITE_OK)
      return false;
    if (exec(db_, MARKS_SCHEMA) != SQLITE_OK) return false;
  }
  // The first time a row arrives is its time: a row already there keeps its own.
  if (!marksInsert_ && sqlite3_prepare_v2(db_, "INSERT INTO marks (kind, id, value, time) VALUES (?, ?, ?, ?) "
                                          "ON CONFLICT (kind, id, value) DO NOTHING",
                                          -1, &marksInsert_, nullptr) != SQLITE_OK)
    return false;
  for (const Mark& r : marksQueue_) {
    sqlite3_bind_text(marksInsert_, 1, r.kind.c_str(), int(r.kind.size()), SQLITE_STATIC);
    sqlite3_bind_text(marksInsert_, 2, r.id.c_str(), int(r.id.size()), SQLITE_STATIC);
    sqlite3_bind_int64(marksInsert_, 3, r.value);
    sqlite3_bind_int64(marksInsert_, 4, r.time);
    int rc = sqlite3_step(marksInsert_);
    sqlite3_reset(marksInsert_);
    sqlite3_clear_bindings(marksInsert_);
    if (rc != SQLITE_DONE) return false;
  }
  return true;
}

void SqliteStore::addMarks(const std::vector<Mark>& rows) {
  if (ok() && !marksBroken_) marksQueue_.insert(marksQueue_.end(), rows.begin(), rows.end());
}

std::vector<SqliteStore::Mark> SqliteStore::readMarks() {
  std::vector<Mark> out;
  sqlite3_stmt* st = nullptr;
  if (!db_ || !marksSound_ || sqlite3_prepare_v2(db_,
                                 "SELECT kind, id, value, time FROM marks WHERE typeof(kind) = 'text' AND "
                                 "typeof(id) = 'text' AND typeof(value) = 'integer' AND typeof(time) = 'integer'",
                                 -1, &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return out;  // none yet, or not the game's: nothing kept
  }
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW)
    out.push_back({columnText(st, 0), columnText(st, 1), sqlite3_column_int64(st, 2), sqlite3_column_int64(st, 3)});
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    // Some of the table cannot be read: it is shown as far as it went and written no more.
    marksBroken_ = true;
    marksQueue_.clear();
  }
  return out;
}

std::vector<std::string> SqliteStore::keys() {
  std::vector<std::string> out;
  sqlite3_stmt* st = nullptr;
  if (!db_ || sqlite3_prepare_v2(db_, "SELECT key FROM kv ORDER BY key", -1, &st, nullptr) != SQLITE_OK) return out;
  while (sqlite3_step(st) == SQLITE_ROW) {
    const void* p = sqlite3_column_blob(st, 0);
    out.emplace_back(static_cast<const char*>(p ? p : ""), size_t(sqlite3_column_bytes(st, 0)));
  }
  sqlite3_finalize(st);
  return out;
}

bool SqliteStore::erase(const std::string& key) {
  sqlite3_stmt* st = nullptr;
  if (!ok() || sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key = ?", -1, &st, nullptr) != SQLITE_OK) return false;
  sqlite3_bind_text(st, 1, key.c_str(), int(key.size()), SQLITE_STATIC);
  const bool done = sqlite3_step(st) == SQLITE_DONE;
  sqlite3_finalize(st);
  return done;
}

bool SqliteStore::upsert(const std::string& key, const std::string& value) {
  if (!upsert_) return false;
  sqlite3_bind_text(upsert_, 1, key.c_str(), int(key.size()), SQLITE_STATIC);
  sqlite3_bind_text(upsert_, 2, value.c_str(), int(value.size()), SQLITE_STATIC);
  int rc = sqlite3_step(upsert_);
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  return rc == SQLITE_DONE;
}

std::string SqliteStore::keepAside() {
  if (!ok()) return {};
  // The copy is made under a working name, owner-only from its first byte, synced, and only
  // then given its name; until then the original is all there is and nothing writes over it.
  const std::string name = freeName(path_, "unreadable"), part = name + "-partial";
  auto fail = [&] {
    ::unlink(part.c_str());
    seal();
    return std::string();
  };
  int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    seal();
    return {};
  }
  ::close(fd);
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "VACUUM INTO ?", -1, &st, nullptr) != SQLITE_OK) return fail();
  sqlite3_bind_text(st, 1, part.c_str(), int(part.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(st);
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE || !syncPath(part, O_RDONLY) || ::rename(part.c_str(), name.c_str()) != 0) return fail();
  if (!syncPath(folderOf(path_), O_RDONLY | O_DIRECTORY)) return fail();
  return name;
}

}  // namespace sc
