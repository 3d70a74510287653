#include "platform/SqliteStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace sc {

namespace fs = std::filesystem;

namespace {
std::string timestamp() {
  std::time_t t = std::time(nullptr);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", std::gmtime(&t));
  return buf;
}

// A name next to `path` that is not taken yet.
std::string freeName(const std::string& path, const std::string& tag) {
  std::string base = path + "." + tag + "-" + timestamp();
  std::string name = base;
  for (int i = 2; fs::exists(name); ++i) name = base + "-" + std::to_string(i);
  return name;
}

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
}  // namespace

bool makePrivateDir(const std::string& dir) {
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return true;
  fs::create_directories(dir, ec);
  if (ec) return false;
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
  return true;
}

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {
  if (openDb()) return;
  // The file is there but not a database we can read: keep it aside, never overwrite it.
  closeDb();
  std::error_code ec;
  if (fs::exists(path_, ec)) {
    aside_ = freeName(path_, "unreadable");
    fs::rename(path_, aside_, ec);
    for (const char* side : {"-wal", "-shm"})
      if (fs::exists(path_ + side, ec)) fs::rename(path_ + side, aside_ + side, ec);
    if (!ec) recovered_ = true;
  }
  if (!openDb()) closeDb();
}

SqliteStore::~SqliteStore() { closeDb(); }

void SqliteStore::closeDb() {
  if (upsert_) sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool SqliteStore::openDb() {
  mode_t old = umask(077);  // the save is the player's own
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  umask(old);
  if (rc != SQLITE_OK) return false;
  sqlite3_busy_timeout(db_, 2000);
  if (!exec(db_, "PRAGMA journal_mode=WAL") || !exec(db_, "PRAGMA synchronous=FULL")) return false;
  if (!exec(db_, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY, value TEXT NOT NULL)")) return false;
  // Reading every row proves the file is sound before the game trusts it.
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) return false;
  bool good = sqlite3_step(st) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) ?: "") == "ok";
  sqlite3_finalize(st);
  return good;
}

std::optional<std::string> SqliteStore::read(const std::string& key) {
  if (!db_) return std::nullopt;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT value FROM kv WHERE key = ?", -1, &st, nullptr) != SQLITE_OK) return std::nullopt;
  sqlite3_bind_text(st, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
  std::optional<std::string> out;
  if (sqlite3_step(st) == SQLITE_ROW) {
    const void* p = sqlite3_column_blob(st, 0);
    int n = sqlite3_column_bytes(st, 0);
    out = std::string(static_cast<const char*>(p ? p : ""), size_t(n));
  }
  sqlite3_finalize(st);
  return out;
}

bool SqliteStore::write(const std::string& key, const std::string& value) {
  return db_ && upsert(key, value);  // autocommit: one transaction, synced before it returns
}

bool SqliteStore::writeAll(const std::vector<std::pair<std::string, std::string>>& entries) {
  if (!db_ || !exec(db_, "BEGIN IMMEDIATE")) return false;
  for (auto& [k, v] : entries)
    if (!upsert(k, v)) {
      exec(db_, "ROLLBACK");
      return false;
    }
  if (exec(db_, "COMMIT")) return true;
  exec(db_, "ROLLBACK");
  return false;
}

bool SqliteStore::upsert(const std::string& key, const std::string& value) {
  if (!upsert_ &&
      sqlite3_prepare_v2(db_, "INSERT INTO kv (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                         -1, &upsert_, nullptr) != SQLITE_OK)
    return false;
  sqlite3_bind_text(upsert_, 1, key.c_str(), int(key.size()), SQLITE_STATIC);
  sqlite3_bind_text(upsert_, 2, value.c_str(), int(value.size()), SQLITE_STATIC);
  int rc = sqlite3_step(upsert_);
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  return rc == SQLITE_DONE;
}

std::string SqliteStore::keepAside() {
  if (!db_) return {};
  std::string name = freeName(path_, "unreadable");
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "VACUUM INTO ?", -1, &st, nullptr) != SQLITE_OK) return {};
  sqlite3_bind_text(st, 1, name.c_str(), int(name.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(st);
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return {};
  std::error_code ec;
  fs::permissions(name, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
  return name;
}

std::optional<std::string> MemoryStore::read(const std::string& key) {
  auto it = data.find(key);
  if (it == data.end()) return std::nullopt;
  return it->second;
}

bool MemoryStore::write(const std::string& key, const std::string& value) {
  data[key] = value;
  return true;
}

std::string MemoryStore::keepAside() {
  aside.push_back(data);
  return "aside-" + std::to_string(aside.size());
}

}  // namespace sc
