// Start-up: seconds from process start to the first presented frame in a real window, the
// game against a bare SDL program opening the same window; and a headless start that quits
// at once against a bare process linked alike. Runs interleaved pairs and prints medians.
//   bench_start [--pairs N] [--only window|headless]
// The window case needs a display (run it under xvfb-run on a machine without one).
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Runs argv with extra environment entries; `input` goes to its standard input. With
// `untilPresent` the time runs until the shim reports the first present, else to the exit.
double timeRun(const std::vector<std::string>& argv, bool untilPresent, const char* input) {
  int presentPipe[2] = {-1, -1}, inPipe[2] = {-1, -1};
  if (untilPresent && pipe(presentPipe) != 0) return -1;
  if (input && pipe(inPipe) != 0) return -1;
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  if (untilPresent) {
    env.push_back(std::string("LD_PRELOAD=") + SC_SHIM);
    env.push_back("SC_FIRST_PRESENT_FD=" + std::to_string(presentPipe[1]));
  }
  std::vector<char*> envp, args;
  for (auto& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> argCopy = argv;
  for (auto& s : argCopy) args.push_back(s.data());
  args.push_back(nullptr);

  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  int devnull = open("/dev/null", O_WRONLY);
  posix_spawn_file_actions_adddup2(&fa, devnull, 1);
  posix_spawn_file_actions_adddup2(&fa, devnull, 2);
  if (input) {
    posix_spawn_file_actions_adddup2(&fa, inPipe[0], 0);
    posix_spawn_file_actions_addclose(&fa, inPipe[1]);
  }
  if (untilPresent) posix_spawn_file_actions_addclose(&fa, presentPipe[0]);

  auto t0 = Clock::now();
  pid_t pid = 0;
  int rc = posix_spawn(&pid, args[0], &fa, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  close(devnull);
  if (rc != 0) return -1;
  if (input) {
    close(inPipe[0]);
    ssize_t n = write(inPipe[1], input, std::strlen(input));
    (void)n;
    close(inPipe[1]);
  }
  double secs = -1;
  if (untilPresent) {
    close(presentPipe[1]);
    pollfd p{presentPipe[0], POLLIN, 0};
    char b = 0;
    if (poll(&p, 1, 20000) == 1 && read(presentPipe[0], &b, 1) == 1)
      secs = std::chrono::duration<double>(Clock::now() - t0).count();
    close(presentPipe[0]);
    kill(pid, SIGKILL);  // in case it presented without the shim ending it
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!untilPresent && WIFEXITED(status) && WEXITSTATUS(status) == 0)
    secs = std::chrono::duration<double>(Clock::now() - t0).count();
  return secs;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Alternates bare and game runs, one warm-up pair first, and prints both medians.
bool pairs(const char* what, int count, const std::vector<std::string>& bare, const std::vector<std::string>& game,
           bool untilPresent, const char* input) {
  std::vector<double> b, g;
  for (int i = -1; i < count; ++i) {
    double tb = timeRun(bare, untilPresent, input), tg = timeRun(game, untilPresent, input);
    if (tb < 0 || tg < 0) {
      std::fprintf(stderr, "%s: a run failed (bare %.3f, game %.3f)\n", what, tb, tg);
      return false;
    }
    if (i < 0) continue;
    b.push_back(tb);
    g.push_back(tg);
  }
  double mb = median(b), mg = median(g);
  std::printf("%-40s bare %8.4f s   game %8.4f s   ratio %5.2fx   (%d pairs)\n", what, mb, mg, mg / mb, count);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int count = 15;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--pairs") && i + 1 < argc) count = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--only") && i + 1 < argc) only = argv[++i];
    else {
      std::fprintf(stderr, "usage: bench_start [--pairs N] [--only window|headless]\n");
      return 2;
    }
  }
  auto dir = std::filesystem::temp_directory_path() / ("spirecrawl-start-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  bool ok = true;
  if (only.empty() || only == "window")
    ok &= pairs("start to first present (window)", count, {SC_BARE}, {SC_GAME, "--data", dir.string()}, true, nullptr);
  if (only.empty() || only == "headless")
    ok &= pairs("headless start, quit at once", count, {SC_BARE, "--quit"},
                {SC_GAME, "--headless", "--data", dir.string()}, false, "quit\n");
  std::filesystem::remove_all(dir);
  return ok ? 0 : 1;
}
