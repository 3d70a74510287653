// Battle effects: their frames, sounds, timings and callbacks, and that each one leaves.
#include <gtest/gtest.h>

#include <set>

#include "../app/harness.h"
#include "widgets/BattleEffects.h"
#include "widgets/Num.h"

using namespace sc;

namespace {

struct EffectTest : ::testing::Test {
  test::GameHarness h;
  NodePtr layer;
  void SetUp() override {
    h.homeIdle();  // the home screen's own tunes and clicks are over
    layer = h.game->root()->addChild(std::make_shared<Node>("Layer"));
    h.game->sounds().takeLog();
  }
  double now() { return h.game->clock().time(); }
  // The pointer handed back keeps the effect alive after it has left the layer, so tests can still
  // read its parent, frame and scale.
  template <class T>
  std::shared_ptr<T> place(std::shared_ptr<T> e) {
    layer->addChild(e);
    return e;
  }
  // Runs frame by frame until `done` or `limit` seconds, answering the time it took.
  template <class F>
  double until(F done, double limit = 3) {
    // The condition is tested before each tick, so one that already holds takes 0 s, and one that
    // records frames sees the first state too. Running into the limit does not fail by itself; it
    // gives a time near the limit, which the caller's check on the duration must catch.
    const double t0 = now();
    while (!done() && now() - t0 < limit) h.game->clock().tick();
    return now() - t0;
  }
  // The cast is unchecked: call this just for effects whose body is a Clip.
  static int frameOf(const Effect& e) { return std::static_pointer_cast<Clip>(e.body())->frame(); }
};

}  // namespace

TEST_F(EffectTest, ComboAttackSlashesThenSweepsThenCallsBack) {
  auto a = place(std::make_shared<Attack>(h.game->sounds(), h.game->platform().cosmetic, 4));
  const double t0 = now();
  bool inTree = true;
  int calls = 0;
  a->init([&] {
    ++calls;
    inTree = a->parent() != nullptr;
  });
  EXPECT_FALSE(a->visible) << "shown from the next frame";
  // Which art each shown frame belongs to: slash 0 (frames 1-5), 1, 2, or the sweep (16-30).
  std::vector<int> parts;
  const double took = until([&] {
    if (a->visible) {
      // Frame 7 gives (7 - 1) / 5 = 1, the second slash; frame 16 and up count as the sweep.
      // Repeats are dropped, so the list holds the changes of art.
      int f = frameOf(*a), part = f <= 15 ? (f - 1) / 5 : 3;
      if (parts.empty() || parts.back() != part) parts.push_back(part);
    }
    return calls > 0;
  });
  EXPECT_NEAR(took, 0.75, 0.05);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(inTree) << "the callback comes after the effect has left";
  EXPECT_EQ(frameOf(*a), 30);
  // Four slashes with three pieces of art: the fourth starts again at 0. It begins at 0.45 s with
  // the last sound, which leaves 0.3 s for it and the sweep.
  EXPECT_EQ(parts, (std::vector<int>{0, 1, 2, 0, 3}));
  // One sword sound at the start and one after each slash but the last.
  auto log = h.game->sounds().takeLog();
  ASSERT_EQ(log.size(), 4u);
  for (size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i].name, "se_sword2");
    EXPECT_EQ(log[i].vol, 40);
    EXPECT_NEAR(log[i].t - t0, 0.15 * double(i), 0.035) << i;
  }
}

TEST_F(EffectTest, SingleSlashPicksOneOfSixAndLastsATenth) {
  // The draw picks slash floor(r * 6), and each slash has five frames: 0.2 * 6 = 1.2 gives slash
  // 1, which starts at frame 1 * 5 + 1 = 6, and 0.99 gives slash 5, starting at 26.
  const std::pair<double, int> cases[] = {{0.0, 1}, {0.2, 6}, {0.5, 16}, {0.7, 21}, {0.99, 26}};
  for (auto [r, start] : cases) {
    // Fixes the next cosmetic draw, so it has to come before the attack that uses it.
    h.platform->cosmetic.queue({r});
    auto a = place(std::make_shared<Attack>(h.game->sounds(), h.game->platform().cosmetic, 1));
    int calls = 0;
    a->init([&] { ++calls; });
    std::set<int> seen;
    const double took = until([&] {
      if (a->visible) seen.insert(frameOf(*a));
      return calls > 0;
    });
    EXPECT_NEAR(took, 0.1, 0.035) << r;
    // begin() and rbegin() of an empty set must not be read, so the test stops here if no frame
    // was shown.
    ASSERT_FALSE(seen.empty());
    EXPECT_GE(*seen.begin(), start) << r;
    EXPECT_LE(*seen.rbegin(), start + 4) << r;
    EXPECT_EQ(h.soundNames(), std::vector<std::string>{"se_sword1:40"});
  }
}

TEST_F(EffectTest, DeathBurstCallsBackAfterItsFirstPhase) {
  struct Case {
    int repeat;
    double callback, gone;
  };
  for (auto c : {Case{1, 0.1, 0.4}, Case{3, 0.9, 1.2}}) {
    auto d = place(std::make_shared<Dead>());
    const double t0 = now();
    // Stays negative if the callback never comes, which then fails the time check.
    double at = -1;
    d->init(c.repeat, [&] { at = now() - t0; });
    // Runs until the burst has left; the callback sets its time on the way. In both cases the
    // burst stays 0.3 s longer than its callback.
    const double gone = until([&] { return d->parent() == nullptr; });
    EXPECT_NEAR(at, c.callback, 0.035) << c.repeat;
    EXPECT_NEAR(gone, c.gone, 0.035) << c.repeat;
    EXPECT_EQ(frameOf(*d), 24);
    EXPECT_DOUBLE_EQ(d->body()->scaleX, 2) << "the blast grows to twice its size";
  }
}

TEST_F(EffectTest, BannersAndBurstsLeaveOnTime) {
  auto combo = place(std::make_shared<Combo>(4));
  EXPECT_EQ(combo->num()->text(), "4");
  EXPECT_DOUBLE_EQ(combo->num()->color.gm, 0.4);
  combo->init();
  auto pre = place(std::make_shared<Preemptive>());
  pre->init();
  auto dmg = place(std::make_shared<Damage>(h.game->platform().cosmetic));
  dmg->init();
  auto lvl = place(std::make_shared<LevelUp>(h.game->platform().cosmetic, true));
  // The flag separates a label that flies off from one that grows in place; both end at the same
  // time.
  auto still = place(std::make_shared<LevelUp>(h.game->platform().cosmetic, false));
  EXPECT_FALSE(combo->visible);
  h.game->clock().tick();
  EXPECT_TRUE(combo->visible && pre->visible && dmg->visible && lvl->visible);
  EXPECT_GT(combo->body()->y, 100) << "rises from below";
  h.wait(0.21);
  EXPECT_EQ(dmg->parent(), nullptr);
  // The flying label heads up and out; the other one only grows where it stands.
  h.wait(0.2);
  EXPECT_LT(lvl->body()->y, -50);
  EXPECT_EQ(still->body()->x, 0);
  EXPECT_EQ(still->body()->y, 0);
  EXPECT_GT(still->body()->scaleX, 0.4);
  h.wait(0.22);
  // About 0.21 + 0.2 + 0.22 = 0.63 s after the first tick the labels have gone while the combo
  // banner still stands; 0.4 s more ends both banners.
  EXPECT_EQ(lvl->parent(), nullptr);
  EXPECT_EQ(still->parent(), nullptr);
  EXPECT_NE(combo->parent(), nullptr);
  h.wait(0.4);
  EXPECT_EQ(combo->parent(), nullptr);
  EXPECT_EQ(pre->parent(), nullptr);
  EXPECT_TRUE(h.soundNames().empty()) << "callers play the level-up sound";
}
