#pragma once
// A whole game through the driver, drawn by the real renderer: the PNGs land in the build
// folder's shots/ for people to look at, and tests check a few pixels that carry meaning.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Game.h"
#include "driver/Driver.h"
#include "platform/SqliteStore.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlImages.h"
#include "platform/sdl/TtfText.h"

namespace sc::test {

// The channels of a shot's pixel.
inline int red(uint32_t c) { return (c >> 16) & 255; }
inline int green(uint32_t c) { return (c >> 8) & 255; }
inline int blue(uint32_t c) { return c & 255; }

struct DrivenShots : ::testing::Test {
  TtfText ttf;
  std::unique_ptr<OffscreenRenderer> offscreen;
  std::unique_ptr<Driver> driver;
  MemoryStore store;
  std::string dir = std::string(SC_BUILD_DIR) + "/shots";
  std::string prefix;  // put before every shot's name

  void SetUp() override {
    Text::setLayoutEngine(&ttf);
    offscreen = std::make_unique<OffscreenRenderer>(ttf);
    std::filesystem::create_directories(dir);
    DriverOptions o;
    o.store = &store;
    o.assetDir = SC_BUILD_DIR;
    o.decode = loadPng;
    driver = std::make_unique<Driver>(o);
  }
  void TearDown() override {
    driver.reset();
    Text::setLayoutEngine(nullptr);
  }
  Game& game() { return driver->game(); }
  Record& player() { return game().player(); }
  void wait(double s) { driver->platform().clock.advance(s); }
  Record run(const std::string& line) {
    bool stop = false;
    return driver->execute(line, stop);
  }
  CanvasPtr shot(const std::string& name) {
    CanvasPtr c = offscreen->draw(*game().root());
    EXPECT_TRUE(savePng(*c, dir + "/" + prefix + name + ".png"));
    return c;
  }
  // The shot's pixel at a point of a node (its origin, moved by dx, dy).
  uint32_t pixelAt(const CanvasPtr& c, const std::string& path, double dx = 0, double dy = 0) {
    Point p = game().root()->find(path)->localToGlobal(dx, dy);
    return c->get(int(p.x), int(p.y));
  }
};

}  // namespace sc::test
