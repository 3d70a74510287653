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
  auto part = group->addChild(std::make_shared<Node>("Part"));
  auto inner = part->addChild(std::make_shared<Node>("Inner"));
  auto nested = group->addChild(std::make_shared<Node>());
  nested->pathless = true;
  auto deep = nested->addChild(std::make_shared<Node>("Deep"));
  EXPECT_EQ(root->find("Screen/Part/Inner"), inner);
  EXPECT_EQ(screen->child("Deep"), deep);
  EXPECT_EQ(inner->path(), "Screen/Part/Inner");
  EXPECT_EQ(deep->path(), "Screen/Deep");
  EXPECT_EQ(root->find("Screen/Group"), nullptr) << "the group has no name of its own";
  EXPECT_EQ(screen->child("Before"), before);
  // A name the screen holds itself is found first where it stands first.
  auto twin = screen->addChild(std::make_shared<Node>("Part"));
  EXPECT_EQ(screen->child("Part"), part);
  screen->removeChild(group.get());
  EXPECT_EQ(screen->child("Part"), twin);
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
