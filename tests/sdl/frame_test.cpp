// How the window loop paces itself, and when it may skip drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <new>
#include <utility>

#include "platform/Clock.h"
#include "platform/Node.h"
#include "platform/sdl/Window.h"

using namespace sc;

namespace {

struct Paced {
  double period = 0;  // average seconds per frame
  double asleep = 0;  // share of the time spent sleeping
};

// Frames that each work `work` seconds, then present the way `present` says (from the time the
// present starts, how long it takes); the pacer's sleep follows. Measured after a warm-up.
Paced simulate(double work, const std::function<double(double)>& present, bool hidden = false, int frames = 240) {
  FramePacer pacer;
  double t = 0, slept = 0, from = 0;
  for (int i = 0; i < frames; ++i) {
    if (i == 60) from = t, slept = 0;
    const double start = t;
    t += work;
    const double p = present(t);
    t += p;
    const double w = pacer.waitAfter(start, p, t, hidden);
    EXPECT_GE(w, 0);
    t += w;
    slept += w;
  }
  return {(t - from) / (frames - 60), slept / (t - from)};
}

// A display refreshing `hz` times a second: a present waits for the next refresh.
std::function<double(double)> vsyncAt(double hz) {
  return [hz](double now) { return (std::floor(now * hz) + 1) / hz - now; };
}

}  // namespace

TEST(FramePacer, HoldsSixtyFramesASecondWithoutSpinning) {
  const auto noVsync = [](double) { return 0.0004; };
  const auto skipped = [](double) { return 0.0; };  // the picture did not change
  struct Case {
    const char* what;
    double work;
    std::function<double(double)> present;
    bool hidden;
    double hz, asleepAtLeast, asleepAtMost;
  } cases[] = {
      {"no vsync: sleeps the rest of each frame", 0.002, noVsync, false, 60, 0.85, 0.9},
      {"vsync at 60 Hz paces by itself", 0.003, vsyncAt(60), false, 60, 0, 0.01},
      {"vsync at 59.94 Hz is not cut short", 0.003, vsyncAt(59.94), false, 59.94, 0, 0.01},
      {"vsync at 144 Hz is slowed to the game's rate", 0.002, vsyncAt(144), false, 60, 0.3, 0.75},
      {"a still picture is not presented, the loop still sleeps", 0.001, skipped, false, 60, 0.9, 0.95},
      {"a hidden window sleeps", 0.001, skipped, true, 60, 0.9, 0.95},
  };
  for (const Case& c : cases) {
    Paced r = simulate(c.work, c.present, c.hidden);
    EXPECT_NEAR(1 / r.period, c.hz, 0.3) << c.what;
    EXPECT_GE(r.asleep, c.asleepAtLeast) << c.what;
    EXPECT_LE(r.asleep, c.asleepAtMost) << c.what;
  }
}

TEST(FramePacer, AfterAStallItDoesNotRushToCatchUp) {
  FramePacer pacer;
  double t = 0;
  for (int i = 0; i < 10; ++i) t += 0.001 + pacer.waitAfter(t, 0.0004, t + 0.001, false) + 0.0004;
  const double start = t;
  t += 0.25;  // a long frame: loading, a dragged window
  EXPECT_EQ(pacer.waitAfter(start, 0.0004, t, false), 0);
  const double next = t;
  t += 0.002;
  EXPECT_NEAR(pacer.waitAfter(next, 0.0004, t, false), Clock::FRAME - 0.002, 1e-9) << "a whole frame again";
}

TEST(SceneSignature, ChangesWithEverythingDrawnAndNothingElse) {
  auto root = std::make_shared<Node>();
  auto pic = std::make_shared<Picture>(std::make_shared<Canvas>(8, 8, 0xFFFFFFFF), "Pic");
  auto text = std::make_shared<Text>("Label");
  text->setText("Attack");
  auto hidden = std::make_shared<Node>("Hidden");
  hidden->visible = false;
  auto inHidden = std::make_shared<Picture>(std::make_shared<Canvas>(4, 4), "Inner");
  hidden->addChild(inHidden);
  auto clip = std::make_shared<Clip>("Clip");
  clip->addFrame(std::make_shared<Picture>(std::make_shared<Canvas>(2, 2, 0xFF0000FF)));
  clip->addFrame(std::make_shared<Picture>(std::make_shared<Canvas>(2, 2, 0xFF00FF00)));
  for (NodePtr n : {NodePtr(pic), NodePtr(text), hidden, NodePtr(clip)}) root->addChild(n);

  const std::pair<const char*, std::function<void()>> drawn[] = {
      {"moved", [&] { pic->x += 0.5; }},
      {"scaled", [&] { pic->scaleY = 2; }},
      {"turned", [&] { pic->rotation = 10; }},
      {"faded", [&] { pic->alpha = 0.5; }},
      {"tinted", [&] { pic->color.ro = 40; }},
      {"additive", [&] { pic->additive = true; }},
      {"masked", [&] { pic->mask = Rect{0, 0, 4, 4}; }},
      {"mask resized", [&] { pic->mask->w = 3; }},
      {"canvas redrawn in place", [&] { pic->canvas->touch(); }},
      {"canvas swapped", [&] { pic->canvas = std::make_shared<Canvas>(8, 8); }},
      {"origin", [&] { pic->originX = -4; }},
      {"text changed", [&] { text->setText("Defence"); }},
      {"text leading", [&] { text->leading = 4; }},
      {"clip frame", [&] { clip->gotoFrame(2); }},
      {"hidden shown", [&] { hidden->visible = true; }},
      {"child added", [&] { root->addChild(std::make_shared<Node>()); }},
      {"children reordered", [&] { root->addChild(pic); }},
      {"node hidden", [&] { text->visible = false; }},
  };
  uint64_t last = sceneSignature(*root);
  EXPECT_EQ(sceneSignature(*root), last) << "the same tree, the same picture";
  for (const auto& [what, change] : drawn) {
    change();
    uint64_t now = sceneSignature(*root);
    EXPECT_NE(now, last) << what;
    last = now;
  }

  // What the renderer never draws leaves the picture as it was.
  hidden->visible = false;
  last = sceneSignature(*root);
  const std::pair<const char*, std::function<void()>> unseen[] = {
      {"inside a hidden node", [&] { inHidden->x = 99; }},
      {"a hidden node moves", [&] { hidden->y = 5; }},
      {"input switches", [&] { pic->mouseEnabled = false; }},
      {"a name", [&] { pic->name = "Other"; }},
  };
  for (const auto& [what, change] : unseen) {
    change();
    EXPECT_EQ(sceneSignature(*root), last) << what;
  }
}

namespace {

// Makes every T in the same memory, as an allocator may after a free: a replacement takes the
// freed one's very address (its bookkeeping lives elsewhere, as with `new`).
template <class T>
struct SamePlace {
  alignas(64) static inline unsigned char memory[sizeof(T)];
  template <class... A>
  static std::shared_ptr<T> make(A&&... args) {
    return std::shared_ptr<T>(new (memory) T(std::forward<A>(args)...), [](T* p) { p->~T(); });
  }
};

}  // namespace

// A node or canvas freed since the last drawn frame means a new picture, even when its
// replacement was made at the same address with the same settings.
TEST(DrawnFrame, SameOnlyWhileNothingDrawnWasReplaced) {
  auto root = std::make_shared<Node>();
  auto label = SamePlace<Text>::make();
  label->setText("Attack");
  root->addChild(label);
  auto pic = std::make_shared<Picture>(SamePlace<Canvas>::make(8, 8, 0xFFFFFFFFu));
  root->addChild(pic);
  DrawnFrame frame;
  EXPECT_FALSE(frame.same(*root)) << "nothing drawn yet";
  frame.remember();
  EXPECT_TRUE(frame.same(*root));

  const Node* oldLabel = label.get();
  root->removeChild(oldLabel);
  label.reset();
  auto other = SamePlace<Text>::make();
  ASSERT_EQ(other.get(), oldLabel);
  other->setText("Defence");  // as many changes as the freed one had
  root->addChildAt(other, 0);
  EXPECT_FALSE(frame.same(*root)) << "a new text where the old one was";
  frame.remember();
  EXPECT_TRUE(frame.same(*root));

  const Canvas* oldCanvas = pic->canvas.get();
  pic->canvas.reset();
  pic->canvas = SamePlace<Canvas>::make(8, 8, 0xFF000000u);
  ASSERT_EQ(pic->canvas.get(), oldCanvas);
  EXPECT_FALSE(frame.same(*root)) << "a new canvas where the old one was";
  frame.remember();
  EXPECT_TRUE(frame.same(*root));
  frame.forget();
  EXPECT_FALSE(frame.same(*root)) << "the window lost its picture";
}
