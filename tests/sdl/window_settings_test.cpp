// The window's first size on a display, and the small file that keeps the size and the
// full-screen state the player left with.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/sdl/WindowSettings.h"
#include "shell.h"

using namespace sc;
namespace fs = std::filesystem;
using sc::test::slurp;

namespace {

struct SettingsFile : ::testing::Test {
  fs::path dir = fs::path(testing::TempDir()) / ("window_settings_" + std::to_string(getpid()));
  std::string file = (dir / WindowSettings::FILE_NAME).string();
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  void put(const std::string& text) { std::ofstream(file, std::ios::trunc) << text; }
  size_t entries() { return size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator{})); }
};

}  // namespace

TEST(WindowSize, TheFirstWindowIsMostOfTheDisplaysHeightAtTheStagesShape) {
  struct Case {
    int usableW, usableH;
    WindowSize want;
  };
  const Case cases[] = {
      {1920, 1080, {517, 918}},   // 918 = 85 % of 1080, 517 = 918 x 640 / 1136
      {1920, 1040, {498, 884}},   // a panel takes 40 points
      {1366, 728, {349, 619}},    {2560, 1400, {670, 1190}}, {3840, 2120, {1015, 1802}},
      {1080, 1880, {900, 1598}},  // a portrait display, still wide enough
      {500, 1900, {475, 843}},    // narrower than the stage's shape: 95 % of its width
      {300, 400, {192, 340}},     // a small one...
      {150, 200, {180, 320}},     // ...but never below the window's own minimum
      {0, 0, {450, 800}},         // no display reported
      {1920, -1, {450, 800}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(firstWindowSize(c.usableW, c.usableH), c.want) << c.usableW << " x " << c.usableH;
    EXPECT_EQ(startWindowSize(std::nullopt, c.usableW, c.usableH), c.want) << "nothing kept";
  }
  const WindowSize big = firstWindowSize(1920, 1080);
  EXPECT_NEAR(double(big.height) / big.width, 1136.0 / 640, 0.005);
}

TEST(WindowSize, AKeptSizeComesBackAndShrinksOntoASmallerDisplay) {
  struct Case {
    WindowSettings kept;
    int usableW, usableH;
    WindowSize want;
  };
  const Case cases[] = {
      {{600, 1000, false}, 1920, 1080, {600, 1000}},
      {{1900, 700, true}, 1920, 1080, {1900, 700}},    // any shape the player gave it
      {{600, 1000, false}, 1366, 728, {437, 728}},     // too tall now: the same shape, as tall as fits
      {{2000, 500, false}, 1366, 728, {1366, 342}},    // too wide
      {{600, 1000, false}, 0, 0, {600, 1000}},         // no display reported: as kept
      {{180, 320, false}, 100, 100, {180, 320}},       // never below the window's minimum
  };
  for (const Case& c : cases)
    EXPECT_EQ(startWindowSize(c.kept, c.usableW, c.usableH), c.want)
        << c.kept.width << " x " << c.kept.height << " on " << c.usableW << " x " << c.usableH;
}

TEST(WindowSettingsText, OnlyTwoSizesInRangeAndAFlagAreTaken) {
  EXPECT_EQ(parseWindowSettings(R"({"width": 600, "height": 1000, "fullscreen": true})"),
            (WindowSettings{600, 1000, true}));
  EXPECT_EQ(parseWindowSettings(R"({"fullscreen":false,"height":320,"width":180,"later":"ignored"})"),
            (WindowSettings{180, 320, false}));
  EXPECT_EQ(parseWindowSettings(R"({"width": 16384, "height": 16384, "fullscreen": false})"),
            (WindowSettings{16384, 16384, false}));
  // Keeping replays is on only when it says true; anything else leaves it off, the size kept.
  EXPECT_EQ(parseWindowSettings(R"({"width": 600, "height": 1000, "fullscreen": false, "keep_replays": true})"),
            (WindowSettings{600, 1000, false, true}));
  for (const char* keep : {"false", "1", "\"true\"", "null"})
    EXPECT_EQ(parseWindowSettings(std::string(R"({"width": 600, "height": 1000, "fullscreen": true, "keep_replays": )") +
                                  keep + "}"),
              (WindowSettings{600, 1000, true, false}))
        << keep;
  const char* odd[] = {
      "", "null", "[]", "600", "\"width\"", "{}", "{\"width\": 600, \"height\": 1000}",
      R"({"width": 600, "fullscreen": false})", R"({"width": 600, "height": 1000, "fullscreen": 1})",
      R"({"width": 600, "height": 1000, "fullscreen": "true"})", R"({"width": "600", "height": 1000, "fullscreen": false})",
      R"({"width": 600.5, "height": 1000, "fullscreen": false})", R"({"width": 6e2, "height": 1000, "fullscreen": false})",
      R"({"width": 179, "height": 1000, "fullscreen": false})", R"({"width": 600, "height": 319, "fullscreen": false})",
      R"({"width": -600, "height": 1000, "fullscreen": false})", R"({"width": 0, "height": 0, "fullscreen": false})",
      R"({"width": 16385, "height": 1000, "fullscreen": false})",
      R"({"width": 4294967896, "height": 1000, "fullscreen": false})",            // 600 past 32 bits
      R"({"width": 18446744073709551615, "height": 1000, "fullscreen": false})",  // past 64 bits signed
      R"({"width": 1e999, "height": 1000, "fullscreen": false})", R"({"width": NaN, "height": 1000, "fullscreen": false})",
      R"({"width": 600, "height": 1000, "fullscreen": false)", R"({"width": 600, "height": 1000, "fullscreen": false}})",
      R"({"width": [600], "height": 1000, "fullscreen": false})", "{\"width\": 600, \"height\": 1000, \"fullscreen\": \xff}",
  };
  for (const char* text : odd) EXPECT_FALSE(parseWindowSettings(text)) << text;
}

TEST_F(SettingsFile, WrittenWholeForTheOwnerAndReadBack) {
  EXPECT_FALSE(readWindowSettings(file)) << "nothing kept yet";
  const WindowSettings s{612, 1088, true, true};
  ASSERT_TRUE(writeWindowSettings(file, s));
  EXPECT_EQ(readWindowSettings(file), s);
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  // Written again over the old one; nothing is left beside it.
  ASSERT_TRUE(writeWindowSettings(file, {500, 900, false}));
  EXPECT_EQ(readWindowSettings(file), (WindowSettings{500, 900, false}));
  EXPECT_EQ(entries(), 1u);
}

TEST_F(SettingsFile, ADamagedOrStrangeFileIsIgnoredAndNeverWaitedOn) {
  const std::string good = R"({"width": 600, "height": 1000, "fullscreen": false})";
  // Cut short, as a crash half way through an older writer would leave it; or grown past
  // anything the game writes (valid JSON all the same).
  for (const std::string& text : {good.substr(0, good.size() / 2), good + std::string(2000, ' '), std::string("\0\0\0", 3)}) {
    put(text);
    EXPECT_FALSE(readWindowSettings(file)) << text.size();
  }
  // A folder where the file should be: not read, and writing fails without touching it.
  fs::remove(file);
  fs::create_directory(file);
  EXPECT_FALSE(readWindowSettings(file));
  EXPECT_FALSE(writeWindowSettings(file, {600, 1000, false}));
  EXPECT_TRUE(fs::is_directory(file));
  EXPECT_EQ(entries(), 1u) << "no part left behind";
  fs::remove(file);
  // A pipe nobody writes to: answered at once, not waited on.
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  std::optional<WindowSettings> fromPipe = WindowSettings{};
  std::thread reader([&] { fromPipe = readWindowSettings(file); });
  reader.join();
  EXPECT_FALSE(fromPipe);
  fs::remove(file);
  // A link to another file: read through, but a write replaces the link, never its target.
  const fs::path other = dir / "other.json";
  std::ofstream(other) << good;
  fs::create_symlink(other, file);
  EXPECT_EQ(readWindowSettings(file), (WindowSettings{600, 1000, false}));
  ASSERT_TRUE(writeWindowSettings(file, {700, 1200, true}));
  EXPECT_EQ(slurp(other), good);
  EXPECT_FALSE(fs::is_symlink(file));
  EXPECT_EQ(readWindowSettings(file), (WindowSettings{700, 1200, true}));
}
