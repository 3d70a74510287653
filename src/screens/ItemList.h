#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/Screen.h"
#include "model/Constants.h"
#include "model/Record.h"
#include "rules/Items.h"

namespace sc {

class Clip;
class Num;
class Text;
class Random;

// An entry as the item screens show it. What an old or hand-edited save may hold (an entry
// that is not two numbers, an id with no item, a level below 1 or beyond any floor's) is
// shown as "?" and offered for nothing, and stays as it is.
struct ShownItem {
  enum class Kind { Empty, Locked, Item, Unknown };
  Kind kind = Kind::Empty;
  int64_t id = 0, level = 0;
  ItemInfo info;  // the item at its level; defaults with the name "?" when unknown
};
ShownItem shownItem(const Record& entry);

// Sets the field's type size to the largest from `size` down to `smallest` at which its
// text stays on one line.
void fitOnOneLine(Text& field, double size, double smallest);

// The paged list of the hero's items: the bag during an expedition, the item box at home,
// or the candidates for one equipment slot with how each compares with what is worn.
class ItemList : public Screen, public GameConstants {
 public:
  static constexpr int PAGE_BAR_NUM = 4;
  static constexpr int MODE_NORMAL = 0, MODE_GEAR_SELECT = 1, MODE_ACCESSORY_SELECT = 2;
  static constexpr int REFINE_ALL = 0, REFINE_WEAPON = 1, REFINE_SHIELD = 2, REFINE_ARMOR = 3,
                       REFINE_ACCESSORY = 4, REFINE_GEAR = 5;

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
  void init(Record& player, int mode, SelectCallback callback, Callback callbackCancel = nullptr, int type = -1,
            const Record* itemArr = nullptr);
  void clickable(bool flag = true) override;
  bool defaultAction() override;
  std::vector<Node*> focusOrder() override;

  void page(int dir);
  void refineClicked(int refine);
  void itemClicked(size_t bar);
  void removeClicked(size_t bar);
  void powerUpClicked(size_t bar);
  void sellClicked(size_t bar);
  void closeClicked();

  // "(Equipped -> ...)" with a coloured gain or loss for every value that differs; empty
  // when the two are alike in every value.
  static std::string getChangeParamStr(const ItemInfo& before, const ItemInfo& after);

  int refine() const { return refine_; }
  size_t offset() const { return offset_; }
  int mode() const { return mode_; }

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
  Record* list() const;  // `item` or `item_box`; null when the record has none
  bool listed(const Record& entry) const;
  bool choosable(const ShownItem& item) const;
  // The entry a bar shows, in `item` or `item_box`; null when the list has changed under it.
  Record* entryOf(const Bar& b) const;
  size_t listIndex(const Bar& b) const;
  void updatePage(int dir);
  void initGear(Bar& b, const Record& entry);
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

  Record* player_ = nullptr;
  int mode_ = MODE_NORMAL;
  int type_ = -1;
  SelectCallback callback_;
  Callback callbackCancel_;
  size_t offset_ = 0;
  int refine_ = REFINE_ALL;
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
