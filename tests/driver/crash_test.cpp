// A player's save must survive the process dying at any moment.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "model/Record.h"
#include "platform/SqliteStore.h"

namespace {

// Starts the game's driver with its stdin fed from a pipe; returns the pid and the write end.
pid_t startDriver(const std::string& dataDir, int& input, const std::string& outPath) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[0], 0);
    close(fds[1]);
    FILE* out = std::freopen(outPath.c_str(), "w", stdout);
    (void)out;
    execl(SC_PROGRAM, SC_PROGRAM, "--headless", "--data", dataDir.c_str(), (char*)nullptr);
    _exit(127);
  }
  close(fds[0]);
  input = fds[1];
  return pid;
}

std::string runToEnd(const std::string& dataDir, const std::string& commands) {
  std::string out = dataDir + "/answer.txt";
  int in = -1;
  pid_t pid = startDriver(dataDir, in, out);
  if (write(in, commands.data(), commands.size()) < 0) return {};
  close(in);
  int status = 0;
  waitpid(pid, &status, 0);
  FILE* f = std::fopen(out.c_str(), "r");
  std::string text;
  char buf[4096];
  size_t n;
  while (f && (n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  if (f) std::fclose(f);
  return text;
}

std::string readAll(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "r");
  std::string text;
  char buf[4096];
  size_t n;
  while (f && (n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  if (f) std::fclose(f);
  return text;
}

// Waits until the driver has written `lines` answers to its output file.
bool answered(const std::string& outPath, size_t lines) {
  for (int i = 0; i < 3000; ++i) {
    std::string t = readAll(outPath);
    if (size_t(std::count(t.begin(), t.end(), '\n')) >= lines) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

int countNamed(const std::string& dir, const std::string& part) {
  int n = 0;
  for (auto& e : std::filesystem::directory_iterator(dir)) n += e.path().filename().string().find(part) != std::string::npos;
  return n;
}

const char* const UNAVAILABLE =
    "Your saved data could not be opened (the disk may be full, read-only, or the game may already be running). "
    "Your progress is safe; close the game and try again.";

}  // namespace

TEST(CrashSafety, KilledDuringAStreamOfSavesRestartsWithAReadableRecord) {
  namespace fs = std::filesystem;
  std::string dir = testing::TempDir() + "crash_" + std::to_string(getpid());
  fs::remove_all(dir);
  fs::create_directories(dir);
  signal(SIGPIPE, SIG_IGN);  // the feeder keeps writing after the kill
  std::mt19937 rng(20261223);
  long long last = -1;
  for (int round = 0; round < 8; ++round) {
    int in = -1;
    pid_t pid = startDriver(dir, in, dir + "/stream.txt");
    ASSERT_GT(pid, 0);
    std::thread feeder([in, round] {
      for (int i = 1; i <= 100000; ++i) {
        std::string cmd = "set total_coin " + std::to_string(round * 1000000 + i) + "\nsave\n";
        if (write(in, cmd.data(), cmd.size()) < 0) break;
      }
    });
    // Kill it at a random moment once it is answering (slow builds take a while to start).
    std::string stream = dir + "/stream.txt";
    for (int i = 0; i < 2000; ++i) {
      std::error_code ec;
      if (fs::exists(stream, ec) && fs::file_size(stream, ec) > 200) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(rng() % 300));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(in);
    feeder.join();

    std::string answer = runToEnd(dir, "record\nwait 0.6\nget Textbox/Main/field\n");
    auto nl = answer.find('\n');
    ASSERT_NE(nl, std::string::npos) << answer;
    sc::Record rec = sc::Record::parse(answer.substr(0, nl), nullptr, false);
    ASSERT_TRUE(rec.is_object()) << answer;
    long long coins = rec.value("total_coin", -1LL);
    EXPECT_GE(coins, last) << "a later save never goes back in time";
    last = coins;
    EXPECT_EQ(answer.find("could not be read"), std::string::npos) << answer;
  }
  EXPECT_GT(last, 0) << "saves got through before the kills";
  fs::remove_all(dir);
}

// The other moments a player's game can die: while it opens the save, and while it copies an
// unreadable record aside. Neither may cost the save, or leave a half copy that looks whole.
TEST(CrashSafety, KilledWhileOpeningOrKeepingAside) {
  namespace fs = std::filesystem;
  signal(SIGPIPE, SIG_IGN);
  struct Case {
    const char* what;
    std::string record;  // stored before the kills
    const char* notice;  // what a clean start says afterwards
  };
  const Case cases[] = {
      {"opening a sound save", R"({"playing":false,"total_coin":31337})", ""},
      {"keeping an unreadable record aside", R"({"playing": tru)",
       "Your saved data could not be read. It was kept aside and a new game has started."},
  };
  std::mt19937 rng(4242);
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string dir = testing::TempDir() + "crash_open_" + std::to_string(getpid());
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
      sc::SqliteStore s(dir + "/spirecrawl.db");
      ASSERT_TRUE(s.write("player", c.record));
    }
    // Kill points spread over the whole start-up, however long this build takes for it.
    auto t0 = std::chrono::steady_clock::now();
    runToEnd(dir, "quit\n");
    const long startUs = long(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count());
    for (int round = 0; round < 12; ++round) {
      int in = -1;
      pid_t pid = startDriver(dir, in, dir + "/out.txt");
      ASSERT_GT(pid, 0);
      std::this_thread::sleep_for(std::chrono::microseconds(long(rng() % 1000) * startUs / 1000));
      kill(pid, SIGKILL);
      int status = 0;
      waitpid(pid, &status, 0);
      close(in);
    }
    std::string answer = runToEnd(dir, "wait 0.6\nget Textbox/Main/field\nrecord\n");
    if (c.notice[0]) {
      EXPECT_NE(answer.find(c.notice), std::string::npos) << answer.substr(0, 400);
    } else {
      EXPECT_EQ(answer.find("could not"), std::string::npos) << answer.substr(0, 400);
    }
    {
      sc::SqliteStore s(dir + "/spirecrawl.db");
      EXPECT_EQ(s.read("player").value_or(""), c.record) << "no save point ran: the save is as it was";
    }
    EXPECT_EQ(countNamed(dir, "partial"), 0) << "half copies are cleared away";
    for (auto& e : fs::directory_iterator(dir)) {
      std::string name = e.path().string();
      if (name.find(".unreadable-") == std::string::npos || name.find("-wal") != std::string::npos ||
          name.find("-shm") != std::string::npos || name.find("-journal") != std::string::npos)
        continue;
      sc::SqliteStore copy(name);
      EXPECT_EQ(copy.read("player").value_or(""), c.record) << "every copy is whole: " << name;
    }
    if (c.notice[0] == 0) {
      EXPECT_EQ(countNamed(dir, "unreadable"), 0);
    }
    fs::remove_all(dir);
  }
}

TEST(CrashSafety, ASecondCopyOfTheGameLeavesTheFirstOnesSaveAlone) {
  namespace fs = std::filesystem;
  signal(SIGPIPE, SIG_IGN);
  std::string dir = testing::TempDir() + "crash_two_" + std::to_string(getpid());
  fs::remove_all(dir);
  fs::create_directories(dir);
  int in = -1;
  std::string firstOut = dir + "/first.txt";
  pid_t first = startDriver(dir, in, firstOut);
  ASSERT_GT(first, 0);
  std::string cmd = "set total_coin 5\nsave\n";
  ASSERT_GT(write(in, cmd.data(), cmd.size()), 0);
  ASSERT_TRUE(answered(firstOut, 2));

  std::string second = runToEnd(dir, "wait 0.6\nget Textbox/Main/field\nset total_coin 99\nsave\n");
  EXPECT_NE(second.find(UNAVAILABLE), std::string::npos) << second.substr(0, 400);
  EXPECT_NE(second.find("\"saved\":false"), std::string::npos) << second.substr(0, 400);

  cmd = "set total_coin 6\nsave\nquit\n";
  ASSERT_GT(write(in, cmd.data(), cmd.size()), 0);
  close(in);
  int status = 0;
  waitpid(first, &status, 0);
  const std::string firstAnswers = readAll(firstOut);
  EXPECT_NE(firstAnswers.find("\"saved\":true"), std::string::npos) << firstAnswers;
  EXPECT_EQ(firstAnswers.find("\"saved\":false"), std::string::npos) << firstAnswers;

  std::string third = runToEnd(dir, "record\n");
  sc::Record rec = sc::Record::parse(third.substr(0, third.find('\n')), nullptr, false);
  EXPECT_EQ(rec.value("total_coin", -1LL), 6) << "the first copy's saves all landed";
  EXPECT_EQ(countNamed(dir, "unreadable"), 0);
  fs::remove_all(dir);
}
