#pragma once
#include <functional>
#include <map>
#include <string>

#include "platform/Platform.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sc {

// The store as one SQLite database: a table of key and value, WAL journal with full sync,
// one transaction per write, so a crash at any moment leaves the last committed value.
// The database is held exclusively while the game runs, so a second copy of the game on the
// same folder finds it busy instead of writing over the first one's progress.
class SqliteStore : public Store {
 public:
  // How long start-up waits for a save held by someone else before saying so.
  static constexpr int LOCK_WAIT_MS = 1000;
  // `vfs` names a registered SQLite VFS (tests inject faults of the machine through one).
  explicit SqliteStore(std::string path, const char* vfs = nullptr, int lockWaitMs = LOCK_WAIT_MS);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;
  std::optional<std::string> read(const std::string& key) override;
  bool write(const std::string& key, const std::string& value) override;
  bool writeAll(const std::vector<std::pair<std::string, std::string>>& entries) override;
  std::vector<std::string> keys() override;
  bool erase(const std::string& key) override;
  std::string keepAside() override;
  Opening opening() const override { return opening_; }
  std::vector<Mark> readMarks() override;
  void addMarks(const std::vector<Mark>& rows) override;
  bool marksWaiting() const override { return !marksQueue_.empty(); }
  // Whether writes can reach the file (false once the store is sealed).
  bool ok() const { return db_ != nullptr && !sealed_; }
  const std::string& path() const { return path_; }
  const std::string& asideName() const { return aside_; }

  // What kept a store from opening: nothing, a damaged file, or the machine (of which a lock
  // held by someone else is worth waiting for).
  enum class Fault { None, Damaged, Machine, Locked };

 private:
  Fault openWaiting();
  Fault open();
  Fault openReadOnly();
  Fault checkSchema();
  void closeDb();
  void seal();
  void removePartialCopies();
  bool moveAside();
  bool upsert(const std::string& key, const std::string& value);
  void inspectMarks();
  bool insertMarks();
  enum class Outcome { Done, MarksFailed, Failed };
  Outcome transact(const std::vector<std::pair<std::string, std::string>>& entries, bool withMarks);
  std::string path_, aside_;
  const char* vfs_ = nullptr;
  int lockWaitMs_;
  sqlite3* db_ = nullptr;
  ::sqlite3_stmt* upsert_ = nullptr;  // prepared once: every save point runs it
  ::sqlite3_stmt* select_ = nullptr;
  // The three statements around a save of several keys, prepared on first use.
  ::sqlite3_stmt *begin_ = nullptr, *commit_ = nullptr, *rollback_ = nullptr;
  // The marks ride in a savepoint of their own inside the keys' transaction.
  ::sqlite3_stmt *marksInsert_ = nullptr, *marksSavepoint_ = nullptr, *marksUndo_ = nullptr, *marksRelease_ = nullptr;
  int step(::sqlite3_stmt*& st, const char* sql);
  std::vector<Mark> marksQueue_;
  bool marksBroken_ = false;  // the table cannot be written: its rows are kept no more
  bool marksSound_ = false;   // the table is there as the game makes it
  std::string marksType_;     // what stands under its name: "table", "view", or nothing
  Opening opening_ = Opening::Fine;
  bool sealed_ = false;  // nothing is ever written again through this store
};

// In memory, for tests. `openedAs` and `asideFails` play the file's states.
class MemoryStore : public Store {
 public:
  std::optional<std::string> read(const std::string& key) override;
  bool write(const std::string& key, const std::string& value) override;
  std::vector<std::string> keys() override;
  bool erase(const std::string& key) override;
  std::string keepAside() override;
  Opening opening() const override { return openedAs; }
  std::vector<Mark> readMarks() override { return marks; }
  void addMarks(const std::vector<Mark>& rows) override { marksQueue.insert(marksQueue.end(), rows.begin(), rows.end()); }
  bool marksWaiting() const override { return !marksQueue.empty(); }
  std::map<std::string, std::string> data;
  std::vector<Mark> marks, marksQueue;
  bool marksFail = false;  // the marks table refuses its rows (the keys are written all the same)
  std::vector<std::map<std::string, std::string>> aside;
  Opening openedAs = Opening::Fine;
  bool asideFails = false;
  bool sealed = false;  // set by a failed keep-aside, or by a test
};

// Wraps a store so that tests and the driver can make its writes fail.
class FailSwitchStore : public Store {
 public:
  explicit FailSwitchStore(Store& inner) : inner_(inner) {}
  std::optional<std::string> read(const std::string& key) override { return inner_.read(key); }
  bool write(const std::string& key, const std::string& value) override { return failing ? false : inner_.write(key, value); }
  bool writeAll(const std::vector<std::pair<std::string, std::string>>& entries) override {
    return failing ? false : inner_.writeAll(entries);
  }
  std::vector<std::string> keys() override { return inner_.keys(); }
  bool erase(const std::string& key) override { return failing ? false : inner_.erase(key); }
  std::string keepAside() override { return inner_.keepAside(); }
  Opening opening() const override { return inner_.opening(); }
  std::vector<Mark> readMarks() override { return inner_.readMarks(); }
  void addMarks(const std::vector<Mark>& rows) override { inner_.addMarks(rows); }
  bool marksWaiting() const override { return inner_.marksWaiting(); }
  bool failing = false;

 private:
  Store& inner_;
};

// Tells `answered` of every write's outcome (a replay being written keeps the failures).
class WatchedStore : public Store {
 public:
  WatchedStore(Store& inner, std::function<void(bool ok)> answered) : inner_(inner), answered_(std::move(answered)) {}
  std::optional<std::string> read(const std::string& key) override { return inner_.read(key); }
  bool write(const std::string& key, const std::string& value) override { return told(inner_.write(key, value)); }
  bool writeAll(const std::vector<std::pair<std::string, std::string>>& entries) override {
    return told(inner_.writeAll(entries));
  }
  std::vector<std::string> keys() override { return inner_.keys(); }
  bool erase(const std::string& key) override { return told(inner_.erase(key)); }
  std::string keepAside() override { return inner_.keepAside(); }
  Opening opening() const override { return inner_.opening(); }
  std::vector<Mark> readMarks() override { return inner_.readMarks(); }
  void addMarks(const std::vector<Mark>& rows) override { inner_.addMarks(rows); }
  bool marksWaiting() const override { return inner_.marksWaiting(); }

 private:
  bool told(bool ok) {
    if (answered_) answered_(ok);
    return ok;
  }
  Store& inner_;
  std::function<void(bool)> answered_;
};

// Creates the folder if it does not exist, and takes group and other access away from it
// (the save is the player's own). False when it cannot be created.
bool makePrivateDir(const std::string& dir);
// Opens the file or folder with `flags` and flushes it to the disk.
bool syncPath(const std::string& path, int flags);

}  // namespace sc
