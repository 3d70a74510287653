// The inventory screen: the pages of bars, the kind filter, choosing an item for a slot, and
// the power-up, sale and discard of a bar.
#include "screens/ItemList.h"

#include "widgets/BattleEffects.h"

#include <cmath>

#include "art/ItemListArt.h"
#include "art/CommonArt.h"
#include "platform/Tween.h"
#include "rules/Status.h"
#include "widgets/Num.h"

namespace sc {

// The bars are made once and reused for each page. Their handlers know only the bar's place and
// look up the entry when tapped, so turning a page needs no new handlers.
ItemList::ItemList(const Roles& roles)
    : Screen(roles.keys, "ItemList"), sounds_(roles.sounds), dialogs_(roles.dialogs), saving_(roles.saving),
      pictures_(roles.pictures), itemDialogs_(roles.itemDialogs), cosmetic_(roles.cosmetic) {
  adoptLayout(art::buildItemListLayout());
  title_ = childAs<Text>("TitleField");
  info_ = childAs<Text>("InfoField");
  empty_ = childAs<Text>("EmptyField");
  prev_ = child("PrevBtn");
  next_ = child("NextBtn");
  close_ = child("CloseBtn");
  // The order weapon, shield, armour, accessory is relied on by the filter table further down and
  // by resetRefineBtn, which go by index.
  refineBtns_ = {child("RefineWeaponBtn"), child("RefineShieldBtn"), child("RefineArmorBtn"),
                 child("RefineAccessoryBtn")};
  pageNum_ = std::make_shared<Num>(1, Num::ALIGN_CENTER, "pageNum");
  pageNum_->setScale(0.26);
  pageNum_->y = 374;
  pageNum_->color = ColorTransform::multiply(0xC8C0E0);
  pageNum_->mouseEnabled = pageNum_->mouseChildren = false;
  addChildBelow(pageNum_, prev_.get());

  auto tap = [this](const NodePtr& n, std::function<void()> fn) {
    // What `on` returns is kept in taps_ until removed() clears it.
    taps_.push_back(n->on(PointerType::Tap, [fn](const PointerEvent&) { fn(); }));
  };
  for (size_t i = 0; i < PAGE_BAR_NUM; ++i) {
    Bar& b = bars_[i];
    b.mc = child("B" + std::to_string(i));
    b.base = b.mc->childAs<Clip>("Base");
    b.btn = b.mc->child("btn");
    b.power = b.mc->child("PowerUpBtn");
    b.sell = b.mc->child("SellBtn");
    b.remove = b.mc->child("RemoveBtn");
    b.icon = b.mc->child("Icon");
    b.name = b.mc->childAs<Text>("NameField");
    b.param = b.mc->childAs<Text>("ParamField");
    // The slides between pages move the bar's x, so its resting place is remembered here.
    b.homeX = b.mc->x;
    tap(b.btn, [this, i] { itemClicked(i); });
    tap(b.power, [this, i] { powerUpClicked(i); });
    tap(b.sell, [this, i] { sellClicked(i); });
    tap(b.remove, [this, i] { removeClicked(i); });
  }
  const Refine refines[4] = {REFINE_WEAPON, REFINE_SHIELD, REFINE_ARMOR, REFINE_ACCESSORY};
  for (size_t i = 0; i < 4; ++i) tap(refineBtns_[i], [this, r = refines[i]] { refineClicked(r); });
  tap(prev_, [this] {
    if (!isClickable()) return;
    sounds_.playSound("se_close", 30);
    page(-PAGE_BAR_NUM);
  });
  tap(next_, [this] {
    if (!isClickable()) return;
    sounds_.playSound("se_open", 30);
    page(PAGE_BAR_NUM);
  });
  tap(close_, [this] { closeClicked(); });
  visible = false;
  mouseChildren = false;
}

// ---------------------------------------------------------------- the list

bool ItemList::playing() const { return player_ && player_->playing; }

// During a run the screen works on the carried bag, otherwise on the box at home. The indexes in
// refineArr_ refer to whichever list this returns.
ItemEntries* ItemList::list() const { return playing() ? &player_->item : &player_->item_box; }



// Weapons and shields pass their own filter and the joint REFINE_GEAR one. An entry whose type
// matches no case shows only under REFINE_ALL.
bool ItemList::listed(const ItemEntry& entry) const {
  if (refine_ == REFINE_ALL) return true;
  const int t = getItemInfo(entry.id, entry.level).type.value_or(0);
  switch (t) {
    case ITEM_TYPE_WEAPON: return refine_ == REFINE_WEAPON || refine_ == REFINE_GEAR;
    case ITEM_TYPE_SHIELD: return refine_ == REFINE_SHIELD || refine_ == REFINE_GEAR;
    case ITEM_TYPE_ARMOR: return refine_ == REFINE_ARMOR;
    case ITEM_TYPE_ACCESSORY: return refine_ == REFINE_ACCESSORY;
  }
  return false;
}

bool ItemList::choosable(const ShownItem& item) const {
  if (item.kind != ShownItem::Kind::Item || !item.info.type) return false;
  const int t = *item.info.type;
  // A weapon slot also accepts a shield and a shield slot a weapon; for other slots the type must
  // match exactly.
  const bool gearSlot = type_ == ITEM_TYPE_WEAPON || type_ == ITEM_TYPE_SHIELD;
  if (gearSlot) return t == ITEM_TYPE_WEAPON || t == ITEM_TYPE_SHIELD;
  return t == type_;
}

// Two steps: the bar's idx is a place in the filtered view, and refineArr_ turns that into a place
// in the real list. With refineArr_ {2, 5, 7}, idx 1 means entry 5. SIZE_MAX stands for no entry.
size_t ItemList::listIndex(const Bar& b) const { return b.idx < refineArr_.size() ? refineArr_[b.idx] : SIZE_MAX; }

// Null for a bar that shows a free place beyond the end of the list. The pointer goes into the
// list itself, so it must not be kept while the list may change.
ItemEntry* ItemList::entryOf(const Bar& b) const {
  ItemEntries* l = list();
  size_t i = listIndex(b);
  return l && i < l->size() ? &(*l)[i] : nullptr;
}

// ---------------------------------------------------------------- opening

void ItemList::init(Player& player, ListMode md, SelectCallback callback, Callback callbackCancel, int type,
                    const ItemEntry* itemArr) {
  // Player, mode, type, offset, filter and worn item must all be set before page(0), which builds
  // the bars from them.
  player_ = &player;
  mode_ = md;
  type_ = type;
  callback_ = std::move(callback);
  callbackCancel_ = std::move(callbackCancel);
  offset_ = 0;
  stopAnimation();
  if (mode_ == MODE_NORMAL) refine_ = REFINE_ALL;
  else if (type_ == ITEM_TYPE_WEAPON || type_ == ITEM_TYPE_SHIELD) refine_ = REFINE_GEAR;
  else if (type_ == ITEM_TYPE_ARMOR) refine_ = REFINE_ARMOR;
  else refine_ = REFINE_ACCESSORY;
  // Without itemArr there is no comparison text at all. With an empty slot the comparison runs
  // against a default ItemInfo, so the whole worth of the new item shows as change.
  currentItem_.reset();
  if (itemArr) {
    // What the slot holds now; an empty slot (or anything unreadable) gives nothing.
    ShownItem worn = shownItem(itemArr);
    currentItem_ = worn.kind == ShownItem::Kind::Item ? worn.info : ItemInfo{};
  }
  const bool select = mode_ != MODE_NORMAL;
  for (auto& b : bars_) {
    b.name->setWidth(select ? 380 : 275);
    b.param->setWidth(select ? 380 : 275);
  }
  page(0);
  resetRefineBtn();
  title_->visible = false;
  const bool home = !playing();
  info_->visible = !home;
  updateInfo();
  for (auto& r : refineBtns_) {
    r->visible = home;
    // When choosing for a slot the filter buttons still show what is listed but take no taps,
    // since the slot decides the filter.
    r->mouseEnabled = r->mouseChildren = home && mode_ == MODE_NORMAL;
  }
  if (mode_ == MODE_NORMAL) title_->setText(home ? "Manage Items" : "Inventory");
  else if (mode_ == MODE_GEAR_SELECT) title_->setText(type_ == ITEM_TYPE_ARMOR ? "Select Armor" : "Select Weapon");
  else title_->setText("Select Accessory");

  setScale(0.5);
  alpha = 0;
  auto t = tween::serial({tween::call([this] { visible = true; }),
                          tween::to(shared_from_this(), 0.3, Props().setScale(1).setAlpha(1), ease::quadOut)});
  // The title appears only after the panel has reached full size.
  t->onComplete([this] { title_->visible = true; });
  animate(t);
}

void ItemList::updateInfo() {
  if (!playing()) return;
  if (mode_ != MODE_NORMAL) {
    info_->setText("Tap an item to wear it");
    return;
  }
  size_t carried = 0;
  if (const ItemEntries* l = list())
    for (auto& e : *l) carried += e.id > 0;
  info_->setText("Items carried: " + std::to_string(carried) + "/" + std::to_string(player_->item_max));
}

void ItemList::setName(Bar& b, const std::string& text) {
  b.name->setText(text);
  fitOnOneLine(*b.name, 25, 18);
  // The values start under the name, however tall it came out.
  b.param->y = b.name->y + std::max(28.0, b.name->textHeight()) + 2;
}

void ItemList::resetRefineBtn() {
  const Refine lit[4] = {REFINE_WEAPON, REFINE_SHIELD, REFINE_ARMOR, REFINE_ACCESSORY};
  for (size_t i = 0; i < 4; ++i) {
    const NodePtr& b = refineBtns_[i];
    // REFINE_GEAR covers two kinds, so it lights both the weapon and the shield button.
    bool on = refine_ == lit[i] || (refine_ == REFINE_GEAR && (i == 0 || i == 1));
    b->alpha = on || mode_ == MODE_NORMAL ? 1 : 0.5;
    b->child("Face")->color = on ? ColorTransform::tint(0xFFFF00, 1) : ColorTransform{};
    auto label = b->childAs<Text>("Label");
    label->setFormat(label->size(), on ? 0x3A2006 : art::theme::INK, Text::Align::Center, true);
  }
}

void ItemList::showTexts(bool show) {
  for (auto& b : bars_) {
    b.name->visible = show;
    b.param->visible = show;
  }
}

// ---------------------------------------------------------------- pages

void ItemList::page(int dir) {
  // Input goes off here and comes back only when the slide-in of updatePage has finished, so no
  // tap can meet a bar whose entry is changing.
  clickable(false);
  pageTween_.stop();
  showTexts(false);
  // A dir of 0 builds the current page with no slide-out, as on opening or after a filter change.
  if (dir == 0) {
    for (auto& b : bars_) b.mc->alpha = 0;
    updatePage(0);
    return;
  }
  std::vector<TweenPtr> out;
  for (auto& b : bars_)
    out.push_back(tween::to(b.mc, 0.1, Props().setX(b.homeX + (dir > 0 ? -10 : 10)).setAlpha(0), ease::quadIn));
  auto t = tween::parallel(std::move(out));
  // The bars get their new contents only once they have faded out.
  t->onComplete([this, dir] { updatePage(dir); });
  animate(pageTween_, t);
}

void ItemList::updatePage(int dir) {
  // offset_ is unsigned, so the step back is limited to what is there: offset 3 with dir -5 gives
  // 0 instead of wrapping round to a huge number.
  if (dir < 0) offset_ -= std::min(offset_, size_t(-dir));
  else offset_ += size_t(dir);
  const bool run = playing();
  // The list as shown: at home filtered; during a run the whole bag. Entries of a locked slot
  // that an edited save put into a list are left out.
  refineArr_.clear();
  // The view is rebuilt on each page change, so indexes from before a removal or clean-up are not
  // carried over.
  if (const ItemEntries* l = list())
    for (size_t i = 0; i < l->size(); ++i) {
      if ((*l)[i].id < 0) continue;
      if (run || listed((*l)[i])) refineArr_.push_back(i);
    }
  const size_t l = refineArr_.size();
  // A negative item_max would turn into a huge size_t, so it is raised to 0 first.
  const size_t itemMax = size_t(std::max<int64_t>(0, player_->item_max));
  std::vector<TweenPtr> in;
  for (size_t k = 0; k < PAGE_BAR_NUM; ++k) {
    Bar& b = bars_[k];
    const size_t j = offset_ + k;
    // Cleared here because initGear sets it only for items that cannot be chosen; the fade-in
    // below then uses it as its target.
    b.dim = false;
    if (j < l) {
      b.idx = j;
      initGear(b, entryOf(b));
    } else if (run && j < itemMax) {
      // Free places of the bag get empty bars: with room for 10 and 7 entries, places 7 to 9.
      // Their idx lies past refineArr_, so entryOf gives null for them.
      b.idx = j;
      const ItemEntry empty;
      initGear(b, &empty);
    } else {
      b.mc->visible = false;
      clearItemPicture(b.icon, b.picture);
    }
    // The new page starts off to the side it comes from and slides home.
    b.mc->x = b.homeX + (dir > 0 ? 20 : dir < 0 ? -20 : 0);
    b.mc->alpha = 0;
    in.push_back(tween::to(b.mc, 0.3, Props().setX(b.homeX).setAlpha(b.dim ? 0.5 : 1), ease::quadOut));
  }
  // The box has no empty places to show, so an empty page says why it is empty.
  empty_->setText(refine_ == REFINE_ALL ? "The item box is empty." : "No items of this kind.");
  empty_->visible = !run && l == 0;
  activateBtn(prev_, offset_ > 0);
  // The bag is paged to its size; a bag an edited save overfilled is paged to the end.
  const size_t pages = run ? std::max(itemMax, l) : l;
  // With 5 bars a page and 12 entries, "next" works at offset 5 (10 < 12) but not at offset 10.
  activateBtn(next_, offset_ + PAGE_BAR_NUM < pages);
  // Rounds up, so 12 entries on pages of 5 make 3 pages. An empty list still counts as page 1 of
  // 1.
  const size_t total = std::max<size_t>(1, (pages + PAGE_BAR_NUM - 1) / PAGE_BAR_NUM);
  pageNum_->setText(std::to_string(std::min(total, offset_ / PAGE_BAR_NUM + 1)) + "/" + std::to_string(total));
  auto t = tween::parallel(std::move(in));
  t->onComplete([this] {
    showTexts(true);
    clickable(true);
  });
  animate(pageTween_, t);
}

// ---------------------------------------------------------------- one bar

void ItemList::initGear(Bar& b, const ItemEntry* entry) {
  // The texts are hidden whatever the item is; showTexts brings them back when the page has come
  // to rest.
  ShownItem item = shownItem(entry);
  b.name->visible = false;
  b.param->visible = false;
  if (item.kind == ShownItem::Kind::Locked) {
    clearItemPicture(b.icon, b.picture);
    b.mc->visible = false;
    return;
  }
  if (item.kind == ShownItem::Kind::Empty) {
    eraseItem(b);
    b.mc->visible = true;
    return;
  }
  const bool known = item.kind == ShownItem::Kind::Item;
  showItemPicture(pictures_, b.icon, b.picture, known ? item.id : 0);
  const bool home = !playing();
  if (mode_ == MODE_NORMAL) {
    const int t = item.info.type.value_or(0);
    // canPowerUp is asked with level 1, not the item's own, so an item at its highest level keeps
    // its button; updateBarParam then greys it out.
    b.power->visible = home && known && t != ITEM_TYPE_ACCESSORY && canPowerUp(item.info, 1);
    // An item without a price has NaN here, and so gets no sell button.
    b.sell->visible = home && known && std::isfinite(item.info.price_sell);
    b.remove->visible = !home;
    b.btn->visible = false;
    b.base->gotoFrame(2);
    updateBarParam(b, item);
  } else {
    setName(b, item.info.name.value_or("?"));
    b.power->visible = b.sell->visible = b.remove->visible = false;
    const bool can = choosable(item);
    b.btn->visible = can;
    std::string param = known ? getItemDetailStr(item.info) : "";
    // The comparison is added only for items that fit the slot, and only if init was given the
    // worn entry.
    if (can && currentItem_) param += getChangeParamStr(*currentItem_, item.info);
    b.param->setText(param);
    b.base->gotoFrame(can ? 3 : 2);
    b.dim = !can;
  }
  b.mc->visible = true;
}

void ItemList::updateBarParam(Bar& b, const ShownItem& item) {
  setName(b, item.info.name.value_or("?"));
  b.param->setText(item.kind == ShownItem::Kind::Item ? getItemDetailStr(item.info) : "");
  // Below ITEM_MAX_LEVEL the button is active. This runs again after each power-up, so the step
  // that reaches the limit greys it at once.
  const bool more = item.level < ITEM_MAX_LEVEL;
  activateBtn(b.power, more, {.dim = 1, .alpha = 0.5});
}

// Clears only what the bar shows; the list entry must be emptied by the caller or the dialog.
void ItemList::eraseItem(Bar& b) {
  clearItemPicture(b.icon, b.picture);
  b.base->gotoFrame(1);
  b.name->setText("");
  b.param->setText("");
  b.btn->visible = b.power->visible = b.sell->visible = b.remove->visible = false;
}

// ---------------------------------------------------------------- input

void ItemList::clickable(bool flag) {
  // Each time input comes back the back key is pointed at closing this screen again; closeClicked
  // takes it off.
  if (flag) keys_.resetBackKeyFunc([this] { closeClicked(); });
  Screen::clickable(flag);
}

bool ItemList::defaultAction() {
  if (!visible || !isClickable()) return false;
  closeClicked();
  return true;
}

std::vector<Node*> ItemList::focusOrder() {
  std::vector<Node*> out;
  auto add = [&](const NodePtr& n) {
    // Hidden or disabled buttons are left out, so the focus cannot land on something a tap would
    // not reach.
    if (n->effectivelyVisible() && n->mouseEnabled) out.push_back(n.get());
  };
  for (auto& r : refineBtns_) add(r);
  for (auto& b : bars_) {
    add(b.btn);
    add(b.power);
    add(b.remove);
    add(b.sell);
  }
  for (auto& n : {prev_, close_, next_}) add(n);
  return out;
}

void ItemList::refineClicked(Refine r) {
  if (!isClickable() || mode_ != MODE_NORMAL || playing()) return;
  // Tapping the lit filter again switches back to the full list.
  refine_ = refine_ == r ? REFINE_ALL : r;
  resetRefineBtn();
  // The clean-up must come before page(0), which rebuilds refineArr_ from the list as it then is.
  saving_.cleanEmptyItem();
  offset_ = 0;
  page(0);
  sounds_.playSound("se_count", 15);
}

void ItemList::itemClicked(size_t i) {
  if (!isClickable() || mode_ == MODE_NORMAL || i >= PAGE_BAR_NUM) return;
  clickable(false);
  sounds_.playSound("se_click", 30);
  // The callback receives the place in the real list, not the bar's number. No clean-up runs on
  // this path, so that index still fits the list.
  closeMotion(listIndex(bars_[i]));
}

void ItemList::removeClicked(size_t i) {
  if (!isClickable() || !playing() || i >= PAGE_BAR_NUM) return;
  Bar& b = bars_[i];
  ItemEntry* e = entryOf(b);
  if (!e) return;
  clickable(false);
  sounds_.playSound("se_click", 30);
  const ShownItem item = shownItem(e);
  const size_t idx = listIndex(b);
  // A copy, because the picture and the player's answer arrive later, when the pointer may no
  // longer be good.
  const ItemEntry was = *e;
  std::weak_ptr<Node> self = weak_from_this();
  pictures_.getItemBitmap(item.kind == ShownItem::Kind::Item ? item.id : 0, 10,
                      [this, self, i, idx, was, item](std::shared_ptr<Picture> pic) {
                        // If the screen has gone by the time the picture arrives, no question is
                        // opened.
                        if (!self.lock()) return;
                        BoxOptions o;
                        o.text = "Discard the " + item.info.name.value_or("?") +
                                 "?<br>Once discarded, it's gone forever.";
                        o.py = 100;
                        o.mode = BoxMode::Confirm;
                        o.picture = std::move(pic);
                        o.callback = [this, i, idx, was] {
                          ItemEntries* l = list();
                          // Only the very entry that was asked about.
                          const bool gone = l && idx < l->size() && (*l)[idx] == was;
                          // The place is emptied but stays in the list, so the idx of the other
                          // bars remains right until the next clean-up.
                          if (gone) (*l)[idx] = ItemEntry{};
                          dialogs_.closeTextbox([this, i, gone] {
                            if (gone) eraseItem(bars_[i]);
                            updateInfo();
                            clickable(true);
                          });
                        };
                        o.callbackCancel = [this] { dialogs_.closeTextbox([this] { clickable(true); }); };
                        dialogs_.openTextbox(std::move(o));
                      });
}

// Common start of power-up and sale. Any result but SIZE_MAX means that input is now off, so the
// caller must switch it on again however the dialog ends.
size_t ItemList::startBoxAction(size_t i) {
  if (!isClickable() || playing() || mode_ != MODE_NORMAL || i >= PAGE_BAR_NUM) return SIZE_MAX;
  const size_t boxIndex = listIndex(bars_[i]);
  // Checked before input is switched off; otherwise a tap on a bar without an entry would leave
  // the screen locked.
  if (boxIndex == SIZE_MAX) return SIZE_MAX;
  clickable(false);
  sounds_.playSound("se_click", 30);
  return boxIndex;
}

void ItemList::powerUpClicked(size_t i) {
  const size_t boxIndex = startBoxAction(i);
  if (boxIndex == SIZE_MAX) return;
  itemDialogs_.itemPowerUp(
      EntryRef{EntryRef::List::ItemBox, boxIndex},
      [this, i] {
        Bar& bar = bars_[i];
        // The entry is read again after the dialog, so the bar shows the new level and its values.
        ShownItem item = shownItem(entryOf(bar));
        updateBarParam(bar, item);
        levelUpAt(bar);
        sounds_.playSound("se_levelup", 15);
        clickable(true);
      },
      [this] { clickable(true); });
}

void ItemList::levelUpAt(Bar& b) {
  auto fx = std::make_shared<LevelUp>(cosmetic_, false);
  b.mc->addChild(fx);  // at the bar's height, above its contents
}

void ItemList::sellClicked(size_t i) {
  const size_t boxIndex = startBoxAction(i);
  if (boxIndex == SIZE_MAX) return;
  itemDialogs_.itemSell(
      EntryRef{EntryRef::List::ItemBox, boxIndex},
      [this, i] {
        // The other bars do not move up: the sold bar just turns empty until the page is built
        // again.
        eraseItem(bars_[i]);
        clickable(true);
      },
      [this] { clickable(true); });
}

void ItemList::closeClicked() {
  if (!isClickable()) return;
  clickable(false);
  keys_.resetBackKeyFunc();
  // Cleaning comes before saving, so the save holds the list as cleaned.
  saving_.cleanEmptyItem();
  saving_.savePlayer();
  sounds_.playSound("se_close", 30);
  closeMotion(std::nullopt);
}

// An index means an item was chosen, nullopt that the screen was closed without a choice. Callers
// switch input off first, and it stays off here.
void ItemList::closeMotion(std::optional<size_t> idx) {
  stopAnimation();
  pageTween_.stop();
  auto t = tween::serial({tween::call([this] {
                            showTexts(false);
                            title_->visible = false;
                          }),
                          tween::to(shared_from_this(), 0.2, Props().setScale(0.3).setAlpha(0), ease::quadIn)});
  t->onComplete([this, idx] {
    visible = false;
    // In normal mode there is nothing to choose, so the callback just reports the closing and its
    // 0 is not an index. In the selecting modes closing goes to callbackCancel_.
    if (mode_ == MODE_NORMAL) {
      if (auto cb = callback_) cb(0);
    } else if (idx) {
      if (auto cb = callback_) cb(*idx);
    } else if (auto cb = callbackCancel_) {
      cb();
    }
  });
  animate(t);
}

void ItemList::removed() {
  taps_.clear();
}

}  // namespace sc
