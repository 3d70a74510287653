// The home screen as an outside test drives it: the game-services double and the browser
// through the driver's own commands.
#include <gtest/gtest.h>

#include "driver_fixture.h"

using namespace sc;

namespace {
using HomeDriver = test::DriverOnDisk;
}  // namespace

TEST_F(HomeDriver, SignInAndAchievementsThroughTheServicesDouble) {
  // The desktop's own service first: nothing to sign in to.
  Record local = run("services");
  EXPECT_EQ(local["supported"], true);
  EXPECT_EQ(local["signed_in"], true);
  // The change of service is followed by a restart, so that home is built anew and hides its
  // Google group.
  run("services off");
  run("restart");
  run("wait 3");
  EXPECT_EQ(run("services")["supported"], false);
  EXPECT_EQ(run("get Home/Google")["visible"], false);
  run("services on");
  run("set floor_max 12");
  run("set record_floor_clear 12");
  run("set record_coin 777");
  run("set scene_update false");
  // The values must be saved before the restart, which reads the record back from disk.
  run("save");
  run("restart");
  run("wait 3");
  EXPECT_EQ(run("tap Home/Google/SigninBtn")["hit"], "Home/Google/SigninBtn");
  run("wait 0.1");
  Record s = run("services");
  EXPECT_EQ(s["signed_in"], true);
  EXPECT_TRUE(s["views"].empty()) << "signing in alone shows nothing";
  EXPECT_EQ(run("get Home/Google/AchievementBtn")["visible"], true);
  run("tap Home/Google/AchievementBtn");
  s = run("services");
  EXPECT_EQ(s["views"].dump(), "[\"achievements\"]");
  // The score sent is the `record_coin` set above.
  EXPECT_EQ(s["scores"].dump(), "[777]");
  EXPECT_EQ(s["achievements"].size(), 3u);
  Record e = run("events");
  // Guards the index below: `size() - 2` is unsigned and would wrap around on a shorter list. Only
  // the last two events are compared, as the earlier starts may have logged others.
  ASSERT_GE(e.size(), 2u);
  EXPECT_EQ(e[e.size() - 2]["label"], "signin");
  EXPECT_EQ(e.back()["label"], "achievements");
}

TEST_F(HomeDriver, ShareByMailOpensTheAddressInTheBrowserDouble) {
  run("set floor_max 6");
  run("set record_floor 12");
  run("set record_coin 1234567");
  run("set scene_update false");
  run("save");
  run("restart");
  run("wait 3");
  run("tap Home/MenuBtn");
  run("wait 0.4");
  run("tap Home/Menu/SocialBtn");
  run("wait 0.6");
  run("tap Home/Menu/Social/MailBtn");
  Record opened = run("browser");
  ASSERT_EQ(opened.size(), 1u);
  const std::string mail = opened[0];
  // `rfind` from position 0 tests for a prefix, so the rest of the body is left open. %20 is a
  // space and %2C a comma: 1234567 is written as 1,234,567 and then escaped.
  EXPECT_EQ(mail.rfind("mailto:?subject=Play%20Spirecrawl!&body=Arrived%20at%2012F!%20Coin%20max%3A%201%2C234%2C567%20", 0),
            0u)
      << mail;
  // Reading the list empties it, so each address is reported once.
  EXPECT_TRUE(run("browser").empty());
}
