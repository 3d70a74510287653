// Arrow keys and the D-pad move a focus mark between the front panel's buttons; Enter, Space
// and a pad's A press the marked button, or the panel's default when nothing is marked.
#include <gtest/gtest.h>

#include "ui/Focus.h"
#include "harness.h"

using namespace sc;
using sc::test::GameHarness;

namespace {

// Both callbacks only count, so a test tells from `yes` and `no` which button a key set off. Keys
// go straight to the stage, and time moves only when a test waits.
struct FocusTest : ::testing::Test {
  GameHarness h;
  int yes = 0, no = 0;
  void SetUp() override { h.wait(1.5); }
  void key(Key k) { h.platform->stage.keyDown(k); }
  // The wait lets the box finish growing, because arrows pressed before that mark nothing. A
  // negative `coin` is a price: -10 with no coins makes Yes unaffordable.
  void open(BoxMode mode, long long coin = 0) {
    h.game->messages().openTextbox(test::boxOf("Sure?", 0, 0.5, mode, [this] { ++yes; }, [this] { ++no; }, nullptr, coin));
    h.wait(0.4);
  }
  std::string focusedName() { return h.game->focused() ? h.game->focused()->name : ""; }
  NodePtr mark() { return h.node(Focus::MARK_NAME); }
};

}  // namespace

TEST_F(FocusTest, ArrowsMoveAmongTheButtonsAndEnterPressesTheMarkedOne) {
  // `keys` go in first and must leave the mark on `focused`; then `press` must run exactly one of
  // the two callbacks.
  struct Case {
    const char* what;
    BoxMode mode;
    long long coin;
    std::vector<Key> keys;
    const char* focused;  // "" for none
    Key press;
    int yes, no;
  } cases[] = {
      {"nothing marked: the default", BoxMode::Confirm, 0, {}, "", Key::Enter, 1, 0},
      {"the first arrow marks the first button", BoxMode::Confirm, 0, {Key::Right}, "YesBtn", Key::Enter, 1, 0},
      {"then right moves to No", BoxMode::Confirm, 0, {Key::Down, Key::Right}, "NoBtn", Key::Enter, 0, 1},
      {"and left back to Yes", BoxMode::Confirm, 0, {Key::Right, Key::Right, Key::Left}, "YesBtn", Key::Space, 1, 0},
      {"no way on: it stays", BoxMode::Confirm, 0, {Key::Right, Key::Right, Key::Right, Key::Up, Key::Down}, "NoBtn",
       Key::Space, 0, 1},
      {"continue or leave", BoxMode::Escape, 0, {Key::Left, Key::Right}, "EscapeBtn", Key::Enter, 0, 1},
      {"continue", BoxMode::Escape, 0, {Key::Up}, "ContinueBtn", Key::Enter, 1, 0},
      {"an unaffordable Yes takes no focus", BoxMode::Confirm, -10, {Key::Right, Key::Left}, "NoBtn", Key::Enter, 0, 1},
  };
  for (const Case& c : cases) {
    yes = no = 0;
    h.player()["total_coin"] = 0;
    open(c.mode, c.coin);
    // Read only to empty the log, so that the check below hears nothing from the opening.
    h.soundNames();
    for (Key k : c.keys) key(k);
    EXPECT_EQ(focusedName(), c.focused) << c.what;
    // Tests the first character: "" stands for no focus, and then the mark must be hidden.
    EXPECT_EQ(mark()->visible, *c.focused != 0) << c.what;
    key(c.press);
    EXPECT_EQ(yes, c.yes) << c.what;
    EXPECT_EQ(no, c.no) << c.what;
    // Exactly one sound, from the press itself: Right, Right, Left and Space leave just
    // "se_yes:50", so moving the mark is silent.
    EXPECT_EQ(h.soundNames(), std::vector<std::string>{c.yes ? "se_yes:50" : "se_no:50"}) << c.what;
    // All cases share one game, so each must end with no panel and no mark before the next opens
    // its box.
    h.game->messages().closeTextbox();
    h.wait(0.3);
    EXPECT_EQ(h.game->focused(), nullptr) << c.what << ": the mark goes with its panel";
    EXPECT_FALSE(mark() && mark()->visible) << c.what;
  }
}

TEST_F(FocusTest, TheMarkSitsOnTopAroundItsButtonAndFollowsIt) {
  open(BoxMode::Confirm);
  key(Key::Right);
  // The first Right marks Yes, the second moves on to No.
  key(Key::Right);
  h.wait(0.3);
  ASSERT_TRUE(mark());
  const auto& layers = h.game->root()->children();
  EXPECT_EQ(layers[layers.size() - 2], mark()) << "drawn over every screen, under the frame";
  EXPECT_FALSE(mark()->mouseEnabled || mark()->mouseChildren) << "taps go through it";
  // Both rectangles are mapped to stage coordinates, since the two nodes need not share a parent
  // or a scale. The width limit keeps an oversized mark from passing as a ring.
  auto around = [&] {
    auto m = mark()->bounds(), b = h.node("Textbox/NoBtn")->bounds();
    Rect mr = mark()->globalMatrix().mapRect(*m), br = h.node("Textbox/NoBtn")->globalMatrix().mapRect(*b);
    return mr.x < br.x && mr.y < br.y && mr.x + mr.w > br.x + br.w && mr.y + mr.h > br.y + br.h &&
           mr.w < br.w + 2 * Focus::PAD + 1;
  };
  EXPECT_TRUE(around()) << "a ring just outside the button";
  // Closing shrinks the button; the mark shrinks with it until the panel is gone.
  h.game->messages().closeTextbox();
  h.wait(0.1);
  ASSERT_TRUE(mark()->visible);
  // Shows that the shrinking has begun; without it the next check could pass on a box still at
  // full size.
  EXPECT_LT(mark()->scaleX, 0.9);
  EXPECT_TRUE(around());
  h.wait(0.3);
  EXPECT_FALSE(mark()->visible);
}

TEST_F(FocusTest, ArrowsWaitUntilThePanelTakesInputAndDoNothingWithoutButtons) {
  key(Key::Right);
  EXPECT_EQ(h.game->focused(), nullptr) << "the home screen lists no buttons here";
  // Opened without `open`, whose wait would skip the growing phase tested here.
  h.game->messages().openTextbox(test::boxOf("Sure?", 0, 0.5, BoxMode::Confirm, [this] { ++yes; }, [this] { ++no; }));
  key(Key::Right);
  EXPECT_EQ(h.game->focused(), nullptr) << "not while the box is still growing";
  h.wait(0.4);
  key(Key::Right);
  // The early press was dropped, not kept: had it counted, this one would have reached No.
  EXPECT_EQ(focusedName(), "YesBtn");
  h.game->messages().closeTextbox();
  h.wait(0.3);
  h.game->messages().openTextbox(test::boxOf("A notice", 0, 0.5, BoxMode::Normal, [this] { ++yes; }));
  h.wait(0.4);
  key(Key::Down);
  EXPECT_EQ(h.game->focused(), nullptr) << "a notice has no buttons: any tap or Enter goes on";
  key(Key::Enter);
  EXPECT_EQ(yes, 1);
}

TEST_F(FocusTest, ABoxOverTheDungeonTakesTheArrows) {
  // The tower can be tapped only once the home screen takes input.
  h.homeIdle();
  ASSERT_TRUE(h.tap("Home/Base/F0"));  // a three-floor tower sets out at once
  h.wait(2);
  key(Key::Right);
  EXPECT_EQ(h.game->focused(), nullptr) << "in the dungeon the arrows are the dungeon's";
  open(BoxMode::Escape);
  key(Key::Right);
  key(Key::Right);
  EXPECT_EQ(focusedName(), "EscapeBtn");
  key(Key::Enter);
  // Leaving is the box's cancel callback, so it counts in `no`.
  EXPECT_EQ(no, 1);
}
