// The battle's art and widgets drawn by the real renderer; the PNGs land in the build
// folder's shots/ for people to look at, and a few pixels are checked here.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Game.h"
#include "art/BattleArt.h"
#include "art/EffectsArt.h"
#include "art/CommonArt.h"
#include "driver/Driver.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlImages.h"
#include "platform/sdl/TtfText.h"
#include "rules/Monsters.h"
#include "screens/StatusUp.h"
#include "widgets/Bar.h"
#include "widgets/BattleEffects.h"
#include "widgets/Monster.h"
#include "widgets/Num.h"
#include "harness/GameHarness.h"
#include "harness/Expedition.h"
#include "harness/Driven.h"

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
  Row rows[] = {{art::buildSlashes(), 30, 0.34}, {art::buildComboSlashes(), 30, 0.34},
                {art::buildDeathBurst(), 24, 0.24}, {art::buildHitBurst(), 3, 0.9}};
  double y = -500;
  for (auto& r : rows) {
    const int perRow = 10;
    for (int f = 1; f <= r.frames; ++f) {
      // A fresh clip per cell: frames are shared canvases, so this costs nothing.
      auto cell = r.clip == rows[0].clip ? art::buildSlashes()
                  : r.clip == rows[1].clip ? art::buildComboSlashes()
                  : r.clip == rows[2].clip ? art::buildDeathBurst()
                                           : art::buildHitBurst();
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
  add(art::buildBossBanner(), 0, -460);
  auto result = art::buildResultBanners();
  add(result, 0, -250);
  result->child("Lose")->visible = false;
  auto lose = art::buildResultBanners();
  add(lose, 0, -20);
  lose->child("Win")->visible = false;
  std::static_pointer_cast<Clip>(lose->child("Sub"))->gotoFrame(2);
  auto lu = add(art::buildLevelUpBanner(), -150, 170);
  lu->additive = true;
  add(art::buildComboBanner(), 150, 150);
  add(art::buildPreemptiveBanner(), 0, 260);
  add(art::buildFightBtn(), -120, 380);
  add(art::buildCureBtn(), 150, 380);
  add(art::buildLevelPanel(), 0, 500);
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
  const Cell cells[] = {{art::buildSlashes(), 2, -160, -420, 2},  {art::buildSlashes(), 3, 160, -420, 2},
                        {art::buildComboSlashes(), 8, -160, -80, 2.4}, {art::buildComboSlashes(), 21, 160, -80, 2.4},
                        {art::buildDeathBurst(), 3, -160, 260, 1.2},       {art::buildDeathBurst(), 11, 160, 260, 1.2},
                        {art::buildHitBurst(), 1, 0, 480, 2.6}};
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

namespace {

// The whole game, for the roles the widgets are handed.
struct BattleScene : sc::test::DrivenShots {
  void SetUp() override {
    DrivenShots::SetUp();
    wait(1.2);
  }
};

}  // namespace

TEST_F(BattleScene, BossMidFight) {
  // A stand-in for the dungeon's room: the boss, its gauge stack, the hero's gauge and a combo.
  auto layer = game->root()->addChild(std::make_shared<Node>("Scene"));
  auto bg = std::make_shared<Picture>(std::make_shared<Canvas>(640, 1136, 0xFF221C2C));
  bg->centre();
  layer->addChild(bg);
  layer->addChild(art::buildNameBand())->y = -330;
  auto name = std::make_shared<Text>("NameField");
  name->setFormat(30, art::theme::INK, Text::Align::Center, true);
  name->setWidth(600);
  name->setPos(-300, -372);
  name->setText("King Knight");
  layer->addChild(name);
  auto boss = layer->addChild(art::buildBossBanner());
  boss->setPos(0, -450);
  boss->setScale(0.6);
  auto bars = layer->addChild(std::make_shared<Node>("Bars"));
  bars->y = -300;
  const int64_t stack[3] = {10000, 10000, 5000};
  for (int i = 2; i >= 0; --i) {
    auto b = std::make_shared<Bar>(game->sounds(), game->platform().cosmetic, Bar::TYPE_ENEMY);
    b->reset(stack[i]);
    b->alpha = 1 - 0.25 * i;
    b->setScale(1 - 0.05 * i);
    b->y = 20 * i;
    bars->addChild(b);
  }
  auto front = std::static_pointer_cast<Bar>(bars->children().back());
  front->damage(3600, nullptr);
  auto monster = std::make_shared<Monster>(game->pictures(), game->platform().cosmetic);
  monster->y = 120;
  layer->addChild(monster);
  monster->init(getMonsterInfo(110, 1, game->player()), nullptr);
  auto hp = std::make_shared<Bar>(game->sounds(), game->platform().cosmetic, Bar::TYPE_PLAYER);
  hp->y = 420;
  hp->reset(1250);
  layer->addChild(hp);
  hp->damage(420, nullptr);
  auto cure = layer->addChild(art::buildCureBtn());
  cure->setPos(250, 330);
  wait(0.6);
  auto combo = std::make_shared<Combo>(4);
  combo->y = -120;
  layer->addChild(combo);
  combo->init();
  auto attack = std::make_shared<Attack>(game->sounds(), game->platform().cosmetic, 4);
  attack->y = 20;
  layer->addChild(attack);
  attack->init(nullptr);
  auto dmg = std::make_shared<Num>(1, Num::ALIGN_CENTER, "DamageNum");
  dmg->setScale(0.5);
  dmg->y = -40;
  dmg->x = 120;
  layer->addChild(dmg);
  dmg->setNum(14400, true);
  wait(0.5);
  auto c = shot("battle_scene_boss");
  ASSERT_TRUE(c);
  EXPECT_EQ(front->current(), 6400);
}

TEST_F(BattleScene, VictoryAndStatusUp) {
  auto layer = game->root()->addChild(std::make_shared<Node>("Scene"));
  auto bg = std::make_shared<Picture>(std::make_shared<Canvas>(640, 1136, 0xFF221C2C));
  bg->centre();
  layer->addChild(bg);
  auto result = layer->addChild(art::buildResultBanners());
  result->y = -200;
  result->child("Lose")->visible = false;
  std::static_pointer_cast<Clip>(result->child("Sub"))->gotoFrame(5);
  auto level = layer->addChild(art::buildLevelPanel());
  level->y = 60;
  auto lv = std::make_shared<Num>(1, Num::ALIGN_LEFT, "levelNum");
  lv->setScale(0.42);
  lv->setPos(-100, -22);
  lv->setNum(12);
  level->addChild(lv);
  auto exp = std::make_shared<Bar>(game->sounds(), game->platform().cosmetic, Bar::TYPE_EXP, 10000, "ExpBar");
  exp->setPos(24, 30);
  level->addChild(exp);
  exp->resetExp(130, 11);
  exp->updateExp(160, 11, nullptr, nullptr);
  auto up = std::make_shared<LevelUp>(game->platform().cosmetic);
  up->setPos(-60, 20);
  level->addChild(up);
  wait(0.3);
  auto c = shot("battle_scene_victory");
  ASSERT_TRUE(c);

  layer->removeFromParent();
  game->player().level = 8;
  game->player().old_level = 1;
  game->openStatusUp([] {});
  wait(0.4);
  for (int i = 0; i < 6; ++i) pointer::tap(platform->stage, *game->root()->find("StatusUp/P1"));
  game->statusup->addPoint(0);
  shot("statusup_allocating");
  game->statusup->showHelp();
  shot("statusup_help");
  // After a defeat by a faster monster: the speed tip under the rows.
  game->statusup->hideHelp();
  wait(0.4);
  game->statusup->showSpeedTip();
  shot("statusup_speed_tip");
  SUCCEED();
}

namespace {


// The real battle on the dungeon screen, played through the driver's commands.
struct BattlePlay : sc::test::DrivenShots {
  // A saved expedition in the start room (0, 0) of `floor`, the hero's base stats set.
  void resume(sc::test::Floor floor, const std::function<void(Record&)>& edit) {
    run("wait 1.2");
    sc::test::storeExpedition(store, schema::toJson(game->player()), floor, 0, 0, [&](Record& p) {
      p["floor_max"] = 6;
      p["turn"] = 40;
      p["item"] = Record::parse("[[1, 1], [104, 1], [1, 1]]");
      edit(p);
    });
    run("restart");
    run("wait 4.2");
  }
  // Frames until the sound starts; the frame it starts in is the one drawn next.
  bool untilSound(const std::string& name, double limit = 10) {
    for (int i = 0; i < int(limit * 60); ++i) {
      run("wait 0.0167");
      for (auto& s : run("sounds"))
        if (s["name"] == name && s["kind"] == "play") return true;
    }
    return false;
  }
  bool until(const std::string& path, double limit = 10) {
    for (int i = 0; i < int(limit * 60); ++i) {
      run("wait 0.0167");
      Record r = run("get " + path);
      if (r.contains("visible") && r["visible"] == true) return true;
    }
    return false;
  }
};

using sc::test::C;

}  // namespace

TEST_F(BattlePlay, AFightFromTheStandbyToTheStatusScreen) {
  resume(sc::test::Floor::snake().room(1, 0, C::TYPE_MONSTER, 0, 106), [](Record& p) {
    p["hp"] = 600;
    p["offense"] = 100;
    p["defense"] = 300;
    p["speed"] = 195;
    p["luck"] = 400;
  });
  run("key right");
  run("wait 1.4");
  auto standby = shot("battle_standby");
  // The fight button reads red and warm under its gold rim.
  uint32_t fight = pixelAtCentre(standby, "Dungeon/FightBtn");
  EXPECT_GT(test::red(fight), test::blue(fight) + 60);
  // No pre-emptive strike; a combo of three: the bonus, the test, the count (ceil(0.6 x 2) + 1).
  run("random 0.9 0.5 0.0 0.6");
  run("tap Dungeon/FightBtn");
  ASSERT_TRUE(untilSound("se_sword2"));
  run("wait 0.25");
  shot("battle_combo");
  ASSERT_TRUE(untilSound("se_hit2"));
  run("wait 0.0334");
  shot("battle_monster_strike");
  EXPECT_NE(run("get Dungeon")["y"], 0) << "the screen shakes";
  EXPECT_EQ(run("tap Dungeon/CureBtn")["hit"], "Dungeon/CureBtn");
  ASSERT_TRUE(untilSound("se_cure"));
  run("wait 0.35");
  auto potion = shot("battle_potion");
  uint32_t hp = pixelAtCentre(potion, "Dungeon/HpBar");
  EXPECT_GT(test::green(hp), test::red(hp)) << "the hero's gauge is green";
  ASSERT_TRUE(until("Dungeon/Result/Win", 20));
  run("wait 0.7");
  shot("battle_victory_coins");
  ASSERT_TRUE(until("Textbox/Main/field", 10));
  run("wait 0.5");
  shot("battle_victory_message");
  EXPECT_EQ(run("tap Textbox/Base")["hit"], "Textbox/Base");
  run("wait 1");
  shot("battle_statusup");
  run("tap StatusUp/HelpBtn");
  run("wait 0.1");
  shot("battle_statusup_help");
}

TEST_F(BattlePlay, ABossStandbyItsDefeatAndItsDoor) {
  sc::test::Floor f = sc::test::Floor::snake().room(2, 0, C::TYPE_GOAL);
  f.link(1, 0, 2, 0, C::GATE_TYPE_DOOR1);
  f.room(1, 0, C::TYPE_BOSS, 0, 110);
  resume(f, [](Record& p) { p["floor"] = 3; });
  run("key right");
  run("wait 0.75");
  shot("battle_boss_banner");
  run("wait 0.9");
  shot("battle_standby_boss");
  run("tap Dungeon/FightBtn");
  ASSERT_TRUE(until("Dungeon/Result/Lose"));
  run("wait 1.6");
  auto lose = shot("battle_defeat");
  EXPECT_EQ(run("get Dungeon/Result/Sub")["frame"], 2);
  // The room has faded behind the banners.
  uint32_t floorPx = lose->get(320, 1000);
  EXPECT_LT(test::red(floorPx) + test::green(floorPx) + test::blue(floorPx), 60);

  resume(f, [](Record& p) {
    p["floor"] = 3;
    p["offense"] = 3000;
    p["speed"] = 100;
    p["level"] = 1500;
    p["old_level"] = 1500;
    p["exp"] = 1499 * 1500;
  });
  run("key right");
  run("wait 1.7");
  run("random 0.9 0.5 0.99");
  EXPECT_EQ(run("tap Dungeon/FightBtn").value("hit", ""), "Dungeon/FightBtn");
  ASSERT_TRUE(until("Textbox/Main/field", 10));
  run("wait 0.5");
  run("tap Textbox/Base");
  run("wait 1.0");
  shot("battle_boss_door");
  EXPECT_EQ(run("grid")["rooms"][0][1]["gates"][2], static_cast<int>(C::GATE_TYPE_NONE)) << "open both ways";
  EXPECT_EQ(run("grid")["rooms"][0][2]["gates"][0], static_cast<int>(C::GATE_TYPE_NONE));
}
