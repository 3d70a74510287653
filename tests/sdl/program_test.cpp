// The window program as a player starts it: its options, and what it says when it cannot run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Outcome {
  bool byItself = true;  // false: still running after its time and asked to quit
  int code = -1;         // the exit code; -1 when killed by a signal
  std::string out, err;
  int errLines() const { return int(std::count(err.begin(), err.end(), '\n')); }
};

std::string slurp(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the program with these arguments and environment changes (an empty value unsets). A
// program still running after `seconds` is asked to quit as the desktop would (SIGTERM).
Outcome run(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {},
            double seconds = 10) {
  const std::string dir = testing::TempDir() + "sc-program-" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  const std::string outPath = dir + "/out", errPath = dir + "/err";
  pid_t pid = fork();
  if (pid == 0) {
    for (const auto& [k, v] : env) v.empty() ? unsetenv(k.c_str()) : setenv(k.c_str(), v.c_str(), 1);
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char*> argv{const_cast<char*>(SC_PROGRAM)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(SC_PROGRAM, argv.data());
    _exit(127);
  }
  Outcome o;
  int status = 0;
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      o.byItself = false;
      kill(pid, SIGTERM);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (WIFEXITED(status)) o.code = WEXITSTATUS(status);
  o.out = slurp(outPath);
  o.err = slurp(errPath);
  std::filesystem::remove_all(dir);
  return o;
}

const std::string DATA = testing::TempDir() + "sc-program-data-" + std::to_string(getpid());

}  // namespace

TEST(Program, HelpVersionAndBadOptions) {
  Outcome help = run({"--help"});
  EXPECT_EQ(help.code, 0);
  for (const char* option : {"--data DIR", "--seed N", "--headless", "--version", "--record FILE", "--replay FILE",
                             "--keep-replays on|off"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  EXPECT_EQ(help.err, "");

  Outcome version = run({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out.rfind("spirecrawl ", 0), 0u) << version.out;
  EXPECT_EQ(version.out.back(), '\n');

  struct Bad {
    std::vector<std::string> args;
    const char* named;
  } bad[] = {
      {{"--fullscreen"}, "'--fullscreen'"},
      {{"--data", DATA, "-x"}, "'-x'"},
      {{"play"}, "'play'"},
      {{"--seed", "twelve"}, "'twelve'"},
      {{"--seed", "-3"}, "'-3'"},
      {{"--seed", "99999999999999999999999"}, "'99999999999999999999999'"},
      {{"--seed"}, "--seed"},
      {{"--data"}, "--data"},
      {{"--record"}, "--record"},
      {{"--replay", "session.txt"}, "--headless"},
      {{"--keep-replays", "yes"}, "on or off"},
      {{"--headless", "--keep-replays", "on"}, "window"},
      {{"--headless", "--data", DATA, "--replay", DATA + "/a.txt", "--record", DATA + "/a.txt"}, "--record"},
  };
  for (const Bad& b : bad) {
    Outcome o = run(b.args);
    EXPECT_EQ(o.code, 2) << b.named;
    EXPECT_EQ(o.errLines(), 1) << o.err;
    EXPECT_NE(o.err.find(b.named), std::string::npos) << o.err;
    EXPECT_EQ(o.out, "") << b.named;
  }
}

// Without a display to see it on, the game says so in one line and fails, rather than
// running in a window nobody sees.
TEST(Program, RefusesToRunWhereNoWindowCanBeSeen) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> env;
  } cases[] = {
      {"no display named",
       {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}, {"SPIRECRAWL_ALLOW_HIDDEN_WINDOW", ""}}},
      {"a display that is not there",
       {{"DISPLAY", ":12345"}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}, {"SPIRECRAWL_ALLOW_HIDDEN_WINDOW", ""}}},
      {"the dummy driver, not asked for", {{"SDL_VIDEODRIVER", "dummy"}, {"SPIRECRAWL_ALLOW_HIDDEN_WINDOW", ""}}},
  };
  for (const Case& c : cases) {
    Outcome o = run({"--data", DATA}, c.env);
    EXPECT_TRUE(o.byItself) << c.what;
    EXPECT_EQ(o.code, 1) << c.what;
    EXPECT_EQ(o.errLines(), 1) << c.what << ": " << o.err;
    EXPECT_NE(o.err.find("spirecrawl: "), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("--headless"), std::string::npos) << "it points to the way that works: " << o.err;
  }
}

TEST(Program, StartsSilentlyAndReportsMissingSoundOrFontsInOneLine) {
  const std::map<std::string, std::string> hidden{{"SDL_VIDEODRIVER", "dummy"}, {"SPIRECRAWL_ALLOW_HIDDEN_WINDOW", "1"},
                                                  {"SDL_AUDIODRIVER", "dummy"}};
  Outcome normal = run({"--data", DATA}, hidden, 2);
  EXPECT_FALSE(normal.byItself) << "runs until asked to quit";
  EXPECT_EQ(normal.code, 0) << "then quits cleanly";
  EXPECT_EQ(normal.out, "");
  EXPECT_EQ(normal.err, "") << "a normal start prints nothing";

  auto env = hidden;
  env["SDL_AUDIODRIVER"] = "no-such-driver";
  Outcome silent = run({"--data", DATA}, env, 2);
  EXPECT_FALSE(silent.byItself) << "plays on without sound";
  EXPECT_EQ(silent.code, 0);
  EXPECT_EQ(silent.errLines(), 1) << silent.err;
  EXPECT_NE(silent.err.find("without sound"), std::string::npos) << silent.err;

  const std::string noFonts = DATA + "-no-fonts.conf";
  std::ofstream(noFonts) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  env = hidden;
  env["FONTCONFIG_FILE"] = noFonts;
  Outcome blank = run({"--data", DATA}, env);
  EXPECT_TRUE(blank.byItself);
  EXPECT_EQ(blank.code, 1) << "no buttons without their labels";
  EXPECT_EQ(blank.errLines(), 1) << blank.err;
  EXPECT_NE(blank.err.find("font"), std::string::npos) << blank.err;
  std::filesystem::remove(noFonts);
  std::filesystem::remove_all(DATA);
}

namespace {

const std::map<std::string, std::string> HIDDEN{
    {"SDL_VIDEODRIVER", "dummy"}, {"SPIRECRAWL_ALLOW_HIDDEN_WINDOW", "1"}, {"SDL_AUDIODRIVER", "dummy"}};

std::vector<std::string> filesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(Program, AWindowSessionsReplayEndsWhereTheSessionDid) {
  const std::string file = DATA + "-session.txt";
  std::filesystem::remove_all(DATA);
  Outcome window = run({"--data", DATA, "--record", file}, HIDDEN, 1.5);
  EXPECT_EQ(window.code, 0) << window.err;
  const std::string text = slurp(file);
  EXPECT_EQ(text.rfind("# Spirecrawl replay", 0), 0u) << text;
  EXPECT_NE(text.find("\nseed "), std::string::npos) << "the seeds the window drew: " << text;
  Outcome replay = run({"--headless", "--replay", file, "--data", DATA + "-replayed"}, {}, 20);
  EXPECT_EQ(replay.code, 0) << replay.err;
  EXPECT_EQ(replay.err, "spirecrawl: replay: ends in the session's own record and floor grid\n");
  std::filesystem::remove(file);
  std::filesystem::remove_all(DATA);
  std::filesystem::remove_all(DATA + "-replayed");
}

TEST(Program, TheWindowKeepsTheLastFiveSessionsWhenToldTo) {
  namespace fs = std::filesystem;
  fs::remove_all(DATA);
  const fs::path kept = fs::path(DATA) / "replays";
  fs::create_directories(kept);
  const auto now = fs::file_time_type::clock::now();
  for (int i = 1; i <= 5; ++i) {
    const fs::path f = kept / ("replay-2020010" + std::to_string(i) + "-000000.txt");
    std::ofstream(f) << "# Spirecrawl replay\n";
    fs::last_write_time(f, now - std::chrono::hours(10 - i));
  }
  auto newOnes = [&] {
    std::vector<std::string> names;
    for (auto& n : filesIn(kept))
      if (n.rfind("replay-2020", 0) != 0) names.push_back(n);
    return names;
  };

  Outcome on = run({"--data", DATA, "--keep-replays", "on"}, HIDDEN, 1.5);
  EXPECT_EQ(on.code, 0) << on.err;
  ASSERT_EQ(newOnes().size(), 1u);
  EXPECT_NE(slurp((kept / newOnes()[0]).string()).find("\n# record {"), std::string::npos) << "written to its end";
  EXPECT_EQ(filesIn(kept).size(), 5u);
  EXPECT_FALSE(fs::exists(kept / "replay-20200101-000000.txt")) << "the oldest goes";
  EXPECT_NE(slurp(DATA + "/window.json").find("\"keep_replays\":true"), std::string::npos);

  Outcome again = run({"--data", DATA}, HIDDEN, 1.5);
  EXPECT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(newOnes().size(), 2u) << "the setting stays on";
  EXPECT_EQ(filesIn(kept).size(), 5u);

  Outcome off = run({"--data", DATA, "--keep-replays", "off"}, HIDDEN, 1.5);
  EXPECT_EQ(off.code, 0) << off.err;
  EXPECT_EQ(newOnes().size(), 2u) << "no replay once it is off";
  EXPECT_EQ(slurp(DATA + "/window.json").find("keep_replays"), std::string::npos);
  fs::remove_all(DATA);
}
