#pragma once
#include <map>
#include <string>

#include "platform/Platform.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sc {

// The store as one SQLite database: a table of key and value, WAL journal with full sync,
// one transaction per write, so a crash at any moment leaves the last committed value.
class SqliteStore : public Store {
 public:
  explicit SqliteStore(std::string path);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;
  std::optional<std::string> read(const std::string& key) override;
  bool write(const std::string& key, const std::string& value) override;
  bool writeAll(const std::vector<std::pair<std::string, std::string>>& entries) override;
  std::string keepAside() override;
  bool recoveredFromDamage() const override { return recovered_; }
  bool ok() const { return db_ != nullptr; }
  const std::string& path() const { return path_; }
  const std::string& asideName() const { return aside_; }

 private:
  bool openDb();
  void closeDb();
  bool upsert(const std::string& key, const std::string& value);
  std::string path_, aside_;
  sqlite3* db_ = nullptr;
  ::sqlite3_stmt* upsert_ = nullptr;  // prepared once: every save point runs it
  bool recovered_ = false;
};

// In memory, for tests.
class MemoryStore : public Store {
 public:
  std::optional<std::string> read(const std::string& key) override;
  bool write(const std::string& key, const std::string& value) override;
  std::string keepAside() override;
  std::map<std::string, std::string> data;
  std::vector<std::map<std::string, std::string>> aside;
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
  std::string keepAside() override { return inner_.keepAside(); }
  bool recoveredFromDamage() const override { return inner_.recoveredFromDamage(); }
  bool failing = false;

 private:
  Store& inner_;
};

// Creates the folder (owner access only) if it does not exist. False when it cannot.
bool makePrivateDir(const std::string& dir);

}  // namespace sc
