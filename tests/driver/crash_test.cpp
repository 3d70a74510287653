// A player's save must survive the process dying at any moment.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "model/Record.h"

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
