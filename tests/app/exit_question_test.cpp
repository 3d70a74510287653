// "Exit this application?" stops the game beneath it: nothing there moves, strikes or opens
// while it is asked, and on No everything goes on from where it stood.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../dungeon/battle_fixture.h"
#include "app/SaveSchema.h"

using namespace sc;
using sc::test::Battle;
using sc::test::C;
using sc::test::GameHarness;

namespace {

// A fight against Mushy that the hero loses after a few exchanges, on the last turn: the
// result screen follows. What it came to, and the frames it ran for (held ones not counted).
struct Fought {
  std::string strikes;
  int frames = 0;
  std::string record;
};

bool resultOpen(Battle& h) { return h.game->gameover && h.game->gameover->isClickable(); }

Fought fight(double askAfterStrikes = -1) {
  Battle h;
  h.enter(C::TYPE_MONSTER, test::MUSHY, [](Record& p) {
    p["turn"] = 1;
    Battle::setHero(p, {.hp = 60});
  });
  h.queue(0.5, 60);
  h.forget();
  EXPECT_TRUE(h.tap("Dungeon/FightBtn"));
  Fought f;
  bool asked = false;
  for (int i = 0; i < 60 * 60 && !resultOpen(h); ++i) {
    if (!asked && askAfterStrikes >= 0 && h.strikes.size() >= size_t(askAfterStrikes)) {
      asked = true;
      h.back();
      const std::string strikes = h.strikes, hp = h.num("HpBar/num");
      for (int j = 0; j < 8 * 60; ++j) h.step();
      EXPECT_TRUE(h.boxShown());
      EXPECT_EQ(h.fieldText(), Game::EXIT_TEXT);
      EXPECT_EQ(h.strikes, strikes) << "no blow lands while it is asked";
      EXPECT_EQ(h.num("HpBar/num"), hp);
      EXPECT_FALSE(h.game->gameover) << "nothing opens over the question";
      EXPECT_FALSE(h.shown("Dungeon/Result/Lose"));
      EXPECT_FALSE(h.dungeon().isClickable()) << "the screen beneath takes no input meanwhile";
      EXPECT_TRUE(h.tap("Textbox/NoBtn"));
    }
    if (!h.game->screens().holding()) ++f.frames;
    h.step();
  }
  EXPECT_TRUE(resultOpen(h));
  EXPECT_EQ(asked, askAfterStrikes >= 0);
  f.strikes = h.strikes;
  f.record = h.player().dump();
  return f;
}

}  // namespace

TEST(ExitQuestion, HoldsAFightThatGoesOnAsItWouldHaveOnNo) {
  const Fought plain = fight();
  ASSERT_GE(plain.strikes.size(), 4u) << plain.strikes;
  ASSERT_EQ(plain.strikes.back(), 'M') << "the monster's last blow ends it";
  for (double at : {0.0, 1.0, 3.0}) {
    SCOPED_TRACE("asked after " + std::to_string(int(at)) + " strikes");
    const Fought asked = fight(at);
    EXPECT_EQ(asked.strikes, plain.strikes);
    EXPECT_NEAR(asked.frames, plain.frames, 1) << "its own time runs as long";
    EXPECT_EQ(asked.record, plain.record) << "and ends in the same settlement";
  }
}

TEST(ExitQuestion, HoldsTheHomeScreenAndItsIntroKeepsTheKey) {
  GameHarness h(false);
  Record r = schema::firstStartRecord();
  r["scene"] = GameConstants::SCENE_ADD3;
  r["floor_max"] = 6;
  r["scene_update"] = true;  // the board's marker swings, on and on
  h.store.data["player"] = r.dump();
  h.start();
  // The intro holds the key off: it asks nothing and the intro ends on time.
  for (int i = 0; i < 5; ++i) {
    h.wait(0.4);
    h.back();
    EXPECT_FALSE(h.boxShown()) << "at " << h.platform->clock.time();
  }
  h.wait(0.6);
  ASSERT_TRUE(h.game->home->isClickable()) << "idle after the same 2.5 s as without the presses";

  auto marker = h.node("Home/Board/Update");
  h.wait(1);
  for (int i = 0; i < 3 * 60 && std::abs(marker->rotation) < 5; ++i) h.wait(1.0 / 60);  // mid-swing
  const double held = marker->rotation;
  ASSERT_GE(std::abs(held), 5);
  h.back();
  h.wait(3.5);
  ASSERT_TRUE(h.boxShown());
  EXPECT_EQ(marker->rotation, held) << "the swing stands still";
  EXPECT_FALSE(h.game->home->isClickable());
  EXPECT_TRUE(h.tap("Textbox/NoBtn"));
  h.wait(0.4);
  EXPECT_FALSE(h.boxShown());
  EXPECT_TRUE(h.game->home->isClickable());
  EXPECT_NE(marker->rotation, held) << "and swings on";
  h.back();
  h.wait(0.5);
  EXPECT_TRUE(h.boxShown()) << "the next press asks again";
}
