// Saves written to hurt: they load without crashing, in time linear in their size, and the
// numbers they carry never push the rules past their bounds.
#include <gtest/gtest.h>

#include <chrono>

#include "app/SaveSchema.h"
#include "dungeon/FloorGen.h"
#include "harness/CpuTime.h"
#include "harness/GameHarness.h"
#include "nesting.h"
#include "rules/Floors.h"
#include "rules/Monsters.h"
#include "rules/Status.h"

using namespace sc;
using sc::test::DEEP;
using sc::test::GameHarness;
using sc::test::nested;

// Each text goes through the parser alone and then through a whole start, as the player's record
// and as the floor grid at once. The limit itself still loads and one level more does not; a
// refused text reads as null.
TEST(RecordHostile, DeepNestingIsRefusedAtTheLimit) {
  struct Case {
    const char* what;
    std::string text;
    bool loads;
  };
  const Case cases[] = {
      {"lists at the limit", nested(RECORD_MAX_DEPTH), true},
      {"one more", nested(RECORD_MAX_DEPTH + 1), false},
      {"far deeper", nested(DEEP), false},
      {"objects far deeper", [] {
         std::string s;
         // Two levels would give {"a":{"a":1}}.
         for (int i = 0; i < DEEP; ++i) s += "{\"a\":";
         return s + "1" + std::string(size_t(DEEP), '}');
       }(),
       false},
      {"deep inside a record", "{\"playing\": false, \"junk\": " + nested(DEEP) + "}", false},
      {"brackets inside text do not count", "{\"note\": \"" + std::string(size_t(DEEP), '[') + "\"}", true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(!parseRecord(c.text).is_discarded(), c.loads);
    // The record and the floor grid, as a restart finds them.
    GameHarness h(false);
    h.store.data["player"] = c.text;
    h.store.data["room_info"] = c.text;
    h.start();
    Record grid = h.game->saves().loadData("room_info");
    EXPECT_EQ(!grid.is_null(), c.loads);
    // Holds for each case: a refused text is null here, and those that load are the wrong shape.
    EXPECT_FALSE(gridFromRecord(grid)) << "no list of lists of numbers is a floor";
    h.wait(0.6);
    // Loading is not enough: lists at the limit parse, but a list is no player record. Only the
    // case with brackets inside text gives an object and starts without a box.
    bool object = c.loads && parseRecord(c.text).is_object();
    EXPECT_EQ(h.boxShown(), !object) << "a record that is not one is kept aside and the player told";
    if (!object) {
      // Just one entry, though both keys held the same text.
      EXPECT_EQ(h.store.aside.size(), 1u);
    }
  }
}

TEST(RecordHostile, ItemLevelsHeldInRangeAndUnknownIdsKept) {
  Record p = schema::firstStartRecord();
  p["playing"] = true;
  // Levels are held to 1 through 10: the largest integer becomes 10, while -5 and 0 become 1.
  p["gear"] = Record::parse("[[101, 9223372036854775807], [301, -5], [201, 0]]");
  // Ids that name no item keep their level as it is, even a negative one. 1e18 is written as a
  // real but is whole, so it is held to 10 and not dropped.
  p["accessory"] = Record::parse("[[9999, 3], [1001, 11], [-1, -10000], [0, 0], [-1, -1250000], [1002, 1e18]]");
  p["item_box"] = Record::parse("[[104, 1e300], [555, 2], [105, -9223372036854775808]]");
  p["item"] = Record::parse("[[1, 99]]");
  // The copies used during an expedition must come out with the same limits.
  p["gear_playing"] = p["gear"];
  p["accessory_playing"] = p["accessory"];
  GameHarness h(false);
  h.store.data["player"] = p.dump();
  h.start();
  const Record q = schema::toJson(h.player());
  EXPECT_EQ(q["gear"].dump(), "[[101,10],[301,1],[201,1]]");
  EXPECT_EQ(q["gear_playing"].dump(), "[[101,10],[301,1],[201,1]]");
  EXPECT_EQ(q["accessory"].dump(), "[[9999,3],[1001,10],[-1,-10000],[0,0],[-1,-1250000],[1002,10]]");
  EXPECT_EQ(q["item_box"].dump(), "[[555,2],[105,1]]") << "1e300 is no whole number; unknown ids stay";
  EXPECT_EQ(q["item"].dump(), "[[1,10]]");
  resetStatus(h.game->player());
  // Only items 101 and 1001 may add offense, both at the held level 10, not at the levels in the
  // save.
  EXPECT_EQ(h.player().offense_i, getItemInfo(101, 10).offense_i + getItemInfo(1001, 10).offense_i)
      << "the unknown accessory adds nothing";
}

TEST(RecordHostile, StatusArithmeticSaturatesOnRecordsNobodyLoaded) {
  // The live record can hold anything a debugging command put there.
  Player p;
  // Built directly, so the limits applied on loading never see these levels.
  p.gear = Gear{{{101, INT64_MAX}, {132, INT64_MAX}, {224, INT64_MAX}}};
  p.accessory = Accessories{{{1071, INT64_MAX}, {1074, INT64_MAX}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}};
  resetStatus(p);
  for (int64_t v : {p.hp_i, p.offense_i, p.defense_i, p.speed_i, p.luck_i}) EXPECT_GE(v, 0) << "never wraps below zero";
  EXPECT_EQ(p.offense_i, INT64_MAX);
  // Ten on top of a bonus already at INT64_MAX would overflow a plain signed sum, which is
  // undefined behaviour.
  p.offense = 10;
  for (Stat stat : {Stat::Hp, Stat::Offense, Stat::Defense, Stat::Speed, Stat::Luck})
    (void)getRealNum(p, stat);  // defined for any sum
  ItemEntry top{101, INT64_MAX};
  applyPowerUp(top);
  EXPECT_EQ(top.level, INT64_MAX);
  EXPECT_NE(powerUpText(top).find("Lv.9223372036854775807"), std::string::npos);
  // The square of 2^40 is 2^80, far past 64 bits, so the result stops at the largest value. At the
  // level limit below it is still exactly n * n + n.
  EXPECT_EQ(getQuotaExp(uint64_t(1) << 40), UINT64_MAX);
  EXPECT_EQ(getQuotaExp(Game::LEVEL_LIMIT), uint64_t(Game::LEVEL_LIMIT) * Game::LEVEL_LIMIT + Game::LEVEL_LIMIT);
}

TEST(RecordHostile, RulesStayExactAtTheBounds) {
  // The bounds promise the rules' code: no monster figure leaves the doubles' whole numbers.
  const int64_t top = getDungeonLevel(Game::FLOOR_LIMIT);
  // The deepest floor stays within the level limit, so checking monsters at that limit covers it
  // too.
  EXPECT_LE(top, Game::LEVEL_LIMIT);
  // Above this a double skips whole numbers: 2^53 + 1 rounds back to 2^53. The comparison below is
  // therefore strict, or that value would pass.
  const double exact = 9007199254740992.0;  // 2^53
  Player player = schema::firstStart();
  player.floor = Game::FLOOR_LIMIT;
  for (int id : allMonsterIds()) {
    MonsterInfo low = getMonsterInfo(id, 1, player), m = getMonsterInfo(id, Game::LEVEL_LIMIT, player);
    // Taking level 1 away cancels each monster's own base, so the growth must be the same for all
    // ids.
    EXPECT_EQ(m.defense - low.defense, int64_t(7500) * Game::LEVEL_LIMIT * Game::LEVEL_LIMIT) << id;
    for (int64_t v : {m.hp, m.offense, m.defense, m.speed, m.luck, m.exp, m.coin}) EXPECT_LT(double(v), exact) << id;
  }
  Random rng(7);
  Player copy = player;
  FloorGrid g = resetFloor(copy, rng);
  EXPECT_EQ(g.height, 4);
}

TEST(RecordHostile, LoadingTakesTimeInProportionToTheRecord) {
  // Unknown keys are kept as they are; reading them must not look at every earlier key.
  auto loadSeconds = [](int keys, int rounds = 3) {
    std::string text = schema::firstStartRecord().dump();
    // Drops the closing brace so that more keys can follow; it is put back when the text is
    // stored.
    text.pop_back();
    for (int i = 0; i < keys; ++i) text += ",\"k" + std::to_string(i) + "\":" + std::to_string(i);
    GameHarness h(false);
    h.store.data["player"] = text + "}";
    h.start();  // the first start draws the art once for the whole process
    double best = 1e9;
    for (int round = 0; round < rounds; ++round) {
      double t0 = test::threadSeconds();
      h.restart();
      // Other work can only make a round slower, so the fastest one is nearest the true cost.
      best = std::min(best, test::threadSeconds() - t0);
      EXPECT_EQ(schema::toJson(h.player())["k" + std::to_string(keys - 1)], keys - 1);
    }
    return best;
  };
  double small = loadSeconds(10000), large = loadSeconds(80000);
  // With 0.1 s for the small record the bound is 2.45 s: linear loading takes about 0.8 s,
  // quadratic about 6.4 s. The 0.05 s absorbs noise when the times are tiny.
  EXPECT_LT(large, small * 24 + 0.05) << "8 times the keys took " << large / small << " times as long";
  EXPECT_LT(loadSeconds(200000, 1), 30.0) << "a minute and more when each key looked at all before it";
}
