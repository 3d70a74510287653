#include "app/Game.h"

#include <cmath>
#include <utility>

#include "BuildConfig.h"
#include "app/Focus.h"
#include "app/SaveSchema.h"
#include "app/Screen.h"
#include "app/Settlement.h"
#include "art/Draw.h"
#include "art/Parts.h"
#include "model/RecordBytes.h"
#include "dungeon/Dungeon.h"
#include "home/Home.h"
#include "platform/Tween.h"
#include "rules/ItemPicture.h"
#include "rules/Items.h"
#include "rules/Monsters.h"
#include "rules/Status.h"
#include "screens/Gameover.h"
#include "screens/ItemList.h"
#include "screens/Setting.h"
#include "screens/StatusUp.h"
#include "screens/Textbox.h"

namespace sc {

void Screen::clickable(bool flag) {
  clickable_ = flag;
  mouseChildren = flag;
  host_.activateBackKey(flag);
}

Game::Game(Platform& platform) : p_(platform), sounds_(platform.audio, platform.clock) {
  quality_ = Quality::Low;
  root()->setPos(Stage::WIDTH / 2, Stage::HEIGHT / 2);
  resetBackKeyFunc();
  activateBackKey(false);
  home = std::make_shared<Home>(*this);
  root()->addChild(home);
  cover = art::buildCover();
  cover->mouseEnabled = cover->mouseChildren = false;
  root()->addChild(cover);
  loadPlayer();
  activateListener_ = p_.lifecycle.onActivate([this] {
    activateSound(true);
    quality_ = Quality::Medium;
    quality_ = Quality::Low;
  });
  deactivateListener_ = p_.lifecycle.onDeactivate([this] { activateSound(false); });
  keyListener_ = p_.stage.onKey([this](Key k) { keyDown(k); });
  focus_ = std::make_unique<Focus>(p_.stage, p_.clock, *root(), cover.get(), [this] { return focusOrder(); });
  activateSound();
  openHome();
  if (!storeNotice_.empty()) showNotice(storeNotice_);
}

Game::~Game() {
  // The release step: listeners off, tracker dropped.
  p_.lifecycle.off(activateListener_);
  p_.lifecycle.off(deactivateListener_);
  p_.stage.offKey(keyListener_);
  focus_.reset();
  tracker_.reset();
  p_.clock.tweens().stopAll();
  root()->removeChildren();
}

// ---------------------------------------------------------------- record

void Game::prepareExpedition() {
  schema::writeExpeditionValues(player_);
  resetStatus();
}

void Game::resetStatus() { sc::resetStatus(player_); }

void Game::loadPlayer() {
  bool unreadable = false;
  Record loaded = readStored("player", &unreadable);
  if (!loaded.is_null() && !loaded.is_object()) {
    unreadable = true;
    loaded = nullptr;
  }
  // Asked after reading: a read the machine refused leaves the store unavailable.
  switch (p_.store.opening()) {
    case Store::Opening::Fine:
    case Store::Opening::KeptAside:
      if (unreadable) storeNotice_ = p_.store.keepAside().empty() ? NOT_KEPT_ASIDE_TEXT : DAMAGED_SAVE_TEXT;
      else if (p_.store.opening() == Store::Opening::KeptAside) storeNotice_ = DAMAGED_SAVE_TEXT;
      break;
    case Store::Opening::Unavailable: storeNotice_ = UNAVAILABLE_SAVE_TEXT; break;
    case Store::Opening::NotKeptAside: storeNotice_ = NOT_KEPT_ASIDE_TEXT; break;
  }
  if (loaded.is_null()) {
    player_ = schema::firstStartRecord();
  } else {
    player_ = schema::sanitize(loaded);
    cleanEmptyItem();
  }
  schema::clampCoins(player_);
}

bool Game::saveData(const std::string& key, const Record& value) { return saveData({{key.c_str(), &value}}); }

bool Game::saveData(SaveEntries entries) {
  bool ok = false;
  std::vector<std::pair<std::string, std::string>> rows;
  try {
    rows.reserve(entries.size());
    for (auto& [k, v] : entries) {
      std::string bytes = recordBytes(*v);
      auto it = savedBytes_.find(k);
      if (it == savedBytes_.end() || it->second != bytes) rows.emplace_back(k, std::move(bytes));  // else stored already
    }
    ok = rows.empty() || (rows.size() == 1 ? getSO().write(rows[0].first, rows[0].second) : getSO().writeAll(rows));
  } catch (...) {
    ok = false;
  }
  if (ok) {
    for (auto& [k, bytes] : rows) savedBytes_[k] = std::move(bytes);
  } else {
    for (auto& [k, v] : entries) savedBytes_.erase(k);  // whatever the store holds now, write it anew
    showNotice(SAVE_FAILED_TEXT);
  }
  return ok;
}

Record Game::readStored(const std::string& key, bool* unreadable) {
  std::optional<std::string> raw;
  try {
    raw = getSO().read(key);
  } catch (...) {
    raw.reset();
  }
  if (!raw) return nullptr;
  Record v = parseRecord(*raw);
  if (v.is_discarded()) {
    if (unreadable) *unreadable = true;
    return nullptr;
  }
  // Values that count as false read as nothing stored.
  bool falsy = v.is_null() || (v.is_boolean() && !v.get<bool>()) || (v.is_number() && v.get<double>() == 0) ||
               (v.is_string() && v.get<std::string>().empty());
  return falsy ? Record(nullptr) : v;
}

Record Game::loadData(const std::string& key) { return readStored(key, nullptr); }

void Game::cleanEmptyItem() {
  for (const char* k : {"item", "item_box"}) {
    auto it = player_.find(k);
    if (it == player_.end() || !it->is_array()) continue;
    Record kept = Record::array();
    for (auto& e : *it) {
      int64_t id, level;
      if (readItemEntry(e, id, level) && id > 0) kept.push_back(e);
    }
    *it = std::move(kept);
  }
}

// ---------------------------------------------------------------- screens

template <class T>
std::shared_ptr<T> Game::makeScreen(std::shared_ptr<T>& slot) {
  if (!slot) slot = std::make_shared<T>(*this);
  return slot;
}

void Game::openHome() {
  if (!getBool(player_, "playing")) prepareExpedition();
  if (dungeon) {
    dungeon->hide([this] { home->init(player_, false); });
    return;
  }
  if (p_.analytics) {
    try {
      tracker_ = p_.analytics->getTracker(isAndroid() ? config::GA_ANDROID : config::GA_IOS);
    } catch (const std::invalid_argument&) {
      tracker_.reset();
    }
  }
  trackEvent("app", "start");
  home->init(player_, true);
}

void Game::launchDungeon() {
  if (!dungeon) {
    makeScreen(dungeon);
    root()->addChildAt(dungeon, 0);
  }
  if (!getBool(player_, "playing")) {
    player_["gear_playing"] = clone(player_["gear"]);
    player_["accessory_playing"] = clone(player_["accessory"]);
  }
  dungeon->init(player_);
}

void Game::openStatusUp(Callback callback) {
  if (!statusup) root()->addChildAbove(makeScreen(statusup), home.get());
  if (getInt(player_, "level") - getInt(player_, "old_level") > 0) {
    playSound("se_open", 30);
    statusup->init(player_, std::move(callback));
    if (std::exchange(speedTip_, false)) statusup->showSpeedTip();
  } else if (callback) {
    callback();
  }
}

void Game::openSetting(Callback callback) {
  if (!setting) root()->addChildAbove(makeScreen(setting), home.get());
  setting->init(player_, std::move(callback));
}

void Game::openItemList(int mode, SelectCallback callback, Callback callbackCancel, int itemType,
                        std::optional<Record> itemArr) {
  if (!itemlist) {
    Node* below = setting ? static_cast<Node*>(setting.get()) : static_cast<Node*>(home.get());
    root()->addChildAbove(makeScreen(itemlist), below);
  }
  itemlist->init(player_, mode, std::move(callback), std::move(callbackCancel), itemType, std::move(itemArr));
}

// ---------------------------------------------------------------- message box

Textbox& Game::box() {
  if (!textbox) {
    textbox = std::make_shared<Textbox>(*this, static_cast<BoxKeys&>(*this));
    root()->addChildBelow(textbox, cover.get());
  }
  return *textbox;
}

void Game::showBox(BoxOptions options) {
  playSound("se_open", 30);
  ++boxSerial_;
  box().open(player_, std::move(options));
}

void Game::openTextbox(BoxOptions options) {
  // A notice keeps the box until it is tapped away; the screen's message follows it.
  if (noticeShowing_) {
    pendingBox_ = std::move(options);
    return;
  }
  screenBoxBusy_ = true;
  showBox(std::move(options));
}

void Game::closeTextbox(Callback callback) {
  if (noticeShowing_) {
    // The screen's message never showed, or gave way to the notice: it is simply dropped.
    pendingBox_.reset();
    if (callback) p_.clock.nextFrame(std::move(callback));
    return;
  }
  playSound("se_close", 30);
  unsigned serial = boxSerial_;
  box().close([this, serial, callback = std::move(callback)] {
    if (callback) callback();
    if (serial == boxSerial_) boxClosed();  // unless the callback opened the next message
  });
}

void Game::boxClosed() {
  screenBoxBusy_ = false;
  if (!pendingNotices_.empty()) {
    std::string text = pendingNotices_.front();
    pendingNotices_.erase(pendingNotices_.begin());
    showNotice(text);
  }
}

void Game::showNotice(const std::string& text) {
  if (screenBoxBusy_ || noticeShowing_) {
    for (auto& t : pendingNotices_)
      if (t == text) return;
    pendingNotices_.push_back(text);
    return;
  }
  noticeShowing_ = true;
  underNotice_ = keys_;
  BoxOptions o;
  o.text = text;
  o.callback = [this] {
    playSound("se_close", 30);
    unsigned serial = boxSerial_;
    box().close([this, serial] {
      if (serial != boxSerial_) return;
      noticeShowing_ = false;
      keys_ = underNotice_;  // the back key as the screen in front left it meanwhile
      if (pendingBox_) {
        BoxOptions next = std::move(*pendingBox_);
        pendingBox_.reset();
        openTextbox(std::move(next));
      } else if (!pendingNotices_.empty()) {
        std::string t = pendingNotices_.front();
        pendingNotices_.erase(pendingNotices_.begin());
        showNotice(t);
      }
    });
  };
  showBox(std::move(o));
}

void Game::openGameover(bool escaped) {
  if (!gameover) root()->addChildBelow(makeScreen(gameover), cover.get());
  Settlement s = settle(player_, escaped);
  for (auto& e : s.events) trackEvent(e.category, e.action, e.label);
  saveCoinAndReset();
  gameover->init(player_, s.floorRecord, s.coinRecord, s.message, [this] { openHome(); });
}

void Game::saveCoinAndReset() {
  player_["playing"] = false;
  player_["item"] = Record::array();
  updateTotalCoinNum(getInt(player_, "coin"));
}

void Game::updateTotalCoinNum(long long num) {
  home->updateCoinNum(num);
  saveData("player", player_);
}

// ---------------------------------------------------------------- rules

ItemInfo Game::getItemInfo(int64_t id, int64_t level) const { return sc::getItemInfo(id, level); }
MonsterInfo Game::getMonsterInfo(int64_t id, int64_t level) const { return sc::getMonsterInfo(id, level, player_); }
uint64_t Game::getRealNum(const std::string& stat) const { return sc::getRealNum(player_, stat); }

namespace {
// A question mark on a stone tile, drawn in the item pictures' own 24 x 24 grid.
CanvasPtr missingItemPicture() {
  return art::cachedCanvas("item:missing", [] {
    auto c = std::make_shared<Canvas>(24, 24);
    draw::fill(*c, draw::roundRect(2, 2, 20, 20, 4), draw::solid(0xFF000000));
    draw::fill(*c, draw::roundRect(3, 3, 18, 18, 3), draw::vertical(3, 0xFF8C8C9C, 21, 0xFF545464));
    draw::fill(*c, draw::polyline({{9, 9}, {10, 7}, {12, 6.5}, {14, 7}, {15, 9}, {14, 11}, {12, 12}, {12, 14}}, 1.3),
               draw::solid(0xFFF0F0F0));
    draw::fill(*c, draw::circle(12, 17.3, 1.4), draw::solid(0xFFF0F0F0));
    return c;
  });
}
}  // namespace

void Game::getItemBitmap(int64_t id, int scale, std::function<void(std::shared_ptr<Picture>)> callback) {
  p_.images.load(itemPicturePath(id), [scale, callback = std::move(callback)](CanvasPtr loaded) {
    CanvasPtr big = scaleItemPicture(loaded ? *loaded : *missingItemPicture(), scale);
    auto pic = std::make_shared<Picture>(big);
    pic->originX = pic->originY = itemPictureOffset(scale);
    if (callback) callback(pic);
  });
}

void Game::loadImage(const std::string& path, std::function<void(CanvasPtr)> callback) {
  p_.images.load(path, std::move(callback));
}

Record* Game::entryAt(const EntryRef& ref) {
  auto it = player_.find(ref.list);
  if (it == player_.end() || !it->is_array() || ref.index >= it->size()) return nullptr;
  return &(*it)[ref.index];
}

Record* Game::findEntry(const EntryRef& ref, int64_t id, int64_t level) {
  Record* e = entryAt(ref);
  return e && entryId(*e) == id && entryLevel(*e) == level ? e : nullptr;
}

void Game::itemDialog(EntryRef ref, const std::string& text, long long coin, void (*apply)(Record&), Callback callback,
                      Callback callbackCancel) {
  Record* e = entryAt(ref);
  int64_t id = entryId(*e), level = entryLevel(*e);
  getItemBitmap(id, 10, [=, this](std::shared_ptr<Picture> pic) {
    BoxOptions o;
    o.text = text;
    o.py = 100;
    o.mode = BoxMode::Confirm;
    o.picture = pic;
    o.coin = coin;
    o.callback = [=, this] {
      // The list may have changed while the picture loaded: only the same item is touched.
      Record* target = findEntry(ref, id, level);
      if (!target) {
        closeTextbox(callbackCancel);
        return;
      }
      apply(*target);
      updateTotalCoinNum(coin);
      closeTextbox(callback);
    };
    o.callbackCancel = [=, this] { closeTextbox(callbackCancel); };
    openTextbox(std::move(o));
  });
}

void Game::itemPowerUp(EntryRef ref, Callback callback, Callback callbackCancel) {
  Record* e = entryAt(ref);
  ItemInfo before = e ? getItemInfo(entryId(*e), entryLevel(*e)) : ItemInfo{};
  if (!e || !std::isfinite(before.price_powerup)) {  // potions and keys have no price
    if (callbackCancel) callbackCancel();
    return;
  }
  itemDialog(ref, powerUpText(*e), -(long long)before.price_powerup, applyPowerUp,
             std::move(callback), std::move(callbackCancel));
}

void Game::itemSell(EntryRef ref, Callback callback, Callback callbackCancel) {
  Record* e = entryAt(ref);
  ItemInfo info = e ? getItemInfo(entryId(*e), entryLevel(*e)) : ItemInfo{};
  if (!e || !std::isfinite(info.price_sell)) {
    if (callbackCancel) callbackCancel();
    return;
  }
  itemDialog(ref, sellText(info), (long long)info.price_sell, applySale, std::move(callback),
             std::move(callbackCancel));
}

// ---------------------------------------------------------------- back key and keys

void Game::resetBackKeyFunc(Callback func) {
  BackKey& k = noticeShowing_ ? underNotice_ : keys_;
  k.func = std::move(func);
  k.flag = false;
}

void Game::activateBackKey(bool flag) { (noticeShowing_ ? underNotice_ : keys_).flag = flag; }

void Game::boxBackKeyFunc(Callback func) {
  keys_.func = std::move(func);
  keys_.flag = false;
}

void Game::boxActivateBackKey(bool flag) { keys_.flag = flag; }

Screen* Game::frontScreen() const {
  auto& kids = root()->children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    auto* s = dynamic_cast<Screen*>(it->get());
    if (s && s->visible && s->alpha > 0) return s;
  }
  return nullptr;
}

std::vector<Node*> Game::focusOrder() const {
  Screen* s = frontScreen();
  if (!s || s == dungeon.get()) return {};  // in the dungeon the arrows walk
  return s->focusOrder();
}

Node* Game::focused() const { return focus_ ? focus_->focused() : nullptr; }

void Game::keyDown(Key k) {
  Screen* s = frontScreen();
  const bool takesInput = s && s->isClickable();
  switch (k) {
    case Key::Back:
      onBack();
      break;
    case Key::Enter:
    case Key::Space:
      // The focused button if there is one, else the panel's own default.
      if (takesInput && !focus_->press()) s->defaultAction();
      break;
    case Key::Left:
    case Key::Up:
    case Key::Right:
    case Key::Down:
      if (takesInput) focus_->move(k);
      break;
    case Key::Other:
      break;
  }
}

void Game::onBack() {
  // The platform's own handling (leaving the app) never runs: the window ignores it.
  if (!keys_.flag) return;
  if (keys_.func) {
    auto fn = keys_.func;
    fn();
    return;
  }
  BoxOptions o;
  o.text = EXIT_TEXT;
  o.mode = BoxMode::Confirm;
  o.callback = [this] {
    exited_ = true;
    p_.lifecycle.exit();
  };
  o.callbackCancel = [this] { closeTextbox([this] { activateBackKey(true); }); };
  openTextbox(std::move(o));
}

// ---------------------------------------------------------------- sound

void Game::playSound(const std::string& name, int vol, int loop, double fadeIn) { sounds_.play(name, vol, loop, fadeIn); }
void Game::setSoundVolume(const std::string& name, int vol, double fade) { sounds_.setVolume(name, vol, fade); }
void Game::stopSound(const std::string& name, double fadeOut) { sounds_.stop(name, fadeOut); }
void Game::activateSound(bool flag) { sounds_.activate(flag && getBool(player_, "sound", true)); }

// ---------------------------------------------------------------- usage reports

bool Game::isAndroid() const { return p_.lifecycle.applicationId() == config::ANDROID_APP_ID; }

void Game::trackEvent(const std::string& category, const std::string& action, const std::optional<std::string>& label,
                      long long value) {
  if (!tracker_) return;
  AnalyticsEvent e{category, action, label, std::nullopt};
  if (value != -9999) e.value = value;
  tracker_->send(e);
}

void Game::trackException(const std::string& description) {
  if (!tracker_) return;
  tracker_->sendException(description, false);
}

void Game::sendConversion() {
  // Once per application start, however the home screen got there.
  if (conversionSent_ || !p_.install) return;
  conversionSent_ = true;
  auto client = p_.install->makeClient();
  if (!client) return;
  if (isAndroid()) client->start(config::INSTALL_APP_ANDROID, config::INSTALL_KEY_ANDROID);
  else client->start(config::INSTALL_APP_IOS, config::INSTALL_KEY_IOS);
  client->setAdOptimize(false);
}

void Game::sendLtv(unsigned, const std::optional<std::string>&, long long) {
  // Deliberately without effect: the install-tracking service takes no lifetime values.
}

void Game::openAddress(const std::string& address) {
  if (!p_.browser) return;
  try {
    p_.browser->open(address);
  } catch (...) {
    // A page that cannot be opened changes nothing in the game.
  }
}

}  // namespace sc
