// The save file under faults: a damaged file is kept aside, a machine that refuses the file
// leaves it exactly where it is, and no write ever goes over the only copy.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "harness.h"
#include "sql.h"
#include "store_machine.h"
#include "store_vfs.h"

using namespace sc;
using namespace sc::test;
namespace fs = std::filesystem;
using Opening = Store::Opening;

namespace {

const std::string SAVED = R"({"playing":false,"total_coin":4321,"floor_max":9})";
const char* const SIDES[] = {"", "-wal", "-shm"};

mode_t modeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

// A whole game started on a data folder, as the driver starts one.
struct GameOn {
  explicit GameOn(const std::string& dir) {
    HeadlessOptions o;
    o.dataDir = dir;
    platform = std::make_unique<HeadlessPlatform>(o);
    game = std::make_unique<Game>(platform->bundle());
    platform->clock.advance(0.6);
  }
  std::string notice() {
    if (!game->textbox || !game->textbox->visible) return "";
    return game->root()->childAs<Text>("Textbox/Main/field")->text();
  }
  std::unique_ptr<HeadlessPlatform> platform;
  std::unique_ptr<Game> game;
};

// Children that are to start at the same instant wait at a gate in memory they share with
// the test, spinning (a pipe would wake them one after the other).
struct Gate {
  std::atomic<int> waiting{0}, open{0};
  static Gate* make() {
    void* at = ::mmap(nullptr, sizeof(Gate), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    return at == MAP_FAILED ? nullptr : new (at) Gate;
  }
  // Opens once `children` wait at it; false if they never come.
  bool release(int children) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (waiting.load() < children) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::yield();
    }
    open.store(1);
    return true;
  }
};

// A start in a process of its own: one that blocks can still be ended, and two of them
// contend for the file as two copies of the game do. `body` runs in the child (once `gate`,
// if given, opens); its answer is read back with `answer`.
class Child {
 public:
  explicit Child(const std::function<std::string()>& body, Gate* gate = nullptr) {
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives the test
      ::close(out[0]);
      if (gate) {
        gate->waiting.fetch_add(1);
        while (gate->open.load() == 0) {
        }
      }
      std::string a = body();
      (void)::write(out[1], a.data(), a.size());
      ::close(out[1]);
      std::this_thread::sleep_for(std::chrono::hours(1));  // held until the test ends it
    }
    ::close(out[1]);
    out_ = out[0];
  }
  ~Child() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
  }
  // What the child said, or nothing if it said nothing within `ms`.
  std::optional<std::string> answer(int ms) {
    std::string got;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count());
      pollfd p{out_, POLLIN, 0};
      if (left <= 0 || ::poll(&p, 1, left) <= 0) return std::nullopt;
      char buf[512];
      ssize_t n = ::read(out_, buf, sizeof buf);
      if (n <= 0) return got;
      got.append(buf, size_t(n));
    }
  }
  // Ends the child (its store goes with it, as with a game that is closed or killed).
  void end() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
};

// A path's kind and mode, and its bytes when it is a file.
std::string entryOf(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return "missing";
  return std::to_string(st.st_mode) + (S_ISREG(st.st_mode) ? " " + digest(path) : "");
}

}  // namespace

struct StoreTest : ::testing::Test {
  std::string dir = testing::TempDir() + "store_" + std::to_string(getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::string path = dir + "/spirecrawl.db";
  void SetUp() override { fresh(); }
  void TearDown() override {
    FaultVfs::reset();
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, ec);
    fs::remove_all(dir, ec);
  }
  void fresh() {
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, ec);
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    fs::permissions(dir, fs::perms::owner_all);
  }
  // A start in a process of its own, so that one which blocks can be ended: whether the store
  // opened, and whether a write reached it.
  std::string startApart(const char* vfs = nullptr) {
    Child start([&] {
      SqliteStore s(path, vfs, 10);  // no need to wait long for a lock a test refuses
      return std::string(s.opening() == Opening::Unavailable ? "refused" : "opened") + "|" +
             (s.write("player", "{}") ? "saved" : "not saved");
    });
    auto answer = start.answer(5000);
    start.end();
    FaultVfs::reset();
    return answer.value_or("(no answer: the start hangs)");
  }
  void save(const std::string& value = SAVED) {
    SqliteStore s(path);
    ASSERT_EQ(s.opening(), Opening::Fine);
    ASSERT_TRUE(s.write("player", value));
  }
  std::string stored() {
    SqliteStore s(path);
    EXPECT_EQ(s.opening(), Opening::Fine);
    return s.read("player").value_or("(none)");
  }
};

TEST_F(StoreTest, MachineFaultsNeverMoveOrChangeTheSave) {
  struct Case {
    const char* what;
    FaultPlan plan;
    Opening opening;
    bool readable;
  };
  FaultPlan full, readError, refused, locked, noLookup;
  full.write = full.truncate = SQLITE_FULL;
  readError.read = SQLITE_IOERR_READ;
  refused.open = SQLITE_CANTOPEN;
  locked.lock = SQLITE_BUSY;
  noLookup.access = SQLITE_IOERR_ACCESS;
  const Case cases[] = {
      {"disk full: the save loads, writes fail", full, Opening::Fine, true},
      {"I/O error on reading", readError, Opening::Unavailable, false},
      {"opening refused", refused, Opening::Unavailable, false},
      {"lock refused", locked, Opening::Unavailable, false},
      {"journal lookup fails", noLookup, Opening::Unavailable, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    save();
    auto before = folderBytes(dir);
    FaultVfs::plan() = c.plan;
    {
      SqliteStore s(path, FaultVfs::NAME);
      EXPECT_EQ(s.opening(), c.opening);
      EXPECT_EQ(s.read("player").has_value(), c.readable);
      if (c.readable) {
        EXPECT_EQ(s.read("player").value_or(""), SAVED);
      }
      EXPECT_FALSE(s.write("player", "{}"));
      EXPECT_FALSE(s.writeAll({{"player", "{}"}, {"room_info", "[]"}}));
      EXPECT_TRUE(s.keepAside().empty()) << "no copy is made where nothing can be written";
    }
    FaultVfs::reset();
    EXPECT_EQ(folderBytes(dir), before) << "nothing renamed, added or changed";
    EXPECT_EQ(stored(), SAVED);
  }
}

TEST_F(StoreTest, FirstStartOnAFullDiskLeavesNothingThatLooksDamaged) {
  FaultVfs::plan().write = SQLITE_FULL;
  {
    SqliteStore s(path, FaultVfs::NAME);
    EXPECT_EQ(s.opening(), Opening::Unavailable);
    EXPECT_FALSE(s.write("player", SAVED));
  }
  FaultVfs::reset();
  SqliteStore s(path);
  EXPECT_EQ(s.opening(), Opening::Fine);
  EXPECT_TRUE(s.write("player", SAVED));
  EXPECT_EQ(countNamed(dir, "unreadable"), 0);
}

TEST_F(StoreTest, RealFullAndReadOnlyDisks) {
  SmallDisk disk(dir, 512 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  {
    HeadlessOptions o;
    o.dataDir = dir;
    HeadlessPlatform p(o);
    Game g(p.bundle());
    g.player()["total_coin"] = 4321;
    ASSERT_TRUE(g.saves().saveData("player", g.player()));
  }
  const std::string save = digest(path);

  // Full: the save loads and is shown; each save point says it failed; nothing moves.
  disk.fill();
  {
    GameOn on(dir);
    EXPECT_EQ(on.game->player()["total_coin"], 4321);
    EXPECT_EQ(on.notice(), "");
    on.game->player()["probe"] = std::string(64 * 1024, 'x');  // more than the journal holds already
    EXPECT_FALSE(on.game->saves().saveData("player", on.game->player()));
    on.platform->clock.advance(0.6);
    EXPECT_EQ(on.notice(), Saves::SAVE_FAILED_TEXT);
  }
  EXPECT_EQ(digest(path), save);
  EXPECT_EQ(countNamed(dir, "unreadable"), 0);
  disk.unfill();

  // Read-only: the player is told; the save is still shown, and never written.
  ASSERT_TRUE(disk.readOnly(true));
  {
    GameOn on(dir);
    EXPECT_EQ(on.notice(), Saves::UNAVAILABLE_SAVE_TEXT);
    EXPECT_EQ(on.game->player()["total_coin"], 4321);
    EXPECT_FALSE(on.game->saves().saveData("player", on.game->player()));
  }
  ASSERT_TRUE(disk.readOnly(false));
  EXPECT_EQ(digest(path), save);
  EXPECT_EQ(countNamed(dir, "unreadable"), 0);
  GameOn on(dir);
  EXPECT_EQ(on.notice(), "");
  EXPECT_EQ(on.game->player()["total_coin"], 4321);
  EXPECT_TRUE(on.game->saves().saveData("player", on.game->player()));
}

TEST_F(StoreTest, FileModesThatRefuseThePlayer) {
  struct Case {
    const char* what;
    bool existing;
    mode_t file, folder;
    int readable;  // 1 yes, 0 no, -1 either
  };
  const Case cases[] = {
      {"read-only save", true, 0400, 0700, 1},
      {"save nobody may open", true, 0000, 0700, 0},
      {"read-only folder, no save yet", false, 0, 0500, 0},
      {"read-only folder with a save", true, 0600, 0500, -1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    if (c.existing) save();
    std::string before = digest(path);
    PlainUser::own(dir);
    if (c.existing) {
      PlainUser::own(path);
      ::chmod(path.c_str(), c.file);
    }
    ::chmod(dir.c_str(), c.folder);
    {
      PlainUser user;
      if (!user.bound()) GTEST_SKIP() << "file modes bind nobody here";
      SqliteStore s(path);
      EXPECT_EQ(s.opening(), Opening::Unavailable);
      if (c.readable >= 0) {
        EXPECT_EQ(s.read("player").has_value(), c.readable == 1);
      }
      EXPECT_FALSE(s.write("player", "{}"));
    }
    EXPECT_EQ(digest(path), before);
    EXPECT_EQ(countNamed(dir, "unreadable"), 0);
  }
}

TEST_F(StoreTest, ASecondHolderFindsTheSaveHeld) {
  save();
  {
    SqliteStore first(path);
    ASSERT_EQ(first.opening(), Opening::Fine);
    {
      SqliteStore second(path);
      EXPECT_EQ(second.opening(), Opening::Unavailable);
      EXPECT_FALSE(second.write("player", "{\"second\":1}"));
    }
    EXPECT_TRUE(first.write("player", "{\"first\":2}"));
  }
  EXPECT_EQ(stored(), "{\"first\":2}");

  // Another program holding the file the same way.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    SqliteStore s(path);
    EXPECT_EQ(s.opening(), Opening::Unavailable);
  }
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(countNamed(dir, "unreadable"), 0);
  EXPECT_EQ(stored(), "{\"first\":2}");
}

TEST_F(StoreTest, FilesThatAreNotTheGamesSaveAreKeptAside) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
  };
  auto junk = [](const std::string& p) { std::ofstream(p, std::ios::binary) << std::string(5000, 'x'); };
  auto statements = [](std::string s) { return [s](const std::string& p) { sql(p, s); }; };
  const Case cases[] = {
      {"not a database", junk},
      {"kv with other columns", statements("CREATE TABLE kv (k TEXT, v TEXT); INSERT INTO kv VALUES ('player', '{}');")},
      {"kv is a view", statements("CREATE TABLE t (key TEXT, value TEXT); CREATE VIEW kv AS SELECT key, value FROM t;")},
      {"kv without its key", statements("CREATE TABLE kv (key TEXT, value TEXT NOT NULL);")},
      {"a trigger on kv",
       statements("CREATE TABLE kv (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                  "CREATE TRIGGER t AFTER INSERT ON kv BEGIN DELETE FROM kv; END;")},
      {"another program's database", statements("CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('mine');")},
      {"another program's marks table, and no save beside it",
       statements("CREATE TABLE marks (kind TEXT NOT NULL, id TEXT NOT NULL, value INTEGER NOT NULL, time INTEGER "
                  "NOT NULL, PRIMARY KEY (kind, id, value)); INSERT INTO marks VALUES ('score', 'x', 1, 1);")},
      {"a damaged page",
       [](const std::string& p) {
         {
           SqliteStore s(p);
           for (int i = 0; i < 40; ++i) s.write("k" + std::to_string(i), std::string(3000, char('a' + i % 26)));
         }
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(4096 * 3);
         f << std::string(4096, '\x5a');
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    c.make(path);
    for (const char* side : {"-wal", "-shm"}) fs::remove(path + side);
    const std::string original = digest(path);
    SqliteStore s(path);
    EXPECT_EQ(s.opening(), Opening::KeptAside);
    ASSERT_FALSE(s.asideName().empty());
    EXPECT_EQ(digest(s.asideName()), original);
    EXPECT_EQ(modeOf(s.asideName()) & 077, 0u);
    EXPECT_FALSE(s.read("player"));
    EXPECT_TRUE(s.write("player", SAVED));
    EXPECT_EQ(s.read("player").value_or(""), SAVED);
  }
}

TEST_F(StoreTest, NoCopyAsideMeansNoWriteOverTheOnlyCopy) {
  struct Case {
    const char* what;
    bool plainUser;
    std::function<void(StoreTest&)> make;
    const char* notice;
  };
  // A killed game leaves its journal and index beside a save whose record cannot be read.
  auto killedWithBadRecord = [](StoreTest& t) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(t.path.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; CREATE TABLE kv (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                 "INSERT INTO kv VALUES ('player', '{\"playing\": tru');",
                 nullptr, nullptr, nullptr);
    std::string copy = t.dir + "/copy";
    fs::create_directories(copy);
    for (const char* side : {"", "-wal", "-shm"}) fs::copy_file(t.path + side, copy + "/spirecrawl.db" + side);
    sqlite3_close(db);
    for (const char* side : {"", "-wal", "-shm"}) {
      fs::remove(t.path + side);
      fs::rename(copy + "/spirecrawl.db" + side, t.path + side);
    }
    fs::remove(copy);
  };
  const Case cases[] = {
      {"unreadable record, the folder refuses a copy", true,
       [&](StoreTest& t) {
         killedWithBadRecord(t);
         for (const char* side : {"", "-wal", "-shm"}) PlainUser::own(t.path + side);
         PlainUser::own(t.dir);
         ::chmod(t.dir.c_str(), 0500);
       },
       Saves::NOT_KEPT_ASIDE_TEXT},
      {"damaged file, the folder refuses to move it", true,
       [](StoreTest& t) {
         std::ofstream(t.path, std::ios::binary) << std::string(5000, 'x');
         PlainUser::own(t.path);
         PlainUser::own(t.dir);
         ::chmod(t.dir.c_str(), 0500);
       },
       Saves::NOT_KEPT_ASIDE_TEXT},
      {"unreadable record, the copy runs out of disk", false,
       [&](StoreTest& t) {
         killedWithBadRecord(t);
         FaultVfs::plan().match = ".unreadable-";
         FaultVfs::plan().write = SQLITE_FULL;
       },
       Saves::NOT_KEPT_ASIDE_TEXT},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    c.make(*this);
    auto before = folderBytes(dir);
    {
      std::optional<PlainUser> user;
      if (c.plainUser) user.emplace();
      if (user && !user->bound()) GTEST_SKIP() << "file modes bind nobody here";
      SqliteStore s(path, FaultVfs::plan().match.empty() ? nullptr : FaultVfs::NAME);
      HeadlessOptions o;
      o.store = &s;
      HeadlessPlatform p(o);
      Game g(p.bundle());
      p.clock.advance(0.6);
      EXPECT_EQ(g.root()->childAs<Text>("Textbox/Main/field")->text(), c.notice);
      EXPECT_EQ(g.player()["floor_max"], 3) << "a new game in memory";
      EXPECT_FALSE(g.saves().saveData("player", g.player()));
    }
    FaultVfs::reset();
    ::chmod(dir.c_str(), 0700);
    EXPECT_EQ(folderBytes(dir), before) << "the only copy is exactly as it was";
    EXPECT_EQ(countNamed(dir, "partial"), 0);
  }
}

TEST_F(StoreTest, LooseModesAreTightenedAndCopiesAreOwnerOnlyFromTheStart) {
  save("{\"playing\": tru");
  ::chmod(dir.c_str(), 0777);
  ::chmod(path.c_str(), 0644);
  mode_t old = ::umask(0);
  std::vector<mode_t> atOpening;
  FaultVfs::plan().opened = [&](const char* name) {
    if (name && std::string(name).find(".unreadable-") != std::string::npos) atOpening.push_back(modeOf(name));
  };
  std::string aside;
  {
    SqliteStore s(path, FaultVfs::NAME);
    EXPECT_EQ(modeOf(dir), 0700u);
    EXPECT_EQ(modeOf(path), 0600u);
    aside = s.keepAside();
  }
  ::umask(old);
  ASSERT_FALSE(aside.empty());
  ASSERT_FALSE(atOpening.empty());
  for (mode_t m : atOpening) EXPECT_EQ(m, 0600u) << "owner-only before the first byte is written";
  EXPECT_EQ(modeOf(aside), 0600u);
  SqliteStore copy(aside);
  EXPECT_EQ(copy.read("player").value_or(""), "{\"playing\": tru");
}

TEST_F(StoreTest, ASaveThatIsNotAFileIsRefusedWithoutWaiting) {
  enum Kind { Pipe, Folder, LinkToAFile };
  struct Case {
    const char* what;
    bool saved;        // a save exists before the odd entry is made
    const char* side;  // which of the save's files is odd
    Kind kind;
    const char* answer;
  };
  const Case cases[] = {
      {"a pipe in place of the save", false, "", Pipe, "refused|not saved"},
      {"a pipe in place of its journal", true, "-wal", Pipe, "refused|not saved"},
      {"a pipe in place of its index", true, "-shm", Pipe, "refused|not saved"},
      {"a folder in place of the save", false, "", Folder, "refused|not saved"},
      {"a link to a save kept elsewhere", true, "", LinkToAFile, "opened|saved"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    if (c.saved) save();
    const std::string odd = path + c.side;
    if (c.kind == Folder) {
      fs::create_directory(odd);
      ::chmod(odd.c_str(), 0755);
    } else if (c.kind == Pipe) {
      ASSERT_EQ(::mkfifo(odd.c_str(), 0644), 0);
    } else {
      fs::rename(odd, dir + "/elsewhere.db");
      fs::create_symlink("elsewhere.db", odd);
    }
    std::map<std::string, std::string> before;
    for (const char* side : SIDES) before[side] = entryOf(path + side);
    EXPECT_EQ(startApart(), c.answer);
    if (c.kind != LinkToAFile) {
      for (const char* side : SIDES) EXPECT_EQ(entryOf(path + side), before[side]) << "untouched: the save" << side;
    }
  }
}

TEST_F(StoreTest, AFileSwappedForAPipeAsItIsOpenedIsRefused) {
  struct Case {
    const char* what;
    const char* side;
    bool reading;  // the swap waits for an opening for reading only
    int lock;      // what taking the lock answers
  };
  const Case cases[] = {
      {"the save, as a refused start opens it to read", "", true, SQLITE_BUSY},
      {"the journal", "-wal", false, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    save();
    const std::string odd = path + c.side;
    std::ofstream(odd, std::ios::app | std::ios::binary);  // the journal: empty, as a killed game may leave it
    FaultVfs::plan().lock = c.lock;
    // The look before opening saw a file; what SQLite opens is a pipe.
    FaultVfs::plan().opening = [&](const char* name, int flags) {
      if (name && name == odd && fs::is_regular_file(odd) && (!c.reading || (flags & SQLITE_OPEN_READONLY))) {
        fs::remove(odd);
        ::mkfifo(odd.c_str(), 0644);
      }
    };
    EXPECT_EQ(startApart(FaultVfs::NAME), "refused|not saved");
    EXPECT_TRUE(fs::is_fifo(odd)) << "the pipe is left where it was";
  }
}

TEST_F(StoreTest, AReadOnlySaveMadeWritableAgainSaves) {
  struct Case {
    const char* what;
    bool killed;  // the last game was killed: its journal holds the save
  };
  const Case cases[] = {{"a save closed cleanly", false}, {"a save a killed game left in its journal", true}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    if (c.killed) {
      Child game([&] {
        auto* s = new SqliteStore(path);  // held until the process is killed
        return s->write("player", SAVED) ? "saved" : "not saved";
      });
      ASSERT_EQ(game.answer(5000).value_or(""), "saved");
    } else {
      save();
    }
    ASSERT_EQ(fs::exists(path + "-wal"), c.killed);
    for (const char* side : SIDES) PlainUser::own(path + side);
    PlainUser::own(dir);
    ::chmod(path.c_str(), 0400);
    std::map<std::string, std::string> before;
    for (const char* side : SIDES) before[side] = fileBytes(path + side);
    {
      PlainUser user;
      if (!user.bound()) GTEST_SKIP() << "file modes bind nobody here";
      SqliteStore s(path);  // the game says the save could not be opened, and shows it
      EXPECT_EQ(s.opening(), Opening::Unavailable);
      EXPECT_EQ(s.read("player").value_or(""), SAVED);
      EXPECT_FALSE(s.write("player", "{}"));
    }
    for (const char* side : {"", "-wal"}) EXPECT_EQ(fileBytes(path + side), before[side]) << "untouched: the save" << side;
    for (const char* side : {"-wal", "-shm"}) {
      if (fs::exists(path + side)) {
        EXPECT_EQ(modeOf(path + side), 0600u) << side;
      }
    }
    ::chmod(path.c_str(), 0600);
    PlainUser user;
    SqliteStore s(path);
    EXPECT_EQ(s.opening(), Opening::Fine);
    EXPECT_EQ(s.read("player").value_or(""), SAVED);
    EXPECT_TRUE(s.write("player", "{}"));
  }
}

TEST_F(StoreTest, TwoCopiesStartedTogetherOneHoldsTheSave) {
  save();
  // The copy that loses waits out its wait for the holder: a short one keeps the rounds quick.
  constexpr int ROUNDS = 30, WAIT_MS = 15;
  auto start = [&](int wait) {
    return [this, wait] {
      auto* s = new SqliteStore(path, nullptr, wait);  // held until the process ends
      return s->opening() == Opening::Fine && s->ok() ? "holds" : "refused";
    };
  };
  for (int round = 0; round < ROUNDS; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Gate* gate = Gate::make();
    ASSERT_TRUE(gate);
    Child a(start(WAIT_MS), gate), b(start(WAIT_MS), gate);
    const bool went = gate->release(2);
    auto x = a.answer(5000), y = b.answer(5000);
    ::munmap(gate, sizeof(Gate));
    ASSERT_TRUE(went && x && y);
    EXPECT_EQ((*x == "holds") + (*y == "holds"), 1) << *x << ", " << *y;
  }
  // A copy that finds the save held takes it once the holder is gone within its wait.
  Child first(start(WAIT_MS));
  ASSERT_EQ(first.answer(5000).value_or(""), "holds");
  Child second(start(SqliteStore::LOCK_WAIT_MS));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  first.end();
  EXPECT_EQ(second.answer(5000).value_or(""), "holds");
  second.end();
  EXPECT_EQ(stored(), SAVED);
}
