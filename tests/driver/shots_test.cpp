// Screens in their states, drawn by the real renderer; the PNGs land in the build folder's
// shots/ for people to look at, and a few pixels are checked here.
#include <gtest/gtest.h>

#include "shots_fixture.h"

#include <filesystem>

#include "app/Game.h"
#include "driver/Driver.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlImages.h"
#include "platform/sdl/TtfText.h"
#include "screens/ItemList.h"
#include "screens/Setting.h"
#include "screens/StatusUp.h"
#include "screens/Textbox.h"
#include "widgets/Num.h"
#include "../app/harness.h"

using namespace sc;

struct Shots : test::DrivenShots {};


TEST_F(Shots, MessageBoxModes) {
  wait(1.2);
  game().messages().openTextbox(test::boxOf("Exit this application?", 0, 0.5, Textbox::MODE_CONFIRM, [] {}, [] {}));
  wait(0.5);
  auto confirm = shot("textbox_confirm");
  uint32_t yes = pixelAt(confirm, "Textbox/YesBtn", -80, 0);
  game().messages().openTextbox(test::boxOf("You found a <font color='#FFD65A'>Gold Ring</font>!<br>It goes into your bag.", 200, 0.7,
                     Textbox::MODE_NORMAL, [] {}));
  wait(0.5);
  shot("textbox_normal_arrow");
  game().messages().openTextbox(test::boxOf("The stairs lead on.<br>Continue climbing, or leave the tower?", -100, 0, Textbox::MODE_ESCAPE,
                     [] {}, [] {}));
  wait(0.5);
  shot("textbox_escape");
  // Yes is gold when enabled.
  EXPECT_GT(test::red(yes), 150);
  EXPECT_GT(test::green(yes), 100);
}

TEST_F(Shots, CoinPreviewAndPicture) {
  wait(1.2);
  game().player()["total_coin"] = 5000;
  game().player()["item_box"] = Record::parse("[[203, 2], [1030, 1]]");
  game().trades().itemSell({"item_box", 0}, [] {}, [] {});
  wait(0.5);
  auto sale = shot("textbox_sale_picture_gain");
  uint32_t salePicture = pixelAt(sale, "Textbox/Picture", 0, 0), saleBackdrop = pixelAt(sale, "Textbox/Base", -300, -500);
  game().player()["total_coin"] = 100;
  game().trades().itemPowerUp({"gear", 0}, [] {}, [] {});
  wait(0.5);
  auto poor = shot("textbox_powerup_unaffordable");
  int poorRed = test::red(pixelAt(poor, "Textbox/YesBtn", -80, 0));
  game().player()["total_coin"] = 100000;
  game().trades().itemPowerUp({"gear", 0}, [] {}, [] {});
  wait(0.5);
  auto rich = shot("textbox_powerup_affordable");
  int richRed = test::red(pixelAt(rich, "Textbox/YesBtn", -80, 0));
  game().messages().openTextbox(test::boxOf("Add three floors to the tower?", 0, 0.5, Textbox::MODE_CONFIRM, [] {}, [] {}, nullptr, -20000));
  wait(0.5);
  shot("textbox_coin_no_picture");
  // The unaffordable Yes is drawn at half opacity: darker than the affordable one.
  EXPECT_LT(poorRed, richRed);
  // The picture is really drawn above the box (the pirate shield is not the backdrop's grey).
  EXPECT_NE(salePicture & 0xFFFFFF, saleBackdrop & 0xFFFFFF);
}

TEST_F(Shots, NumberDisplays) {
  wait(1.2);
  auto layer = game().root()->addChild(std::make_shared<Node>("NumSheet"));
  struct Row {
    int kind;
    Num::Align align;
    const char* text;
    double y, scale;
  };
  const Row rows[] = {{1, Num::ALIGN_LEFT, "1,999,999,999", -360, 0.6}, {1, Num::ALIGN_CENTER, "12F", -240, 1.0},
                      {1, Num::ALIGN_RIGHT, "+20,000", -120, 0.7}, {1, Num::ALIGN_CENTER, "-5,000", 0, 0.7},
                      {2, Num::ALIGN_CENTER, "3/8", 130, 1.0}, {2, Num::ALIGN_CENTER, "0123456789", 260, 0.55}};
  auto bg = std::make_shared<Picture>(std::make_shared<Canvas>(640, 1136, 0xF0181420));
  bg->centre();
  layer->addChild(bg);
  for (auto& r : rows) {
    auto n = std::make_shared<Num>(r.kind, r.align);
    n->setScale(r.scale);
    n->y = r.y;
    n->x = r.align == Num::ALIGN_LEFT ? -300 : r.align == Num::ALIGN_RIGHT ? 300 : 0;
    n->setText(r.text);
    layer->addChild(n);
  }
  auto c = shot("num_kinds");
  // Kind 2 is the blue style: its face is bluer than red.
  auto n2 = std::static_pointer_cast<Num>(layer->children()[5]);
  bool blue = false;
  for (int x = 250; x < 390 && !blue; ++x) {
    uint32_t px = c->get(x, int(568 + 130));
    blue = (px & 255) > 200 && test::red(px) < 200;
  }
  EXPECT_TRUE(blue);
}

TEST_F(Shots, Panels) {
  wait(1.2);
  game().player()["level"] = 3;
  int closed = 0;
  game().openStatusUp([&] { ++closed; });
  wait(0.4);
  game().statusup->autoClicked();  // OK is lit once every point is spent
  auto status = shot("panel_statusup");
  uint32_t ok = pixelAt(status, "StatusUp/OkBtn", -80, 0);
  EXPECT_GT(test::red(ok), 150);
  game().statusup->okClicked();
  wait(0.4);
  game().openSetting([&] { ++closed; });
  wait(0.4);
  game().openItemList(0, [&](size_t) { ++closed; });
  wait(0.4);
  shot("panel_itemlist_over_setting");
  EXPECT_EQ(closed, 1);
}
