// Replays: a recorded session played back on a copy of its save ends where the session did.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "BuildConfig.h"
#include "driver/Driver.h"
#include "driver/Replay.h"
#include "app/Game.h"
#include "screens/Textbox.h"
#include "platform/SqliteStore.h"
#include "ui/Pointer.h"
#include "shell.h"

using namespace sc;
namespace fs = std::filesystem;

namespace {

// Where a session or a replay ended: the record and the floor grid as the driver prints them.
struct ReplayEnd {
  std::string record, grid;
  bool operator==(const ReplayEnd&) const = default;
};

struct Replays : ::testing::Test {
  const std::string base = testing::TempDir() + "replay_" + std::to_string(getpid()) + "_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name();
  void SetUp() override {
    fs::remove_all(base);
    fs::create_directories(base);
  }
  void TearDown() override { fs::remove_all(base); }

  static std::string dumped(const Record& r) { return r.dump(-1, ' ', false, Record::error_handler_t::replace); }
  static Record run(Driver& d, const std::string& line) {
    bool stop = false;
    return d.execute(line, stop);
  }
  static ReplayEnd endOf(Driver& d) { return {dumped(run(d, "record")), dumped(run(d, "grid"))}; }

  // Plays `commands` on `dir` (after `prepare` in a session of its own, not recorded), writing
  // the session to `file`. "=capture" keeps the record as it is at that point in `captured`.
  ReplayEnd session(const std::string& dir, const std::string& file, uint64_t seed,
                    const std::vector<std::string>& prepare, const std::vector<std::string>& commands,
                    std::string* captured = nullptr) {
    DriverOptions o;
    o.dataDir = dir;
    o.seed = seed;
    o.version = config::VERSION;
    if (!prepare.empty()) {
      Driver before(o);
      for (auto& c : prepare) run(before, c);
    }
    std::string why;
    auto writer = ReplayWriter::create(file, why);
    EXPECT_TRUE(writer) << why;
    o.record = writer.get();
    Driver d(o);
    for (auto& c : commands) {
      if (c == "=capture" && captured) *captured = dumped(run(d, "record"));
      else run(d, c);
    }
    ReplayEnd end = endOf(d);
    d.finishRecording();
    return end;
  }

  // Plays the replay in `text` on a fresh `dir`; what it said goes to `said`.
  ReplayEnd replay(const std::string& text, const std::string& dir, std::string* said = nullptr,
                   ReplayOutcome* outcome = nullptr) {
    std::string why;
    EXPECT_TRUE(claimReplayFolder(dir, why)) << why;
    DriverOptions o;
    o.dataDir = dir;
    o.seed = 999;  // the replay brings its own
    o.version = config::VERSION;
    Driver d(o);
    std::istringstream in(text);
    std::ostringstream say;
    ReplayOutcome out = playReplay(d, in, say, config::VERSION);
    if (said) *said = say.str();
    if (outcome) *outcome = out;
    return endOf(d);
  }
};

// Past the longest line a replay may hold.
const size_t MAX_REPLAY_TEST_LINE = size_t(17) << 20;

// A player who has bought floors before: the home screen with coins to spend.
const std::vector<std::string> RICH_HOME = {"set floor_max 3", "set total_coin 200000", "set record_floor_clear 3",
                                            "set scene_update false", "save"};
// A new player's first expedition with the seed below: a battle two rooms on, a chest after it.
const uint64_t FIRST_FLOOR_SEED = 3;
const std::vector<std::string> TO_THE_FIRST_BATTLE = {"wait 3", "tap Home/Board/CloseBtn", "wait 1", "tap Home/Base/F0",
                                                     "wait 3", "flick 0 150", "wait 1.5", "hover 40 -200",
                                                     "key right", "wait 2"};

}  // namespace

TEST_F(Replays, ARecordedSessionPlaysBackToTheSameRecordAndGrid) {
  auto concat = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<std::string> battleAndChest =
      concat(TO_THE_FIRST_BATTLE, {"key enter", "wait 12", "key enter", "wait 1.5", "key back", "wait 1", "key enter",
                                   "wait 1.5", "key right", "wait 1.5", "key enter", "wait 2", "key enter", "wait 2"});
  struct Case {
    const char* name;
    uint64_t seed;
    std::vector<std::string> prepare, commands;
    std::function<void(const Record&)> check;  // that the session did what it is here for
    bool exits = false;                         // ends with Yes to the exit question
  };
  const std::vector<Case> cases = {
      {"home only: floors bought, the review offer, menu and start panel",
       1,
       RICH_HOME,
       {"restart", "wait 3", "hover 0 0", "tap Home/AddBtn", "wait 1", "key enter", "wait 4", "tap Home/MenuBtn",
        "wait 0.5", "key back", "wait 0.5", "tap Home/Base/F0", "wait 0.6", "tap Home/Ready/UpBtn", "wait 0.3",
        "key back", "wait 1"},
       [](const Record& r) {
         EXPECT_EQ(r["floor_max"], 6);
         EXPECT_EQ(r["playing"], false);
       }},
      {"an expedition with a battle and a chest", FIRST_FLOOR_SEED, {}, battleAndChest,
       [](const Record& r) {
         EXPECT_GT(r["exp"].get<int>(), 0);
         EXPECT_EQ(r["item"].dump(), "[[103,1]]");
       }},
      {"a saved expedition resumed, fought and ended in a restart",
       FIRST_FLOOR_SEED,
       concat(TO_THE_FIRST_BATTLE, {"quit"}),
       {"wait 5", "key enter", "wait 12", "key enter", "wait 1.5", "press StatusUp/P0", "wait 0.8", "release",
        "key back", "wait 1", "key enter", "wait 1.5", "restart", "wait 5"},
       [](const Record& r) {
         EXPECT_EQ(r["playing"], true);
         EXPECT_GT(r["exp"].get<int>(), 0) << "saved at the end of the victory";
         EXPECT_GT(r["hp"].get<int>(), 100) << "points held on";
       }},
      {"the store failing, then a restart on what it kept",
       1,
       RICH_HOME,
       {"restart", "wait 3", "store fail", "tap Home/AddBtn", "wait 1", "key enter", "wait 2", "key enter", "wait 1",
        "store ok", "random 0.5 0.25", "restart", "wait 3", "tap Home/Base/F0", "wait 1"},
       [](const Record& r) { EXPECT_EQ(r["floor_max"], 3) << "the purchase was never saved"; }},
      {"a walk on the first floor left by the exit question",
       FIRST_FLOOR_SEED,
       {},
       {"wait 3", "tap Home/Board/CloseBtn", "wait 1", "tap Home/Base/F0", "wait 3", "key up", "wait 1.5", "key back",
        "wait 0.5", "key enter"},
       [](const Record& r) { EXPECT_EQ(r["turn"], 39) << "one step taken"; },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = base + "/session.txt";
    fs::remove_all(base + "/played");
    fs::remove_all(base + "/replayed");
    const ReplayEnd played = session(base + "/played", file, c.seed, c.prepare, c.commands);
    c.check(parseRecord(played.record));
    std::string said;
    ReplayOutcome out;
    EXPECT_EQ(replay(test::slurp(file), base + "/replayed", &said, &out), played);
    EXPECT_EQ(out.sameEnd, true) << said;
    EXPECT_EQ(out.skipped, 0) << said;
    EXPECT_EQ(out.exited, c.exits) << said;
  }
}

TEST_F(Replays, ACutOffReplayPlaysUpToItsLastWholeLine) {
  std::string atCut;
  const std::string file = base + "/session.txt";
  std::vector<std::string> commands = TO_THE_FIRST_BATTLE;
  commands.insert(commands.end(), {"tap Dungeon/FightBtn", "wait 0.5", "=capture", "hover 0 0", "wait 12"});
  const ReplayEnd played = session(base + "/played", file, FIRST_FLOOR_SEED, {}, commands, &atCut);
  ASSERT_NE(parseRecord(played.record)["exp"], parseRecord(atCut)["exp"]) << "the fight was won in the last wait";
  // Written as far as the middle of the last wait, as a crash there would leave it: "wait 72"
  // of "wait 720 frames" would be seconds enough for the fight.
  std::string text = test::slurp(file);
  const size_t cut = text.find("wait 720 frames");
  ASSERT_NE(cut, std::string::npos) << text;
  std::string said;
  ReplayOutcome out;
  EXPECT_EQ(replay(text.substr(0, cut + 7), base + "/replayed", &said, &out).record, atCut);
  EXPECT_TRUE(out.cutOff);
  EXPECT_FALSE(out.sameEnd) << "no end to compare with";
  EXPECT_NE(said.find("cut off"), std::string::npos) << said;
}

TEST_F(Replays, AReplayOfAnotherVersionSaysSoOnceAndPlaysOn) {
  const std::string file = base + "/session.txt";
  const ReplayEnd played = session(base + "/played", file, FIRST_FLOOR_SEED, {}, TO_THE_FIRST_BATTLE);
  std::string text = test::slurp(file);
  const std::string ours = std::string("version ") + config::VERSION + "\n";
  ASSERT_NE(text.find(ours), std::string::npos);
  text.replace(text.find(ours), ours.size(), "version 0.9.1\n");
  std::string said;
  EXPECT_EQ(replay(text, base + "/replayed", &said), played);
  EXPECT_NE(said.find("made by spirecrawl 0.9.1, this is"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << "the version, then how it ended: " << said;
}

TEST_F(Replays, HostileLinesAreSkippedAndNothingIsWrittenOutsideTheFolder) {
  const std::string file = base + "/session.txt";
  const ReplayEnd played = session(base + "/played", file, 1, RICH_HOME, {"restart", "wait 3", "tap Home/AddBtn", "wait 1"});
  std::string text = test::slurp(file);
  const std::string outside = base + "/outside.png";
  const std::vector<std::string> hostile = {
      "set total_coin 1999999999", "shot " + outside, "shot ../outside.png", "quit", "record", "events",
      "\x01\x02 \xff\xfe garbage", "put player [1,", "tap", "restart now", std::string(MAX_REPLAY_TEST_LINE, 'x')};
  std::string dirty;
  for (auto& h : hostile) dirty += h + "\n";
  text.insert(text.find("wait"), dirty);
  std::string said;
  ReplayOutcome out;
  EXPECT_EQ(replay(text, base + "/replayed", &said, &out), played) << said;
  EXPECT_EQ(out.sameEnd, true) << "the set did not take and the quit did not end it: " << said;
  EXPECT_EQ(out.skipped, 8) << said;
  EXPECT_NE(said.find("'set' is not part of a replay"), std::string::npos) << said;
  EXPECT_FALSE(fs::exists(outside));
  EXPECT_FALSE(fs::exists(base + "/replayed/../outside.png"));
}

TEST_F(Replays, TheProgramWritesAsItGoesAndPlaysOnlyOnAFolderOfItsOwn) {
  // A session killed the moment it answered an input: its replay still has that input.
  const std::string file = base + "/killed.txt", out = base + "/answers.txt", dir = base + "/played";
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[0], 0);
    close(fds[1]);
    if (!std::freopen(out.c_str(), "w", stdout)) _exit(126);
    execl(SC_PROGRAM, SC_PROGRAM, "--headless", "--data", dir.c_str(), "--seed", "3", "--record", file.c_str(),
          (char*)nullptr);
    _exit(127);
  }
  close(fds[0]);
  const std::string commands = "wait 3\ntap Home/Board/CloseBtn\nwait 1\ntap Home/Base/F0\nwait 3\nkey up\nrecord\n";
  const long answered = std::count(commands.begin(), commands.end(), '\n');
  ASSERT_EQ(write(fds[1], commands.data(), commands.size()), ssize_t(commands.size()));
  std::string answers;
  for (int i = 0; i < 1000 && std::count(answers.begin(), answers.end(), '\n') < answered; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    answers = test::slurp(out);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  close(fds[1]);
  ASSERT_EQ(std::count(answers.begin(), answers.end(), '\n'), answered);
  const std::string atKill = answers.substr(answers.rfind('\n', answers.size() - 2) + 1);
  ASSERT_EQ(parseRecord(atKill)["turn"], 39) << "a step into the first floor";

  const std::string program = std::string(SC_PROGRAM) + " --headless --replay " + file;
  EXPECT_EQ(test::output("echo record | " + program + " --data " + base + "/replayed 2>" + base + "/said.txt"), atKill);
  EXPECT_NE(test::slurp(base + "/said.txt").find("the session's end is not in it"), std::string::npos)
      << test::slurp(base + "/said.txt");
  EXPECT_EQ(test::output("echo record | " + program + " --data " + base + "/replayed 2>/dev/null"), atKill)
      << "a folder a replay played in takes the next one";
  // Never on a player's own save, nor without a folder named for it.
  const std::optional<std::string> saved = SqliteStore(dir + "/spirecrawl.db").read("player");
  ASSERT_TRUE(saved);
  EXPECT_EQ(test::output(program + " --data " + dir + " 2>&1 </dev/null"),
            "failed: spirecrawl: cannot play the replay in " + dir +
                ": it holds a save no replay put there; give a folder of its own\n");
  EXPECT_EQ(SqliteStore(dir + "/spirecrawl.db").read("player"), saved);
  fs::create_directories(base + "/home/.local/share/spirecrawl");
  EXPECT_EQ(test::output("HOME=" + base + "/home XDG_DATA_HOME= " + program + " 2>&1 </dev/null"),
            "failed: spirecrawl: --replay needs a --data DIR of its own (see spirecrawl --help)\n");
  EXPECT_EQ(test::output("HOME=" + base + "/home XDG_DATA_HOME= " + program + " --data " + base +
                         "/home/.local/share/spirecrawl 2>&1 </dev/null")
                .rfind("failed: spirecrawl: --replay needs a --data DIR of its own, not", 0),
            0u);
  EXPECT_TRUE(fs::is_empty(base + "/home/.local/share/spirecrawl"));
  // A file that is not a replay is never written over by a recording.
  { std::ofstream(base + "/notes.txt") << "my notes"; }
  EXPECT_NE(test::output(std::string(SC_PROGRAM) + " --headless --data " + dir + " --record " + base +
                         "/notes.txt 2>&1 </dev/null")
                .find("is not a replay; it was left alone"),
            std::string::npos);
  EXPECT_EQ(test::slurp(base + "/notes.txt"), "my notes");
}

TEST_F(Replays, TheStoreFailingUnderAGameIsWrittenWhereTheWritesFailed) {
  // The window's way: the disk refuses writes while an input is handled and inside a frame;
  // the replay switches its store there and so ends with the same save on disk.
  MemoryStore memory;
  {
    DriverOptions prepare;
    prepare.store = &memory;
    Driver d(prepare);
    for (auto& c : RICH_HOME) run(d, c);
  }
  HeadlessOptions ho;
  ho.store = &memory;
  ho.seed = FIRST_FLOOR_SEED;
  HeadlessPlatform hp(ho);
  std::string why;
  auto writer = ReplayWriter::create(base + "/window.txt", why);
  ASSERT_TRUE(writer) << why;
  WatchedStore watched(*hp.store, ReplayWriter::storeWatcher(writer.get(), hp.clock));
  Platform p{hp.clock, hp.stage, watched, hp.audio, hp.images, hp.lifecycle, hp.random, hp.cosmetic};
  writer->begin(config::VERSION, FIRST_FLOOR_SEED, cosmeticSeedFor(FIRST_FLOOR_SEED), *hp.store);
  hp.input.listen(writer->listener(hp.clock));
  std::string storedAtEnd, played;
  {
    Game game(p);
    auto frames = [&](double s) { hp.clock.advance(s); };
    auto tap = [&](const std::string& path) {
      auto n = game.root()->find(path);
      ASSERT_TRUE(n) << path;
      const Point c = pointer::centreOf(*n);
      hp.input.pointerDown(c.x, c.y);
      hp.input.pointerUp(c.x, c.y);
    };
    auto key = [&](Key k) {
      hp.input.keyDown(k);
      hp.input.keyUp(k);
    };
    frames(3);
    hp.store->failing = true;
    tap("Home/AddBtn");
    frames(1);
    key(Key::Enter);  // Yes: the purchase is saved while the key is handled, and refused
    frames(2);
    key(Key::Enter);  // the notice closes
    frames(3);
    if (game.textbox && game.textbox->visible) {  // no to the review offer, where the build names a page
      key(Key::Back);
      frames(1);
    }
    hp.store->failing = false;
    tap("Home/Board/btn");  // saved while the tap is handled
    frames(1);
    key(Key::Back);
    frames(1);
    tap("Home/Base/F0");
    frames(0.6);
    hp.store->failing = true;
    tap("Home/Ready/YesBtn");
    frames(5);  // the expedition's first save, inside a frame: refused
    writer->finish(hp.clock.frames(), game.player(), floorGridOf(game));
    played = Replays::dumped(game.player());
    storedAtEnd = memory.data["player"];
  }
  const std::string text = test::slurp(base + "/window.txt");
  EXPECT_NE(text.find("store fail\nkeydown enter"), std::string::npos) << "ahead of the key that wrote:\n" << text;
  EXPECT_NE(text.find("store ok\nreleaseat"), std::string::npos) << "ahead of the tap that wrote:\n" << text;
  EXPECT_NE(text.find("store fail\nwait"), std::string::npos) << "ahead of the frame that wrote:\n" << text;
  const Record kept = parseRecord(storedAtEnd);
  EXPECT_EQ(kept["total_coin"], 195000) << "the purchase was saved with the board";
  EXPECT_EQ(kept["playing"], false) << "the expedition's start was not saved";
  DriverOptions o;
  o.dataDir = base + "/replayed";
  o.version = config::VERSION;
  ASSERT_TRUE(claimReplayFolder(o.dataDir, why)) << why;
  std::ostringstream say;
  ReplayOutcome out;
  {
    Driver d(o);
    std::istringstream in(text);
    out = playReplay(d, in, say, config::VERSION);
    EXPECT_EQ(Replays::dumped(d.game().player()), played);
  }
  EXPECT_EQ(out.sameEnd, true) << say.str();
  SqliteStore stored(o.dataDir + "/spirecrawl.db");
  EXPECT_EQ(stored.read("player"), storedAtEnd) << "the same writes refused";
}

TEST(KeptReplays, TheLastFiveStayTheOldestGo) {
  const fs::path dir = testing::TempDir() + "kept_replays_" + std::to_string(getpid());
  fs::remove_all(dir);
  fs::create_directories(dir);
  const auto now = fs::file_time_type::clock::now();
  for (int i = 0; i < 7; ++i) {
    const fs::path f = dir / ("replay-2020010" + std::to_string(i) + "-000000.txt");
    std::ofstream(f) << i;
    fs::last_write_time(f, now - std::chrono::hours(10 - i));
  }
  std::ofstream(dir / "notes.txt") << "not a replay";
  const std::string next = keptReplayPath(dir.string(), 5);
  EXPECT_FALSE(fs::exists(next));
  EXPECT_EQ(next.rfind((dir / "replay-").string(), 0), 0u) << next;
  std::vector<std::string> left;
  for (auto& e : fs::directory_iterator(dir)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"notes.txt", "replay-20200103-000000.txt", "replay-20200104-000000.txt",
                                            "replay-20200105-000000.txt", "replay-20200106-000000.txt"}))
      << "four old ones beside the new one make five";
  fs::remove_all(dir);
}
