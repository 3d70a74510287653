// The equipment and inventory screens as the driver's commands see them: the part names
// outside tests look for, taps by path, the back key and what reaches the record.
#include <gtest/gtest.h>

#include <set>

#include "app/Game.h"
#include "driver/Driver.h"

using namespace sc;

namespace {

struct MenusDriver : ::testing::Test {
  MemoryStore store;
  std::unique_ptr<Driver> d;
  void SetUp() override {
    DriverOptions o;
    o.store = &store;
    d = std::make_unique<Driver>(o);
    run("wait 1");
  }
  Record run(const std::string& line) {
    bool stop = false;
    return d->execute(line, stop);
  }
  std::set<std::string> childNames(const std::string& path) {
    std::set<std::string> out;
    Record t = run("tree " + path);
    for (auto& c : t["children"]) out.insert(c["name"].get<std::string>());
    return out;
  }
};

}  // namespace

TEST_F(MenusDriver, NamedPartsAndAChoiceThroughTheDriver) {
  run("set item_box [[104,1],[203,2]]");
  d->game().openSetting([] {});
  run("wait 0.4");
  for (const char* slot : {"G0", "G1", "G2", "A0", "A1", "A2", "A3", "A4", "A5"}) {
    auto names = childNames(std::string("Setting/") + slot);
    for (const char* part : {"btn", "field", "Icon", "Lock", "Coin", "PowerUpBtn", "coinNum"})
      EXPECT_TRUE(names.count(part)) << slot << "/" << part;
  }
  for (const char* part : {"LevelField", "ExpField", "HpField", "StatusField", "RetireBtn", "CloseBtn", "SoundOnBtn",
                           "SoundOffBtn"})
    EXPECT_FALSE(run(std::string("get Setting/") + part).contains("error")) << part;
  EXPECT_EQ(run("get Setting/A1/coinNum")["text"], "-10,000");
  EXPECT_EQ(run("get Setting/A2/btn")["visible"], false);
  EXPECT_EQ(run("get Setting/LevelField")["text"], "1");

  EXPECT_EQ(run("tap Setting/G0/btn")["hit"], "Setting/G0/btn");
  run("wait 0.4");
  EXPECT_EQ(run("get ItemList/TitleField")["text"], "Select Weapon");
  for (int b = 0; b < 4; ++b) {
    auto names = childNames("ItemList/B" + std::to_string(b));
    for (const char* part : {"NameField", "ParamField", "Base", "btn", "PowerUpBtn", "SellBtn", "RemoveBtn", "Icon"})
      EXPECT_TRUE(names.count(part)) << b << "/" << part;
  }
  for (const char* part : {"PrevBtn", "NextBtn", "CloseBtn", "RefineWeaponBtn", "RefineShieldBtn", "RefineArmorBtn",
                           "RefineAccessoryBtn"})
    EXPECT_FALSE(run(std::string("get ItemList/") + part).contains("error")) << part;
  EXPECT_EQ(run("get ItemList/NextBtn")["enabled"], false);
  EXPECT_EQ(run("get ItemList/B0/NameField")["text"], "Longsword");
  EXPECT_EQ(run("get ItemList/B2")["visible"], false);
  run("sounds");
  EXPECT_EQ(run("tap ItemList/B0/btn")["hit"], "ItemList/B0/btn");
  run("wait 0.4");
  Record r = run("record");
  EXPECT_EQ(r["gear"][0].dump(), "[104,1]");
  EXPECT_EQ(r["item_box"].dump(), "[[101,1],[203,2]]");
  EXPECT_EQ(run("get Setting/StatusField")["text"],
            "Atk:260  Def:110  Spd:10  Luck:1  Coin <font size='-2'>x</font>100<font size='-2'>%</font>");

  // Back closes the equipment screen; Enter on the closed screen does nothing more.
  run("key back");
  run("wait 0.4");
  EXPECT_EQ(run("get Setting")["visible"], false);
  bool closed = false;
  for (auto& s : run("sounds"))
    if (s["name"] == "se_close" && s["vol"] == 30) closed = true;
  EXPECT_TRUE(closed);
}
