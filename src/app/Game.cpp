// Composition and navigation: each screen made with its roles, put in its layer, opened.
// The message queue, saves, item dialogs and reports are parts of their own it hands out.
#include "app/Game.h"

#include <utility>

#include "BuildConfig.h"
#include "app/SaveSchema.h"
#include "app/Settlement.h"
#include "art/CommonArt.h"
#include "dungeon/Dungeon.h"
#include "home/Home.h"
#include "home/TowerHint.h"
#include "platform/Tween.h"
#include "rules/Status.h"
#include "screens/Gameover.h"
#include "screens/ItemList.h"
#include "screens/Setting.h"
#include "screens/StatusUp.h"
#include "screens/Textbox.h"
#include "ui/Focus.h"
#include "ui/Screen.h"

namespace sc {

using Layer = ScreenStack::Layer;

Game::Game(Platform& platform, std::unique_ptr<Reports> reports)
    : p_(platform),
      saves_(platform.store, [this] { messages_.showNotice(Saves::SAVE_FAILED_TEXT); }),
      sounds_(platform.audio, platform.clock, saves_.player()),
      messages_(sounds_, platform.clock, saves_, [this]() -> Textbox& { return box(); }),
      pictures_(platform.images),
      reports_(reports ? std::move(reports)
                       : std::make_unique<Reports>(platform.analytics, platform.install, runsOnAndroid(platform))),
      trades_(saves_, pictures_, messages_, *this),
      stack_(*platform.stage.root()) {
  quality_ = Quality::Low;
  root()->setPos(Stage::WIDTH / 2, Stage::HEIGHT / 2);
  messages_.resetBackKeyFunc();
  messages_.activateBackKey(false);
  home = std::make_shared<Home>(Home::Roles{.keys = messages_,
                                            .sounds = sounds_,
                                            .dialogs = messages_,
                                            .nav = *this,
                                            .bank = *this,
                                            .saving = saves_,
                                            .pictures = pictures_,
                                            .telemetry = *reports_,
                                            .outside = *this,
                                            .cosmetic = p_.cosmetic});
  stack_.put(home, Layer::Home);
  cover = art::buildCover();
  cover->mouseEnabled = cover->mouseChildren = false;
  stack_.put(cover, Layer::Cover);
  const std::string storeNotice = saves_.load();
  activateHook_ = p_.lifecycle.onActivate([this] {
    sounds_.activateSound(true);
    quality_ = Quality::Medium;
    quality_ = Quality::Low;
  });
  deactivateHook_ = p_.lifecycle.onDeactivate([this] { sounds_.activateSound(false); });
  keyHook_ = p_.stage.onKey([this](Key k) { keyDown(k); });
  focus_ = std::make_unique<Focus>(p_.stage, p_.clock, *root(), cover.get(), [this] { return focusOrder(); });
  sounds_.activateSound();
  openHome();
  if (!storeNotice.empty()) messages_.showNotice(storeNotice);
}

Game::~Game() {
  // The release step: listeners off, tracker dropped (with the reports).
  activateHook_.disconnect();
  deactivateHook_.disconnect();
  keyHook_.disconnect();
  focus_.reset();
  p_.clock.tweens().stopAll();
  root()->removeChildren();
}

std::string Game::page(Page which) const {
  switch (which) {
    case Page::Review: return isAndroid() ? config::REVIEW_ANDROID_URL : config::REVIEW_IOS_URL;
    case Page::Developer: return config::DEVELOPER_PAGE_URL;
    case Page::Publisher: return config::PUBLISHER_PAGE_URL;
  }
  return {};
}

void Game::prepareExpedition() {
  schema::writeExpeditionValues(player());
  resetStatus(player());
}

// ---------------------------------------------------------------- screens

void Game::openHome() {
  if (!player().playing) prepareExpedition();
  if (dungeon) {
    dungeon->hide([this] { home->init(player(), false); });
    return;
  }
  reports_->start();
  home->init(player(), true);
}

void Game::launchDungeon() {
  if (!dungeon) {
    dungeon = std::make_shared<Dungeon>(Dungeon::Roles{.keys = messages_,
                                                       .sounds = sounds_,
                                                       .dialogs = messages_,
                                                       .nav = *this,
                                                       .bank = *this,
                                                       .saving = saves_,
                                                       .pictures = pictures_,
                                                       .telemetry = *reports_,
                                                       .screens = stack_,
                                                       .random = p_.random,
                                                       .cosmetic = p_.cosmetic});
    stack_.put(dungeon, Layer::Dungeon);
  }
  Player& p = player();
  if (!p.playing) {
    saves_.useHint(TowerHint::ID);  // the tower has shown where to tap
    p.gear_playing = p.gear;
    p.accessory_playing = p.accessory;
    p.hold({PlayerKey::gear_playing, PlayerKey::accessory_playing});
  }
  dungeon->init(p);
}

void Game::openStatusUp(Callback callback) {
  if (!statusup) {
    statusup = std::make_shared<StatusUp>(StatusUp::Roles{.keys = messages_, .sounds = sounds_});
    stack_.put(statusup, Layer::Panels);
  }
  Player& p = player();
  if (p.level - p.old_level > 0) {
    sounds_.playSound("se_open", 30);
    statusup->init(p, std::move(callback));
    if (std::exchange(speedTip_, false)) statusup->showSpeedTip();
  } else if (callback) {
    callback();
  }
}

void Game::openSetting(Callback callback) {
  if (!setting) {
    setting = std::make_shared<Setting>(Setting::Roles{.keys = messages_,
                                                       .sounds = sounds_,
                                                       .dialogs = messages_,
                                                       .nav = *this,
                                                       .bank = *this,
                                                       .saving = saves_,
                                                       .pictures = pictures_,
                                                       .itemDialogs = trades_,
                                                       .cosmetic = p_.cosmetic});
    stack_.put(setting, Layer::Panels);
  }
  setting->init(player(), std::move(callback));
}

void Game::openItemList(ListMode mode, SelectCallback callback, Callback callbackCancel, int itemType,
                        const ItemEntry* itemArr) {
  if (!itemlist) {
    itemlist = std::make_shared<ItemList>(ItemList::Roles{.keys = messages_,
                                                          .sounds = sounds_,
                                                          .dialogs = messages_,
                                                          .saving = saves_,
                                                          .pictures = pictures_,
                                                          .itemDialogs = trades_,
                                                          .cosmetic = p_.cosmetic});
    // The inventory lies over the equipment screen, whichever came first.
    stack_.put(itemlist, Layer::Panels, setting.get());
  }
  itemlist->init(player(), mode, std::move(callback), std::move(callbackCancel), itemType, itemArr);
}

Textbox& Game::box() {
  if (!textbox) {
    textbox = std::make_shared<Textbox>(Textbox::Roles{.keys = messages_.boxKeys(), .sounds = sounds_});
    stack_.put(textbox, Layer::Dialogs);
  }
  return *textbox;
}

void Game::openGameover(bool escaped) {
  if (!gameover) {
    gameover = std::make_shared<Gameover>(Gameover::Roles{.keys = messages_, .sounds = sounds_});
    stack_.put(gameover, Layer::Dialogs);
  }
  Settlement s = settle(player(), escaped);
  for (auto& e : s.events) reports_->trackEvent(e.category, e.action, e.label);
  saveCoinAndReset();
  gameover->init(player(), s.floorRecord, s.coinRecord, s.message, [this] { openHome(); });
}

void Game::saveCoinAndReset() {
  Player& p = player();
  p.playing = false;
  p.item.clear();
  updateTotalCoinNum(p.coin);
}

void Game::updateTotalCoinNum(long long num) {
  home->updateCoinNum(num);
  saves_.savePlayer();
}

// ---------------------------------------------------------------- keys

std::vector<Node*> Game::focusOrder() const {
  Screen* s = stack_.front();
  if (!s || s == dungeon.get()) return {};  // in the dungeon the arrows walk
  return s->focusOrder();
}

Node* Game::focused() const { return focus_ ? focus_->focused() : nullptr; }

void Game::keyDown(Key k) {
  Screen* s = stack_.front();
  const bool takesInput = s && s->isClickable();
  switch (k) {
    case Key::Back:
      // The platform's own handling (leaving the app) never runs: the window ignores it.
      messages_.backPressed([this] { askExit(); });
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

void Game::askExit() {
  BoxOptions o;
  o.text = EXIT_TEXT;
  o.mode = BoxMode::Confirm;
  o.callback = [this] {
    exited_ = true;
    p_.lifecycle.exit();
  };
  o.callbackCancel = [this] {
    messages_.closeTextbox([this] {
      stack_.release();
      messages_.activateBackKey(true);
    });
  };
  messages_.openTextbox(std::move(o));
  // The game beneath waits for the answer: its animations, a fight's exchanges, anything
  // it would open next.
  stack_.hold(box());
}

// ---------------------------------------------------------------- the outside world

bool Game::runsOnAndroid(const Platform& platform) {
  return platform.lifecycle.applicationId() == config::ANDROID_APP_ID;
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
