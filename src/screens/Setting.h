#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ui/Screen.h"
#include "model/Constants.h"
#include "model/Record.h"

namespace sc {

class Num;
class Text;
struct ItemInfo;
class Random;

// The equipment screen: level, experience and status, the three gear slots and six
// accessory slots. At home it works on `gear`, `accessory` and the item box and offers
// power-ups and slot unlocking; during an expedition on the run's copies and the carried
// items, with the sound switches and a way to give up.
class Setting : public Screen, public GameConstants {
 public:
  static constexpr size_t SLOT_NUM = 9;  // G0-G2, then A0-A5

  // What the screen asks of the application.
  struct Roles {
    BackKey& keys;
    Sounds& sounds;
    Dialogs& dialogs;
    Navigation& nav;
    Bank& bank;
    Saving& saving;
    Pictures& pictures;
    ItemDialogs& itemDialogs;
    Random& cosmetic;
  };
  explicit Setting(const Roles& roles);
  void init(Record& player, Callback callback);
  void clickable(bool flag = true) override;
  bool defaultAction() override;
  std::vector<Node*> focusOrder() override;

  void gearClicked(size_t slot);
  void powerUpClicked(size_t slot);
  void gearSelected(size_t idx);
  void retireClicked();
  void closeSetting();
  void soundOnClicked();
  void soundOffClicked();
  void setSound(bool on);

  // A worn item's lines: "Lv." above level 1, then every changed value, one a line.
  static std::string gearText(const ItemInfo& item, int64_t level);
  // "Atk:... Def:... Spd:... Luck:... Coin x...%" of the record's effective status.
  static std::string statusText(const Record& player);
  // The kind of the item a slot shows (a weapon slot may hold a shield).
  int slotType(size_t slot) const { return slots_[slot].type; }

 protected:
  void removed() override;

 private:
  Sounds& sounds_;
  Dialogs& dialogs_;
  Navigation& nav_;
  Bank& bank_;
  Saving& saving_;
  Pictures& pictures_;
  ItemDialogs& itemDialogs_;
  Random& cosmetic_;

  struct Slot {
    NodePtr mc, btn, icon, lock, coin, power, mark;
    std::shared_ptr<Text> field;
    std::shared_ptr<Num> coinNum;
    int type = 0, baseType = 0;
    size_t idx = 0;
    bool accessory = false;
    unsigned picture = 0;  // bumps on every redraw, so a late picture of an old item is dropped
  };
  bool playing() const;
  std::string suffix(const char* key) const;
  Record& equipment(const Slot& s);
  Record entryOf(const Slot& s);
  void initGear(Slot& s, const Record& entry);
  void initLocked(Slot& s, const Record& entry, bool openable);
  void initOpenableLock(Slot& s);
  void initMissing(Slot& s);
  void initStatus();
  void setDimmed(Slot& s, bool dim);
  void updateGear();
  void unlock(size_t slot);
  void retired();
  void levelUpAt(Slot& s);
  void showFields(bool show);
  bool isLocked(const Slot& s);

  Record* player_ = nullptr;
  Callback callback_;
  std::array<Slot, SLOT_NUM> slots_;
  int selected_ = -1;
  std::shared_ptr<Text> levelField_, expField_, hpField_, statusField_;
  NodePtr retire_, soundOn_, soundOff_, close_;
  std::vector<Connection> taps_;
};

}  // namespace sc
