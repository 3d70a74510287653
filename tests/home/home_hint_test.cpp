// The first start's hints: shown until they have done their work, then never again, and
// remembered beside the record rather than in it.
#include <gtest/gtest.h>

#include "home/TowerHint.h"
#include "home_harness.h"

using namespace sc;
using sc::test::HomeHarness;

namespace {

bool marked(const MemoryStore& store, const std::string& hint) {
  for (auto& m : store.marks)
    if (m.kind == "hint" && m.id == hint) return true;
  return false;
}

// From the idle tower of three floors, a tap on it sets out at once.
void setOut(HomeHarness& h) {
  ASSERT_TRUE(h.tap("Base/F0"));
  h.wait(2);
  ASSERT_TRUE(h.game->dungeon && h.game->dungeon->visible);
}

// Back home from an expedition that was under way, as after its end.
void backHome(HomeHarness& h) {
  h.player()["playing"] = false;
  ASSERT_TRUE(h.game->saves().saveData("player", h.player()));
  h.restart();
  h.wait(3);
}

std::shared_ptr<Node> turnNote(HomeHarness& h) { return h.game->root()->find("Dungeon/Turn/Note"); }

}  // namespace

TEST(FirstStart, TheTowerShowsWhereToTapUntilTheFirstExpeditionSetsOut) {
  HomeHarness h;
  h.start();
  h.wait(0.5);
  EXPECT_LT(h.node("Hint")->alpha, 1) << "it comes in with the tower";
  h.wait(2.5);
  ASSERT_TRUE(h.shown("Hint"));
  EXPECT_DOUBLE_EQ(h.node("Hint")->alpha, 1);
  EXPECT_TRUE(h.reaches("Base/F0")) << "the hint lies over the tower and lets the tap through";
  setOut(h);
  EXPECT_TRUE(marked(h.store, TowerHint::ID)) << "kept with the expedition's first save";
  EXPECT_EQ(h.saved().dump().find("hint"), std::string::npos) << "not in the record";
  backHome(h);
  EXPECT_FALSE(h.shown("Hint"));
}

TEST(FirstStart, TheTurnCounterSaysOnceWhatItCounts) {
  HomeHarness h;
  h.start();
  h.wait(3);
  setOut(h);
  auto note = turnNote(h);
  ASSERT_TRUE(note);
  EXPECT_TRUE(note->effectivelyVisible());
  EXPECT_GT(note->alpha, 0);
  EXPECT_EQ(std::dynamic_pointer_cast<Text>(note->child("Label"))->text(), "Moves left");
  EXPECT_TRUE(marked(h.store, Dungeon::TURN_HINT));
  h.wait(6);
  EXPECT_FALSE(turnNote(h)) << "it goes by itself";
  backHome(h);
  setOut(h);
  EXPECT_FALSE(turnNote(h)) << "the next expedition starts without it";
}

TEST(FirstStart, APlayerWhoHasLeftTheTowerBeforeIsToldNothing) {
  HomeHarness h;
  h.start([](Record& r) { r["record_floor_clear"] = 3; });  // a save from before the hints
  h.wait(3);
  EXPECT_FALSE(h.shown("Hint"));
  setOut(h);
  EXPECT_FALSE(turnNote(h));
}

TEST(FirstStart, AnExpeditionResumedIsNoStartAndSaysNothing) {
  HomeHarness h;
  h.start([](Record& r) { r["playing"] = true; });
  h.wait(5);
  ASSERT_TRUE(h.game->dungeon && h.game->dungeon->visible);
  EXPECT_FALSE(turnNote(h));
  EXPECT_FALSE(marked(h.store, Dungeon::TURN_HINT)) << "kept for the first expedition that starts";
}
