// The equipment screen: the status, the worn gear and accessories, changing them through the
// inventory, power-up and the sound switch.
#include "screens/Setting.h"

#include "widgets/BattleEffects.h"

#include <cmath>

#include "art/SettingArt.h"
#include "art/CommonArt.h"
#include "platform/Tween.h"
#include "rules/Items.h"
#include "rules/Status.h"
#include "screens/ItemList.h"
#include "model/SafeMath.h"
#include "widgets/Num.h"

namespace sc {

namespace {

std::string percent(double m) { return std::to_string(satInt(percentUp(m))); }

}  // namespace

std::string Setting::statusText(const Player& player) {
  auto n = [&](Stat stat) { return std::to_string(getRealNum(player, stat)); };
  return "Atk:" + n(Stat::Offense) + "  Def:" + n(Stat::Defense) + "  Spd:" + n(Stat::Speed) + "  Luck:" + n(Stat::Luck) +
         "  Coin <font size='-2'>x</font>" + percent(player.coin_m) + "<font size='-2'>%</font>";
}

Setting::Setting(const Roles& roles)
    : Screen(roles.keys, "Setting"), sounds_(roles.sounds), dialogs_(roles.dialogs), nav_(roles.nav),
      bank_(roles.bank), saving_(roles.saving), pictures_(roles.pictures), itemDialogs_(roles.itemDialogs),
      cosmetic_(roles.cosmetic) {
  adoptLayout(art::buildSettingLayout());
  levelField_ = childAs<Text>("LevelField");
  expField_ = childAs<Text>("ExpField");
  hpField_ = childAs<Text>("HpField");
  statusField_ = childAs<Text>("StatusField");
  retire_ = child("RetireBtn");
  soundOn_ = child("SoundOnBtn");
  soundOff_ = child("SoundOffBtn");
  close_ = child("CloseBtn");

  auto tap = [this](const NodePtr& n, std::function<void()> fn) {
    taps_.push_back(n->on(PointerType::Tap, [fn](const PointerEvent&) { fn(); }));
  };
  const int gearTypes[3] = {ITEM_TYPE_WEAPON, ITEM_TYPE_ARMOR, ITEM_TYPE_SHIELD};
  for (size_t i = 0; i < SLOT_NUM; ++i) {
    Slot& s = slots_[i];
    s.accessory = i >= 3;
    s.idx = s.accessory ? i - 3 : i;
    s.mc = child((s.accessory ? "A" : "G") + std::to_string(s.idx));
    s.btn = s.mc->child("btn");
    s.icon = s.mc->child("Icon");
    s.lock = s.mc->child("Lock");
    s.coin = s.mc->child("Coin");
    s.power = s.mc->child("PowerUpBtn");
    s.mark = s.mc->child("Mark");
    s.field = s.mc->childAs<Text>("field");
    s.baseType = s.type = s.accessory ? ITEM_TYPE_ACCESSORY : gearTypes[i];
    s.coinNum = std::make_shared<Num>(1, Num::ALIGN_CENTER, "coinNum");
    s.coinNum->setScale(0.22);
    s.coinNum->color = art::theme::goldTint();
    s.coinNum->y = s.coin->y;
    s.coinNum->mouseEnabled = s.coinNum->mouseChildren = false;
    s.mc->addChildAbove(s.coinNum, s.coin.get());
    tap(s.btn, [this, i] { gearClicked(i); });
    tap(s.power, [this, i] { powerUpClicked(i); });
  }
  tap(retire_, [this] { retireClicked(); });
  tap(close_, [this] { closeSetting(); });
  tap(soundOn_, [this] { soundOnClicked(); });
  tap(soundOff_, [this] { soundOffClicked(); });
  visible = false;
  mouseChildren = false;
}

// ---------------------------------------------------------------- reading the record

bool Setting::playing() const { return player_ && player_->playing; }

std::span<ItemEntry> Setting::equipment(const Slot& s) {
  Player& p = *player_;
  if (s.accessory) return playing() ? p.accessory_playing : p.accessory;
  return playing() ? p.gear_playing : p.gear;
}

ItemEntry Setting::entryOf(const Slot& s) { return equipment(s)[s.idx]; }

bool Setting::isLocked(const Slot& s) { return s.accessory && entryOf(s).id < 0; }

// ---------------------------------------------------------------- showing

void Setting::init(Player& player, Callback callback) {
  player_ = &player;
  callback_ = std::move(callback);
  clickable(false);
  stopAnimation();
  selected_ = -1;
  const bool run = playing();
  retire_->visible = run;
  const bool sound = player.sound;
  soundOn_->visible = run && sound;
  soundOff_->visible = run && !sound;
  // At home the close button takes the middle of the row it would share.
  close_->x = run ? 190 : 0;

  levelField_->setText(std::to_string(player.level));
  expField_->setText(std::to_string(player.exp));
  initStatus();
  for (size_t i = 0; i < SLOT_NUM; ++i) {
    Slot& s = slots_[i];
    const ItemEntry entry = entryOf(s);
    if (s.accessory && entry.id < 0) {
      // A locked slot is the next to unlock only at home and only after an open one.
      bool openable = !run && (s.idx == 0 || !isLocked(slots_[i - 1]));
      initLocked(s, entry, openable);
    } else {
      s.type = s.baseType;
      initGear(s, entry);
    }
  }
  showFields(false);

  visible = true;
  setScale(0.5);
  alpha = 0;
  auto t = tween::parallel({tween::to(shared_from_this(), 0.3, Props().setScale(1).setAlpha(1), ease::quadOut)});
  t->onComplete([this] {
    showFields(true);
    clickable(true);
  });
  animate(t);
}

void Setting::showFields(bool show) {
  for (auto& f : {levelField_, expField_, hpField_, statusField_}) f->visible = show;
  for (auto& s : slots_) s.field->visible = show;
}

void Setting::initStatus() {
  hpField_->setText(std::to_string(getRealNum(*player_, Stat::Hp)));
  statusField_->setText(statusText(*player_));
  fitOnOneLine(*statusField_, 21, 14);
}

void Setting::setDimmed(Slot& s, bool dim) { s.mc->color = dim ? ColorTransform::dim(0.3) : ColorTransform{}; }

void Setting::initGear(Slot& s, const ItemEntry& entry) {
  ShownItem item = shownItem(&entry);
  s.field->setText("");
  if (item.kind == ShownItem::Kind::Item || item.kind == ShownItem::Kind::Unknown) {
    const bool known = item.kind == ShownItem::Kind::Item;
    showItemPicture(pictures_, s.icon, s.picture, known ? item.id : 0);
    if (known) {
      s.field->setText(gearText(item.info, item.level));
      // A weapon slot may hold a shield and the other way round; accessories stay accessories.
      int t = item.info.type.value_or(0);
      if (!s.accessory && (t == ITEM_TYPE_WEAPON || t == ITEM_TYPE_SHIELD || t == ITEM_TYPE_ARMOR)) s.type = t;
    }
    // The text grows upwards from the slot's foot, a line at a time.
    s.field->y = 90 - 20 * (s.field->text().empty() ? 0 : s.field->numLines());
    s.field->visible = true;
    s.icon->visible = true;
    s.mark->visible = false;
    const bool gear = known && s.type != ITEM_TYPE_ACCESSORY && canPowerUp(item.info, 1);
    s.power->visible = !playing() && gear;
    const bool more = item.level < ITEM_MAX_LEVEL;
    activateBtn(s.power, more, {.dim = 0.5});
  } else {
    // Empty, or a gear slot an edited save marked as locked: nothing worn.
    clearItemPicture(s.icon, s.picture);
    s.power->visible = false;
    s.icon->visible = false;
    s.mark->visible = true;
  }
  setDimmed(s, false);
  s.lock->visible = false;
  s.coin->visible = false;
  s.coinNum->visible = false;
  s.btn->visible = true;
}

void Setting::initLocked(Slot& s, const ItemEntry& entry, bool openable) {
  clearItemPicture(s.icon, s.picture);
  s.power->visible = false;
  s.icon->visible = false;
  s.mark->visible = false;
  s.lock->visible = true;
  s.field->setText("");
  const bool home = !playing();
  s.coin->visible = home;
  s.coinNum->visible = home;
  if (home) {
    double left = s.coinNum->setNum(entry.level);
    s.coin->x = left - 14;
  }
  if (openable) {
    initOpenableLock(s);
  } else {
    s.btn->visible = false;
    setDimmed(s, true);
  }
}

void Setting::initOpenableLock(Slot& s) {
  s.field->setText("<p align='center'>Tap to Unlock</p>");
  // Just under the lock.
  s.field->y = s.lock->y + 42;
  s.btn->visible = true;
  setDimmed(s, false);
}

// ---------------------------------------------------------------- input

void Setting::clickable(bool flag) {
  if (flag) keys_.resetBackKeyFunc([this] { closeSetting(); });
  Screen::clickable(flag);
}

bool Setting::defaultAction() {
  if (!visible || !isClickable()) return false;
  closeSetting();
  return true;
}

std::vector<Node*> Setting::focusOrder() {
  std::vector<Node*> out;
  auto add = [&](const NodePtr& n) {
    if (n->effectivelyVisible() && n->mouseEnabled) out.push_back(n.get());
  };
  for (size_t i = 0; i < 3; ++i) add(slots_[i].btn);
  for (size_t i = 0; i < 3; ++i) add(slots_[i].power);
  for (size_t i = 3; i < SLOT_NUM; ++i) add(slots_[i].btn);
  for (auto& b : {retire_, soundOn_, soundOff_, close_}) add(b);
  return out;
}

void Setting::gearClicked(size_t i) {
  if (!isClickable() || i >= SLOT_NUM) return;
  clickable(false);
  selected_ = int(i);
  Slot& s = slots_[i];
  const ItemEntry entry = entryOf(s);
  if (isLocked(s)) {
    if (playing()) {
      clickable(true);  // locked slots take no taps during an expedition
      return;
    }
    BoxOptions o;
    o.text = "Unlock an accessory slot?";
    o.mode = BoxMode::Confirm;
    // The price is the entry's second value, a negative amount.
    o.coin = std::min<int64_t>(entry.level, 0);
    o.callback = [this, i] { unlock(i); };
    o.callbackCancel = [this] { dialogs_.closeTextbox([this] { clickable(true); }); };
    dialogs_.openTextbox(std::move(o));
  } else {
    ListMode mode = s.accessory ? ItemList::MODE_ACCESSORY_SELECT : ItemList::MODE_GEAR_SELECT;
    nav_.openItemList(
        mode, [this](size_t idx) { gearSelected(idx); }, [this] { clickable(true); }, s.type, &entry);
  }
  sounds_.playSound("se_click", 30);
}

void Setting::unlock(size_t i) {
  Slot& s = slots_[i];
  std::span<ItemEntry> list = equipment(s);
  long long price = 0;
  if (s.idx < list.size()) {
    price = std::min<int64_t>(list[s.idx].level, 0);
    list[s.idx] = ItemEntry{};
  }
  bank_.updateTotalCoinNum(price);
  initGear(s, ItemEntry{});
  if (s.idx < 5 && i + 1 < SLOT_NUM && isLocked(slots_[i + 1])) initOpenableLock(slots_[i + 1]);
  dialogs_.closeTextbox([this] { clickable(true); });
}

void Setting::gearSelected(size_t idx) {
  if (selected_ < 0 || !player_) return clickable(true);
  Slot& s = slots_[size_t(selected_)];
  ItemEntries& list = playing() ? player_->item : player_->item_box;
  if (idx >= list.size()) return clickable(true);
  ItemEntry chosen = list[idx];
  std::span<ItemEntry> equip = equipment(s);
  if (s.idx >= equip.size()) return clickable(true);
  ItemEntry old = equip[s.idx];
  equip[s.idx] = chosen;
  // The worn item takes the chosen one's place in the list; an empty slot leaves a gap closed.
  if (old.id > 0) list[idx] = old;
  else list.erase(list.begin() + ptrdiff_t(idx));
  updateGear();
}

void Setting::updateGear() {
  Slot& s = slots_[size_t(selected_)];
  resetStatus(*player_);
  saving_.savePlayer();
  initGear(s, entryOf(s));
  initStatus();
  clickable(true);
}

void Setting::powerUpClicked(size_t i) {
  if (!isClickable() || i >= 3 || playing()) return;
  clickable(false);
  selected_ = int(i);
  Slot& s = slots_[i];
  itemDialogs_.itemPowerUp(
      EntryRef{EntryRef::List::Worn, s.idx},
      [this] {
        levelUpAt(slots_[size_t(selected_)]);
        sounds_.playSound("se_levelup", 15);
        updateGear();
      },
      [this] { clickable(true); });
  sounds_.playSound("se_click", 30);
}

void Setting::levelUpAt(Slot& s) {
  auto fx = std::make_shared<LevelUp>(cosmetic_, false);
  s.mc->addChild(fx);  // on the slot, so it follows the slot and goes with the screen
}

void Setting::retireClicked() {
  if (!isClickable() || !playing()) return;
  clickable(false);
  BoxOptions o;
  o.text = "Exit dungeon?<br>You'll lose the contents of your inventory and your equipment was reset.";
  o.mode = BoxMode::Confirm;
  o.callback = [this] { retired(); };
  o.callbackCancel = [this] { dialogs_.closeTextbox([this] { clickable(true); }); };
  dialogs_.openTextbox(std::move(o));
  sounds_.playSound("se_click", 30);
}

void Setting::retired() {
  sounds_.stopSound("bgm_dungeon", 3);
  closeSetting();
  bank_.saveCoinAndReset();
  dialogs_.closeTextbox();
  nav_.openHome();
}

// The button shows the state it is in; a tap switches to the other one.
void Setting::setSound(bool on) {
  if (!isClickable()) return;
  player_->sound = on;
  saving_.savePlayer();
  sounds_.activateSound();
  soundOn_->visible = on;
  soundOff_->visible = !on;
  if (on) sounds_.playSound("se_count", 15);
}

void Setting::soundOnClicked() { setSound(false); }
void Setting::soundOffClicked() { setSound(true); }

void Setting::closeSetting() {
  clickable(false);
  keys_.resetBackKeyFunc();
  stopAnimation();
  auto t = tween::serial({tween::call([this] {
                            showFields(false);
                            sounds_.playSound("se_close", 30);
                          }),
                          tween::to(shared_from_this(), 0.2, Props().setScale(0.3).setAlpha(0), ease::quadIn)});
  t->onComplete([this] {
    visible = false;
    if (auto cb = callback_) cb();
  });
  animate(t);
}

void Setting::removed() {
  taps_.clear();
}

}  // namespace sc
