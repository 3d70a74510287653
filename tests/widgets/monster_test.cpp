// The monster figure: loading, breathing, reactions and the death with its burst.
#include <gtest/gtest.h>

#include "../app/harness.h"
#include "widgets/Monster.h"

using namespace sc;

namespace {

struct MonsterTest : ::testing::Test {
  test::GameHarness h;
  std::shared_ptr<Monster> make(int64_t py = 0) {
    auto m = std::make_shared<Monster>(h.game->pictures(), h.game->platform().cosmetic);
    h.game->root()->addChild(m);
    MonsterInfo info;
    info.id = 101;
    info.py = py;
    // Reset before init, so the count belongs to the newest monster. The callback shares this one
    // counter, so let a picture come in before making the next monster.
    loaded = 0;
    m->init(info, [this] { ++loaded; });
    return m;
  }
  int loaded = 0;
  // Whether the figure's scale moves over a whole breathing cycle.
  bool breathes(const Monster& m) {
    // Both bounds start at 1, the scale at rest, so a figure standing still gives a difference of
    // 0. The check itself moves the clock on by 80 frames.
    double lo = 1, hi = 1;
    for (int i = 0; i < 80; ++i) {
      h.game->clock().tick();
      lo = std::min(lo, m.holder()->scaleY);
      hi = std::max(hi, m.holder()->scaleY);
    }
    return hi - lo > 0.01;
  }
};

}  // namespace

TEST_F(MonsterTest, StandsOnItsShadowOnceThePictureIsIn) {
  auto m = make();
  EXPECT_EQ(loaded, 0) << "the picture comes on a later frame";
  EXPECT_FALSE(m->loaded());
  EXPECT_FALSE(m->child("Shadow")->visible);
  h.wait(0.05);
  EXPECT_EQ(loaded, 1);
  ASSERT_TRUE(m->loaded());
  EXPECT_TRUE(m->child("Shadow")->visible);
  EXPECT_EQ(m->figure()->scaleX, 2);
  const double h0 = m->figure()->canvas->height * 2.0;
  // The figure is drawn at twice its canvas size: a canvas 100 high shows 200 high and is placed
  // at y = -190.
  EXPECT_DOUBLE_EQ(m->figure()->y, -0.95 * h0);
  EXPECT_TRUE(breathes(*m));

  auto up = make(-100);
  h.wait(0.05);
  // Both monsters have the same id and so the same picture, which leaves the offset as the one
  // difference; the shadow stays on the ground.
  EXPECT_DOUBLE_EQ(up->figure()->y, m->figure()->y - 100);
  EXPECT_EQ(up->child("Shadow")->y, 0);
}

TEST_F(MonsterTest, ReactionsEndTheBreathing) {
  for (bool lunge : {true, false}) {
    auto m = make();
    h.wait(0.05);
    if (lunge) {
      m->attack();
      h.game->clock().tick();
      h.game->clock().tick();
      EXPECT_GT(m->holder()->scaleX, 1.5) << "the lunge starts large";
    } else {
      m->damage();
      h.game->clock().tick();
      h.game->clock().tick();
      EXPECT_GT(m->holder()->color.ro, 100) << "a hit flashes orange";
    }
    h.wait(0.45);
    // By now the reaction has played out and put back colour and position, so a scale still moving
    // could come from breathing alone.
    EXPECT_EQ(m->holder()->color.ro, 0);
    EXPECT_EQ(m->holder()->x, 0);
    EXPECT_FALSE(breathes(*m)) << (lunge ? "after attack" : "after damage");
  }
}

TEST_F(MonsterTest, BossDeathBrightensThenFades) {
  struct Case {
    int repeat;
    double callback;
    int64_t py;  // where the picture stands does not move the burst: it is the figure's
  };
  for (auto c : {Case{1, 0.1, 0}, Case{3, 0.9, -100}}) {
    auto m = make(c.py);
    h.wait(0.05);
    const double t0 = h.game->clock().time();
    double at = -1;
    m->dead([&] { at = h.game->clock().time() - t0; }, c.repeat);
    auto burst = m->holder()->child("Dead");
    ASSERT_TRUE(burst) << "a child of the figure, tinted and faded with it";
    const double w = m->figure()->canvas->width * 2.0, ht = m->figure()->canvas->height * 2.0;
    // The burst is fitted to the figure's shown width: a canvas 128 wide shows 256 wide and gives
    // a scale of 2.
    EXPECT_DOUBLE_EQ(burst->scaleX, w / 128);
    EXPECT_DOUBLE_EQ(burst->y, -0.4 * ht);
    double tintBefore = 0;
    while (at < 0 && h.game->clock().time() - t0 < 2) {
      h.game->clock().tick();
      // The callback can fire inside the tick above, and the fade may start with it, so alpha and
      // tint are read just while it is still to come.
      if (at < 0) {
        EXPECT_EQ(m->holder()->alpha, 1) << "visible until the callback";
        tintBefore = m->holder()->color.ro;
      }
    }
    EXPECT_NEAR(at, c.callback, 0.035) << c.repeat;
    // With one repeat the callback comes after 0.1 s, so the brightening and growth are checked on
    // the longer death.
    if (c.repeat == 3) {
      EXPECT_GT(tintBefore, 150) << "brightened to near full orange";
      EXPECT_GT(burst->scaleX, w / 128 * 1.5) << "the burst has grown towards 1.6 times";
    }
    h.wait(0.22);
    EXPECT_EQ(m->holder()->alpha, 0);
    EXPECT_EQ(m->child("Shadow")->alpha, 0);
    EXPECT_EQ(m->parent(), h.game->root().get()) << "the battle removes the figure itself";
    // 0.22 + 0.3 = 0.52 s after the callback, well past the 0.3 s a burst still lasts.
    h.wait(0.3);
    EXPECT_FALSE(m->holder()->child("Dead")) << "the burst is gone after its blast";
  }
}
