#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/Node.h"
#include "platform/Stage.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlImages.h"
#include "platform/sdl/TtfText.h"
#include "platform/sdl/Window.h"

using namespace sc;

namespace {

TtfText& ttf() {
  static TtfText t;
  return t;
}

std::shared_ptr<Picture> pic(int w, int h, uint32_t argb, double x = 0, double y = 0) {
  auto p = std::make_shared<Picture>(std::make_shared<Canvas>(w, h, argb));
  p->setPos(x, y);
  return p;
}

struct Probe {
  int x, y;
  uint32_t rgb;
  int tol = 3;
};

::testing::AssertionResult near(const Canvas& c, const Probe& p) {
  uint32_t got = c.get(p.x, p.y);
  for (int sh : {16, 8, 0}) {
    int d = int((got >> sh) & 255) - int((p.rgb >> sh) & 255);
    if (d > p.tol || d < -p.tol) {
      char buf[96];
      std::snprintf(buf, sizeof buf, "at (%d,%d) got %06X, want %06X", p.x, p.y, got & 0xFFFFFF, p.rgb);
      return ::testing::AssertionFailure() << buf;
    }
  }
  return ::testing::AssertionSuccess();
}

struct Scene {
  const char* name;
  std::function<void(Node&)> build;
  std::vector<Probe> probes;
};

}  // namespace

TEST(Renderer, DrawsTreesToTheRightPixels) {
  const Scene scenes[] = {
      {"picture at its place",
       [](Node& r) { r.addChild(pic(20, 10, 0xFFFF0000, 100, 200)); },
       {{100, 200, 0xFF0000}, {119, 209, 0xFF0000}, {99, 205, 0}, {120, 205, 0}, {110, 210, 0}}},
      {"origin and rotation about it",
       [](Node& r) {
         auto p = r.addChild(pic(40, 10, 0xFFFF0000, 300, 300));
         p->rotation = 90;  // x axis now points down: covers x 290..300, y 300..340
       },
       {{295, 330, 0xFF0000}, {320, 305, 0}, {305, 330, 0}}},
      {"non-uniform parent scale with rotated child",
       [](Node& r) {
         auto g = r.addChild(std::make_shared<Node>());
         g->setPos(100, 500);
         g->scaleX = 3;
         auto p = g->addChild(pic(10, 10, 0xFF00FF00));
         p->rotation = 90;  // covers local x -10..0, then stretched to 70..100
       },
       {{75, 505, 0x00FF00}, {95, 505, 0x00FF00}, {105, 505, 0}, {65, 505, 0}}},
      {"alpha multiplies down the tree",
       [](Node& r) {
         r.addChild(pic(10, 10, 0xFFFFFFFF, 0, 0))->alpha = 0.5;
         auto g = r.addChild(std::make_shared<Node>());
         g->alpha = 0.5;
         g->addChild(pic(10, 10, 0xFFFFFFFF, 20, 0))->alpha = 0.5;
         r.addChild(pic(10, 10, 0x80FFFFFF, 40, 0));  // the canvas's own alpha
       },
       {{5, 5, 0x808080, 4}, {25, 5, 0x404040, 4}, {45, 5, 0x808080, 4}}},
      {"colour offset turns black orange; multiplier tints",
       [](Node& r) {
         r.addChild(pic(10, 10, 0xFF000000, 0, 100))->color = ColorTransform::tint(0xFF8000, 1);
         r.addChild(pic(10, 10, 0xFFFFFFFF, 20, 100))->color = ColorTransform::multiply(0x00FF00);
         auto half = r.addChild(pic(10, 10, 0xFFFFFFFF, 40, 100));
         half->color = ColorTransform::tint(0x0000FF, 0.5);  // white halfway to blue
         auto nested = r.addChild(std::make_shared<Node>());
         nested->color = ColorTransform::tint(0xFF0000, 1);  // a parent's tint wins over the child's
         nested->addChild(pic(10, 10, 0xFFFFFFFF, 60, 100))->color = ColorTransform::tint(0x00FF00, 1);
         r.addChild(pic(10, 10, 0x00000000, 80, 100))->color = ColorTransform::tint(0xFFFFFF, 1);
       },
       {{5, 105, 0xFF8000}, {25, 105, 0x00FF00}, {45, 105, 0x8080FF, 4}, {65, 105, 0xFF0000},
        {85, 105, 0x000000}}},
      {"additive subtree adds, normal covers",
       [](Node& r) {
         r.addChild(pic(20, 10, 0xFFFF0000, 0, 200));
         r.addChild(pic(10, 10, 0xFF00FF00, 10, 200));
         r.addChild(pic(20, 10, 0xFFFF0000, 0, 220));
         auto g = r.addChild(std::make_shared<Node>());
         g->additive = true;
         g->addChild(pic(10, 10, 0xFF00FF00, 10, 220));
         g->addChild(pic(10, 10, 0xFF404040, 30, 220))->alpha = 0.5;
       },
       {{15, 205, 0x00FF00}, {15, 225, 0xFFFF00}, {5, 225, 0xFF0000}, {35, 225, 0x202020, 4}}},
      {"masks clip, nested masks intersect",
       [](Node& r) {
         auto g = r.addChild(std::make_shared<Node>());
         g->setPos(200, 200);
         g->mask = Rect{0, 0, 10, 10};
         g->addChild(pic(40, 40, 0xFFFFFFFF, -5, -5));
         auto outer = r.addChild(std::make_shared<Node>());
         outer->setPos(300, 200);
         outer->setScale(2);
         outer->mask = Rect{0, 0, 10, 10};  // 300..320 on the stage
         auto inner = outer->addChild(std::make_shared<Node>());
         inner->mask = Rect{5, 0, 20, 5};  // 310..350 x 200..210
         inner->addChild(pic(40, 40, 0xFFFF0000, -5, -5));
         outer->addChild(pic(2, 2, 0xFF00FF00, 0, 8));  // a sibling outside the inner mask still shows
       },
       {{205, 205, 0xFFFFFF}, {211, 205, 0}, {205, 211, 0}, {199, 205, 0},
        {315, 205, 0xFF0000}, {305, 205, 0}, {322, 205, 0}, {315, 212, 0}, {301, 217, 0x00FF00}}},
      {"invisible and alpha 0 are skipped",
       [](Node& r) {
         r.addChild(pic(10, 10, 0xFFFFFFFF, 0, 300))->visible = false;
         r.addChild(pic(10, 10, 0xFFFFFFFF, 20, 300))->alpha = 0;
         auto p = r.addChild(pic(10, 10, 0xFFFFFFFF, 40, 300));
         p->color.am = 0;
         p->color.ro = 255;
       },
       {{5, 305, 0}, {25, 305, 0}, {45, 305, 0}}},
      {"a clip's shown frame is drawn below its children",
       [](Node& r) {
         auto clip = std::make_shared<Clip>();
         clip->setPos(0, 400);
         clip->addFrame(pic(20, 20, 0xFFFF0000));
         clip->addFrame(pic(20, 20, 0xFF0000FF));
         clip->addChild(pic(10, 10, 0xFF00FF00));
         clip->gotoFrame(2);
         r.addChild(clip);
       },
       {{5, 405, 0x00FF00}, {15, 415, 0x0000FF}}},
      {"nearest keeps hard edges when scaled up",
       [](Node& r) {
         auto c = std::make_shared<Canvas>(2, 1, 0xFF000000);
         c->set(1, 0, 0xFFFFFFFF);
         c->smoothing = false;
         auto p = r.addChild(std::make_shared<Picture>(c));
         p->setPos(0, 600);
         p->setScale(20);
       },
       {{2, 610, 0}, {17, 610, 0, 0}, {22, 610, 0xFFFFFF, 0}, {38, 610, 0xFFFFFF}}},
  };
  for (const auto& s : scenes) {
    SCOPED_TRACE(s.name);
    Node root;
    s.build(root);
    CanvasPtr shot = renderToCanvas(root, ttf());
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, 640);
    ASSERT_EQ(shot->height, 1136);
    for (const auto& p : s.probes) EXPECT_TRUE(near(*shot, p));
  }
}

TEST(Renderer, LinearSmoothingBlendsBetweenTexels) {
  auto c = std::make_shared<Canvas>(2, 1, 0xFF000000);
  c->set(1, 0, 0xFFFFFFFF);
  Node root;
  auto p = root.addChild(std::make_shared<Picture>(c));
  p->setPos(0, 600);
  p->setScale(20);
  OffscreenRenderer off(ttf());
  auto smooth = off.draw(root);
  auto mid = [](const Canvas& s) { return int(s.get(20, 610) & 255); };
  EXPECT_GT(mid(*smooth), 40);
  EXPECT_LT(mid(*smooth), 215);
  c->smoothing = false;  // switching the flag alone takes effect
  auto hard = off.draw(root);
  EXPECT_TRUE(mid(*hard) == 0 || mid(*hard) == 255) << mid(*hard);
}

TEST(Renderer, TexturesAreMadeOncePerCanvasVersionAndReleased) {
  OffscreenRenderer off(ttf());
  ASSERT_TRUE(off.ok());
  Renderer& r = *off.renderer();
  Node root;
  auto a = pic(10, 10, 0xFFFF0000, 0, 0);
  auto b = std::make_shared<Picture>(a->canvas);  // shares the canvas, and so its texture
  b->setPos(20, 0);
  root.addChild(a);
  root.addChild(b);
  auto offset = root.addChild(pic(10, 10, 0xFF000000, 40, 0));
  offset->color = ColorTransform::tint(0x00FF00, 1);
  off.draw(root);
  EXPECT_EQ(r.textureCount(), 3u);  // two canvases, one silhouette
  EXPECT_EQ(r.lastQuads(), 4);
  off.draw(root);
  EXPECT_EQ(r.textureCount(), 3u);

  // A new version is uploaded again in place.
  std::fill(a->canvas->pixels.begin(), a->canvas->pixels.end(), 0xFF0000FF);
  auto stale = off.draw(root);
  EXPECT_EQ(stale->get(5, 5) & 0xFFFFFF, 0xFF0000u) << "unchanged version: cached texture";
  a->canvas->touch();
  auto fresh = off.draw(root);
  EXPECT_EQ(fresh->get(5, 5) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(fresh->get(25, 5) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(r.textureCount(), 3u);

  // Canvases that die lose their textures within a second of frames.
  root.removeChild(offset.get());
  offset.reset();
  for (int i = 0; i < 60; ++i) off.draw(root);
  EXPECT_EQ(r.textureCount(), 1u);
}

TEST(Renderer, TextIsDrawnAndRedrawnOnlyWhenItChanges) {
  if (!ttf().hasFont()) GTEST_SKIP() << "no DejaVu Sans here";
  Text::setLayoutEngine(&ttf());
  OffscreenRenderer off(ttf());
  Renderer& r = *off.renderer();
  Node root;
  auto t = std::make_shared<Text>();
  t->setFormat(40, 0xFF0000);
  t->setText("HHHH");
  t->setPos(100, 100);
  root.addChild(t);
  auto inkIn = [](const Canvas& c, int x0, int x1, uint32_t rgb) {
    int n = 0;
    for (int y = 100; y < 160; ++y)
      for (int x = x0; x < x1; ++x) n += (c.get(x, y) & 0xFFFFFF) == rgb;
    return n;
  };
  auto first = off.draw(root);
  EXPECT_GT(inkIn(*first, 100, 220, 0xFF0000), 200);
  EXPECT_EQ(inkIn(*first, 0, 99, 0xFF0000), 0);
  size_t textures = r.textureCount();
  for (int i = 0; i < 5; ++i) off.draw(root);
  EXPECT_EQ(r.textureCount(), textures);

  t->setFormat(40, 0x00FF00);
  auto green = off.draw(root);
  EXPECT_EQ(inkIn(*green, 100, 220, 0xFF0000), 0);
  EXPECT_GT(inkIn(*green, 100, 220, 0x00FF00), 200);
  for (int i = 0; i < 60; ++i) off.draw(root);
  EXPECT_EQ(r.textureCount(), textures) << "the old picture of the text is released";
  Text::setLayoutEngine(nullptr);
}

TEST(Renderer, ScreenshotAndPngRoundTrip) {
  const std::string dir = ::testing::TempDir();
  Node root;
  root.addChild(pic(32, 16, 0xFFFF0000, 8, 4));
  const std::string shotPath = dir + "sc_render_shot_" + std::to_string(getpid()) + ".png";
  ASSERT_TRUE(saveScreenshot(root, shotPath, ttf()));
  CanvasPtr shot = loadPng(shotPath);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width, 640);
  EXPECT_EQ(shot->height, 1136);
  EXPECT_EQ(shot->get(10, 10), 0xFFFF0000u);
  EXPECT_EQ(shot->get(50, 10), 0xFF000000u);

  // Straight alpha survives a save and a load exactly.
  Canvas c(3, 2, 0);
  c.pixels = {0xFFFF0000, 0x8000FF00, 0x00000000, 0x400000FF, 0xFFFFFFFF, 0x01020304};
  const std::string path = dir + "sc_render_roundtrip_" + std::to_string(getpid()) + ".png";
  ASSERT_TRUE(savePng(c, path));
  CanvasPtr back = loadPng(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->pixels, c.pixels);

  EXPECT_EQ(loadPng(dir + "sc_no_such_file.png"), nullptr);
  const std::string junk = dir + "sc_not_a_picture_" + std::to_string(getpid()) + ".png";
  if (FILE* f = std::fopen(junk.c_str(), "wb")) {
    std::fputs("not a picture", f);
    std::fclose(f);
  }
  EXPECT_EQ(loadPng(junk), nullptr);
  EXPECT_FALSE(saveScreenshot(root, dir + "no_such_dir/shot.png", ttf()));
  for (const std::string& f : {shotPath, path, junk}) std::remove(f.c_str());
}

TEST(Viewport, LetterboxesTheStage) {
  struct Case {
    int w, h;
    double scale, ox, oy;
  } cases[] = {
      {640, 1136, 1, 0, 0},
      {1280, 1136, 1, 320, 0},     // wide: bars left and right
      {320, 1136, 0.5, 0, 284},    // tall: bars above and below
      {450, 800, 450 / 640.0, 0, 1},
  };
  for (auto& c : cases) {
    Viewport v = Viewport::letterbox(c.w, c.h);
    EXPECT_NEAR(v.scale, c.scale, 1e-9) << c.w << "x" << c.h;
    EXPECT_NEAR(v.offsetX, c.ox, 1e-9) << c.w << "x" << c.h;
    EXPECT_NEAR(v.offsetY, c.oy, 1e-9) << c.w << "x" << c.h;
    Point centre = v.toStage(c.w / 2.0, c.h / 2.0);
    EXPECT_NEAR(centre.x, 320, 1.5 / v.scale);
    EXPECT_NEAR(centre.y, 568, 1.5 / v.scale);
  }
}

TEST(Window, RunsFixedStepsAndMapsThePointerThroughTheLetterbox) {
  Clock clock;
  Stage stage(clock);
  auto bg = std::make_shared<Picture>(std::make_shared<Canvas>(640, 1136, 0xFF203040));
  stage.root()->addChild(bg);
  Window win(stage, ttf());
  ASSERT_TRUE(win.open()) << "the dummy video driver opens windows";
  ASSERT_TRUE(win.renderer());
  ASSERT_GT(win.width(), 0);
  ASSERT_GT(win.height(), win.width()) << "portrait, like the stage";
  Point mid = win.windowToStage(win.width() / 2.0, win.height() / 2.0);
  EXPECT_NEAR(mid.x, 320, 2);
  EXPECT_NEAR(mid.y, 568, 2);
  Point corner = win.windowToStage(0, 0);  // inside a bar or on the stage's corner
  EXPECT_LE(corner.x, 0.5);
  EXPECT_LE(corner.y, 0.5);
  EXPECT_TRUE(std::abs(corner.x) < 0.5 || std::abs(corner.y) < 0.5);

  int ticks = 0;
  auto start = std::chrono::steady_clock::now();
  WindowCallbacks cb;
  cb.tick = [&] {
    if (++ticks == 12) win.requestExit();
  };
  win.run(cb);
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(ticks, 12);
  EXPECT_GE(secs, 11 / 60.0 - 0.003) << "steps follow the 60 Hz clock, not the frame rate";
  EXPECT_LT(secs, 2.0);
  EXPECT_GT(win.renderer()->lastQuads(), 0);
}
