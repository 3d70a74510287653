// Sharing, credits and the game services.
#include <gtest/gtest.h>

#include "BuildConfig.h"
#include "home/Share.h"
#include "home_harness.h"

using namespace sc;
using sc::test::contains;
using sc::test::HomeHarness;
using C = GameConstants;

namespace {
// The fields go by position: game link, application id, redirect page, picture, then the two
// dialog addresses. The first carries ?, = and &, which would break up the query they are put into
// if they went in unencoded.
const share::Links LINKS{"https://dl.example/sc?ref=a&b=1", "1234567890", "https://example.com/p",
                         "https://example.com/i.png", "https://www.facebook.com/dialog/feed", "https://twitter.com/share"};

// Opens the menu of a 12-floor tower with 9 floors cleared; the default records are the ones the
// expected share addresses are built from. Pages and services must be set on the harness before,
// as this call starts the game. A failed ASSERT in here ends the helper, not the calling test.
void menuOpen(HomeHarness& h, int64_t recordFloor = 12, int64_t recordCoin = 1234567) {
  h.start([&](Record& r) {
    r["floor_max"] = 12;
    r["record_floor_clear"] = 9;
    r["record_floor"] = recordFloor;
    r["record_coin"] = recordCoin;
    r["scene"] = C::SCENE_BOSS4;
  });
  h.wait(3);
  ASSERT_TRUE(h.tap("MenuBtn"));
  h.wait(0.4);
}

// The credits opened from the menu, with the pages a build would name.
void creditsOpen(HomeHarness& h, const std::string& developer, const std::string& publisher) {
  h.pages[Outside::Page::Developer] = developer;
  h.pages[Outside::Page::Publisher] = publisher;
  menuOpen(h);
  ASSERT_TRUE(h.tap("Menu/InfoBtn"));
  h.wait(0.5);
}
}  // namespace

// Letters, digits and the nine marks of the first row pass unchanged, the same set as in
// JavaScript's encodeURIComponent; other bytes become % and two capital hex digits. A space gives
// %20, not +. Bytes from 0x80 up must be read as unsigned, or 0xC3 would turn into a negative
// number.
TEST(Share, EncodingKeepsOnlyTheUnreservedMarks) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {{"AZaz09-_.!~*'()", "AZaz09-_.!~*'()"},
                        {"Coin max: 1,234,567 ", "Coin%20max%3A%201%2C234%2C567%20"},
                        {"#&=?/+%", "%23%26%3D%3F%2F%2B%25"},
                        {"\xC3\x97 \xC3\xBC\n", "%C3%97%20%C3%BC%0A"},  // UTF-8 bytes, each on its own
                        {"", ""}};
  for (auto& c : cases) EXPECT_EQ(share::encode(c.in), c.out) << c.in;
}

// Both lines end in a space, so the Twitter and mail texts can join them without a separator. 999
// and 1000 are the two sides of the first comma.
TEST(Share, LinesWithCommas) {
  EXPECT_EQ(share::floorLine(12), "Arrived at 12F! ");
  EXPECT_EQ(share::coinLine(1234567), "Coin max: 1,234,567 ");
  EXPECT_EQ(share::coinLine(999), "Coin max: 999 ");
  EXPECT_EQ(share::coinLine(1000), "Coin max: 1,000 ");
  EXPECT_EQ(share::coinLine(0), "Coin max: 0 ");
}

// Facebook gets the two record lines in separate fields, name and caption; Twitter and mail get
// them joined. The line break in the mail goes in already encoded, as its small letters %0d%0a
// show: sent through encode, its percent signs would become %25 and the mail would show them as
// text.
TEST(Share, TheThreeAddresses) {
  EXPECT_EQ(share::facebookAddress(LINKS, 12, 1234567),
            "https://www.facebook.com/dialog/feed?app_id=1234567890&redirect_uri=https%3A%2F%2Fexample.com%2Fp"
            "&picture=https%3A%2F%2Fexample.com%2Fi.png&name=Arrived%20at%2012F!%20"
            "&link=https%3A%2F%2Fdl.example%2Fsc%3Fref%3Da%26b%3D1&caption=Coin%20max%3A%201%2C234%2C567%20"
            "&description=A%20simple%20and%20addictive%20flick-and-go%20dungeon%20exploration%20game.%20How%20tall"
            "%20will%20your%20tower%20grow%3F");
  EXPECT_EQ(share::twitterAddress(LINKS, 12, 1234567),
            "https://twitter.com/share?text=Arrived%20at%2012F!%20Coin%20max%3A%201%2C234%2C567%20%23Spirecrawl"
            "&url=https%3A%2F%2Fdl.example%2Fsc%3Fref%3Da%26b%3D1");
  EXPECT_EQ(share::mailAddress(LINKS, 12, 1234567),
            "mailto:?subject=Play%20Spirecrawl!&body=Arrived%20at%2012F!%20Coin%20max%3A%201%2C234%2C567%20%0d%0a"
            "https%3A%2F%2Fdl.example%2Fsc%3Fref%3Da%26b%3D1");
}

// A part without a value drops out together with its parameter name, and in the mail the line
// break goes with the link. The application id is the exception: without it the whole Facebook
// address is empty, and the share panel has that button switched off.
TEST(Share, WhatTheBuildDoesNotNameIsLeftOut) {
  const share::Links none{"", "", "", "", LINKS.facebook, LINKS.twitter};
  share::Links appOnly = none;
  appOnly.appId = "1234567890";
  EXPECT_EQ(share::facebookAddress(none, 12, 1234567), "") << "no dialog without an application";
  EXPECT_EQ(share::facebookAddress(appOnly, 12, 1234567),
            "https://www.facebook.com/dialog/feed?app_id=1234567890&name=Arrived%20at%2012F!%20"
            "&caption=Coin%20max%3A%201%2C234%2C567%20&description=A%20simple%20and%20addictive%20flick-and-go%20"
            "dungeon%20exploration%20game.%20How%20tall%20will%20your%20tower%20grow%3F");
  EXPECT_EQ(share::twitterAddress(none, 12, 1234567),
            "https://twitter.com/share?text=Arrived%20at%2012F!%20Coin%20max%3A%201%2C234%2C567%20%23Spirecrawl");
  EXPECT_EQ(share::mailAddress(none, 12, 1234567),
            "mailto:?subject=Play%20Spirecrawl!&body=Arrived%20at%2012F!%20Coin%20max%3A%201%2C234%2C567%20");
}

TEST(Share, TheSharePanelOpensTheAddressAndClosesQuietly) {
  for (const char* button : {"FacebookBtn", "TwitterBtn", "MailBtn"}) {
    SCOPED_TRACE(button);
    HomeHarness h;
    menuOpen(h);
    h.sounds();
    ASSERT_TRUE(h.tap("Menu/SocialBtn"));
    h.wait(0.6);
    h.events();
    // The expected addresses are made from the build's own links, as the panel's are, so the test
    // holds for a configuration with an application id and for one without.
    const auto links = share::Links::fromBuild();
    const std::string b = button;
    if (b == "FacebookBtn" && links.appId.empty()) {
      EXPECT_FALSE(h.reaches("Menu/Social/FacebookBtn")) << "nothing to open without the build's application";
      EXPECT_LT(h.node("Menu/Social/FacebookBtn")->alpha, 1);
      continue;
    }
    ASSERT_TRUE(h.tap(std::string("Menu/Social/") + button));
    const std::string want = b == "FacebookBtn"  ? share::facebookAddress(links, 12, 1234567)
                             : b == "TwitterBtn" ? share::twitterAddress(links, 12, 1234567)
                                                 : share::mailAddress(links, 12, 1234567);
    EXPECT_EQ(h.platform->browser.opened, std::vector<std::string>{want});
    const std::string label = b == "FacebookBtn" ? "facebook" : b == "TwitterBtn" ? "twitter" : "mail";
    EXPECT_EQ(h.events(), std::vector<std::string>{"click/button/" + label});
    h.wait(0.3);
    auto s = h.sounds();
    EXPECT_TRUE(contains(s, "play se_click:30"));
    EXPECT_FALSE(contains(s, "play se_close:30")) << "a share closes the panel without a sound";
    EXPECT_FALSE(h.shown("Menu/Social"));
    EXPECT_TRUE(h.shown("Menu"));
  }
}

// The back key goes to the layer opened last: the share panel takes the first press, the menu the
// second. After that no handler is left, so a third would be the idle key of the home screen.
TEST(Share, BackClosesTheSharePanelThenTheMenu) {
  HomeHarness h;
  menuOpen(h);
  ASSERT_TRUE(h.tap("Menu/SocialBtn"));
  h.wait(0.6);
  h.sounds();
  h.back();
  EXPECT_EQ(h.sounds(), std::vector<std::string>{"play se_close:30"});
  h.wait(0.3);
  EXPECT_FALSE(h.shown("Menu/Social"));
  EXPECT_TRUE(h.shown("Menu"));
  h.back();
  h.wait(0.3);
  EXPECT_FALSE(h.shown("Menu"));
  EXPECT_TRUE(h.home().isClickable());
  EXPECT_FALSE(h.game->messages().backKeyHasHandler());
}

// An empty publisher page keeps the name visible but dimmed, out of reach of taps and out of the
// key focus, so the developer's button and the close button are what remains in the order.
TEST(Credits, ANameWithoutAPageLeadsNowhere) {
  HomeHarness h;
  creditsOpen(h, "https://dev.example/", "");
  EXPECT_TRUE(h.shown("Credit/VelmorBtn")) << "still the credit it is";
  EXPECT_FALSE(h.reaches("Credit/VelmorBtn"));
  EXPECT_LT(h.node("Credit/VelmorBtn")->alpha, 1);
  ASSERT_TRUE(h.tap("Credit/PandelBtn"));
  EXPECT_EQ(h.platform->browser.opened, std::vector<std::string>{"https://dev.example/"});
  EXPECT_EQ(h.home().focusOrder(), (std::vector<Node*>{h.node("Credit/PandelBtn").get(), h.node("Credit/CloseBtn").get()}))
      << "the keys skip it too";
}

// Menu and credits share one Background. When the menu has finished closing it must not hide that
// cover, or the tower behind the credits would take taps. A link leaves the credits open, unlike a
// share, so both pages can be followed in one visit.
TEST(Credits, ReplaceTheMenuAndLinkToBothPages) {
  HomeHarness h;
  creditsOpen(h, "https://dev.example/", "https://pub.example/");
  EXPECT_FALSE(h.shown("Menu"));
  EXPECT_TRUE(h.shown("Credit"));
  EXPECT_TRUE(h.shown("Background")) << "the menu's closing leaves the cover to the credits";
  EXPECT_FALSE(h.tap("Base/F0"));
  ASSERT_TRUE(h.tap("Credit/PandelBtn"));
  ASSERT_TRUE(h.tap("Credit/VelmorBtn"));
  EXPECT_EQ(h.platform->browser.opened, (std::vector<std::string>{"https://dev.example/", "https://pub.example/"}));
  EXPECT_TRUE(h.shown("Credit"));
  h.sounds();
  h.back();
  EXPECT_TRUE(contains(h.sounds(), "play se_close:30"));
  h.wait(0.3);
  EXPECT_FALSE(h.shown("Credit"));
  EXPECT_FALSE(h.shown("Background"));
  EXPECT_TRUE(h.home().isClickable());
  EXPECT_FALSE(h.game->messages().backKeyHasHandler()) << "idle again";
}

// The numbers are positions in config::ACHIEVEMENT_IDS. The rows with 21 and 30 floors and 21
// cleared differ in height alone, which adds 6; the last two differ in cleared floors alone, which
// adds 7. So both values matter.
TEST(GameServices, AchievementsEarnedInTheirOrder) {
  struct Case {
    int floorMax, cleared;
    std::vector<int> earned;
  };
  const Case cases[] = {{3, 0, {}},
                        {6, 3, {0}},
                        {12, 9, {0, 1, 2}},
                        {21, 21, {0, 1, 2, 3, 4, 5}},
                        {30, 21, {0, 1, 2, 3, 4, 5, 6}},
                        {30, 48, {0, 1, 2, 3, 4, 5, 6, 7}}};
  for (auto& c : cases) EXPECT_EQ(share::achievementsEarned(c.floorMax, c.cleared), c.earned) << c.floorMax;
}

// The ranking tap starts a sign-in that answers later; then the records are sent, the leaderboard
// opens and the sign-in button gives way to the achievements. A coin record of 0 is not submitted
// as a score. Twelve floors with nine cleared earn positions 0, 1 and 2, whatever the coins.
TEST(GameServices, RankingSignsInThenSubmitsAndShowsTheLeaderboard) {
  for (long long coins : {1234567LL, 0LL}) {
    HomeHarness h;
    h.services = HeadlessOptions::Services::On;
    menuOpen(h, 12, coins);
    auto& gs = *h.platform->services;
    EXPECT_TRUE(h.shown("Google/SigninBtn"));
    EXPECT_FALSE(h.shown("Google/AchievementBtn"));
    h.events();
    ASSERT_TRUE(h.tap("Menu/RankingBtn"));
    EXPECT_EQ(h.events(), std::vector<std::string>{"click/button/ranking"});
    EXPECT_TRUE(gs.views.empty()) << "waits for the sign-in";
    h.wait(0.1);
    EXPECT_TRUE(gs.signedIn());
    EXPECT_EQ(gs.views, std::vector<std::string>{"leaderboard"});
    EXPECT_EQ(gs.scores, coins ? std::vector<long long>{coins} : std::vector<long long>{});
    EXPECT_EQ(gs.achievements, (std::vector<std::string>{config::ACHIEVEMENT_IDS[0], config::ACHIEVEMENT_IDS[1],
                                                         config::ACHIEVEMENT_IDS[2]}));
    EXPECT_FALSE(h.shown("Google/SigninBtn"));
    EXPECT_TRUE(h.shown("Google/AchievementBtn"));
    // Signed in: the achievements view comes at once, with the records sent again.
    gs.achievements.clear();
    ASSERT_TRUE(h.tap("Menu/CloseBtn"));
    h.wait(0.3);
    ASSERT_TRUE(h.tap("Google/AchievementBtn"));
    EXPECT_EQ(h.events(), std::vector<std::string>{"click/button/achievements"});
    EXPECT_EQ(gs.views.back(), "achievements");
    EXPECT_EQ(gs.achievements.size(), 3u);
  }
}

// After a failed sign-in nothing is opened or sent, and the sign-in button stays for another try.
// The notice takes over the back key while it is shown and has to give it back, or the key could
// not close the menu.
TEST(GameServices, AFailedSignInShowsTheNoticeAndReportsIt) {
  HomeHarness h;
  h.services = HeadlessOptions::Services::Fail;
  menuOpen(h);
  auto& gs = *h.platform->services;
  ASSERT_TRUE(h.tap("Menu/RankingBtn"));
  // Takes the click event away, leaving the failure as the one entry in the next list.
  h.events();
  h.wait(0.5);
  EXPECT_EQ(h.events(), std::vector<std::string>{"!ERROR: SIGN_IN_FAILED: The service did not answer."});
  ASSERT_TRUE(h.boxShown());
  EXPECT_EQ(h.boxText(), "Connection to Google Play failed.");
  EXPECT_DOUBLE_EQ(h.game->textbox->child("Base")->alpha, 0.5);
  EXPECT_TRUE(gs.views.empty());
  EXPECT_TRUE(gs.scores.empty());
  ASSERT_TRUE(h.tap("Textbox/Base"));
  h.wait(0.4);
  EXPECT_FALSE(h.boxShown());
  EXPECT_TRUE(h.shown("Menu"));
  EXPECT_TRUE(h.shown("Google/SigninBtn"));
  h.back();  // the menu's own back key is there again
  h.wait(0.3);
  EXPECT_FALSE(h.shown("Menu"));
}

// The harness runs without game services unless told otherwise. The button then makes its click
// sound and stops there: no sign-in, no notice and not even the click event that the ranking
// reports elsewhere.
TEST(GameServices, WithoutTheFacilityItsButtonsStayHiddenAndRankingOnlyClicks) {
  HomeHarness h;
  menuOpen(h);
  EXPECT_FALSE(h.shown("Google"));
  EXPECT_FALSE(h.shown("GameCenterAchievementBtn"));
  h.events();
  h.sounds();
  ASSERT_TRUE(h.tap("Menu/RankingBtn"));
  h.wait(0.5);
  EXPECT_EQ(h.sounds(), std::vector<std::string>{"play se_click:30"});
  EXPECT_TRUE(h.events().empty());
  EXPECT_FALSE(h.boxShown());
}
