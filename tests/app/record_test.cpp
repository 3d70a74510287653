#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/SaveSchema.h"
#include "dungeon/FloorGen.h"
#include "harness.h"

using namespace sc;
using sc::test::GameHarness;

// An expedition under way saves its floor with the record; a record alone cannot be resumed.
static void storeFloorFor(GameHarness& h, Record& p) {
  Random rng(7);
  Record copy = p;
  h.store.data["room_info"] = gridToRecord(resetFloor(copy, rng, true)).dump();
  p["x"] = copy["x"];
  p["y"] = copy["y"];
}

TEST(Record, FirstStartThenNewExpeditionInOrder) {
  GameHarness h;
  const Record& p = h.player();
  std::vector<std::string> keys;
  for (auto& [k, v] : p.items()) keys.push_back(k);
  std::vector<std::string> expected = {
      "playing", "last_floor", "gear", "accessory", "item_max", "floor_max", "total_coin", "record_floor",
      "record_floor_clear", "record_coin", "item_box", "sound", "scene", "scene_update", "floor", "level",
      "old_level", "coin", "turn", "exp", "hp", "offense", "defense", "speed", "luck", "item"};
  ASSERT_GE(keys.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + long(expected.size())), expected);
  EXPECT_EQ(p["gear"].dump(), "[[101,1],[301,1],[201,1]]");
  EXPECT_EQ(p["accessory"].dump(), "[[1001,1],[-1,-10000],[-1,-50000],[-1,-250000],[-1,-1250000],[-1,-6250000]]");
  EXPECT_EQ(p["turn"], 40);
  EXPECT_EQ(p["offense_i"], 100);
  EXPECT_EQ(p["defense_i"], 100);
  EXPECT_EQ(p["speed_i"], 5);
  EXPECT_EQ(p["hp_i"], 0);
  for (const char* m : {"hp_m", "offense_m", "defense_m", "speed_m", "luck_m", "coin_m"}) EXPECT_EQ(p[m], 1.0) << m;
  EXPECT_TRUE(h.store.data.empty()) << "nothing is saved before the first save point";
}

TEST(Record, LoadClampsCoinsAndRemovesHoles) {
  GameHarness h;
  struct Case {
    const char* key;
    Record stored, loaded;
  };
  const Case cases[] = {
      {"total_coin", -5, Game::COIN_MAX}, {"coin", Game::COIN_MAX, Game::COIN_MAX},
      {"record_coin", Game::COIN_MAX + 1, Game::COIN_MAX}, {"total_coin", 1e30, Game::COIN_MAX},
      {"total_coin", 1234, 1234}};
  for (auto& c : cases) {
    Record p = schema::firstStartRecord();
    p[c.key] = c.stored;
    // The expedition's own coins survive only while one is under way.
    if (std::string(c.key) == "coin") {
      p["playing"] = true;
      storeFloorFor(h, p);
    }
    p["item_box"] = Record::parse("[[0, 0], [104, 2], [-1, 0], [201, 1]]");
    h.store.data["player"] = p.dump();
    h.restart();
    EXPECT_EQ(h.player()[c.key], c.loaded) << c.key << " " << c.stored.dump();
    EXPECT_EQ(h.player()["item_box"].dump(), "[[104,2],[201,1]]");
  }
}

TEST(Record, RealsSurviveBitForBitAndCopiesShareNothing) {
  GameHarness h;
  const double odd[] = {1.1 * 1.13 * 0.82, 0.1 + 0.2, 1e-300, 123456789.123456789, 2.0 / 3.0};
  Record arr = Record::array();
  for (double d : odd) arr.push_back(d);
  h.player()["attack_inc"] = odd[0];
  h.player()["probe"] = arr;
  ASSERT_TRUE(h.game->saves().saveData("player", h.player()));
  h.player()["probe"][0] = 99;  // changing the live record after a save
  Record loaded = h.game->saves().loadData("player");
  for (size_t i = 0; i < std::size(odd); ++i) {
    double back = loaded["probe"][i].get<double>();
    EXPECT_EQ(std::memcmp(&back, &odd[i], sizeof back), 0) << i;
  }
  h.restart();
  EXPECT_EQ(h.player()["attack_inc"].get<double>(), odd[0]);
  EXPECT_TRUE(h.game->saves().loadData("missing").is_null());
  h.store.data["zero"] = "0";
  h.store.data["empty"] = "\"\"";
  EXPECT_TRUE(h.game->saves().loadData("zero").is_null());
  EXPECT_TRUE(h.game->saves().loadData("empty").is_null());
}

TEST(Record, WrongTypesKeepGoodKeys) {
  GameHarness h;
  Record p = schema::firstStartRecord();
  p["total_coin"] = 777;
  p["floor_max"] = "nine";                    // wrong type
  p["gear"] = Record::parse("[[101, 1]]");    // too short
  p["scene"] = 99;                            // a scene the story does not know
  p["sound"] = false;
  p["item_box"] = Record::parse("[[104, 2], \"x\", [105, 1, 3], [106, 1]]");
  p["record_floor"] = 4.0;
  h.store.data["player"] = p.dump();
  h.restart();
  Record& q = h.player();
  EXPECT_EQ(q["total_coin"], 777);
  EXPECT_EQ(q["sound"], false);
  EXPECT_EQ(q["floor_max"], 3);
  EXPECT_EQ(q["gear"].dump(), "[[101,1],[301,1],[201,1]]");
  EXPECT_EQ(q["scene"], 99) << "kept: the board shows \"...\" for it";
  EXPECT_EQ(h.game->root()->childAs<Text>("Home/Board/field")->text(), "...");
  EXPECT_EQ(q["item_box"].dump(), "[[104,2],[106,1]]");
  EXPECT_TRUE(q["record_floor"].is_number_integer());
  EXPECT_EQ(q["record_floor"], 4);
  EXPECT_FALSE(h.boxShown());
}

TEST(Record, BoundedValuesAreClampedOthersTakeTheirDefault) {
  struct Case {
    const char* key;
    Record stored, loaded;
  };
  const Case cases[] = {
      {"turn", -5, 0},          {"exp", -3, 0},       {"level", 0, 1},        {"old_level", -2, 1},
      {"floor", -7, 1},         {"floor_max", 1, 3},  {"last_floor", -1, 0},  {"record_floor_clear", -4, 0},
      {"record_floor", 0, 1},   {"hp", -5, 100},      {"speed", 0, 5},        {"item_max", -1, 8},
      {"turn", 12, 12},         {"turn", "x", 40},
      // Floors and levels beyond the rules' bounds are out of range.
      {"floor", Game::FLOOR_LIMIT, Game::FLOOR_LIMIT},     {"floor", Game::FLOOR_LIMIT + 1, 1},
      {"floor_max", INT64_MAX, 3},                         {"record_floor", Game::FLOOR_LIMIT + 1, 1},
      {"record_floor_clear", Game::FLOOR_LIMIT + 1, 0},    {"last_floor", Game::FLOOR_LIMIT + 1, 0},
      {"level", Game::LEVEL_LIMIT, Game::LEVEL_LIMIT},     {"level", Game::LEVEL_LIMIT + 1, 1},
      {"old_level", 1e15, 1},
      // Reals far outside the whole numbers are judged before they are converted.
      {"turn", 1e300, 40},      {"turn", -1e300, 40},  {"exp", 1e19, 0},       {"x", 1e300, 0},
  };
  for (auto& c : cases) {
    GameHarness h;
    Record p = schema::firstStartRecord();
    p["playing"] = true;  // the expedition keys are kept as stored, only made safe
    storeFloorFor(h, p);
    p[c.key] = c.stored;
    h.store.data["player"] = p.dump();
    h.restart();
    EXPECT_EQ(h.player()[c.key], c.loaded) << c.key << " stored as " << c.stored.dump();
  }
}

TEST(Record, UnreadableSaveIsKeptAsideAndThePlayerTold) {
  GameHarness h;
  h.store.data["player"] = "{\"playing\": tru";
  h.restart();
  ASSERT_EQ(h.store.aside.size(), 1u);
  EXPECT_EQ(h.store.aside[0]["player"], "{\"playing\": tru");
  EXPECT_EQ(h.player()["floor_max"], 3);
  h.wait(0.5);
  EXPECT_TRUE(h.boxShown());
  EXPECT_EQ(h.fieldText(), Saves::DAMAGED_SAVE_TEXT);
  h.wait(3);  // the home screen's intro plays on below the notice
  EXPECT_TRUE(h.tap("Textbox/Base"));
  h.wait(0.5);
  EXPECT_FALSE(h.boxShown());
  EXPECT_TRUE(h.game->messages().backKeyEnabled()) << "the home screen's back key comes back after the notice";
}

TEST(Record, StartUpTellsWhatTheStoreFound) {
  using O = Store::Opening;
  const std::string good = R"({"total_coin": 77, "floor_max": 6})";
  struct Case {
    const char* what;
    O opening;
    bool sealed;  // the store refuses writes from the start
    const char* stored;
    bool asideFails;
    const char* notice;
    bool saves;
    size_t asides;
  };
  const Case cases[] = {
      {"a sound save", O::Fine, false, good.c_str(), false, "", true, 0},
      {"a damaged file was kept aside", O::KeptAside, false, nullptr, false, Saves::DAMAGED_SAVE_TEXT, true, 0},
      {"an unreadable record is kept aside", O::Fine, false, "{\"playing\": tru", false, Saves::DAMAGED_SAVE_TEXT, true, 1},
      {"an unreadable record with no room for a copy", O::Fine, false, "{\"playing\": tru", true,
       Saves::NOT_KEPT_ASIDE_TEXT, false, 0},
      {"a record that is not an object, no copy", O::Fine, false, "[1, 2]", true, Saves::NOT_KEPT_ASIDE_TEXT, false, 0},
      {"the machine refuses the save", O::Unavailable, true, good.c_str(), false, Saves::UNAVAILABLE_SAVE_TEXT, false, 0},
      {"the machine refuses, the record is unreadable", O::Unavailable, true, "{bad", false,
       Saves::UNAVAILABLE_SAVE_TEXT, false, 0},
      {"damaged and not kept aside", O::NotKeptAside, true, nullptr, false, Saves::NOT_KEPT_ASIDE_TEXT, false, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness h(false);
    h.store.openedAs = c.opening;
    h.store.sealed = c.sealed;
    h.store.asideFails = c.asideFails;
    if (c.stored) h.store.data["player"] = c.stored;
    h.start();
    h.wait(0.6);
    EXPECT_EQ(h.boxShown() ? h.fieldText() : "", c.notice);
    EXPECT_EQ(h.store.aside.size(), c.asides);
    const Record& p = h.player();
    if (c.stored == good.c_str()) {
      EXPECT_EQ(p["total_coin"], 77) << "what can be read is shown";
    } else {
      EXPECT_EQ(p["floor_max"], 3) << "a new game";
    }
    EXPECT_EQ(h.game->saves().saveData("player", h.player()), c.saves);
    if (!c.saves && c.stored) {
      EXPECT_EQ(h.store.data["player"], c.stored) << "the old record is never written over";
    }
  }
}

TEST(Record, SaveFailureShowsNoticeAndKeepsLastGoodSave) {
  GameHarness h;
  h.player()["total_coin"] = 10;
  ASSERT_TRUE(h.game->saves().saveData("player", h.player()));
  h.platform->store->failing = true;
  h.player()["total_coin"] = 20;
  EXPECT_FALSE(h.game->saves().saveData("player", h.player()));
  EXPECT_EQ(h.player()["total_coin"], 20);
  h.wait(0.5);
  EXPECT_EQ(h.fieldText(), Saves::SAVE_FAILED_TEXT);
  EXPECT_TRUE(h.tap("Textbox/Base"));
  h.wait(0.5);
  EXPECT_FALSE(h.boxShown());
  h.restart();
  EXPECT_EQ(h.player()["total_coin"], 10);
}

TEST(Record, RestartDuringExpeditionResumesIt) {
  GameHarness h;
  h.game->launchDungeon();
  EXPECT_EQ(h.player()["playing"], true);
  h.player()["floor"] = 7;
  h.player()["level"] = 5;
  h.player()["turn"] = 12;
  h.player()["item"] = Record::parse("[[1, 1], [104, 2]]");
  h.game->saves().saveData("player", h.player());
  h.restart();
  h.wait(3);  // the home screen's intro, then straight on into the tower
  EXPECT_EQ(h.player()["floor"], 7);
  EXPECT_EQ(h.player()["level"], 5);
  EXPECT_EQ(h.player()["turn"], 12);
  EXPECT_EQ(h.player()["item"].dump(), "[[1,1],[104,2]]");
  ASSERT_TRUE(h.game->dungeon);
  EXPECT_TRUE(h.game->dungeon->visible);
}

TEST(SqliteStore, PersistsAndKeepsDamagedFilesAside) {
  std::string dir = testing::TempDir() + "store_test_" + std::to_string(getpid());
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(makePrivateDir(dir));
  std::string path = dir + "/s.db";
  {
    SqliteStore s(path);
    ASSERT_TRUE(s.ok());
    EXPECT_TRUE(s.write("player", "{\"a\":1}"));
    EXPECT_TRUE(s.write("player", "{\"a\":2}"));
  }
  {
    SqliteStore s(path);
    EXPECT_EQ(s.read("player").value_or(""), "{\"a\":2}");
    EXPECT_EQ(s.opening(), Store::Opening::Fine);
    auto perms = std::filesystem::status(path).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all), std::filesystem::perms::none);
  }
  std::filesystem::remove(path + "-wal");
  std::filesystem::remove(path + "-shm");
  {
    std::ofstream junk(path, std::ios::binary | std::ios::trunc);
    junk << std::string(5000, 'x');
  }
  SqliteStore s(path);
  EXPECT_TRUE(s.ok());
  EXPECT_EQ(s.opening(), Store::Opening::KeptAside);
  EXPECT_FALSE(s.read("player"));
  ASSERT_FALSE(s.asideName().empty());
  std::ifstream kept(s.asideName(), std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(kept)), {});
  EXPECT_EQ(content, std::string(5000, 'x'));
  std::filesystem::remove_all(dir);
}
