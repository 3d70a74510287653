#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "harness/Driven.h"

using namespace sc;

using DriverTest = test::DriverOnDisk;

TEST_F(DriverTest, SetSaveRestartRoundTrips) {
  run("set total_coin -5");
  run("set record_coin 2000000000");
  run("set item_box [[0,0],[104,2],[-1,0],[201,1]]");
  run("set attack_inc 0.30000000000000004");
  EXPECT_EQ(run("save")["saved"], true);
  run("restart");
  Record r = run("record");
  EXPECT_EQ(r["total_coin"], 1999999999);
  EXPECT_EQ(r["record_coin"], 1999999999);
  EXPECT_EQ(r["item_box"].dump(), "[[104,2],[201,1]]");
  EXPECT_EQ(r["attack_inc"].get<double>(), 0.1 + 0.2);
}

TEST_F(DriverTest, FailedStoreShowsNoticeAndRestartFindsLastGoodSave) {
  run("set total_coin 11");
  run("save");
  run("store fail");
  run("set total_coin 22");
  EXPECT_EQ(run("save")["saved"], false);
  run("wait 0.5");
  EXPECT_EQ(run("get Textbox/Main/field")["text"], "You can't save. (Maybe not enough disk space.)");
  EXPECT_EQ(run("tap Textbox/Base")["hit"], "Textbox/Base");
  run("restart");
  EXPECT_EQ(run("record")["total_coin"], 11);
}

TEST_F(DriverTest, CorruptStoreIsKeptAsideWithNotice) {
  run("quit");
  driver.reset();
  std::string db = dir + "/spirecrawl.db";
  for (const char* side : {"-wal", "-shm"}) std::filesystem::remove(db + side);
  { std::ofstream(db, std::ios::trunc) << "this is no database"; }
  start();
  run("wait 0.5");
  EXPECT_EQ(run("get Textbox/Main/field")["text"],
            "Your saved data could not be read. It was kept aside and a new game has started.");
  EXPECT_TRUE(run("get Textbox")["visible"].get<bool>());
  int aside = 0;
  for (auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().find("unreadable") != std::string::npos &&
        e.path().extension() != ".db-wal")
      ++aside;
  EXPECT_GE(aside, 1);
  EXPECT_EQ(run("record")["floor_max"], 3);
}

TEST_F(DriverTest, ErrorsAndCatalogues) {
  EXPECT_TRUE(run("fly away").contains("error"));
  EXPECT_TRUE(run("tap Nowhere/Node").contains("error"));
  EXPECT_TRUE(run("wait soon").contains("error"));
  EXPECT_TRUE(run("random 1.5").contains("error"));
  EXPECT_TRUE(run("set gear {broken").contains("error"));
  Record item = run("info item 999");
  EXPECT_TRUE(item["type"].is_null());
  EXPECT_TRUE(item["price_sell"].is_null());
  EXPECT_EQ(run("info item 101 10")["offense_i"], 190);
  EXPECT_EQ(run("info floor 57")["level"], 4);
  run("set floor 20");
  EXPECT_EQ(run("info monster 777")["coin"], 7777777);
  Record g = run("gen 3");
  EXPECT_EQ(g["rooms"].size(), 4u);
  EXPECT_TRUE(g.contains("x"));
  EXPECT_EQ(run("record")["floor"], 20) << "gen leaves the live game alone";
}

TEST_F(DriverTest, EventsAndSoundsDrain) {
  Record e = run("events");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0]["category"], "app");
  EXPECT_EQ(e[0]["action"], "start");
  EXPECT_TRUE(run("events").empty());
  run("wait 3");
  run("key back");  // closes the notice board a new player's first start opens
  run("wait 0.5");
  run("sounds");
  run("key back");
  Record s = run("sounds");
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0]["name"], "se_open");
  EXPECT_EQ(s[0]["vol"], 30);
  std::istringstream in("wait 0.5\ntap Textbox/YesBtn\nrecord\n");
  std::ostringstream out;
  EXPECT_EQ(driver->run(in, out), 0);
  EXPECT_NE(out.str().find("{\"exit\": true}"), std::string::npos);
  EXPECT_EQ(out.str().find("\"playing\""), std::string::npos) << "nothing runs after the exit";
}
