// The desktop's own leaderboard and achievements: sent where the game sends its records,
// kept with the record in the save, and shown on the ranking panel.
#include <gtest/gtest.h>

#include "BuildConfig.h"
#include "home/RankingPanel.h"
#include "home_harness.h"

using namespace sc;
using sc::test::HomeHarness;
using C = GameConstants;

namespace {

constexpr long long NOON = 1747051200;  // 2025-05-12 12:00 UTC: the same day in every time zone near it
constexpr long long DAY = 86400;

// The constructor only fills in settings; start() builds the platform from them, so both must be
// set before it. The lambda reads `clock` through `this` at each call, so a test can change the
// day in a running game, and the copy handed over at a restart still follows the same object.
// Moving a Local would leave it pointing at the old one.
struct Local : HomeHarness {
  long long clock = NOON;
  Local() {
    services = HeadlessOptions::Services::Local;
    now = [this] { return clock; };
  }
  // In these tests 0, 3, 6 and 9 cleared floors give 0, 1, 2 and 3 achievements. The wait lets
  // home's intro end, so that the taps that follow are taken.
  void towerOf(int floorMax, int cleared, long long coin) {
    start([&](Record& r) {
      r["floor_max"] = floorMax;
      r["record_floor_clear"] = cleared;
      r["record_floor"] = cleared;
      r["record_coin"] = coin;
      r["scene"] = C::SCENE_BOSS4;
    });
    wait(3);
  }
  // A row that does not exist reads as "(none)", so a comparison fails with a readable value
  // instead of a null access.
  std::string text(const std::string& row) {
    auto t = std::dynamic_pointer_cast<Text>(node("Ranking/Rows/" + row));
    return t ? t->text() : "(none)";
  }
  // The achievement rows as the panel shows them: "tick" or "lock", and the date.
  std::vector<std::string> marks() {
    std::vector<std::string> out;
    for (int i = 0; i < 8; ++i) {
      const std::string n = std::to_string(i);
      out.push_back(node("Ranking/Rows/Tick" + n) ? "tick " + text("Reached" + n) : "lock");
    }
    return out;
  }
};

}  // namespace

TEST(Ranking, TheMenuButtonSendsTheRecordsKeepsThemWithTheRecordAndShowsThem) {
  Local h;
  h.towerOf(12, 9, 1234567);
  EXPECT_FALSE(h.shown("Google/SigninBtn")) << "nobody to sign in to";
  EXPECT_TRUE(h.shown("Google/AchievementBtn"));
  ASSERT_TRUE(h.tap("MenuBtn"));
  h.wait(0.4);
  // Saved through the game first, so `before` holds the game's own bytes and not the ones start()
  // wrote.
  ASSERT_TRUE(h.game->saves().saveData("player", h.player()));
  const std::string before = h.store.data["player"];
  // Reading empties both logs, so the checks after the tap see that tap alone.
  h.sounds();
  h.events();
  ASSERT_TRUE(h.tap("Menu/RankingBtn"));
  EXPECT_EQ(h.sounds(), std::vector<std::string>{"play se_click:30"});
  EXPECT_EQ(h.events(), std::vector<std::string>{"click/button/ranking"});
  EXPECT_EQ(h.store.data["player"], before) << "written again with them, the record's bytes as they were";
  EXPECT_EQ(h.store.marks.size(), 4u) << "one score and three achievements, saved with the record";
  EXPECT_FALSE(h.home().isClickable()) << "opening";
  h.wait(0.4);
  EXPECT_TRUE(h.shown("Ranking"));
  EXPECT_TRUE(h.home().isClickable());
  EXPECT_EQ(h.text("Score0"), "1,234,567");
  EXPECT_EQ(h.text("Date0"), "2025-05-12");
  EXPECT_FALSE(h.node("Ranking/Rows/Score1"));
  EXPECT_EQ(h.marks(), (std::vector<std::string>{"tick 2025-05-12", "tick 2025-05-12", "tick 2025-05-12", "lock", "lock",
                                                 "lock", "lock", "lock"}));
  EXPECT_EQ(h.text("Name7"), "Floor 30 cleared");
  EXPECT_FALSE(h.reaches("Menu/CloseBtn")) << "the menu behind takes no tap";
  EXPECT_TRUE(h.reaches("Ranking/CloseBtn"));

  // The back key closes the ranking, then the menu it was opened from.
  h.back();
  // A single close sound: one press closes the ranking and leaves the menu open.
  EXPECT_EQ(h.sounds(), std::vector<std::string>{"play se_close:30"});
  h.wait(0.3);
  EXPECT_FALSE(h.shown("Ranking"));
  EXPECT_TRUE(h.shown("Menu"));
  h.back();
  h.wait(0.3);
  EXPECT_FALSE(h.shown("Menu"));
  EXPECT_FALSE(h.game->messages().backKeyHasHandler()) << "idle";
}

TEST(Ranking, TheTrophyOpensItOverTheTowerAndItShowsTheTenBestWithTheirDays) {
  Local h;
  // Results kept before, one sent again now (it keeps its first day), rows of no known kind.
  for (long long i = 1; i <= 12; ++i)
    h.store.marks.push_back({"score", config::LEADERBOARD_ANDROID_ID, i * 1000, NOON - i * DAY});
  // The second achievement was reached three days ago, so its tick must stay at 2025-05-09 while
  // the first, new now, gets 2025-05-12.
  h.store.marks.push_back({"achievement", config::ACHIEVEMENT_IDS[1], 0, NOON - 3 * DAY});
  // This score would top the list if the board's id were ignored, and the medal below would tick
  // the fourth row if its kind were.
  h.store.marks.push_back({"score", "another board", 99999999, NOON});
  h.store.marks.push_back({"medal", config::ACHIEVEMENT_IDS[3], 0, NOON});
  // 12000 equals the best score already kept, so sending it again must add no second row and leave
  // its date twelve days back.
  h.towerOf(9, 6, 12000);
  h.events();
  ASSERT_TRUE(h.tap("Google/AchievementBtn"));
  EXPECT_EQ(h.events(), std::vector<std::string>{"click/button/achievements"});
  h.wait(0.4);
  ASSERT_TRUE(h.shown("Ranking"));
  std::vector<std::string> rows, want;
  // Eleven rows are asked for, one more than the panel shows, to prove that the list ends at ten.
  for (int i = 0; i < 11; ++i) rows.push_back(h.text("Rank" + std::to_string(i)) + " " + h.text("Score" + std::to_string(i)) +
                                               " " + h.text("Date" + std::to_string(i)));
  // Rank 1 is i = 12 with 12,000 and rank 10 is i = 3 with 3,000; the scores 2,000 and 1,000 drop
  // off.
  for (long long i = 12; i >= 3; --i)
    want.push_back(std::to_string(13 - i) + ". " + Num::format(i * 1000) + " " + RankingPanel::date(NOON - i * DAY));
  want.push_back("(none) (none) (none)");
  EXPECT_EQ(rows, want);
  EXPECT_EQ(h.marks(), (std::vector<std::string>{"tick 2025-05-12", "tick 2025-05-09", "lock", "lock", "lock", "lock",
                                                 "lock", "lock"}));
  EXPECT_FALSE(h.reaches("Base/F0")) << "the tower behind takes no tap";

  // The keyboard: the close button is the panel's one button, and Enter presses it.
  h.platform->stage.keyDown(Key::Enter);
  h.wait(0.3);
  EXPECT_FALSE(h.shown("Ranking"));
  EXPECT_TRUE(h.home().isClickable());
  EXPECT_TRUE(h.reaches("Base/F0"));
  EXPECT_FALSE(h.game->messages().backKeyHasHandler());
}

TEST(Ranking, NothingSentYetShowsEmptyListsAndLocks) {
  Local h;
  // A record of zero coins is not kept as a score, so opening the panel leaves the store without
  // marks.
  h.towerOf(3, 0, 0);
  ASSERT_TRUE(h.tap("Google/AchievementBtn"));
  h.wait(0.4);
  EXPECT_EQ(h.text("NoScores"), "No results yet: bank coins on an expedition.");
  EXPECT_FALSE(h.node("Ranking/Rows/Score0"));
  EXPECT_EQ(h.marks(), std::vector<std::string>(8, "lock"));
  EXPECT_TRUE(h.store.marks.empty());
}

TEST(Ranking, ASaveThatFailsKeepsWhatWasSentForTheNextOne) {
  Local h;
  h.towerOf(6, 3, 5000);
  // Switched on only once the game is running, so the save made by the tap is the one that fails.
  h.platform->store->failing = true;
  ASSERT_TRUE(h.tap("Google/AchievementBtn"));
  h.wait(0.4);
  EXPECT_EQ(h.boxText(), Saves::SAVE_FAILED_TEXT);
  EXPECT_TRUE(h.store.marks.empty());
  EXPECT_TRUE(h.store.marksWaiting());
  ASSERT_TRUE(h.tap("Textbox/Base"));
  h.wait(0.4);
  EXPECT_EQ(h.text("Score0"), "5,000") << "shown all the same";
  h.platform->store->failing = false;
  // A day passes between sending and saving, so the NOON expected below can only be the day of
  // sending.
  h.clock += DAY;
  h.back();
  h.wait(0.3);
  ASSERT_TRUE(h.tap("Google/AchievementBtn"));
  h.wait(0.4);
  EXPECT_EQ(h.store.marks, (std::vector<Store::Mark>{{"score", config::LEADERBOARD_ANDROID_ID, 5000, NOON},
                                                         {"achievement", config::ACHIEVEMENT_IDS[0], 0, NOON}}))
      << "saved with the next save point, with the day they were sent";
  // The new game has only the store to read from, so the date shown must come from the saved mark,
  // although the clock is a day further on.
  h.restart();
  h.wait(3);
  ASSERT_TRUE(h.tap("Google/AchievementBtn"));
  h.wait(0.4);
  EXPECT_EQ(h.text("Date0"), "2025-05-12");
}
