// The marks table beside the save: its rows go in the record's own transaction, and nothing
// wrong with it ever keeps the record from loading or saving.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/SqliteStore.h"
#include "sql.h"
#include "store_vfs.h"

using namespace sc;
using namespace sc::test;
namespace fs = std::filesystem;
using Row = Store::Mark;

namespace sc {
// GoogleTest finds this by argument-dependent lookup, so it must stand in the namespace of
// `Store`, not in the unnamed one below. A failed comparison then prints a row as
// "score/board/500@100".
void PrintTo(const Store::Mark& r, std::ostream* os) { *os << r.kind << "/" << r.id << "/" << r.value << "@" << r.time; }
}  // namespace sc

namespace {

// Works on its own copy and orders by all four fields, so two lists with the same rows compare
// equal whatever order the table gave them in.
std::vector<Row> sorted(std::vector<Row> rows) {
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    return std::tie(a.kind, a.id, a.value, a.time) < std::tie(b.kind, b.id, b.value, b.time);
  });
  return rows;
}

const Row SCORE{"score", "board", 500, 100};
const Row ACHIEVED{"achievement", "a1", 0, 100};
// The two records differ in one number, which tells a later read which save lasted.
const std::string RECORD = R"({"floor_max":6})";
const std::string RECORD2 = R"({"floor_max":9})";

struct MarksTable : ::testing::Test {
  // Process id and test name keep tests that run at the same time out of each other's files.
  std::string dir = testing::TempDir() + "marks_" + std::to_string(getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::string path = dir + "/spirecrawl.db";
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    // The fault plan is shared by the whole process and would otherwise reach into the next test.
    FaultVfs::reset();
    fs::remove_all(dir);
  }
  // A save set aside shows as a file with "unreadable" in its name next to the database.
  bool nothingAside() {
    for (auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().find("unreadable") != std::string::npos) return false;
    return true;
  }
};

}  // namespace

TEST_F(MarksTable, RowsGoWithTheRecordAndKeepTheirFirstTime) {
  {
    // The inner scope closes the store, so the checks after it read what reached the file.
    SqliteStore s(path);
    ASSERT_TRUE(s.write("player", RECORD));
    s.addMarks({SCORE, ACHIEVED});
    EXPECT_TRUE(s.marksWaiting());
    EXPECT_TRUE(s.readMarks().empty()) << "nothing in the table before the record's save";
    ASSERT_TRUE(s.write("player", RECORD2));
    EXPECT_FALSE(s.marksWaiting());
    // The same score sent again later keeps the time it first came.
    s.addMarks({{"score", "board", 500, 200}, {"score", "board", 900, 200}});
    ASSERT_TRUE(s.writeAll({{"player", RECORD2}, {"room_info", "[]"}}));
  }
  SqliteStore s(path);
  EXPECT_EQ(s.read("player").value_or(""), RECORD2);
  // The value is part of what tells rows apart: 900 is a new row at 200, while 500 stays one row
  // at 100.
  EXPECT_EQ(sorted(s.readMarks()), sorted({SCORE, ACHIEVED, {"score", "board", 900, 200}}));
}

TEST(MarksThroughAWrapper, TheStoresThatWrapTheSaveCarryItsMarks) {
  MemoryStore inner;
  inner.marks = {ACHIEVED};
  FailSwitchStore failSwitch(inner);
  WatchedStore watched(inner, nullptr);
  for (Store* s : {static_cast<Store*>(&failSwitch), static_cast<Store*>(&watched)}) {
    // Both wrappers share `inner`, so the row saved in the first round must go before the second.
    inner.marks = {ACHIEVED};
    EXPECT_EQ(s->readMarks(), std::vector<Row>{ACHIEVED});
    s->addMarks({SCORE});
    EXPECT_TRUE(s->marksWaiting());
    ASSERT_TRUE(s->write("player", RECORD));
    EXPECT_EQ(inner.marks, (std::vector<Row>{ACHIEVED, SCORE}));
  }
}

TEST_F(MarksTable, ARecordThatCannotBeWrittenTakesItsRowsWithIt) {
  {
    SqliteStore s(path);
    ASSERT_TRUE(s.write("player", RECORD));
  }
  // Set after the first save, which has to succeed; from here writes through the fault VFS fail as
  // on a full disk.
  FaultVfs::plan().write = SQLITE_FULL;
  {
    SqliteStore s(path, FaultVfs::NAME);
    s.addMarks({SCORE});
    EXPECT_FALSE(s.write("player", RECORD2));
    EXPECT_TRUE(s.marksWaiting()) << "the rows wait for the record's next save";
    FaultVfs::reset();
    // The row is not added again: it comes from those still waiting, and the same open store
    // recovers once the fault is gone.
    ASSERT_TRUE(s.write("player", RECORD2));
  }
  SqliteStore s(path);
  EXPECT_EQ(s.read("player").value_or(""), RECORD2);
  EXPECT_EQ(s.readMarks(), std::vector<Row>{SCORE});
}

TEST_F(MarksTable, ADamagedTableIsIgnoredAndRebuiltAndTheSaveStaysWhereItIs) {
  const char* const table =
      "CREATE TABLE marks (kind TEXT NOT NULL, id TEXT NOT NULL, value INTEGER NOT NULL, time INTEGER NOT NULL, "
      "PRIMARY KEY (kind, id, value));";
  struct Case {
    const char* what;
    std::string damage;
    // These rows must also survive the rebuild, since they are expected again after the next save.
    std::vector<Row> read;  // what still reads before the rebuild
  };
  const Case cases[] = {
      {"other columns", "CREATE TABLE marks (kind TEXT, score REAL); INSERT INTO marks VALUES ('score', 1.5);", {}},
      {"a view", "CREATE VIEW marks AS SELECT 'score' AS kind, 'board' AS id, 5 AS value, 1 AS time;", {}},
      {"a trigger that would empty the save",
       std::string(table) + "CREATE TRIGGER g AFTER INSERT ON marks BEGIN DELETE FROM kv; END;", {}},
      {"an index of someone else's", std::string(table) + "CREATE INDEX g ON marks (time);", {}},
      {"values of the wrong kind",
       std::string(table) + "INSERT INTO marks VALUES ('score', 'board', 'lots', 1), ('score', 'board', 700, 3);",
       {{"score", "board", 700, 3}}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
      SqliteStore s(path);
      ASSERT_TRUE(s.write("player", RECORD));
    }
    // The store is closed and the record already saved, so the damage touches only what stands
    // beside it.
    sql(path, c.damage);
    {
      SqliteStore s(path);
      // Trouble in the marks table does not count against the save as a whole.
      EXPECT_EQ(s.opening(), Store::Opening::Fine);
      EXPECT_EQ(s.read("player").value_or(""), RECORD);
      // SQLite keeps 'lots' as text even in an INTEGER column, so that row really is in the table;
      // only the 700 row may come back.
      EXPECT_EQ(s.readMarks(), c.read);
      s.addMarks({SCORE});
      EXPECT_TRUE(s.write("player", RECORD2));
    }
    EXPECT_TRUE(nothingAside());
    SqliteStore s(path);
    // Had the trigger still been there when the row went in, it would have emptied `kv` and this
    // read would find nothing.
    EXPECT_EQ(s.read("player").value_or(""), RECORD2);
    std::vector<Row> after = c.read;
    after.push_back(SCORE);
    // Compared unsorted: the row that was kept comes first, then the new one.
    EXPECT_EQ(s.readMarks(), after) << "built anew where it was not the game's";
  }
}

TEST_F(MarksTable, ATableThatRefusesItsRowsNeverKeepsTheRecordFromSaving) {
  {
    SqliteStore s(path);
    ASSERT_TRUE(s.write("player", RECORD));
  }
  // The columns are the game's, so it is kept, but a constraint refuses every row.
  sql(path,
         "CREATE TABLE marks (kind TEXT NOT NULL, id TEXT NOT NULL, value INTEGER NOT NULL, "
         "time INTEGER NOT NULL CHECK (time < 0), PRIMARY KEY (kind, id, value));");
  {
    SqliteStore s(path);
    s.addMarks({SCORE});
    // The row's time is 100, which the CHECK refuses, yet the record beside it must be saved.
    EXPECT_TRUE(s.write("player", RECORD2));
    s.addMarks({ACHIEVED});
    // Rows added after the refusal are dropped rather than piling up for a save that cannot take
    // them.
    EXPECT_FALSE(s.marksWaiting()) << "a table that refused once is written no more";
    EXPECT_TRUE(s.writeAll({{"player", RECORD}, {"room_info", "[]"}}));
  }
  SqliteStore s(path);
  EXPECT_EQ(s.read("player").value_or(""), RECORD);
  EXPECT_EQ(s.read("room_info").value_or(""), "[]");
  EXPECT_TRUE(s.readMarks().empty());
}
