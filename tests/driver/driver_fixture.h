#pragma once
// The real program through the driver's command language, its save in a data folder of the
// test's own that is removed before and after.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "driver/Driver.h"

namespace sc::test {

struct DriverOnDisk : ::testing::Test {
  std::string dir = testing::TempDir() + "driver_" + std::to_string(getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::unique_ptr<Driver> d;
  void SetUp() override {
    std::filesystem::remove_all(dir);
    start();
  }
  void TearDown() override {
    d.reset();
    std::filesystem::remove_all(dir);
  }
  void start() {
    DriverOptions o;
    o.dataDir = dir;
    d = std::make_unique<Driver>(o);
  }
  Record run(const std::string& line) {
    bool stop = false;
    return d->execute(line, stop);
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
};

}  // namespace sc::test
