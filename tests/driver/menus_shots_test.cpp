// The equipment and inventory screens in their states, drawn by the real renderer; the PNGs
// land in the build folder's shots/ for people to look at, and the looks that carry meaning
// (dimmed locks, the lit filter, half-opacity candidates) are checked on the pixels.
#include <gtest/gtest.h>

#include "shots_fixture.h"

#include <filesystem>

#include "app/Game.h"
#include "driver/Driver.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlImages.h"
#include "platform/sdl/TtfText.h"
#include "screens/ItemList.h"
#include "rules/Status.h"
#include "screens/Setting.h"

using namespace sc;

namespace {

struct MenuShots : test::DrivenShots {
  void SetUp() override {
    DrivenShots::SetUp();
    wait(1.2);
  }
  // Mean brightness of a square around a node's centre in the shot.
  double brightness(const CanvasPtr& c, const std::string& path, double dx = 0, double dy = 0, int r = 6) {
    auto n = game().root()->find(path);
    Point p = n->localToGlobal(dx, dy);
    double sum = 0;
    int count = 0;
    for (int y = int(p.y) - r; y <= int(p.y) + r; ++y)
      for (int x = int(p.x) - r; x <= int(p.x) + r; ++x) {
        uint32_t px = c->get(x, y);
        sum += ((px >> 16) & 255) + ((px >> 8) & 255) + (px & 255);
        ++count;
      }
    return sum / count / 3;
  }
  uint32_t pixel(const CanvasPtr& c, const std::string& path, double dx, double dy) { return pixelAt(c, path, dx, dy); }
};

}  // namespace

TEST_F(MenuShots, EquipmentAtHomeNewRecordAndFullSet) {
  game().openSetting([] {});
  wait(0.5);
  auto fresh = shot("setting_home_new_record");
  // The next slot to unlock is drawn in full colour, the ones after it dimmed.
  EXPECT_GT(brightness(fresh, "Setting/A1/Lock", 0, 20), 2 * brightness(fresh, "Setting/A2/Lock", 0, 20));
  game().setting->closeSetting();
  wait(0.5);

  player()["gear"] = Record::parse("[[132, 10], [332, 3], [219, 2]]");
  player()["accessory"] = Record::parse("[[1030, 2], [1021, 1], [1074, 1], [1080, 1], [1001, 5], [0, 0]]");
  player()["level"] = 27;
  player()["exp"] = 751;
  resetStatus(game().player());
  game().openSetting([] {});
  wait(0.5);
  auto full = shot("setting_home_full_set");
  // Level 10: the power-up button is dimmed.
  EXPECT_LT(brightness(full, "Setting/G0/PowerUpBtn", -40, 0, 3), brightness(full, "Setting/G1/PowerUpBtn", -40, 0, 3));
}

TEST_F(MenuShots, EquipmentDuringARun) {
  run("set playing true");
  player()["gear_playing"] = Record::parse("[[107, 1], [301, 1], [101, 2]]");
  player()["accessory_playing"] = Record::parse("[[1071, 1], [-1, -10000], [-1, -50000], [-1, -250000], [-1, -1250000], [-1, -6250000]]");
  resetStatus(game().player());
  game().openSetting([] {});
  wait(0.5);
  shot("setting_run");
}

TEST_F(MenuShots, InventoryInItsFourUses) {
  // During a run: the bag with empty places.
  run("set playing true");
  run("set item [[1, 1], [104, 1], [2, 1], [1030, 3], [203, 2]]");
  game().openItemList(ItemList::MODE_NORMAL, [](size_t) {});
  wait(0.5);
  shot("itemlist_run_inventory");
  game().itemlist->removeClicked(1);
  wait(0.5);
  shot("itemlist_run_discard_confirm");
  game().messages().closeTextbox();
  wait(0.3);
  game().itemlist->clickable(true);
  // Choosing a weapon during a run: the whole bag, the others at half opacity.
  game().itemlist->closeClicked();
  wait(0.5);
  player()["gear_playing"] = Record::parse("[[101, 1], [301, 1], [201, 1]]");
  const Record worn1 = Record::parse("[101, 1]");
  game().openItemList(ItemList::MODE_GEAR_SELECT, [](size_t) {}, [] {}, GameConstants::ITEM_TYPE_WEAPON,
                      &worn1);
  wait(0.5);
  auto select = shot("itemlist_run_select_weapon");
  EXPECT_LT(brightness(select, "ItemList/B0", -100, 0), brightness(select, "ItemList/B1", -100, 0))
      << "the potion cannot be worn and is drawn at half opacity";
  game().itemlist->closeClicked();
  wait(0.5);

  // At home: the box with the filters.
  run("set playing false");
  run("set item_box [[104, 1], [132, 10], [203, 2], [1030, 1], [301, 4], [1021, 1], [224, 1], [316, 1], [999, 1]]");
  game().openItemList(ItemList::MODE_NORMAL, [](size_t) {});
  wait(0.5);
  shot("itemlist_home_manage");
  game().itemlist->refineClicked(ItemList::REFINE_SHIELD);
  wait(0.5);
  auto filtered = shot("itemlist_home_manage_shields");
  uint32_t lit = pixel(filtered, "ItemList/RefineShieldBtn", -55, 30), unlit = pixel(filtered, "ItemList/RefineWeaponBtn", -55, 30);
  EXPECT_GT(test::red(lit), 200);
  EXPECT_GT(test::green(lit), 200);
  EXPECT_LT(test::blue(lit), 80) << "the active filter is solid yellow";
  EXPECT_LT(test::red(unlit), 150);
  game().itemlist->closeClicked();
  wait(0.5);

  // Choosing for a slot at home: the comparison with what is worn.
  const Record worn2 = Record::parse("[103, 1]");
  game().openItemList(ItemList::MODE_GEAR_SELECT, [](size_t) {}, [] {}, GameConstants::ITEM_TYPE_WEAPON,
                      &worn2);
  wait(0.5);
  shot("itemlist_home_select_weapon_compare");
  game().itemlist->closeClicked();
  wait(0.5);
  const Record worn3 = Record::parse("[0, 0]");
  game().openItemList(ItemList::MODE_ACCESSORY_SELECT, [](size_t) {}, [] {}, GameConstants::ITEM_TYPE_ACCESSORY,
                      &worn3);
  wait(0.5);
  shot("itemlist_home_select_accessory_empty_slot");
}
