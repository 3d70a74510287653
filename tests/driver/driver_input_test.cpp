// The driver never dies of what it is fed: every line gets one JSON answer and the game goes on.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../app/nesting.h"
#include "app/Game.h"
#include "driver/Driver.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/TtfText.h"

using namespace sc;
namespace fs = std::filesystem;

namespace {

using test::DEEP;

// Empty lists all the way down, as the driver's record prints them.
std::string nested(int depth) { return test::nested(depth, ""); }

// Answers line by line through the driver's own loop; every answer must be strict JSON.
std::vector<Record> feed(Driver& d, const std::vector<std::string>& lines) {
  std::string text;
  for (auto& l : lines) text += l + "\n";
  std::istringstream in(text);
  std::ostringstream out;
  EXPECT_EQ(d.run(in, out), 0);
  std::vector<Record> answers;
  std::istringstream back(out.str());
  std::string line;
  while (std::getline(back, line)) {
    Record r = Record::parse(line, nullptr, false);  // rejects text that is not UTF-8
    EXPECT_FALSE(r.is_discarded()) << line.substr(0, 200);
    answers.push_back(r);
  }
  return answers;
}

}  // namespace

struct DriverInput : ::testing::Test {
  std::string dir = testing::TempDir() + "driver_input_" + std::to_string(getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::unique_ptr<Driver> d;
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    d.reset();
    fs::remove_all(dir);
  }
  void start(DriverOptions o = {}) {
    o.dataDir = dir + "/data";
    d = std::make_unique<Driver>(o);
  }
};

TEST_F(DriverInput, BadLinesAnswerAnErrorAndTheGameGoesOn) {
  start();
  enum Want { Error, Ok, Either };
  struct Case {
    std::string line;
    Want want;
  };
  const Case cases[] = {
      {"fly away", Error}, {"   \t", Either}, {"wait", Error}, {"wait -1", Error}, {"wait nan", Error},
      {"wait inf", Error}, {"wait 1e400", Error}, {"wait 86401", Error}, {"wait 1 2", Error}, {"wait 0x", Error},
      {"tap", Error}, {"tap A B", Error}, {"tap Nowhere", Error}, {"tap /", Error}, {"tap \xff\xfe", Error},
      {"tapat 1", Error}, {"tapat x y", Error}, {"tapat 1e309 0", Error}, {"tapat 1e308 -1e308", Ok},
      {"hover 1", Error}, {"hover x y", Error}, {"hover 1e309 0", Error}, {"hover 1e308 -1e308", Ok},
      {"flick 1", Error}, {"flick nan 0", Error}, {"flick 1e308 -1e308", Ok},
      {"key", Error}, {"key fly", Error}, {"key left right", Error}, {"press", Error}, {"release", Error},
      {"release now", Error}, {"get", Error}, {"get a b", Error}, {"get \xc3", Error}, {"tree", Error},
      {"tree Nowhere", Error}, {"record x", Error}, {"grid", Error}, {"sounds x", Error}, {"events x", Error},
      {"set", Error}, {"set k", Error}, {"set gear {broken", Error}, {"set \xff 1", Error},
      {"set k " + nested(RECORD_MAX_DEPTH), Error}, {"set k " + nested(RECORD_MAX_DEPTH - 1), Ok},
      {"set k " + nested(DEEP), Error}, {"set k \"\xff\"", Error},
      {"set floor 9000001", Error}, {"set level 1000001", Error}, {"set floor 9000000", Ok}, {"set floor 1", Ok},
      {"put", Error}, {"put k", Error}, {"put k " + nested(DEEP), Error}, {"put room_info " + nested(DEEP), Error},
      {"save x", Error}, {"random 1", Error}, {"random -0.1", Error}, {"random x", Error}, {"random nan", Error},
      {"store", Error}, {"store maybe", Error}, {"restart x", Error}, {"info", Error}, {"info item", Error},
      {"info item x", Error}, {"info item 1 0", Error}, {"info item 1 2 3", Error}, {"info pet 1", Error},
      {"info monster 101 100000000", Error}, {"info monster 101 1000000", Ok}, {"info floor 0", Error},
      {"info floor 9000001", Error}, {"info floor 9223372036854775807", Error}, {"info floor 1 2", Error},
      {"info item 101 99999999999999999999", Error}, {"gen", Error}, {"gen 0", Error}, {"gen x", Error},
      {"gen 9223372036854775807", Error}, {"gen 9000001", Error}, {"gen 3 exit", Error},
      {"gen 3 entrance x", Error}, {"gen 9000000", Ok}, {"shot", Error}, {"shot x.jpg", Error},
      {"shot a b", Error}, {"browser x", Error}, {"services x", Error}, {"services on off", Error},
      {"quit now", Error}, {std::string("tap \0x", 6), Error}, {std::string(100000, 'x'), Error},
  };
  std::vector<std::string> lines;
  for (auto& c : cases) lines.push_back(c.line);
  lines.push_back("record");
  auto answers = feed(*d, lines);
  // Blank lines are skipped, everything else answered once.
  size_t blank = 0;
  for (auto& c : cases) blank += c.line.find_first_not_of(" \t") == std::string::npos;
  ASSERT_EQ(answers.size(), lines.size() - blank);
  size_t a = 0;
  for (auto& c : cases) {
    if (c.line.find_first_not_of(" \t") == std::string::npos) continue;
    const Record& r = answers[a++];
    SCOPED_TRACE(c.line.substr(0, 60));
    if (c.want != Either) {
      EXPECT_EQ(r.contains("error"), c.want == Error) << r.dump().substr(0, 200);
    }
  }
  const Record& rec = answers.back();
  EXPECT_EQ(rec["floor"], 1) << "refused values changed nothing";
  EXPECT_EQ(rec["level"], 1);
  EXPECT_FALSE(rec.contains("\xff"));
  // Saves still work after all of it, and what was set loads back.
  bool stop = false;
  EXPECT_EQ(d->execute("save", stop)["saved"], true);
  d->execute("restart", stop);
  EXPECT_EQ(d->execute("record", stop)["k"].dump(), nested(RECORD_MAX_DEPTH - 1));
}

TEST_F(DriverInput, ScreenshotsNeverReplaceOtherFilesAndReportFailedWrites) {
  TtfText ttf;
  Text::setLayoutEngine(&ttf);
  OffscreenRenderer offscreen(ttf);
  DriverOptions o;
  o.screenshot = [&](const Node& root, const std::string& path) { return offscreen.drawToPng(root, path); };
  start(o);
  bool stop = false;
  auto shot = [&](const std::string& file) { return d->execute("shot " + file, stop); };
  const std::string good = dir + "/good.png", text = dir + "/notes.png";
  std::ofstream(text) << "my notes";
  EXPECT_FALSE(shot(good).contains("error"));
  const std::string picture = [&] {
    std::ifstream in(good, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }();
  EXPECT_GT(picture.size(), 1000u);
  EXPECT_TRUE(shot(text).contains("error"));
  EXPECT_EQ([&] { std::ifstream in(text); std::string s; std::getline(in, s); return s; }(), "my notes");
  fs::create_symlink("/dev/full", dir + "/full.png");
  EXPECT_TRUE(shot(dir + "/full.png").contains("error"));
  EXPECT_TRUE(shot(dir + "/missing/x.png").contains("error"));

  // A disk that takes no more than a few bytes: the write fails, is reported, and the
  // picture already there stays whole.
  struct sigaction ignore {}, old {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &old);
  rlimit limit{}, before{};
  getrlimit(RLIMIT_FSIZE, &before);
  limit = before;
  limit.rlim_cur = 600;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  Record failed = shot(good);
  setrlimit(RLIMIT_FSIZE, &before);
  sigaction(SIGXFSZ, &old, nullptr);
  EXPECT_TRUE(failed.contains("error")) << failed.dump();
  std::ifstream in(good, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), picture);
  int partial = 0;
  for (auto& e : fs::directory_iterator(dir)) partial += e.path().string().find("partial") != std::string::npos;
  EXPECT_EQ(partial, 0);
  d.reset();
  Text::setLayoutEngine(nullptr);
}
