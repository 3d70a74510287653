// Gauges: the hero's HP, a monster's layered HP, and the experience gauge's level steps.
#include <gtest/gtest.h>

#include <vector>

#include "../app/harness.h"
#include "widgets/Bar.h"
#include "widgets/Num.h"
#include "widgets/Twinkle.h"

using namespace sc;

namespace {

struct BarTest : ::testing::Test {
  test::GameHarness h;
  std::shared_ptr<Bar> make(int type) {
    auto b = std::make_shared<Bar>(h.game->sounds(), h.game->platform().cosmetic, type);
    h.game->root()->addChild(b);
    h.game->sounds().takeLog();
    return b;
  }
  static std::string text(const Bar& b) { return b.num()->text(); }
  static double fill(const Bar& b, int i) { return b.strip(i)->scaleX; }
};

}  // namespace

TEST_F(BarTest, HeroGaugeRunsDownAndReportsAFall) {
  auto b = make(Bar::TYPE_PLAYER);
  b->reset(250);
  EXPECT_EQ(text(*b), "250/250");
  std::vector<int64_t> got;
  b->damage(100, [&](int64_t r) { got.push_back(r); });
  h.wait(0.2);
  EXPECT_TRUE(got.empty());
  // The number runs down with the strip.
  int shown = std::stoi(text(*b));
  EXPECT_LT(shown, 250);
  EXPECT_GT(shown, 150);
  h.wait(0.25);
  ASSERT_EQ(got, std::vector<int64_t>{-1});
  EXPECT_EQ(text(*b), "150/250");
  EXPECT_DOUBLE_EQ(b->heroStrip()->scaleX, 0.6);
  b->damage(150, [&](int64_t r) { got.push_back(r); });
  h.wait(0.45);
  EXPECT_EQ(got, (std::vector<int64_t>{-1, 0}));
  EXPECT_EQ(text(*b), "0/250");
  EXPECT_EQ(b->current(), 0);
}

TEST_F(BarTest, CureRefillsOverEightTenthsWithItsSound) {
  auto b = make(Bar::TYPE_PLAYER);
  b->reset(250);
  b->damage(230, nullptr);
  h.wait(0.5);
  EXPECT_EQ(text(*b), "20/250");
  h.game->sounds().takeLog();
  int done = 0;
  b->cure(250, [&] { ++done; });
  h.wait(0.5);
  EXPECT_EQ(done, 0);
  // Sparkles over the gauge while it fills.
  ASSERT_TRUE(b->twinkle());
  EXPECT_TRUE(b->twinkle()->visible);
  EXPECT_TRUE(b->twinkle()->running());
  EXPECT_EQ(b->twinkle()->parent(), b.get());
  h.wait(0.35);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(b->twinkle()->visible);
  EXPECT_FALSE(b->twinkle()->running());
  EXPECT_EQ(text(*b), "250/250") << "capped at the maximum";
  EXPECT_EQ(h.soundNames(), std::vector<std::string>{"se_cure:30"});
  // Other kinds do not heal.
  auto e = make(Bar::TYPE_ENEMY);
  e->reset(1000);
  e->cure(10, [&] { ++done; });
  h.wait(1);
  EXPECT_EQ(done, 1);
}

TEST_F(BarTest, EnemyLayersEmptyFromTheTopAndPassOnTheRest) {
  auto b = make(Bar::TYPE_ENEMY);
  b->reset(10000);
  EXPECT_EQ(b->maxPerOne(), 2500);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(fill(*b, i), 1) << i;
  std::vector<int64_t> got;
  b->damage(3000, [&](int64_t r) { got.push_back(r); });
  h.wait(0.2);
  EXPECT_LT(fill(*b, 3), 1);
  EXPECT_EQ(fill(*b, 2), 1) << "the next layer starts only when the top one is empty";
  h.wait(0.3);
  EXPECT_EQ(fill(*b, 3), 0);
  EXPECT_TRUE(got.empty());
  h.wait(0.4);
  EXPECT_EQ(got, std::vector<int64_t>{-1});
  EXPECT_DOUBLE_EQ(fill(*b, 2), 0.8);
  EXPECT_EQ(b->current(), 7000);

  // A gauge of 6000: two full layers and one at 0.4; of 2000: one full layer.
  b->reset(6000);
  EXPECT_EQ(fill(*b, 0), 1);
  EXPECT_EQ(fill(*b, 1), 1);
  EXPECT_DOUBLE_EQ(fill(*b, 2), 0.4);
  EXPECT_FALSE(b->strip(3)->visible);
  b->reset(2000);
  EXPECT_EQ(b->maxPerOne(), 2000);
  EXPECT_EQ(fill(*b, 0), 1);
  EXPECT_FALSE(b->strip(1)->visible);

  // Beyond the gauge: the leftover comes back; an empty gauge answers at once.
  b->reset(1000);
  got.clear();
  b->damage(1500, [&](int64_t r) { got.push_back(r); });
  h.wait(0.45);
  EXPECT_EQ(got, std::vector<int64_t>{500});
  b->damage(10, [&](int64_t r) { got.push_back(r); });
  EXPECT_EQ(got, (std::vector<int64_t>{500, 0}));
  // Exactly emptied: 0, not -1.
  b->reset(2600);
  got.clear();
  b->damage(2600, [&](int64_t r) { got.push_back(r); });
  h.wait(0.9);
  EXPECT_EQ(got, std::vector<int64_t>{0});
}

TEST_F(BarTest, ExperienceStepsThroughLevels) {
  auto b = make(Bar::TYPE_EXP);
  b->resetExp(0, 1);
  EXPECT_EQ(text(*b), "0/2");
  // From level 1 to a total of 15: levels 2, 3 and 4 one by one, then 3 of 8.
  std::vector<std::pair<int64_t, double>> ups;
  double finished = -1;
  const double t0 = h.game->clock().time();
  b->updateExp(15, 1, [&](int64_t s) { ups.push_back({s, h.game->clock().time() - t0}); },
               [&] { finished = h.game->clock().time() - t0; });
  h.wait(1);
  ASSERT_EQ(ups.size(), 3u);
  for (auto& u : ups) EXPECT_EQ(u.first, 1);
  EXPECT_NEAR(ups[0].second, 0.1, 0.04);
  EXPECT_NEAR(ups[2].second - ups[1].second, 0.1, 0.04);
  EXPECT_NEAR(finished - ups[2].second, 0.3, 0.04);
  EXPECT_EQ(text(*b), "3/8");
  EXPECT_DOUBLE_EQ(fill(*b, 1), 3.0 / 8);

  // 42 levels at once: fourteen steps of three, the gauge staying full between them.
  ups.clear();
  finished = -1;
  b->resetExp(0, 1);
  b->updateExp(1806, 1, [&](int64_t s) {
    ups.push_back({s, 0});
    EXPECT_EQ(fill(*b, 1), 1);
  }, [&] { finished = 1; });
  h.wait(2);
  ASSERT_EQ(ups.size(), 14u);
  for (auto& u : ups) EXPECT_EQ(u.first, 3);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(text(*b), "0/86") << "level 43 spans 1892 - 1806";

  // No level gained: only the final fill moves.
  ups.clear();
  b->resetExp(12, 4);
  EXPECT_EQ(text(*b), "0/8");
  b->updateExp(17, 4, [&](int64_t s) { ups.push_back({s, 0}); }, nullptr);
  h.wait(0.15);
  EXPECT_GT(fill(*b, 1), 0);
  EXPECT_LT(fill(*b, 1), 5.0 / 8);
  h.wait(0.3);
  EXPECT_TRUE(ups.empty());
  EXPECT_EQ(text(*b), "5/8");
}
