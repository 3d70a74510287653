#include <gtest/gtest.h>

#include <functional>

#include "platform/Clock.h"
#include "platform/Stage.h"
#include "platform/Tween.h"

using namespace sc;

TEST(Easing, EndpointsAndKnownValues) {
  struct Case { ease::Fn f; double t, v; };
  const Case cases[] = {
      {ease::quadIn, 0.5, 0.25}, {ease::quadOut, 0.5, 0.75}, {ease::quadInOut, 0.25, 0.125},
      {ease::expoOut, 0.5, 1 - std::pow(2, -5)}, {ease::bounceOut, 1 / 2.75, 1.0},
      {ease::backIn, 0.5, 0.25 * (2.70158 * 0.5 - 1.70158)},
      // Out, then in: most of each half's way in its first part, the middle reached slowly.
      {ease::quadOutIn, 0.25, 0.375}, {ease::quadOutIn, 0.5, 0.5}, {ease::quadOutIn, 0.75, 0.625},
      {ease::quadOutIn, 0.1, 0.18},
  };
  for (auto& c : cases) EXPECT_NEAR(c.f(c.t), c.v, 1e-12);
  for (ease::Fn f : {ease::linear, ease::quadIn, ease::quadOut, ease::quadInOut, ease::quadOutIn, ease::expoIn, ease::expoOut,
                     ease::expoInOut, ease::elasticIn, ease::elasticOut, ease::elasticInOut, ease::bounceIn,
                     ease::bounceOut, ease::bounceInOut, ease::backIn, ease::backOut, ease::backInOut}) {
    EXPECT_NEAR(f(0), 0, 1e-9);
    EXPECT_NEAR(f(1), 1, 1e-9);
  }
  EXPECT_LT(ease::backIn(0.2), 0);       // overshoots backwards first
  EXPECT_GT(ease::elasticOut(0.1), 1);   // springs past the end
}

TEST(NodeTweens, RunOnTheirStagesClockWaitingWhileTheNodeHangsNowhere) {
  Clock clock;
  Stage stage(clock);
  auto holder = std::make_shared<Node>("holder");
  auto n = holder->addChild(std::make_shared<Node>("n"));
  Anim slot;
  n->run(tween::to(n, 0.5, Props().setX(100)));
  n->run(slot, tween::to(n, 0.5, Props().setY(100)));
  n->run(slot, tween::to(n, 0.5, Props().setAlpha(0)));  // the slot's waiting tween gives way
  EXPECT_TRUE(slot.running()) << "a waiting tween counts as playing";
  clock.advance(1);
  EXPECT_EQ(n->x, 0) << "no stage, no clock to run on";
  EXPECT_EQ(clock.tweens().running(), 0u);

  stage.root()->addChild(holder);  // placing an ancestor starts them, from the next frame
  EXPECT_EQ(n->x, 0);
  clock.tick();
  EXPECT_NEAR(n->x, 100.0 / 30, 1e-9);
  clock.advance(1);
  EXPECT_EQ(n->x, 100);
  EXPECT_EQ(n->y, 0);
  EXPECT_EQ(n->alpha, 0);

  // On the stage they start at once and stop when the node leaves; a stopped waiting one never starts.
  n->run(slot, tween::to(n, 1, Props().setX(0)));
  clock.advance(0.5);
  holder->removeFromParent();
  const double x = n->x;
  clock.advance(1);
  EXPECT_EQ(n->x, x);
  EXPECT_FALSE(slot.running());
  n->run(slot, tween::to(n, 1, Props().setX(0)));
  slot.stop();
  stage.root()->addChild(holder);
  clock.advance(1);
  EXPECT_EQ(n->x, x);
  EXPECT_EQ(clock.tweens().running(), 0u);
}

struct TweenFixture : ::testing::Test {
  Clock clock;
  NodePtr n = std::make_shared<Node>("n");
};

TEST_F(TweenFixture, StartsOnNextFrameAndLandsExactly) {
  clock.tweens().play(tween::to(n, 0.5, Props().setX(100)));
  EXPECT_EQ(n->x, 0);
  clock.tick();
  EXPECT_NEAR(n->x, 100.0 / 30, 1e-9);
  clock.advance(1);
  EXPECT_EQ(n->x, 100);
  EXPECT_EQ(clock.tweens().running(), 0u);
}

TEST_F(TweenFixture, OwnedTweensStopWhenTheOwnerLeavesTheTreeAndAnimReplaces) {
  auto parent = std::make_shared<Node>("P");
  parent->addChild(n);
  clock.tweens().play(tween::to(n, 1, Props().setAlpha(0)), n.get());
  clock.tick();
  double a = n->alpha;
  EXPECT_LT(a, 1);
  n->removeFromParent();
  clock.advance(0.5);
  EXPECT_EQ(n->alpha, a);
  EXPECT_EQ(clock.tweens().running(), 0u);

  // A slot runs one animation: the second play stops the first where it stands.
  Anim slot;
  slot.play(clock.tweens(), tween::to(n, 1, Props().setX(100)));
  clock.advance(0.25);
  double x = n->x;
  slot.play(clock.tweens(), tween::to(n, 1, Props().setY(50)));
  clock.advance(0.5);
  EXPECT_EQ(n->x, x);
  EXPECT_GT(n->y, 0);
  EXPECT_TRUE(slot.running());
  slot.stop();
  EXPECT_FALSE(slot.running());
}

TEST_F(TweenFixture, SerialCarriesLeftoverTimeAndNeverSkipsEndStates) {
  std::vector<double> seen;
  auto seq = tween::serial({tween::to(n, 0.005, Props().setX(10)), tween::call([&] { seen.push_back(n->x); }),
                            tween::to(n, 0.005, Props().setX(20)), tween::call([&] { seen.push_back(n->x); }),
                            tween::to(n, 1.0, Props().setX(30))});
  bool done = false;
  seq->onComplete([&] { done = true; });
  clock.tweens().play(seq);
  clock.tick();  // 1/60 s covers both short steps and 0.0067 s of the last one
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], 10);
  EXPECT_EQ(seen[1], 20);
  EXPECT_NEAR(n->x, 20 + 10 * (1.0 / 60 - 0.01), 1e-9);
  EXPECT_FALSE(done);
  clock.advance(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(n->x, 30);
}

TEST_F(TweenFixture, ParallelEndsWithItsLongestStep) {
  int completes = 0;
  auto par = tween::parallel({tween::to(n, 0.2, Props().setX(5)), tween::to(n, 0.5, Props().setY(7))});
  par->onComplete([&] { ++completes; });
  clock.tweens().play(par);
  clock.advance(0.3);
  EXPECT_EQ(n->x, 5);
  EXPECT_EQ(completes, 0);
  clock.advance(0.3);
  EXPECT_EQ(n->y, 7);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenFixture, BezierPassesTowardsControlAndReturns) {
  auto b = tween::bezier(n, 1.2, Props().setScaleX(0.98).setScaleY(0.95), Props().setScale(1), ease::quadInOut);
  clock.tweens().play(b);
  clock.advance(0.6);
  EXPECT_NEAR(n->scaleX, 0.99, 1e-9);
  EXPECT_NEAR(n->scaleY, 0.975, 1e-9);
  clock.advance(0.6);
  EXPECT_EQ(n->scaleX, 1);
}

TEST_F(TweenFixture, RepeatLoopAndStop) {
  int calls = 0;
  clock.tweens().play(tween::repeat(tween::serial({tween::delay(0.1), tween::call([&] { ++calls; })}), 3));
  clock.advance(1);
  EXPECT_EQ(calls, 3);
  calls = 0;
  auto l = tween::loop(tween::serial({tween::delay(0.1), tween::call([&] { ++calls; })}));
  clock.tweens().play(l);
  clock.advance(1.0);
  EXPECT_EQ(calls, 10);
  l->stop();
  clock.advance(1.0);
  EXPECT_EQ(calls, 10);
  EXPECT_FALSE(l->isPlaying());
}

TEST_F(TweenFixture, RemoveStepColorAndFrame) {
  auto parent = std::make_shared<Node>();
  parent->addChild(n);
  auto clip = std::make_shared<Clip>("c");
  for (int i = 0; i < 5; ++i) clip->addFrame(std::make_shared<Node>());
  ColorTransform orange{1, 1, 1, 1, 200, 150, 0, 0};
  clock.tweens().play(tween::serial({tween::parallel({tween::to(n, 0.2, Props().setColor(orange)),
                                                      tween::to(clip, 0.2, Props().setFrame(5))}),
                                     tween::remove(n)}));
  clock.advance(0.1);
  EXPECT_NEAR(n->color.ro, 100, 1e-6);
  EXPECT_EQ(clip->frame(), 3);
  clock.advance(0.2);
  EXPECT_EQ(clip->frame(), 5);
  EXPECT_EQ(n->parent(), nullptr);
}

TEST_F(TweenFixture, CallbacksMayStopAndReplay) {
  auto t = tween::to(n, 0.1, Props().setX(1));
  int completes = 0;
  t->onComplete([&] {
    if (++completes == 1) clock.tweens().play(t);  // replays from its own completion
  });
  clock.tweens().play(t);
  clock.advance(0.5);
  EXPECT_EQ(completes, 2);
}

TEST_F(TweenFixture, APlayedTweenShowsItsStartAtOnceAndMovesFromTheNextFrame) {
  // What a frame drawn right after `play` shows, whatever frame the play came in.
  NodePtr m = std::make_shared<Node>("m");
  struct Case {
    const char* what;
    std::function<TweenPtr()> make;
    double x, alpha, scale;  // n's values right after play; it starts at 0, 1, 1
  };
  auto from = [&](const NodePtr& k) {
    return tween::fromTo(k, 0.5, Props().setX(40).setAlpha(0), Props().setX(80).setAlpha(1));
  };
  const Case cases[] = {
      {"a plain from-to", [&] { return from(n); }, 40, 0, 1},
      {"a move from where it is", [&] { return tween::to(n, 0.5, Props().setX(80)); }, 0, 1, 1},
      {"after a call", [&] { return tween::serial({tween::call([] {}), from(n)}); }, 40, 0, 1},
      {"after a wait", [&] { return tween::serial({tween::delay(0.2), from(n)}); }, 0, 1, 1},
      {"the second of two steps", [&] { return tween::serial({from(m), from(n)}); }, 0, 1, 1},
      {"in a group, in a loop",
       [&] { return tween::loop(tween::parallel({from(m), tween::fromTo(n, 0.5, Props().setScale(2), Props().setScale(1))})); },
       0, 1, 2},
      {"a start value the step does not move",
       [&] { return tween::fromTo(n, 0.5, Props().setX(40).setScale(3), Props().setX(80)); }, 40, 1, 1},
  };
  for (const Case& c : cases) {
    n->setPos(0, 0);
    n->alpha = 1;
    n->setScale(1);
    // Played from another tween's end, as most sequences are: the frame is drawn before the
    // engine's next tick.
    auto t = c.make();
    auto first = tween::to(m, 1.0 / 60, Props().setY(1));
    first->onComplete([&] { clock.tweens().play(t); });
    clock.tweens().play(first);
    clock.tick();
    EXPECT_EQ(n->x, c.x) << c.what;
    EXPECT_EQ(n->alpha, c.alpha) << c.what;
    EXPECT_EQ(n->scaleX, c.scale) << c.what;
    clock.tweens().stopAll();
  }
  // From there it moves on the next frame, as it always did.
  clock.tweens().play(from(n));
  EXPECT_EQ(n->x, 40);
  clock.tick();
  EXPECT_NEAR(n->x, 40 + 40.0 / 30, 1e-9);
}

TEST(NodeTweens, StandStillWhileTheirNodeIsPausedAndGoOnWhereTheyWere) {
  Clock clock;
  Stage stage(clock);
  auto screen = stage.root()->addChild(std::make_shared<Node>("screen"));
  auto part = screen->addChild(std::make_shared<Node>("part"));
  auto other = stage.root()->addChild(std::make_shared<Node>("other"));
  part->run(tween::serial({tween::to(part, 1, Props().setX(60)), tween::call([&] { part->y = 1; })}));
  other->run(tween::to(other, 1, Props().setX(60)));
  std::vector<double> steps;
  part->nextFrame([&] { steps.push_back(clock.time()); });
  clock.advance(0.5);
  ASSERT_NEAR(part->x, 30, 1e-9);
  ASSERT_EQ(steps.size(), 1u);
  const double x = part->x;

  screen->paused = true;  // an ancestor: the whole subtree stands
  part->nextFrame([&] { steps.push_back(clock.time()); });
  clock.advance(2);
  EXPECT_EQ(part->x, x);
  EXPECT_EQ(part->y, 0);
  EXPECT_EQ(steps.size(), 1u) << "a next-frame step waits too";
  EXPECT_EQ(other->x, 60) << "what is not paused goes on";

  screen->paused = false;
  clock.tick();
  EXPECT_EQ(steps.size(), 2u);
  EXPECT_NEAR(part->x, 31, 1e-9) << "one frame on from where it stood";
  clock.advance(0.5);
  EXPECT_EQ(part->x, 60);
  EXPECT_EQ(part->y, 1) << "its own steps follow in order";
}
