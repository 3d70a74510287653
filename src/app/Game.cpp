#include "app/Game.h"

#include <cmath>

#include "BuildConfig.h"
#include "app/SoundWrapper.h"
#include "dungeon/Dungeon.h"
#include "home/Home.h"
#include "rules/ItemPicture.h"
#include "rules/Items.h"
#include "rules/Monsters.h"
#include "rules/Status.h"
#include "art/Draw.h"
#include "screens/Gameover.h"
#include "screens/Panels.h"
#include "screens/Textbox.h"
#include "art/Parts.h"
#include "platform/Tween.h"

namespace sc {

void Screen::clickable(bool flag) {
  clickable_ = flag;
  mouseChildren = flag;
  game_.activateBackKey(flag);
}

Game::Game(Platform& platform) : p_(platform) {
  quality_ = Quality::Low;
  root()->setPos(Stage::WIDTH / 2, Stage::HEIGHT / 2);
  p_.audio->setAmbient(true);
  soundVolume_ = p_.audio->masterVolume();
  sounds_.clear();
  resetBackKeyFunc();
  activateBackKey(false);
  home = std::make_shared<Home>(*this);
  root()->addChild(home);
  cover = art::buildCover();
  cover->mouseEnabled = cover->mouseChildren = false;
  root()->addChild(cover);
  loadPlayer();
  activateListener_ = p_.lifecycle->onActivate([this] {
    activateSound(true);
    quality_ = Quality::Medium;
    quality_ = Quality::Low;
  });
  deactivateListener_ = p_.lifecycle->onDeactivate([this] { activateSound(false); });
  keyListener_ = p_.stage->onKey([this](Key k) { keyDown(k); });
  activateSound();
  openHome();
  if (damagedNotice_) showNotice(DAMAGED_SAVE_TEXT);  // once, over the home screen
}

Game::~Game() {
  // The release step: listeners off, tracker dropped.
  p_.lifecycle->off(activateListener_);
  p_.lifecycle->off(deactivateListener_);
  p_.stage->offKey(keyListener_);
  tracker_.reset();
  p_.clock->tweens().stopAll();
  root()->removeChildren();
}

// ---------------------------------------------------------------- record

namespace {

Record entry(int64_t id, int64_t level) { return Record::array({id, level}); }

bool isEntry(const Record& e) {
  int64_t id, level;
  return readItemEntry(e, id, level);
}

// A list of entries; `exact` > 0 demands that many (equipment slots).
bool isEntryList(const Record& v, size_t exact = 0) {
  if (!v.is_array() || (exact && v.size() != exact)) return false;
  for (auto& e : v)
    if (!isEntry(e)) return false;
  return true;
}

Record normaliseEntries(const Record& v) {
  Record out = Record::array();
  for (auto& e : v) out.push_back(entry(*asInt(e[0]), *asInt(e[1])));
  return out;
}

}  // namespace

Record Game::firstStartRecord() {
  Record r = Record::object();
  r["playing"] = false;
  r["last_floor"] = 0;
  r["gear"] = Record::array({entry(101, 1), entry(301, 1), entry(201, 1)});
  r["accessory"] = Record::array({entry(1001, 1), entry(-1, -10000), entry(-1, -50000), entry(-1, -250000),
                                  entry(-1, -1250000), entry(-1, -6250000)});
  r["item_max"] = 8;
  r["floor_max"] = FLOOR_SEP;
  r["total_coin"] = 0;
  r["record_floor"] = 1;
  r["record_floor_clear"] = 0;
  r["record_coin"] = 0;
  r["item_box"] = Record::array();
  r["sound"] = true;
  r["scene"] = SCENE_BEGIN;
  r["scene_update"] = true;
  return r;
}

namespace {

// New-expedition values, in the order they are written.
const std::vector<std::pair<const char*, int64_t>>& expeditionInts() {
  static const std::vector<std::pair<const char*, int64_t>> v = {
      {"floor", 1}, {"level", 1}, {"old_level", 1}, {"coin", 0}, {"turn", 40}, {"exp", 0},
      {"hp", 100},  {"offense", 10}, {"defense", 10}, {"speed", 5}, {"luck", 1}};
  return v;
}

struct IntRule {
  const char* key;
  int64_t min, max;
};

}  // namespace

void Game::prepareExpedition() {
  for (auto& [k, v] : expeditionInts()) player[k] = k == std::string("old_level") ? getInt(player, "level", 1) : v;
  player["item"] = Record::array();
  resetStatus();
}

Record Game::sanitize(const Record& loaded) {
  Record fresh = firstStartRecord();
  if (!loaded.is_object()) return fresh;
  Record r = loaded;
  auto fix = [&](const char* key, const Record& value) { r[key] = value; };
  auto checkBool = [&](const char* key, const Record& def, bool required) {
    auto it = r.find(key);
    if (it == r.end()) {
      if (required) fix(key, def);
      return;
    }
    if (!it->is_boolean()) fix(key, def);
  };
  auto checkInt = [&](const char* key, int64_t def, int64_t lo, int64_t hi, bool required) {
    auto it = r.find(key);
    if (it == r.end()) {
      if (required) fix(key, def);
      return;
    }
    auto v = asInt(*it);
    if (!v || *v < lo || *v > hi) fix(key, def);
    else if (!it->is_number_integer()) fix(key, *v);  // 3.0 becomes 3
  };
  // Coin counters keep any whole number: the clamp at load turns bad ranges into COIN_MAX.
  auto checkCoin = [&](const char* key, bool required) {
    auto it = r.find(key);
    if (it == r.end()) {
      if (required) fix(key, 0);
      return;
    }
    if (it->is_number_float()) {
      double d = it->get<double>();
      if (std::isfinite(d) && std::floor(d) == d) fix(key, std::abs(d) < 9e18 ? Record(int64_t(d)) : Record(COIN_MAX + 1));
      else fix(key, 0);
    } else if (it->is_number_unsigned() && !asInt(*it)) {
      fix(key, COIN_MAX + 1);
    } else if (!it->is_number_integer()) {
      fix(key, 0);
    }
  };
  auto checkEntries = [&](const char* key, const Record& def, size_t exact, bool required) {
    auto it = r.find(key);
    if (it == r.end()) {
      if (required) fix(key, def);
      return;
    }
    if (exact) {
      if (!isEntryList(*it, exact)) fix(key, def);
      else r[key] = normaliseEntries(*it);
      return;
    }
    // Carried items and the box keep their good entries; a bad entry is a hole.
    if (!it->is_array()) {
      fix(key, Record::array());
      return;
    }
    Record kept = Record::array();
    for (auto& e : *it)
      if (isEntry(e)) kept.push_back(entry(*asInt(e[0]), *asInt(e[1])));
    r[key] = kept;
  };
  const int64_t BIG = int64_t(1) << 53;
  checkBool("playing", fresh["playing"], true);
  checkInt("last_floor", 0, 0, BIG, true);
  checkEntries("gear", fresh["gear"], 3, true);
  checkEntries("accessory", fresh["accessory"], 6, true);
  checkInt("item_max", 8, 0, 1000, true);
  checkInt("floor_max", FLOOR_SEP, 1, BIG, true);
  checkCoin("total_coin", true);
  checkInt("record_floor", 1, 1, BIG, true);
  checkInt("record_floor_clear", 0, 0, BIG, true);
  checkCoin("record_coin", true);
  checkEntries("item_box", Record::array(), 0, true);
  checkBool("sound", true, true);
  checkInt("scene", SCENE_BEGIN, SCENE_BEGIN, SCENE_EXTRA, true);
  checkBool("scene_update", true, true);

  // The expedition keys exist once a home screen has opened; an expedition under way needs all.
  bool playing = r["playing"].get<bool>();
  for (auto& [k, v] : expeditionInts()) {
    if (std::string(k) == "coin") checkCoin(k, playing);
    else checkInt(k, v, std::string(k) == "turn" || std::string(k) == "exp" ? 0 : 1, BIG, playing);
  }
  checkEntries("item", Record::array(), 0, playing);
  if (playing) {
    checkEntries("gear_playing", r["gear"], 3, true);
    checkEntries("accessory_playing", r["accessory"], 6, true);
  } else {
    checkEntries("gear_playing", r["gear"], 3, false);
    checkEntries("accessory_playing", r["accessory"], 6, false);
  }
  for (const char* k : {"hp_i", "offense_i", "defense_i", "speed_i", "luck_i", "x", "y", "attack_turn", "turn_bonus"})
    checkInt(k, 0, -BIG, BIG, false);
  for (const char* k : {"hp_m", "offense_m", "defense_m", "speed_m", "luck_m", "coin_m", "attack_inc", "attack_num"}) {
    auto it = r.find(k);
    if (it != r.end() && (!it->is_number() || !std::isfinite(it->get<double>()))) fix(k, 1.0);
  }
  return r;
}

void Game::resetStatus() { sc::resetStatus(player); }

void Game::loadPlayer() {
  damagedNotice_ = p_.store->recoveredFromDamage();
  bool unreadable = false;
  Record loaded = readStored("player", &unreadable);
  if (!loaded.is_null() && !loaded.is_object()) {
    unreadable = true;
    loaded = nullptr;
  }
  if (unreadable) {
    p_.store->keepAside();
    damagedNotice_ = true;
  }
  if (loaded.is_null()) {
    player = firstStartRecord();
  } else {
    player = sanitize(loaded);
    cleanEmptyItem();
  }
  for (const char* k : {"coin", "total_coin", "record_coin"}) {
    auto it = player.find(k);
    if (it == player.end()) continue;
    auto v = asInt(*it);
    if (!v || *v < 0 || *v > COIN_MAX) player[k] = COIN_MAX;
  }
}

bool Game::saveData(const std::string& key, const Record& value) {
  bool ok = false;
  try {
    ok = getSO().write(key, value.dump());
  } catch (...) {
    ok = false;
  }
  if (!ok) showNotice(SAVE_FAILED_TEXT);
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
  Record v = Record::parse(*raw, nullptr, false);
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

void Game::showNotice(const std::string& text) {
  // Tapping the notice closes it; the back key goes back to what it was.
  bool flg = backkeyFlg_;
  Callback func = backkeyFunc_;
  openTextbox(text, 0, 0.5, Textbox::MODE_NORMAL, [this, flg, func] {
    closeTextbox([this, flg, func] {
      backkeyFunc_ = func;
      backkeyFlg_ = flg;
    });
  });
}

void Game::cleanEmptyItem() {
  for (const char* k : {"item", "item_box"}) {
    auto it = player.find(k);
    if (it == player.end() || !it->is_array()) continue;
    Record kept = Record::array();
    for (auto& e : *it)
      if (isEntry(e) && *asInt(e[0]) > 0) kept.push_back(e);
    *it = kept;
  }
}

// ---------------------------------------------------------------- screens

template <class T>
std::shared_ptr<T> Game::makeScreen(std::shared_ptr<T>& slot) {
  if (!slot) slot = std::make_shared<T>(*this);
  return slot;
}

void Game::openHome() {
  if (!getBool(player, "playing")) prepareExpedition();
  if (dungeon) {
    dungeon->hide([this] { home->init(player, false); });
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
  home->init(player, true);
}

void Game::launchDungeon() {
  if (!dungeon) {
    makeScreen(dungeon);
    root()->addChildAt(dungeon, 0);
  }
  if (!getBool(player, "playing")) {
    player["gear_playing"] = clone(player["gear"]);
    player["accessory_playing"] = clone(player["accessory"]);
  }
  dungeon->init(player);
}

void Game::openStatusUp(Callback callback) {
  if (!statusup) root()->addChildAbove(makeScreen(statusup), home.get());
  if (getInt(player, "level") - getInt(player, "old_level") > 0) {
    playSound("se_open", 30);
    statusup->init(player, std::move(callback));
  } else if (callback) {
    callback();
  }
}

void Game::openSetting(Callback callback) {
  if (!setting) root()->addChildAbove(makeScreen(setting), home.get());
  setting->init(player, std::move(callback));
}

void Game::openItemList(int mode, Callback callback, Callback callbackCancel, int itemType, std::optional<Record> itemArr) {
  if (!itemlist) root()->addChildAbove(makeScreen(itemlist), setting ? static_cast<Node*>(setting.get()) : static_cast<Node*>(home.get()));
  itemlist->init(player, mode, std::move(callback), std::move(callbackCancel), itemType, std::move(itemArr));
}

void Game::openTextbox(const std::string& text, double py, double baseAlpha, int mode, Callback callback,
                       Callback callbackCancel, std::shared_ptr<Picture> picture, long long coin) {
  if (!textbox) root()->addChildBelow(makeScreen(textbox), cover.get());
  playSound("se_open", 30);
  textbox->open(player, text, py, baseAlpha, mode, std::move(callback), std::move(callbackCancel), std::move(picture), coin);
}

void Game::closeTextbox(Callback callback) {
  playSound("se_close", 30);
  if (textbox) textbox->close(std::move(callback));
}

void Game::openGameover(bool escaped) {
  if (!gameover) root()->addChildBelow(makeScreen(gameover), cover.get());
  std::string message;
  std::string label = std::to_string(getInt(player, "floor")) + "F";
  int64_t floor = getInt(player, "floor");
  if (escaped) {
    Record box = player["item_box"].is_array() ? player["item_box"] : Record::array();
    Record carried = player["item"].is_array() ? player["item"] : Record::array();
    for (auto it = carried.rbegin(); it != carried.rend(); ++it) {
      int64_t id = isEntry(*it) ? *asInt((*it)[0]) : 0;
      if (id != DRINK_ID && id != KEY_ID) box.insert(box.begin(), *it);
    }
    player["item_box"] = box;
    player["gear"] = clone(player["gear_playing"]);
    player["accessory"] = clone(player["accessory_playing"]);
    if (floor > getInt(player, "record_floor_clear")) {
      player["record_floor_clear"] = floor;
      if (home) home->advanceSceneOnClear(player);
      player["scene_update"] = true;
      trackEvent("dungeon", "clear", label);
    } else {
      trackEvent("dungeon", "escape", label);
    }
    message = "You emerged from the tower with your items and equipment intact!";
    player["last_floor"] = 0;
  } else {
    message = "You were defeated. You lost the contents of your inventory and your equipment was reset.";
    if (getInt(player, "floor_max") > FLOOR_ADDABLE) player["last_floor"] = floor;
    trackEvent("dungeon", "gameover", label);
  }
  bool floorRecord = false, coinRecord = false;
  if (floor > getInt(player, "record_floor")) {
    player["record_floor"] = floor;
    floorRecord = true;
    trackEvent("dungeon", "record", label);
  }
  if (getInt(player, "coin") > getInt(player, "record_coin")) {
    player["record_coin"] = getInt(player, "coin");
    coinRecord = true;
  }
  saveCoinAndReset();
  gameover->init(player, floorRecord, coinRecord, message, [this] { openHome(); });
}

void Game::saveCoinAndReset() {
  player["playing"] = false;
  player["item"] = Record::array();
  updateTotalCoinNum(getInt(player, "coin"));
}

void Game::updateTotalCoinNum(long long num) {
  home->addCoin(player, num);
  saveData("player", player);
}

// ---------------------------------------------------------------- rules

ItemInfo Game::getItemInfo(int64_t id, int64_t level) const { return sc::getItemInfo(id, level); }
MonsterInfo Game::getMonsterInfo(int64_t id, int64_t level) const { return sc::getMonsterInfo(id, level, player); }
uint64_t Game::getRealNum(const std::string& stat) const { return sc::getRealNum(player, stat); }
uint64_t Game::getQuotaExp(uint64_t level) { return sc::getQuotaExp(level); }
std::string Game::getItemDetailStr(const ItemInfo& item) { return sc::getItemDetailStr(item); }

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
  p_.images->load(itemPicturePath(id), [scale, callback = std::move(callback)](CanvasPtr loaded) {
    CanvasPtr big = scaleItemPicture(loaded ? *loaded : *missingItemPicture(), scale);
    auto pic = std::make_shared<Picture>(big);
    pic->originX = pic->originY = itemPictureOffset(scale);
    if (callback) callback(pic);
  });
}

void Game::itemPowerUp(Record& entry, Callback callback, Callback callbackCancel) {
  Record* e = &entry;
  int64_t id = entryId(entry), level = entryLevel(entry);
  ItemInfo before = getItemInfo(id, level), after = getItemInfo(id, level + 1);
  if (!std::isfinite(before.price_powerup)) {  // potions and keys have no price
    if (callbackCancel) callbackCancel();
    return;
  }
  long long price = (long long)before.price_powerup;
  std::string text = powerUpText(before, after, level);
  getItemBitmap(id, 10, [=, this](std::shared_ptr<Picture> pic) {
    openTextbox(text, 100, 0.5, Textbox::MODE_CONFIRM,
                [=, this] {
                  applyPowerUp(*e);
                  updateTotalCoinNum(-price);
                  closeTextbox(callback);
                },
                [=, this] { closeTextbox(callbackCancel); }, pic, -price);
  });
}

void Game::itemSell(Record& entry, Callback callback, Callback callbackCancel) {
  Record* e = &entry;
  int64_t id = entryId(entry), level = entryLevel(entry);
  ItemInfo info = getItemInfo(id, level);
  if (!std::isfinite(info.price_sell)) {
    if (callbackCancel) callbackCancel();
    return;
  }
  long long gain = (long long)info.price_sell;
  std::string text = sellText(info);
  getItemBitmap(id, 10, [=, this](std::shared_ptr<Picture> pic) {
    openTextbox(text, 100, 0.5, Textbox::MODE_CONFIRM,
                [=, this] {
                  applySale(*e);
                  updateTotalCoinNum(gain);
                  closeTextbox(callback);
                },
                [=, this] { closeTextbox(callbackCancel); }, pic, gain);
  });
}

// ---------------------------------------------------------------- back key

void Game::resetBackKeyFunc(Callback func) {
  backkeyFunc_ = std::move(func);
  backkeyFlg_ = false;
}

void Game::activateBackKey(bool flag) { backkeyFlg_ = flag; }

void Game::keyDown(Key k) {
  if (k == Key::Back) onBack();
}

void Game::onBack() {
  // The platform's own handling (leaving the app) never runs: the window ignores it.
  if (!backkeyFlg_) return;
  if (backkeyFunc_) {
    auto fn = backkeyFunc_;
    fn();
    return;
  }
  openTextbox(EXIT_TEXT, 0, 0.5, Textbox::MODE_CONFIRM,
              [this] {
                exited_ = true;
                p_.lifecycle->exit();
              },
              [this] { closeTextbox([this] { activateBackKey(true); }); });
}

// ---------------------------------------------------------------- sound

void Game::playSound(const std::string& name, int vol, int loop, double fadeIn) {
  soundLog_.push_back({name, vol, loop, fadeIn, "play"});
  auto& w = sounds_[name];
  if (!w) w = std::make_unique<SoundWrapper>(*p_.audio, *p_.clock, p_.audio->load(name));
  if (loop == 0) w->playSound();
  else w->loopSound(loop);
  if (fadeIn > 0) w->fade(vol, fadeIn);
  else if (w->getvol() != vol) w->setvol(vol);
}

void Game::setSoundVolume(const std::string& name, int vol, double fade) {
  auto it = sounds_.find(name);
  if (it == sounds_.end()) return;
  if (fade > 0) it->second->fade(vol, fade);
  else if (it->second->getvol() != vol) it->second->setvol(vol);
}

void Game::stopSound(const std::string& name, double fadeOut) {
  auto it = sounds_.find(name);
  if (it == sounds_.end()) return;
  if (fadeOut > 0) it->second->fade(0, fadeOut, true);
  else it->second->stopSound();
}

void Game::activateSound(bool flag) {
  p_.audio->setMasterVolume(flag && getBool(player, "sound", true) ? soundVolume_ : 0);
}

SoundWrapper* Game::soundWrapper(const std::string& name) {
  auto it = sounds_.find(name);
  return it == sounds_.end() ? nullptr : it->second.get();
}

std::vector<SoundLogEntry> Game::takeSoundLog() { return std::exchange(soundLog_, {}); }

// ---------------------------------------------------------------- usage reports

bool Game::isAndroid() const { return p_.lifecycle->applicationId() == config::ANDROID_APP_ID; }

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
  if (!p_.install) return;
  auto client = p_.install->makeClient();
  if (!client) return;
  if (isAndroid()) client->start(config::INSTALL_APP_ANDROID, config::INSTALL_KEY_ANDROID);
  else client->start(config::INSTALL_APP_IOS, config::INSTALL_KEY_IOS);
  client->setAdOptimize(false);
}

void Game::sendLtv(unsigned, const std::optional<std::string>&, long long) {
  // Deliberately without effect: the install-tracking service takes no lifetime values.
}

}  // namespace sc
