#pragma once
// Statements run on a save file from outside the game, as another program or a hand would.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace sc::test {

inline void sql(const std::string& path, const std::string& statements) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

}  // namespace sc::test
