// The home screen drawn by the real renderer in its story's states; the PNGs land in the
// build folder's shots/ for people to look at, and a few pixels are checked here.
#include <gtest/gtest.h>

#include "shots_fixture.h"

#include <filesystem>

#include "app/Game.h"
#include "driver/Driver.h"
#include "home/Home.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlImages.h"
#include "platform/sdl/TtfText.h"

using namespace sc;

namespace {

struct HomeShots : test::DrivenShots {
  // The record as the story has it at that point, then a fresh start on it.
  void startAt(int floorMax, int cleared, int scene, long long coins = 0) {
    run("set floor_max " + std::to_string(floorMax));
    run("set record_floor_clear " + std::to_string(cleared));
    run("set scene " + std::to_string(scene));
    run("set scene_update false");
    run("set total_coin " + std::to_string(coins));
    run("save");
    run("restart");
  }
  uint32_t at(const CanvasPtr& c, const std::string& path, double dx, double dy) { return pixelAt(c, path, dx, dy); }
};

int brightness(uint32_t c) { return ((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255); }

}  // namespace

TEST_F(HomeShots, TheTowerDarkAndRestored) {
  using G = GameConstants;
  startAt(30, 21, G::SCENE_FINAL);
  wait(3);
  auto dark = shot("home_dark_tower");
  startAt(30, 30, G::SCENE_EXTRA);
  wait(3);
  auto restored = shot("home_restored_tower");
  // A lit window of a middle floor, and the flag's banner (the flag is drawn at twice the
  // screen's resolution, so its own units are half as big).
  const int window = brightness(at(restored, "Home/Base/F3", -70, -15));
  EXPECT_GT(window, 450);
  EXPECT_GT(window, 2 * brightness(at(dark, "Home/Base/F3", -70, -15)));
  uint32_t banner = at(restored, "Home/Base/Flag", 120, -200);
  EXPECT_GT((banner >> 16) & 255, 150);
  EXPECT_LT((banner >> 8) & 255, 110);
}

TEST_F(HomeShots, BoardMenuAndExpeditionPanel) {
  using G = GameConstants;
  startAt(12, 12, G::SCENE_ADD5, 90000);
  wait(3);
  shot("home_idle_12");
  run("tap Home/Board/btn");
  wait(0.4);
  auto board = shot("home_board_open");
  EXPECT_GT(brightness(at(board, "Home/Board", -40, 20)), 600) << "the notice's paper fills the screen";
  run("tap Home/Board/CloseBtn");
  wait(0.4);
  run("tap Home/MenuBtn");
  wait(0.4);
  shot("home_menu");
  run("tap Home/Menu/SocialBtn");
  wait(0.6);
  shot("home_share");
  run("key back");
  wait(0.3);
  run("tap Home/Menu/InfoBtn");
  wait(0.4);
  shot("home_credits");
  run("key back");
  wait(0.3);
  run("tap Home/Base/F2");
  wait(0.5);
  run("tap Home/Ready/PlusBtn");
  auto rich = shot("home_ready_affordable");
  run("tap Home/Ready/PlusBtn");
  auto poor = shot("home_ready_unaffordable");
  EXPECT_LT(brightness(at(poor, "Home/Ready/YesBtn", -80, 0)), brightness(at(rich, "Home/Ready/YesBtn", -80, 0)));
}
