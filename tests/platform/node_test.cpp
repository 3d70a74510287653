#include <gtest/gtest.h>

#include "platform/Stage.h"
#include "platform/TextLayout.h"

using namespace sc;

static NodePtr box(const std::string& name, double x, double y, double w, double h) {
  auto p = std::make_shared<Picture>(std::make_shared<Canvas>(int(w), int(h), 0xFFFFFFFF), name);
  p->setPos(x, y);
  return p;
}

TEST(Node, FindByPathAndOrdering) {
  auto root = std::make_shared<Node>();
  auto a = root->addChild(std::make_shared<Node>("A"));
  auto b = a->addChild(std::make_shared<Node>("B"));
  auto c = root->addChild(std::make_shared<Node>("C"));
  EXPECT_EQ(root->find("A/B"), b);
  EXPECT_EQ(b->path(), "A/B");
  EXPECT_EQ(root->find("A/X"), nullptr);
  auto d = root->addChildAbove(std::make_shared<Node>("D"), a.get());
  EXPECT_EQ(root->childIndex(d.get()), 1);
  root->addChildBelow(c, a.get());
  EXPECT_EQ(root->childIndex(c.get()), 0);
  int removed = 0;
  b->onRemoved([&] { ++removed; }).keep();
  a->removeFromParent();  // an ancestor leaving takes its subtree with it
  EXPECT_EQ(removed, 1);
}

TEST(Node, APathlessGroupLeavesItsChildrenTheParentsPaths) {
  auto root = std::make_shared<Node>();
  auto screen = root->addChild(std::make_shared<Node>("Screen"));
  auto before = screen->addChild(std::make_shared<Node>("Before"));
  auto group = screen->addChild(std::make_shared<Node>("Group"));
  group->pathless = true;
  auto gauge = group->addChild(std::make_shared<Node>("Gauge"));
  auto inner = gauge->addChild(std::make_shared<Node>("Inner"));
  auto nested = group->addChild(std::make_shared<Node>());
  nested->pathless = true;
  auto deep = nested->addChild(std::make_shared<Node>("Deep"));
  EXPECT_EQ(root->find("Screen/Gauge/Inner"), inner);
  EXPECT_EQ(screen->child("Deep"), deep);
  EXPECT_EQ(inner->path(), "Screen/Gauge/Inner");
  EXPECT_EQ(deep->path(), "Screen/Deep");
  EXPECT_EQ(root->find("Screen/Group"), nullptr) << "the group has no name of its own";
  EXPECT_EQ(screen->child("Before"), before);
  // A name the screen holds itself is found first where it stands first.
  auto twin = screen->addChild(std::make_shared<Node>("Gauge"));
  EXPECT_EQ(screen->child("Gauge"), gauge);
  screen->removeChild(group.get());
  EXPECT_EQ(screen->child("Gauge"), twin);
}

TEST(Node, CoordinatesThroughScaleAndRotation) {
  auto root = std::make_shared<Node>();
  auto a = root->addChild(std::make_shared<Node>("A"));
  a->setPos(100, 50);
  a->setScale(2);
  a->rotation = 90;
  auto g = a->localToGlobal(10, 0);
  EXPECT_NEAR(g.x, 100, 1e-9);
  EXPECT_NEAR(g.y, 70, 1e-9);
  auto l = a->globalToLocal(g.x, g.y);
  EXPECT_NEAR(l.x, 10, 1e-9);
  EXPECT_NEAR(l.y, 0, 1e-9);
}

TEST(Stage, HitTestRespectsTopVisibilityAndSwitches) {
  Clock clock;
  Stage st(clock);
  auto under = st.root()->addChild(box("under", 0, 0, 100, 100));
  auto over = st.root()->addChild(box("over", 50, 50, 100, 100));
  EXPECT_EQ(st.hitTest(60, 60), over.get());
  EXPECT_EQ(st.hitTest(10, 10), under.get());
  over->mouseEnabled = false;  // art that ignores input lets taps through
  EXPECT_EQ(st.hitTest(60, 60), under.get());
  over->mouseEnabled = true;
  over->visible = false;
  EXPECT_EQ(st.hitTest(60, 60), under.get());
  over->visible = true;
  auto group = st.root()->addChild(std::make_shared<Node>("group"));
  auto inner = group->addChild(box("inner", 0, 0, 20, 20));
  EXPECT_EQ(st.hitTest(5, 5), inner.get());
  group->mouseChildren = false;  // the group takes its children's hits
  EXPECT_EQ(st.hitTest(5, 5), group.get());
  group->mouseEnabled = false;
  EXPECT_EQ(st.hitTest(5, 5), under.get());
  group->mouseEnabled = true;
  group->mouseChildren = true;
  group->mask = Rect{0, 0, 10, 10};
  EXPECT_EQ(st.hitTest(15, 15), under.get());
}

TEST(Stage, TapNeedsPressAndReleaseOnSameNodeAndBubbles) {
  Clock clock;
  Stage st(clock);
  auto btn = st.root()->addChild(std::make_shared<Node>("btn"));
  auto face = btn->addChild(box("face", 0, 0, 50, 50));
  auto other = st.root()->addChild(box("other", 100, 0, 50, 50));
  std::vector<std::string> log;
  btn->on(PointerType::Tap, [&](const PointerEvent& e) { log.push_back("tap:" + e.target->name); }).keep();
  btn->on(PointerType::Out, [&](const PointerEvent&) { log.push_back("out"); }).keep();
  st.pointerDown(10, 10);
  st.pointerUp(10, 10);
  st.pointerDown(10, 10);
  st.pointerMove(120, 10);
  st.pointerUp(120, 10);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "tap:face");
  EXPECT_EQ(log[1], "out");
}

TEST(Stage, HandlersGoWithTheirConnectionsUnlessKept) {
  Clock clock;
  Stage st(clock);
  auto btn = st.root()->addChild(box("btn", 0, 0, 50, 50));
  std::vector<std::string> log;
  auto tap = [&] {
    st.pointerDown(10, 10);
    st.pointerUp(10, 10);
    st.keyDown(Key::Left);
  };
  {
    Connection scoped = btn->on(PointerType::Tap, [&](const PointerEvent&) { log.push_back("scoped"); });
    Connection moved = st.onKey([&](Key) { log.push_back("key"); });
    Connection key = std::move(moved);
    btn->on(PointerType::Tap, [&](const PointerEvent&) { log.push_back("kept"); }).keep();
    EXPECT_TRUE(scoped.connected());
    EXPECT_FALSE(moved.connected()) << "a moved-from connection holds nothing";
    tap();
  }
  tap();  // the scoped handler and the key listener went at the end of the block
  EXPECT_EQ(log, (std::vector<std::string>{"scoped", "kept", "key", "kept"}));

  // Disconnecting by hand, and again at the end, is harmless; so is outliving the node.
  log.clear();
  Connection once = btn->once(PointerType::Tap, [&](const PointerEvent&) { log.push_back("once"); });
  once.disconnect();
  once.disconnect();
  tap();
  EXPECT_EQ(log, std::vector<std::string>{"kept"});
  Connection late = btn->onRemoved([&] { log.push_back("removed"); });
  btn->removeFromParent();
  btn.reset();
  EXPECT_FALSE(late.connected());
  EXPECT_EQ(log.back(), "removed");
}

TEST(TextLayout, MarkupSizesColoursBreaksAndWrap) {
  EstimatingLayoutEngine eng;
  Text t;
  t.setFormat(20, 0xFFFFFF);
  t.setWidth(1000);
  t.setText("Attack <font size='-2'>+</font>150<br><font color='#FF0000' size='30'>red</font>");
  auto l = layoutText(t, eng);
  EXPECT_EQ(l.lines, 2);
  ASSERT_GE(l.runs.size(), 4u);
  EXPECT_EQ(l.runs[1].size, 18);
  EXPECT_EQ(l.runs[1].text, "+");
  EXPECT_EQ(l.runs.back().rgb, 0xFF0000u);
  EXPECT_EQ(l.runs.back().size, 30);
  EXPECT_NEAR(l.height, eng.lineHeight(20) + eng.lineHeight(30), 1e-9);

  t.setWidth(100);  // 11 px a glyph: at most 9 glyphs a line
  t.setText("one two three four five");
  EXPECT_EQ(layoutText(t, eng).lines, 3);

  t.setWidth(90);  // a wrapped centred line is centred without its trailing space
  t.setText("<p align='center'>abcd efgh</p>");
  auto w = layoutText(t, eng);
  ASSERT_EQ(w.lines, 2);
  EXPECT_NEAR(w.runs[0].x, (90 - 44) / 2.0, 1e-9);

  t.setWidth(200);
  t.setText("<p align='center'>ab</p>");
  auto c = layoutText(t, eng);
  EXPECT_NEAR(c.runs[0].x, (200 - 22) / 2.0, 1e-9);
  EXPECT_EQ(plainText("a<br>b <font size='-2'>×</font>"), "a\nb ×");
}

TEST(Stage, NothingOffTheStageIsHit) {
  Clock clock;
  Stage st(clock);
  // Larger than the stage on every side, as a screen-wide backdrop is.
  auto wide = st.root()->addChild(box("wide", -100, -100, Stage::WIDTH + 200, Stage::HEIGHT + 200));
  const double W = Stage::WIDTH, H = Stage::HEIGHT;
  struct Case {
    double x, y;
    bool hit;
  } cases[] = {{0, 0, true},   {W - 0.5, H - 0.5, true}, {-1, 500, false},     {W, 500, false},
               {320, -0.5, false}, {320, H, false},      {W + 50, H + 50, false}};
  for (const Case& c : cases) EXPECT_EQ(st.hitTest(c.x, c.y) == wide.get(), c.hit) << c.x << ", " << c.y;

  // A drag that ends off the stage still ends: the pressed node hears the release, no tap.
  std::vector<std::string> log;
  wide->on(PointerType::Release, [&](const PointerEvent&) { log.push_back("release"); }).keep();
  wide->on(PointerType::Tap, [&](const PointerEvent&) { log.push_back("tap"); }).keep();
  st.pointerDown(320, 1100);
  st.pointerMove(320, 1130);
  st.pointerUp(320, 1200);
  EXPECT_EQ(log, std::vector<std::string>{"release"});
}

TEST(Stage, APanelInFrontTakesEveryHit) {
  Clock clock;
  Stage st(clock);
  auto under = st.root()->addChild(box("under", 0, 0, 640, 1136));
  auto screen = st.root()->addChild(std::make_shared<Node>("screen"));
  screen->mouseEnabled = false;  // as a screen is: only its parts are hit
  auto side = screen->addChild(box("side", 0, 0, 100, 100));
  auto panel = screen->addChild(std::make_shared<Node>("panel"));
  panel->modal = true;
  auto face = panel->addChild(box("face", 200, 200, 200, 200));
  auto sub = panel->addChild(std::make_shared<Node>("sub"));
  sub->modal = true;
  auto subFace = sub->addChild(box("subFace", 250, 250, 50, 50));
  auto above = st.root()->addChild(box("above", 0, 0, 50, 50));  // drawn over the panel, outside it

  // The sub-panel is in front: its parent panel's face beside it is covered too.
  struct Case {
    const char* what;
    double x, y;
    const Node* hit;
  };
  auto check = [&](std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(st.hitTest(c.x, c.y), c.hit) << c.what;
  };
  check({{"on the sub-panel", 260, 260, subFace.get()},
         {"the panel beside it", 210, 210, nullptr},
         {"a node beside the panel", 60, 60, nullptr},
         {"a node drawn above it", 10, 10, nullptr},
         {"empty space", 500, 900, nullptr}});
  sub->visible = false;
  check({{"the panel once the sub-panel is hidden", 210, 210, face.get()}, {"beside it", 60, 60, nullptr}});
  screen->mouseChildren = false;  // a screen that takes no input: its panel takes none either
  check({{"a switched-off screen's panel", 210, 210, nullptr}});
  screen->mouseChildren = true;
  panel->visible = false;
  check({{"no panel", 210, 210, under.get()}, {"the side", 60, 60, side.get()}, {"above", 10, 10, above.get()}});
  panel->visible = true;
  screen->paused = true;  // a screen standing still is hit nowhere and covers nothing
  check({{"a standing screen's panel", 210, 210, under.get()}, {"above it", 10, 10, above.get()}});
}
