// A battle through the driver's command language, as tests outside the project see it: the
// named parts with `get` and `tree`, the rules' draws queued with `random`, the strikes read
// from `sounds` with their times.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "../dungeon/dungeon_fixture.h"
#include "driver_fixture.h"

using namespace sc;
using sc::test::C;
using sc::test::Floor;

namespace {

struct BattleDriver : test::DriverOnDisk {
  bool exists(const std::string& path) { return !run("get " + path).contains("error"); }
};

}  // namespace

TEST_F(BattleDriver, NamedPartsQueuedDrawsAndTheSoundsOfAStrike) {
  Floor f = Floor::snake().room(1, 0, C::TYPE_MONSTER, 0, 101);
  resume(gridToDriverJson(f.from(0, 0).g), 0, 0, [](Record& p) {
    p["floor_max"] = 6;
    p["offense"] = 1000;
    p["item"] = Record::parse("[[1, 1]]");
  });
  run("key right");
  run("wait 1.4");
  EXPECT_EQ(run("get Dungeon/NameField")["text"], "Mushy");
  EXPECT_EQ(run("get Dungeon/FightBtn")["enabled"], true);
  EXPECT_EQ(run("get Dungeon/Bars/Bar0/B0")["visible"], true);
  EXPECT_EQ(run("tree Dungeon/Bars")["children"].size(), 1u);
  for (const char* path : {"Dungeon/CureBtn", "Dungeon/cureNum", "Dungeon/HpBar/num", "Dungeon/Level/levelNum",
                           "Dungeon/Level/ExpBar/num", "Dungeon/Boss", "Dungeon/Result/Win", "Dungeon/Result/Lose",
                           "Dungeon/Result/Sub"})
    EXPECT_TRUE(exists(path)) << path;
  {
    // The battle's parts stand among the screen's own, in drawing order.
    const Record tree = run("tree Dungeon");
    std::vector<std::string> kids;
    for (const Record& c : tree["children"]) kids.push_back(c["name"]);
    auto place = [&](const char* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
    EXPECT_EQ(place("NameField"), place("SettingBtn") + 2) << "after the name band";
    EXPECT_EQ(place("Floor") - place("Fx"), 1);
    EXPECT_EQ(place("Battle"), ptrdiff_t(kids.size()));
  }

  // No pre-emptive strike; the blow's bonus (ceil(400 x 0.5 x 0.05) = 10) and no combo, then the
  // victory's coins need no draw (luck 1 against 5).
  run("random 0.5 0.5 0.99");
  run("sounds");
  EXPECT_EQ(run("tap Dungeon/FightBtn")["hit"], "Dungeon/FightBtn");
  run("wait 0.52");
  EXPECT_TRUE(exists("Dungeon/HpBar/num"));
  EXPECT_EQ(run("get Dungeon/HpBar/num")["text"], "100/100");
  EXPECT_EQ(run("get Dungeon/cureNum")["text"], "1");
  run("wait 0.2");
  EXPECT_EQ(run("get Dungeon/Fx/DamageNum")["text"], "1,085") << "offense 1100 less half of 50, plus 10";
  run("wait 2.5");
  Record s = run("sounds");
  std::vector<std::string> names;
  std::map<std::string, double> at;
  for (auto& e : s) {
    names.push_back(e["name"]);
    if (!at.count(e["name"])) at[e["name"]] = e["t"].get<double>();
  }
  ASSERT_GE(names.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
            (std::vector<std::string>{"se_yes", "se_sword1", "se_hit1", "se_dead_normal"}));
  EXPECT_NEAR(at["se_sword1"] - at["se_yes"], 0.5, 0.02) << "the first exchange after the start's animation";
  EXPECT_NEAR(at["se_hit1"] - at["se_sword1"], 0.1, 0.02) << "the blow lands when the slash ends";
  EXPECT_TRUE(at.count("se_coins"));
  EXPECT_EQ(run("get Dungeon/Result/Win")["visible"], true);
  EXPECT_EQ(run("grid")["rooms"][0][1]["type"], C::TYPE_NONE);
}
