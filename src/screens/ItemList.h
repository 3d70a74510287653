// The inventory screen of the bag and of the item box.
// It also offers the candidates for one equipment slot, compared with what is worn.
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/Screen.h"
#include "model/Constants.h"
#include "model/Player.h"
#include "rules/Items.h"
#include "rules/Status.h"

namespace sc {

class Clip;
class Num;
class Text;
class Random;

// The paged list of the hero's items: the bag during an expedition, the item box at home,
// or the candidates for one equipment slot with how each compares with what is worn.
class ItemList : public Screen, public GameConstants {
 public:
  static constexpr int PAGE_BAR_NUM = 4;
  static constexpr ListMode MODE_NORMAL = ListMode::MODE_NORMAL, MODE_GEAR_SELECT = ListMode::MODE_GEAR_SELECT,
                            MODE_ACCESSORY_SELECT = ListMode::MODE_ACCESSORY_SELECT;
  // Which items the list shows: all, one kind, or both kinds a hand can hold.
  enum class Refine { REFINE_ALL, REFINE_WEAPON, REFINE_SHIELD, REFINE_ARMOR, REFINE_ACCESSORY, REFINE_GEAR };
  static constexpr Refine REFINE_ALL = Refine::REFINE_ALL, REFINE_WEAPON = Refine::REFINE_WEAPON,
                          REFINE_SHIELD = Refine::REFINE_SHIELD, REFINE_ARMOR = Refine::REFINE_ARMOR,
                          REFINE_ACCESSORY = Refine::REFINE_ACCESSORY, REFINE_GEAR = Refine::REFINE_GEAR;

  // What the screen asks of the application.
  struct Roles {
    BackKey& keys;
    Sounds& sounds;
    Dialogs& dialogs;
    Saving& saving;
    Pictures& pictures;
    ItemDialogs& itemDialogs;
    Random& cosmetic;
  };
  explicit ItemList(const Roles& roles);
  void init(Player& player, ListMode mode, SelectCallback callback, Callback callbackCancel = nullptr, int type = -1,
            const ItemEntry* itemArr = nullptr);
  void clickable(bool flag = true) override;
  bool defaultAction() override;
  std::vector<Node*> focusOrder() override;

  void page(int dir);
  void refineClicked(Refine refine);
  void itemClicked(size_t bar);
  void removeClicked(size_t bar);
  void powerUpClicked(size_t bar);
  void sellClicked(size_t bar);
  void closeClicked();

  Refine refine() const { return refine_; }
  size_t offset() const { return offset_; }
  ListMode mode() const { return mode_; }

 protected:
  void removed() override;

 private:
  Sounds& sounds_;
  Dialogs& dialogs_;
  Saving& saving_;
  Pictures& pictures_;
  ItemDialogs& itemDialogs_;
  Random& cosmetic_;

  struct Bar {
    NodePtr mc, btn, power, sell, remove, icon;
    std::shared_ptr<Clip> base;
    std::shared_ptr<Text> name, param;
    size_t idx = 0;
    double homeX = 0;
    bool dim = false;      // an item that cannot be chosen here
    unsigned picture = 0;  // bumps on every redraw, so a late picture of an old item is dropped
  };
  bool playing() const;
  ItemEntries* list() const;  // `item` or `item_box`
  bool listed(const ItemEntry& entry) const;
  bool choosable(const ShownItem& item) const;
  // The entry a bar shows, in `item` or `item_box`; null when the list has changed under it.
  ItemEntry* entryOf(const Bar& b) const;
  size_t listIndex(const Bar& b) const;
  void updatePage(int dir);
  void initGear(Bar& b, const ItemEntry* entry);
  void updateBarParam(Bar& b, const ShownItem& item);
  void eraseItem(Bar& b);
  void resetRefineBtn();
  void showTexts(bool show);
  void updateInfo();
  void setName(Bar& b, const std::string& text);
  void closeMotion(std::optional<size_t> idx);
  void levelUpAt(Bar& b);
  // A power-up or sale of bar i begins: input off, the click; the entry's place in the box,
  // or SIZE_MAX when the bar cannot act now.
  size_t startBoxAction(size_t i);

  Player* player_ = nullptr;
  ListMode mode_ = MODE_NORMAL;
  int type_ = -1;
  SelectCallback callback_;
  Callback callbackCancel_;
  size_t offset_ = 0;
  Refine refine_ = REFINE_ALL;
  std::vector<size_t> refineArr_;  // list indices of what is shown, in list order
  std::optional<ItemInfo> currentItem_;
  std::array<Bar, PAGE_BAR_NUM> bars_;
  std::shared_ptr<Text> title_, info_, empty_;
  NodePtr prev_, next_, close_;
  std::array<NodePtr, 4> refineBtns_;  // weapon, shield, armour, accessory
  std::shared_ptr<Num> pageNum_;
  Anim pageTween_;
  std::vector<Connection> taps_;
};

}  // namespace sc
