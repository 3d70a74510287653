// The battle's art and widgets drawn by the real renderer; the PNGs land in the build
// folder's shots/ for people to look at, and a few pixels are checked here.
#include <gtest/gtest.h>

#include <filesystem>

#include "art/PartBattle.h"
#include "art/Parts.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlImages.h"
#include "platform/sdl/TtfText.h"

using namespace sc;

namespace {

struct BattleShots : ::testing::Test {
  TtfText ttf;
  std::unique_ptr<OffscreenRenderer> offscreen;
  std::string dir = std::string(SC_BUILD_DIR) + "/shots";
  NodePtr root = std::make_shared<Node>("Root");

  void SetUp() override {
    Text::setLayoutEngine(&ttf);
    offscreen = std::make_unique<OffscreenRenderer>(ttf);
    std::filesystem::create_directories(dir);
    root->setPos(320, 568);
    // A dungeon-dark backdrop, so light effects show as they do in play.
    auto bg = std::make_shared<Picture>(std::make_shared<Canvas>(640, 1136, 0xFF1C1826));
    bg->centre();
    root->addChild(bg);
  }
  void TearDown() override { Text::setLayoutEngine(nullptr); }
  CanvasPtr shot(const std::string& name) {
    CanvasPtr c = offscreen->draw(*root);
    EXPECT_TRUE(c);
    if (c) {
      EXPECT_TRUE(savePng(*c, dir + "/" + name + ".png"));
    }
    return c;
  }
  static int brightness(uint32_t c) { return int(((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255)); }
};

}  // namespace

TEST_F(BattleShots, ArtSheetFrames) {
  // Every frame of the slashes, the hit burst and the death burst, in rows.
  struct Row {
    std::shared_ptr<Clip> clip;
    int frames;
    double scale;
  };
  Row rows[] = {{art::buildPartAttackOne(), 30, 0.34}, {art::buildPartAttackCombo(), 30, 0.34},
                {art::buildPartDead(), 24, 0.24}, {art::buildPartDamage(), 3, 0.9}};
  double y = -500;
  for (auto& r : rows) {
    const int perRow = 10;
    for (int f = 1; f <= r.frames; ++f) {
      // A fresh clip per cell: frames are shared canvases, so this costs nothing.
      auto cell = r.clip == rows[0].clip ? art::buildPartAttackOne()
                  : r.clip == rows[1].clip ? art::buildPartAttackCombo()
                  : r.clip == rows[2].clip ? art::buildPartDead()
                                           : art::buildPartDamage();
      cell->gotoFrame(f);
      cell->setScale(r.scale);
      cell->setPos(-288 + ((f - 1) % perRow) * 64, y + ((f - 1) / perRow) * 64);
      root->addChild(cell);
    }
    y += ((r.frames + perRow - 1) / perRow) * 64 + 20;
  }
  auto c = shot("battle_art_frames");
  ASSERT_TRUE(c);
}

TEST_F(BattleShots, ArtSheetBanners) {
  auto add = [&](NodePtr n, double x, double y, double s = 1) {
    n->setPos(x, y);
    n->setScale(s);
    root->addChild(n);
    return n;
  };
  add(art::buildPartBoss(), 0, -460);
  auto result = art::buildPartResult();
  add(result, 0, -250);
  result->child("Lose")->visible = false;
  auto lose = art::buildPartResult();
  add(lose, 0, -20);
  lose->child("Win")->visible = false;
  std::static_pointer_cast<Clip>(lose->child("Sub"))->gotoFrame(2);
  auto lu = add(art::buildPartLevelUp(), -150, 170);
  lu->additive = true;
  add(art::buildPartCombo(), 150, 150);
  add(art::buildPartPreemptive(), 0, 260);
  add(art::buildFightBtn(), -120, 380);
  add(art::buildCureBtn(), 150, 380);
  add(art::buildPartLevel(), 0, 500);
  auto c = shot("battle_art_banners");
  ASSERT_TRUE(c);
}

TEST_F(BattleShots, ArtSheetCloseUp) {
  // A few frames at the size they are played at.
  struct Cell {
    std::shared_ptr<Clip> clip;
    int frame;
    double x, y, scale;
  };
  const Cell cells[] = {{art::buildPartAttackOne(), 2, -160, -420, 2},  {art::buildPartAttackOne(), 3, 160, -420, 2},
                        {art::buildPartAttackCombo(), 8, -160, -80, 2.4}, {art::buildPartAttackCombo(), 21, 160, -80, 2.4},
                        {art::buildPartDead(), 3, -160, 260, 1.2},       {art::buildPartDead(), 11, 160, 260, 1.2},
                        {art::buildPartDamage(), 1, 0, 480, 2.6}};
  for (auto& c : cells) {
    c.clip->gotoFrame(c.frame);
    c.clip->setPos(c.x, c.y);
    c.clip->setScale(c.scale);
    root->addChild(c.clip);
  }
  auto c = shot("battle_art_closeup");
  ASSERT_TRUE(c);
  // Light adds up: the middle of the death burst is far brighter than the backdrop.
  EXPECT_GT(brightness(c->get(320 - 160, 568 + 260)), 3 * brightness(0xFF1C1826));
}
