// The dungeon screen: its parts, the start or resume of an expedition, the counters, the
// flick surface and the keys, and the equipment and inventory buttons.
#include "dungeon/Dungeon.h"

#include <algorithm>
#include <cmath>

#include "art/HintsArt.h"
#include "art/HudArt.h"
#include "art/RoomArt.h"
#include "art/CommonArt.h"
#include "dungeon/Minimap.h"
#include "dungeon/Room.h"
#include "model/SoundNames.h"
#include "platform/Stage.h"
#include "platform/Tween.h"
#include "rules/Monsters.h"
#include "widgets/Monster.h"
#include "widgets/Num.h"
#include "ui/ScreenStack.h"

namespace sc {

namespace art_d = art::dungeon;

// Builds the parts once and hides the screen; init puts them in their places for each expedition,
// since player_ is null until then. Later children are drawn over earlier ones, so the order of
// the addChild calls matters: room views, doorway, map, counters and buttons, then the battle,
// with the floor number and the game-over banner above it.
Dungeon::Dungeon(const Roles& roles)
    : Screen(roles.keys, "Dungeon"), sounds_(roles.sounds), dialogs_(roles.dialogs), nav_(roles.nav),
      bank_(roles.bank), saving_(roles.saving), pictures_(roles.pictures), telemetry_(roles.telemetry),
      screens_(roles.screens), random_(roles.random), cosmetic_(roles.cosmetic) {
  hud.background = addChild(art_d::buildBackground());
  hud.background->on(PointerType::Press, [this](const PointerEvent& e) { pressed(e.stageX, e.stageY); }).keep();
  // Of the flick surface a tap only opens a closed chest.
  hud.background->tapsAt = [this](double sx, double sy) {
    // The pointer arrives in stage coordinates, while the room view is asked in the screen's own,
    // which differ while the screen is moved by a shake. Without a floor the view has no room to
    // look in, so hasFloor_ is tested before it.
    Point p = globalToLocal(sx, sy);
    return isClickable() && hasFloor_ && currentView().chestAt(p.x, p.y);
  };
  // Moves and the release are followed wherever the pointer goes on the screen.
  on(PointerType::Move, [this](const PointerEvent& e) { pointerMoved(e.stageX, e.stageY); }).keep();
  on(PointerType::Release, [this](const PointerEvent& e) { released(e.stageX, e.stageY); }).keep();

  for (int i = 0; i < 2; ++i) {
    // Two views are enough because a move needs just the room being left and the one being
    // entered; room_curr tells which of them is current.
    room[i] = std::make_shared<Room>(sounds_, pictures_, cosmetic_, art_d::numbered("Room", i));
    room[i]->visible = false;
    addChild(room[i]);
  }
  hud.doorway = addChild(art_d::buildDoorway());
  hud.doorway->y = art_d::ROOM_Y;
  hud.doorway->visible = false;

  hud.minimap = std::make_shared<Minimap>();
  hud.map = addChild(hud.minimap);

  hud.turn = addChild(art_d::buildCounterPlate("Turn", art_d::Icon::Hourglass, 170));
  hud.turnNum = std::make_shared<Num>(1, Num::ALIGN_LEFT, "turnNum");
  hud.turnNum->setScale(TURN_NUM_SCALE);
  hud.turnNum->setPos(0, 0);
  hud.turn->addChild(hud.turnNum);

  hud.coin = addChild(art_d::buildCounterPlate("Coin", art_d::Icon::Coin, 290));
  hud.coinNum = std::make_shared<Num>(1, Num::ALIGN_LEFT, "coinNum");
  hud.coinNum->setScale(COIN_NUM_SCALE);
  hud.coinNum->color = art::theme::goldTint();
  hud.coin->addChild(hud.coinNum);

  hud.itemBtn = addChild(art_d::buildMenuButton("ItemBtn", art_d::Icon::Bag, "Items"));
  hud.itemBtn->on(PointerType::Tap, [this](const PointerEvent&) { itemClicked(); }).keep();
  // The count is a child of the screen and not of the button, so it has to be placed, tinted and
  // slid away on its own wherever the button is.
  hud.itemNum = std::make_shared<Num>(2, Num::ALIGN_CENTER, "itemNum");
  hud.itemNum->setScale(ITEM_NUM_SCALE);
  addChild(hud.itemNum);
  hud.settingBtn = addChild(art_d::buildMenuButton("SettingBtn", art_d::Icon::Gear, "Gear"));
  hud.settingBtn->on(PointerType::Tap, [this](const PointerEvent&) { settingClicked(); }).keep();

  // The battle view gets this object twice, as the screen it stands on and as the Field through
  // which it reports coins, victory and defeat. It keeps to the same random sources as the screen.
  battle_ = std::make_shared<BattleView>(BattleView::Roles{.screen = *this,
                                                           .field = *this,
                                                           .sounds = sounds_,
                                                           .dialogs = dialogs_,
                                                           .nav = nav_,
                                                           .telemetry = telemetry_,
                                                           .random = random_,
                                                           .cosmetic = cosmetic_});
  addChild(battle_);

  hud.floorBanner = addChild(art_d::buildFloorBanner());
  hud.floorBanner->setPos(FLOOR_CENTRE.x, FLOOR_CENTRE.y);
  hud.floorNum = std::make_shared<Num>(1, Num::ALIGN_CENTER, "floorNum");
  addChild(hud.floorNum);
  hud.gameover = addChild(art_d::buildGameoverBanner());

  // Kept as a member so that the same callback can be handed to whichever view shows the next
  // room.
  chestCallback_ = [this] { chestOpened(); };
  visible = false;
}

void Dungeon::listenToKeys() {
  // From the next frame on, once the screen stands in the display tree.
  if (keyHook_.connected() || keysPending_) return;
  // The flag stops a second call in the same frame from queuing a second hook. The weak pointer
  // lets the queued call end quietly if the screen is gone by then. If the screen has no parent at
  // that moment nothing is hooked, and the next init tries again.
  keysPending_ = true;
  std::weak_ptr<Node> weak = weak_from_this();
  nextFrame([this, weak] {
    if (!weak.lock()) return;
    keysPending_ = false;
    if (!keyHook_.connected() && parent()) keyHook_ = stage()->onKeyUp([this](Key k) { keyReleased(k); });
  });
}

void Dungeon::removed() {
  // Leaving the display tree drops the hook, so listenToKeys finds it unconnected and makes a new
  // one when the screen is used again.
  keyHook_.disconnect();
  tracking_ = false;
}

RoomInfo& Dungeon::currentInfo() {
  // The position is checked on resume and only ever moves along passages; a value set by hand
  // from outside still lands inside the grid.
  const int px = int(std::clamp<int64_t>(player().x, 0, room_info.width - 1));
  const int py = int(std::clamp<int64_t>(player().y, 0, room_info.height - 1));
  // The grid is addressed row first, so y comes before x. The clamped position is used for this
  // lookup alone and is not written back to the player.
  return room_info.at(py, px);
}

// ---------------------------------------------------------------- start and resume

void Dungeon::init(Player& player) {
  // Input stays off through the whole set-up. The player pointer must be set before anything below
  // calls player(), and the old animations are stopped first so that none of them moves a part
  // after it was put in place.
  clickable(false);
  listenToKeys();
  player_ = &player;
  for (Anim* a : {&moveAnim, &interfaceAnim, &turnAnim, &coinAnim}) a->stop();
  battle_->stop();
  stopAnimation();
  tracking_ = false;
  bossDefeat_ = false;
  flickSurface(true);

  if (player.playing) {
    // A resumed floor counts only if the grid can be read and both coordinates are present and
    // inside it. On a 4 by 4 grid x = 3 passes and x = 4 fails. A failure leaves through
    // resumeFailed before room_info is touched.
    Record saved = saving_.loadData("room_info");
    auto grid = gridFromRecord(saved);
    const int64_t px = player.x, py = player.y;
    const bool placed = player.has(PlayerKey::x) && player.has(PlayerKey::y);
    if (!grid || !placed || px < 0 || py < 0 || px >= grid->width || py >= grid->height) {
      resumeFailed(saved);
      return;
    }
    room_info = std::move(*grid);
    dungeonLevel = getDungeonLevel(player.floor);
    resetMap(room_info);
  }
  // The first expedition's turn counter says once what it counts (to a newcomer: a save older
  // than the hints may have seen many).
  const bool turnNote =
      !player.playing && player.record_floor_clear == 0 && !saving_.hintUsed(TURN_HINT);
  // The note's condition was worked out above because playing turns true here. The hint is marked
  // as used and the new floor saved at once, so a restart from this point resumes instead of
  // starting again.
  if (!player.playing) {
    player.playing = true;
    room_info = resetFloor(player, random_, true, &dungeonLevel);
    if (turnNote) saving_.useHint(TURN_HINT);
    save();
  }
  hasFloor_ = true;
  hud.minimap->resetMap(room_info, int(player.x), int(player.y));

  // The index goes back to 0 before showCurrentRoom, which fills whichever view it points at.
  room_curr = 0;
  for (auto& v : room) {
    v->home();
    v->visible = false;
  }
  room[0]->visible = true;
  showCurrentRoom();

  // Every part at rest, the counters as the record has them.
  hud.doorway->visible = false;
  hud.turn->setPos(TURN_POS.x, TURN_POS.y);
  hud.coin->setPos(COIN_POS.x, COIN_POS.y);
  for (auto& n : {hud.turn, hud.coin}) n->setScale(1);
  hud.itemBtn->setPos(ITEM_BTN_POS.x, ITEM_BTN_POS.y);
  hud.itemNum->setPos(ITEM_NUM_POS.x, ITEM_NUM_POS.y);
  hud.settingBtn->setPos(SETTING_BTN_POS.x, SETTING_BTN_POS.y);
  for (auto& n : {hud.itemBtn, NodePtr(hud.itemNum), hud.settingBtn, NodePtr(hud.floorNum)}) {
    n->alpha = 1;
    n->visible = true;
  }
  hud.floorNum->setPos(FLOOR_POS.x, FLOOR_POS.y);
  hud.floorNum->setScale(FLOOR_NUM_SCALE);
  hud.floorNum->color = floorGrey();
  hud.floorBanner->visible = false;
  hud.gameover->visible = false;
  setPos(0, 0);  // a shake cut short
  for (auto& v : room) v->mouseChildren = false;
  battle_->reset(player);
  // A change of 0 writes and colours the number without the pop, which suits a counter that is
  // being set up.
  updateTurnNum(0);
  // A note from an earlier start may still be fading; it is taken away so that two don't overlap.
  if (auto old = hud.turn->child("Note")) old->removeFromParent();
  if (turnNote) showTurnNote();
  updateItemNum();
  updateFloorNum();
  updateCoinNum(0);

  keys_.resetBackKeyFunc();
  // In place but transparent until the room's monster stands ready; the fade starts then.
  visible = true;
  alpha = 0;
  // With no monster in the room the callback runs straight away, otherwise it is handed to the
  // monster's init. Either way the fade starts one frame later and ends in happening().
  setRoomMonster(currentView(), [this] { nextFrame([this] { fadeInAndStart(); }); });
  sounds_.playSound("bgm_dungeon", 70, LOOP_ENDLESS);
}

void Dungeon::showTurnNote() {
  auto note = hud.turn->addChild(art::buildTurnNote());
  note->setPos(TURN_NOTE_X, TURN_NOTE_Y);
  note->alpha = 0;
  // The note shows for 0.3 s after a wait of 0.8 s, stays for 4 s, fades in 0.5 s and removes
  // itself, 5.6 s in all.
  note->run(tween::serial({tween::delay(0.8), tween::to(note, 0.3, Props().setAlpha(1)), tween::delay(4),
                           tween::to(note, 0.5, Props().setAlpha(0)), tween::call([n = note.get()] { n->removeFromParent(); })}));
}

void Dungeon::resumeFailed(const Record& saved) {
  // The expedition ends as a defeat would at home: the bank keeps the coins found. What could
  // not be read stays in the store for a bug report.
  Record report = Record::object();
  // The report is put together before the bank call ends the expedition. A missing field is stored
  // as null, which keeps it apart from a real 0.
  report["room_info"] = saved;
  report["x"] = player().has(PlayerKey::x) ? Record(player().x) : Record(nullptr);
  report["y"] = player().has(PlayerKey::y) ? Record(player().y) : Record(nullptr);
  report["floor"] = player().has(PlayerKey::floor) ? Record(player().floor) : Record(nullptr);
  saving_.saveData(UNREADABLE_KEY, report);
  // From here currentGrid() returns null, and taps, flicks and keys are turned away until a floor
  // exists again.
  hasFloor_ = false;
  visible = false;
  bank_.saveCoinAndReset();
  nav_.openHome();
  BoxOptions o;
  o.text = RESUME_FAILED_TEXT;
  // The back key is given back once the message has closed.
  o.callback = [this] { dialogs_.closeTextbox([this] { keys_.activateBackKey(true); }); };
  dialogs_.openTextbox(std::move(o));
}

void Dungeon::showCurrentRoom() { currentView().init(currentInfo(), chestCallback_); }

void Dungeon::fadeInAndStart() {
  visible = true;
  alpha = 0;
  animate(tween::serial({tween::to(shared_from_this(), 0.6, Props().setAlpha(1)), tween::call([this] { happening(); })}));
}

void Dungeon::hide(Callback callback) {
  clickable(false);
  tracking_ = false;
  // The views are put to rest and the callback runs when the fade is over, so neither is seen on
  // the screen.
  animate(tween::serial({tween::to(shared_from_this(), 0.5, Props().setAlpha(0)), tween::call([this, callback] {
                           visible = false;
                           for (auto& v : room) v->rest();
                           if (callback) callback();
                         })}));
}

bool Dungeon::save() {
  // The grid record is a local passed by address, so it has to stay alive for the whole call and
  // must not be kept by the receiver.
  Record grid = gridToRecord(room_info);
  return saving_.savePlayer({{"room_info", &grid}});
}

void Dungeon::setRoomMonster(Room& view, Callback callback) {
  RoomInfo* r = view.info();
  // A room may be marked as a monster's while its view holds none. The callback then still runs,
  // so whoever waits for the monster is not left hanging.
  if (r && (r->type == TYPE_MONSTER || r->type == TYPE_BOSS) && view.monster) {
    view.monster->init(getMonsterInfo(r->monster_id, dungeonLevel, player()), std::move(callback));
  } else if (callback) {
    callback();
  }
}

// ---------------------------------------------------------------- counters

void Dungeon::updateTurnNum(int64_t change) {
  // Turns stop at 0: with 1 left, a change of -2 gives 0. The number turns red from 5 down.
  int64_t turn = std::max<int64_t>(0, player().turn + change);
  player().turn = turn;
  hud.turnNum->setNum(turn);
  hud.turnNum->color = turn <= 5 ? art::theme::redTint() : ColorTransform{};
  if (change != 0)
    animate(turnAnim, tween::fromTo(hud.turn, 0.2, Props().setScale(1.3), Props().setScale(1), ease::bounceOut));
}

void Dungeon::updateCoinNum(int64_t change) {
  int64_t coin = player().coin + change;
  // Coins above the limit are lost: the total is cut to COIN_MAX before it is stored and shown.
  if (coin > COIN_MAX) coin = COIN_MAX;
  player().coin = coin;
  hud.coinNum->setNum(coin);
  if (change != 0)
    animate(coinAnim, tween::serial({tween::to(hud.coin, 0.15, Props().setScale(1.2), ease::quadOut),
                                     tween::to(hud.coin, 0.35, Props().setScale(1), ease::elasticOut)}));
}

int64_t Dungeon::itemCount() const { return int64_t(player_->item.size()); }

void Dungeon::updateItemNum() {
  const int64_t n = itemCount(), max = player().item_max;
  hud.itemNum->setText(std::to_string(n) + "/" + std::to_string(max));
  // Red means full, so 20/20 is tinted while 19/20 is not; the button takes the same tint.
  const ColorTransform tint = n >= max ? art::theme::redTint() : ColorTransform{};
  hud.itemNum->color = tint;
  hud.itemBtn->color = tint;
}

void Dungeon::updateFloorNum() { hud.floorNum->setText(std::to_string(player().floor) + "F"); }

// ---------------------------------------------------------------- input

void Dungeon::flickSurface(bool on) {
  flickOn_ = on;
  hud.background->mouseEnabled = on;
  // A gesture under way is dropped with the surface, or its release would still be taken as a
  // flick or a tap.
  if (!on) tracking_ = false;
}

std::optional<Dir> Dungeon::flickDirection(double dx, double dy) {
  // The room follows the finger, so a flick to the right walks west. The tests run in this order
  // and the first match wins: (150, 150) gives west, but (-150, 150) gives north. Exactly 100 is
  // not yet a flick.
  if (dx > FLICK_DISTANCE) return Dir::West;
  if (dy > FLICK_DISTANCE) return Dir::North;
  if (dx < -FLICK_DISTANCE) return Dir::East;
  if (dy < -FLICK_DISTANCE) return Dir::South;
  return std::nullopt;
}

void Dungeon::pressed(double sx, double sy) {
  flickX = sx;
  flickY = sy;
  flicked_ = false;
  tracking_ = true;
}

void Dungeon::pointerMoved(double sx, double sy) {
  if (!tracking_ || flicked_ || !isClickable()) return;
  // Once past the dead zone the gesture stays a flick, even if the pointer returns to its start. A
  // drag of 50 is thus neither a tap nor a move, as it is over 10 but short of 100.
  if (std::abs(sx - flickX) > FLICK_DEAD_ZONE || std::abs(sy - flickY) > FLICK_DEAD_ZONE) flicked_ = true;
}

void Dungeon::released(double sx, double sy) {
  if (!tracking_) return;
  // Tracking ends before the other checks, so a release that comes while input is off still closes
  // the gesture.
  tracking_ = false;
  if (!isClickable() || !hasFloor_) return;
  if (flicked_) {
    if (!flickOn_) return;
    if (auto dir = flickDirection(sx - flickX, sy - flickY)) moving(*dir);
    return;
  }
  tapRoom(globalToLocal(sx, sy));
}

bool Dungeon::tapRoom(Point p) {
  if (!currentView().isClicked(p.x, p.y)) return false;
  // A hit locks the input while the chest opens; a miss leaves it on.
  clickable(false);
  return true;
}

bool Dungeon::inFront() const {
  // A message box or panel over the dungeon (the exit question of the back key, a notice)
  // takes the keys; the faded-out home screen above does not count.
  return parent() && !screens_.covered(*this);
}

void Dungeon::keyReleased(Key k) {
  if (!isClickable() || !hasFloor_ || !visible || !inFront()) return;
  if (k != Key::Left && k != Key::Up && k != Key::Right && k != Key::Down) return;
  // Keys name the way to walk, unlike flicks, which pull the room: the left key and a flick to the
  // right both go west.
  const Dir dir = k == Key::Left ? Dir::West : k == Key::Up ? Dir::North : k == Key::Right ? Dir::East : Dir::South;
  if (flickOn_) {
    moving(dir);
  } else if (battle_->standingBy() && isClickable()) {
    // No way out but through the monster: the room jolts as against a wall.
    clickable(false);
    jolt(dir, GATE_TYPE_WALL);
  }
}

bool Dungeon::defaultAction() {
  // A waiting monster comes before a chest. The result tells the caller whether the action was
  // used up here.
  if (battle_->fight()) return true;
  // A closed chest opens as a tap on it does; the surface must take taps for that.
  if (!isClickable() || !flickOn_ || !hasFloor_) return false;
  auto chest = currentView().closedChest();
  return chest && tapRoom(*chest);
}

// ---------------------------------------------------------------- menus

void Dungeon::settingClicked() {
  if (!isClickable()) return;
  // Locked until modalClosed, so a second tap cannot open the panel twice.
  clickable(false);
  sounds_.playSound("se_click", 50);
  nav_.openSetting([this] { modalClosed(); });
}

void Dungeon::itemClicked() {
  if (!isClickable()) return;
  clickable(false);
  sounds_.playSound("se_click", 50);
  nav_.openItemList(ListMode::MODE_NORMAL, [this](size_t) { modalClosed(); });
}

void Dungeon::modalClosed() {
  // Giving up from the equipment screen ends the expedition: nothing to come back to.
  if (!player_ || !player().playing || !visible) return;
  // Items may have been thrown away or equipped in the panel, so the count is refreshed before
  // input returns.
  updateItemNum();
  clickable(true);
}

}  // namespace sc
