#pragma once
// The whole game as the driver builds it, spoken to in the driver's command language: with
// its save in a data folder of the test's own, or in memory and drawn by the real renderer
// (the PNGs land in the build folder's shots/ for people to look at, and tests check a few
// pixels that carry meaning).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Expedition.h"
#include "GameHarness.h"
#include "driver/Driver.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlImages.h"
#include "platform/sdl/TtfText.h"

namespace sc::test {

struct DriverHarness : GameHarness {
  DriverOptions options;
  std::unique_ptr<Driver> driver;

  DriverHarness() : GameHarness(false) {}
  Record run(const std::string& line) {
    bool stop = false;
    Record answer = driver->execute(line, stop);
    follow();  // a restart makes the game anew
    return answer;
  }
  // A saved expedition at (x, y) of `grid` (as `grid` prints it), put into the store as a
  // hand-edited save would hold it and resumed: home's short start, the dungeon's fade-in
  // and the room's own event.
  void resume(const Record& grid, int x, int y, const std::function<void(Record&)>& edit = nullptr) {
    run("wait 1.5");
    Record p = run("record");
    p["playing"] = true;
    p["x"] = x;
    p["y"] = y;
    if (edit) edit(p);
    ASSERT_EQ(run("put player " + p.dump())["stored"], true);
    ASSERT_EQ(run("put room_info " + grid.dump())["stored"], true);
    run("restart");
    run("wait 4.2");
  }

 protected:
  void build() override {
    driver.reset();
    driver = std::make_unique<Driver>(options);
    follow();
  }
  void follow() {
    platform = &driver->platform();
    game = &driver->game();
  }
};

// The save in a data folder of the test's own that is removed before and after.
struct DriverOnDisk : ::testing::Test, DriverHarness {
  std::string dir = testing::TempDir() + "driver_" + std::to_string(getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name();
  void SetUp() override {
    std::filesystem::remove_all(dir);
    options.dataDir = dir;
    start();
  }
  void TearDown() override {
    driver.reset();
    std::filesystem::remove_all(dir);
  }
};

// The channels of a shot's pixel.
inline int red(uint32_t c) { return (c >> 16) & 255; }
inline int green(uint32_t c) { return (c >> 8) & 255; }
inline int blue(uint32_t c) { return c & 255; }

// The save in memory, the game's pictures decoded and text laid out as the window game does.
struct DrivenShots : ::testing::Test, DriverHarness {
  TtfText ttf;
  std::unique_ptr<OffscreenRenderer> offscreen;
  std::string dir = std::string(SC_BUILD_DIR) + "/shots";
  std::string prefix;  // put before every shot's name

  void SetUp() override {
    Text::setLayoutEngine(&ttf);
    offscreen = std::make_unique<OffscreenRenderer>(ttf);
    std::filesystem::create_directories(dir);
    options.store = &store;
    options.assetDir = SC_BUILD_DIR;
    options.decode = loadPng;
    start();
  }
  void TearDown() override {
    driver.reset();
    Text::setLayoutEngine(nullptr);
  }
  CanvasPtr shot(const std::string& name) {
    CanvasPtr c = offscreen->draw(*game->root());
    EXPECT_TRUE(c);
    if (c) {
      EXPECT_TRUE(savePng(*c, dir + "/" + prefix + name + ".png"));
    }
    return c;
  }
  // A saved expedition standing in (x, y) of `floor`, resumed: home's short start, then the
  // dungeon fades in and the room's event runs.
  void resume(Floor floor, int x, int y, const std::function<void(Record&)>& edit = nullptr) {
    run("wait 1.5");
    storeExpedition(store, schema::toJson(player()), floor, x, y, edit);
    run("restart");
    run("wait 4.2");
  }
  // The shot's pixel at a point of a node (its origin, moved by dx, dy).
  uint32_t pixelAt(const CanvasPtr& c, const std::string& path, double dx = 0, double dy = 0) {
    Point p = game->root()->find(path)->localToGlobal(dx, dy);
    return c->get(int(p.x), int(p.y));
  }
  // The shot's pixel in the middle of what a node draws.
  uint32_t pixelAtCentre(const CanvasPtr& c, const std::string& path) {
    Point p = pointer::centreOf(*game->root()->find(path));
    return c->get(int(p.x), int(p.y));
  }
};

}  // namespace sc::test
