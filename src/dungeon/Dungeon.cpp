#include "dungeon/Dungeon.h"

#include <algorithm>
#include <cmath>

#include "art/PartDungeon.h"
#include "art/Parts.h"
#include "dungeon/Minimap.h"
#include "dungeon/Room.h"
#include "platform/Stage.h"
#include "platform/Tween.h"
#include "rules/Items.h"
#include "rules/Monsters.h"
#include "rules/Status.h"
#include "widgets/Monster.h"
#include "widgets/Num.h"
#include "widgets/Treasure.h"
#include "widgets/Twinkle.h"
#include "ui/ScreenStack.h"

namespace sc {

namespace art_d = art::dungeon;

namespace {
const ColorTransform BLACK{0, 0, 0, 1, 0, 0, 0, 0};
ColorTransform floorGrey() { return ColorTransform::multiply(0xB4B0C8); }
}  // namespace

Dungeon::Dungeon(const Roles& roles)
    : Screen(roles.keys, "Dungeon"), sounds_(roles.sounds), dialogs_(roles.dialogs), nav_(roles.nav),
      bank_(roles.bank), saving_(roles.saving), pictures_(roles.pictures), telemetry_(roles.telemetry),
      screens_(roles.screens), random_(roles.random), cosmetic_(roles.cosmetic) {
  hud.background = addChild(art_d::buildBackground());
  hud.background->on(PointerType::Press, [this](const PointerEvent& e) { pressed(e.stageX, e.stageY); }).keep();
  // Of the flick surface a tap only opens a closed chest.
  hud.background->tapsAt = [this](double sx, double sy) {
    Point p = globalToLocal(sx, sy);
    return isClickable() && hasFloor_ && currentView().chestAt(p.x, p.y);
  };
  // Moves and the release are followed wherever the pointer goes on the screen.
  on(PointerType::Move, [this](const PointerEvent& e) { pointerMoved(e.stageX, e.stageY); }).keep();
  on(PointerType::Release, [this](const PointerEvent& e) { released(e.stageX, e.stageY); }).keep();

  for (int i = 0; i < 2; ++i) {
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
  hud.itemNum = std::make_shared<Num>(2, Num::ALIGN_CENTER, "itemNum");
  hud.itemNum->setScale(ITEM_NUM_SCALE);
  addChild(hud.itemNum);
  hud.settingBtn = addChild(art_d::buildMenuButton("SettingBtn", art_d::Icon::Gear, "Gear"));
  hud.settingBtn->on(PointerType::Tap, [this](const PointerEvent&) { settingClicked(); }).keep();

  buildBattle();

  hud.floorBanner = addChild(art_d::buildFloorBanner());
  hud.floorBanner->setPos(FLOOR_CENTRE.x, FLOOR_CENTRE.y);
  hud.floorNum = std::make_shared<Num>(1, Num::ALIGN_CENTER, "floorNum");
  addChild(hud.floorNum);
  hud.gameover = addChild(art_d::buildGameoverBanner());

  chestCallback_ = [this] { chestOpened(); };
  visible = false;
}

void Dungeon::listenToKeys() {
  // From the next frame on, once the screen stands in the display tree.
  if (keyHook_.connected() || keysPending_) return;
  keysPending_ = true;
  std::weak_ptr<Node> weak = weak_from_this();
  nextFrame([this, weak] {
    if (!weak.lock()) return;
    keysPending_ = false;
    if (!keyHook_.connected() && parent()) keyHook_ = stage()->onKeyUp([this](Key k) { keyReleased(k); });
  });
}

void Dungeon::removed() {
  keyHook_.disconnect();
  tracking_ = false;
}

RoomInfo& Dungeon::currentInfo() {
  // The position is checked on resume and only ever moves along passages; a value set by hand
  // from outside still lands inside the grid.
  const int px = int(std::clamp<int64_t>(getInt(player(), "x"), 0, room_info.width - 1));
  const int py = int(std::clamp<int64_t>(getInt(player(), "y"), 0, room_info.height - 1));
  return room_info.at(py, px);
}

// ---------------------------------------------------------------- start and resume

void Dungeon::init(Record& player) {
  clickable(false);
  listenToKeys();
  player_ = &player;
  for (Anim* a : {&moveAnim, &interfaceAnim, &turnAnim, &coinAnim, &shakeAnim, &cureAnim}) a->stop();
  stopAnimation();
  tracking_ = false;
  bossDefeat_ = false;
  flickSurface(true);

  if (getBool(player, "playing")) {
    Record saved = saving_.loadData("room_info");
    auto grid = gridFromRecord(saved);
    const int64_t px = getInt(player, "x", -1), py = getInt(player, "y", -1);
    if (!grid || px < 0 || py < 0 || px >= grid->width || py >= grid->height) {
      resumeFailed(saved);
      return;
    }
    room_info = std::move(*grid);
    dungeonLevel = getDungeonLevel(getInt(player, "floor", 1));
    resetMap(room_info);
  } else {
    player["playing"] = true;
    room_info = resetFloor(player, random_, true, &dungeonLevel);
    save();
  }
  hasFloor_ = true;
  hud.minimap->resetMap(room_info, int(getInt(player, "x")), int(getInt(player, "y")));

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
  resetBattle();
  updateTurnNum(0);
  updateItemNum();
  updateFloorNum();
  updateCoinNum(0);

  keys_.resetBackKeyFunc();
  // In place but transparent until the room's monster stands ready; the fade starts then.
  visible = true;
  alpha = 0;
  setRoomMonster(currentView(), [this] { nextFrame([this] { fadeInAndStart(); }); });
  sounds_.playSound("bgm_dungeon", 70, 99999999);
}

void Dungeon::resumeFailed(const Record& saved) {
  // The expedition ends as a defeat would at home: the bank keeps the coins found. What could
  // not be read stays in the store for a bug report.
  Record report = Record::object();
  report["room_info"] = saved;
  report["x"] = player().contains("x") ? player()["x"] : Record(nullptr);
  report["y"] = player().contains("y") ? player()["y"] : Record(nullptr);
  report["floor"] = player().contains("floor") ? player()["floor"] : Record(nullptr);
  saving_.saveData(UNREADABLE_KEY, report);
  hasFloor_ = false;
  visible = false;
  bank_.saveCoinAndReset();
  nav_.openHome();
  BoxOptions o;
  o.text = RESUME_FAILED_TEXT;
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
  animate(tween::serial({tween::to(shared_from_this(), 0.5, Props().setAlpha(0)), tween::call([this, callback] {
                           visible = false;
                           for (auto& v : room) v->rest();
                           if (callback) callback();
                         })}));
}

bool Dungeon::save() {
  Record grid = gridToRecord(room_info);
  return saving_.saveData({{"player", &player()}, {"room_info", &grid}});
}

void Dungeon::setRoomMonster(Room& view, Callback callback) {
  RoomInfo* r = view.info();
  if (r && (r->type == TYPE_MONSTER || r->type == TYPE_BOSS) && view.monster) {
    view.monster->init(getMonsterInfo(r->monster_id, dungeonLevel, player()), std::move(callback));
  } else if (callback) {
    callback();
  }
}

// ---------------------------------------------------------------- counters

void Dungeon::updateTurnNum(int64_t change) {
  int64_t turn = std::max<int64_t>(0, getInt(player(), "turn") + change);
  player()["turn"] = turn;
  hud.turnNum->setNum(turn);
  hud.turnNum->color = turn <= 5 ? art::theme::redTint() : ColorTransform{};
  if (change != 0)
    animate(turnAnim, tween::fromTo(hud.turn, 0.2, Props().setScale(1.3), Props().setScale(1), ease::bounceOut));
}

void Dungeon::updateCoinNum(int64_t change) {
  int64_t coin = getInt(player(), "coin") + change;
  if (coin > COIN_MAX) coin = COIN_MAX;
  player()["coin"] = coin;
  hud.coinNum->setNum(coin);
  if (change != 0)
    animate(coinAnim, tween::serial({tween::to(hud.coin, 0.15, Props().setScale(1.2), ease::quadOut),
                                     tween::to(hud.coin, 0.35, Props().setScale(1), ease::elasticOut)}));
}

int64_t Dungeon::itemCount() const {
  auto it = player_->find("item");
  return it != player_->end() && it->is_array() ? int64_t(it->size()) : 0;
}

void Dungeon::updateItemNum() {
  const int64_t n = itemCount(), max = getInt(player(), "item_max", 8);
  hud.itemNum->setText(std::to_string(n) + "/" + std::to_string(max));
  const ColorTransform tint = n >= max ? art::theme::redTint() : ColorTransform{};
  hud.itemNum->color = tint;
  hud.itemBtn->color = tint;
}

void Dungeon::updateFloorNum() { hud.floorNum->setText(std::to_string(getInt(player(), "floor", 1)) + "F"); }

// ---------------------------------------------------------------- input

void Dungeon::flickSurface(bool on) {
  flickOn_ = on;
  hud.background->mouseEnabled = on;
  if (!on) tracking_ = false;
}

int Dungeon::flickDirection(double dx, double dy) {
  if (dx > FLICK_DISTANCE) return 0;
  if (dy > FLICK_DISTANCE) return 1;
  if (dx < -FLICK_DISTANCE) return 2;
  if (dy < -FLICK_DISTANCE) return 3;
  return -1;
}

void Dungeon::pressed(double sx, double sy) {
  flickX = sx;
  flickY = sy;
  flicked_ = false;
  tracking_ = true;
}

void Dungeon::pointerMoved(double sx, double sy) {
  if (!tracking_ || flicked_ || !isClickable()) return;
  if (std::abs(sx - flickX) > FLICK_DEAD_ZONE || std::abs(sy - flickY) > FLICK_DEAD_ZONE) flicked_ = true;
}

void Dungeon::released(double sx, double sy) {
  if (!tracking_) return;
  tracking_ = false;
  if (!isClickable() || !hasFloor_) return;
  if (flicked_) {
    if (!flickOn_) return;
    int dir = flickDirection(sx - flickX, sy - flickY);
    if (dir >= 0) moving(dir);
    return;
  }
  tapRoom(globalToLocal(sx, sy));
}

bool Dungeon::tapRoom(Point p) {
  if (!currentView().isClicked(p.x, p.y)) return false;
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
  const int dir = k == Key::Left ? 0 : k == Key::Up ? 1 : k == Key::Right ? 2 : k == Key::Down ? 3 : -1;
  if (dir < 0) return;
  if (flickOn_) moving(dir);
  else battleRefusesMove(dir);
}

bool Dungeon::defaultAction() {
  if (battleDefaultAction()) return true;
  // A closed chest opens as a tap on it does; the surface must take taps for that.
  if (!isClickable() || !flickOn_ || !hasFloor_) return false;
  auto chest = currentView().closedChest();
  return chest && tapRoom(*chest);
}

// ---------------------------------------------------------------- moving

void Dungeon::jolt(int dir, int gate) {
  if (gate == GATE_TYPE_WALL) sounds_.playSound("se_wall", 20);
  else sounds_.playSound("se_door_close", 60);
  auto view = room[room_curr];
  Props from, to;
  if (dir == 0 || dir == 2) {
    from.setX(dir == 0 ? 60 : -60);
    to.setX(0);
  } else {
    from.setScale(dir == 1 ? 1.2 : 0.8);
    to.setScale(1);
  }
  animate(moveAnim, tween::serial({tween::fromTo(view, 0.6, from, to, ease::elasticOut),
                                   tween::call([this] { clickable(true); })}));
}

void Dungeon::moving(int dir) {
  if (dir < 0 || dir > 3 || !hasFloor_) return;
  clickable(false);
  moveAnim.stop();
  RoomInfo& cur = currentInfo();
  const int gate = cur.gates[dir];
  const int nx = cur.x + DIR_DX[dir], ny = cur.y + DIR_DY[dir];
  bool open = gate == GATE_TYPE_NONE, unlocked = false;
  if (gate == GATE_TYPE_DOOR2 && room_info.inside(ny, nx)) {
    Record& items = player()["item"];
    if (items.is_array()) {
      for (size_t i = 0; i < items.size(); ++i) {
        if (entryId(items[i]) == KEY_ID) {
          items.erase(items.begin() + ptrdiff_t(i));
          updateItemNum();
          open = unlocked = true;
          break;
        }
      }
    }
  }
  if (!open || !room_info.inside(ny, nx)) {
    jolt(dir, gate);
    return;
  }

  // The room left behind shows on the map what it holds now.
  hud.minimap->showCell(cur, cur.type + 1);
  auto from = room[room_curr];
  const int next = 1 - room_curr;
  auto to = room[next];
  to->home();
  player()["x"] = nx;
  player()["y"] = ny;
  RoomInfo& entered = room_info.at(ny, nx);

  // The transition: sideways slides, or walking into and back out of the depth.
  Props toFrom, toEnd;
  std::vector<TweenPtr> parts;
  const double homeX = to->x;
  if (dir == 0 || dir == 2) {
    const double s = dir == 0 ? SLIDE : -SLIDE;
    parts.push_back(tween::to(from, MOVE_TIME, Props().setX(homeX + s), ease::quadInOut));
    toFrom.setX(homeX - s);
    toEnd.setX(homeX);
    parts.push_back(tween::fromTo(to, MOVE_TIME, toFrom, toEnd, ease::quadInOut));
  } else if (dir == 1) {
    parts.push_back(tween::to(from, MOVE_TIME, Props().setScale(3).setAlpha(0), ease::quadIn));
    parts.push_back(tween::fromTo(hud.doorway, MOVE_TIME, Props().setScale(1).setAlpha(1),
                                  Props().setScale(2.8).setAlpha(0), ease::quadIn));
    toFrom.setScale(0.5).setColor(BLACK);
    toEnd.setScale(1).setColor(ColorTransform{});
    parts.push_back(tween::fromTo(to, MOVE_TIME, toFrom, toEnd, ease::quadOut));
  } else {
    parts.push_back(tween::to(from, MOVE_TIME, Props().setScale(0.5).setAlpha(0), ease::quadOut));
    toFrom.setScale(3).setColor(BLACK);
    toEnd.setScale(1).setColor(ColorTransform{});
    parts.push_back(tween::fromTo(to, MOVE_TIME, toFrom, toEnd, ease::quadOut));
  }

  updateTurnNum(-1);
  hud.minimap->reveal(room_info, entered, MOVE_TIME);
  if (unlocked) {
    // Opened for good, from both sides.
    openPassage(cur, dir, entered);
    hud.minimap->showGate(room_info, cur, dir);
  }
  to->init(entered, chestCallback_);
  to->visible = false;

  // The views live as long as the screen: plain pointers keep the room's own animation
  // (which holds this step while a door opens) from holding its room.
  Room* fromView = from.get();
  Room* toView = to.get();
  auto start = [this, dir, fromView, toView, toFrom, parts, nx, ny] {
    nextFrame([this, dir, fromView, toView, toFrom, parts, nx, ny] {
      const RoomInfo& arrival = room_info.at(ny, nx);
      toFrom.apply(*toView);
      toView->visible = true;
      if (dir == 1) hud.doorway->visible = true;
      sounds_.playSound("se_move", 15);
      if (arrival.type == TYPE_BOSS) {
        sounds_.stopSound("bgm_dungeon");
        sounds_.playSound("bgm_battle", 60, 99999999);
        sounds_.playSound("se_boss", 70);
      } else if (arrival.type == TYPE_MONSTER) {
        sounds_.playSound("se_encounter", 50);
      }
      animate(moveAnim, tween::serial({tween::parallel(parts), tween::call([this, fromView, nx, ny] {
                                         room_curr = room_curr == 0 ? 1 : 0;
                                         save();
                                         fromView->visible = false;
                                         fromView->home();
                                         hud.doorway->visible = false;
                                         hud.doorway->setScale(1);
                                         hud.minimap->showCell(room_info.at(ny, nx), 1);
                                         happening();
                                       })}));
    });
  };
  setRoomMonster(*to, [fromView, dir, unlocked, start] {
    if (unlocked) fromView->openDoor(dir, start);
    else start();
  });
}

// ---------------------------------------------------------------- room events

void Dungeon::happening() {
  switch (currentInfo().type) {
    case TYPE_GOAL:
      exitDialog();
      break;
    case TYPE_MONSTER:
    case TYPE_BOSS:
      if (currentView().monster) {
        battleStandby(*currentView().monster);
        break;
      }
      checkTurn();
      break;
    case TYPE_TOMB:
      tombEvent();
      break;
    default:
      checkTurn();
  }
}

void Dungeon::checkTurn() {
  if (getInt(player(), "turn") > 0) {
    clickable(true);
    return;
  }
  clickable(false);
  auto banner = hud.gameover;
  banner->childAs<Text>("Label")->setText(bossDefeat_ ? BOSS_DEFEAT_TEXT : TURNS_OUT_TEXT);
  banner->visible = true;
  sounds_.stopSound("bgm_dungeon", 3);
  animate(interfaceAnim,
          tween::serial({tween::fromTo(banner, 1.0, Props().setPos(FLOOR_CENTRE.x, FLOOR_CENTRE.y + 80).setAlpha(0),
                                       Props().setPos(FLOOR_CENTRE.x, FLOOR_CENTRE.y).setAlpha(1), ease::quadOut),
                         tween::to(banner, 1.0, Props().setAlpha(0), ease::quadIn), tween::call([this] {
                           hud.gameover->visible = false;
                           nav_.openGameover(false);
                         })}));
}

void Dungeon::tombEvent() {
  clickable(false);
  currentView().openTomb([this] {
    currentInfo().type = TYPE_TOMB_OPENED;
    updateTurnNum(TOMB_BONUS_TURN);
    save();
    BoxOptions o;
    o.text = std::string(TOMB_TEXT) + std::to_string(TOMB_BONUS_TURN);
    o.py = 320;
    o.baseAlpha = 0;
    o.callback = [this] { dialogs_.closeTextbox([this] { checkTurn(); }); };
    dialogs_.openTextbox(std::move(o));
  });
}

void Dungeon::chestOpened() {
  RoomInfo* r = currentView().info();
  takeupItem(r ? r->item_id : 0);
}

void Dungeon::takeupItem(int64_t id) {
  clickable(false);
  const int64_t level = (id == KEY_ID || id == DRINK_ID) ? 1 : dungeonLevel;
  ItemInfo info = getItemInfo(id, level);
  std::string text = info.name.value_or("") + "<br>" + getItemDetailStr(info);
  BoxOptions o;
  if (itemCount() < getInt(player(), "item_max", 8)) {
    RoomInfo& r = currentInfo();
    r.type = TYPE_TREASURE_OPENED;
    r.item_id = 0;
    text += TAKEN_TEXT;
    if (getInt(player(), "record_floor_clear") == 0 && id != KEY_ID && id != DRINK_ID) text += EQUIP_TEXT;
    o.callback = [this, id, level] {
      dialogs_.closeTextbox([this] { clickable(true); });
      Record& items = player()["item"];
      if (!items.is_array()) items = Record::array();
      items.insert(items.begin(), Record::array({id, level}));
      save();
      updateItemNum();
    };
  } else {
    text += FULL_TEXT;
    o.callback = [this] {
      dialogs_.closeTextbox([this] { clickable(true); });
      if (auto t = currentView().treasure) t->closeBox();
    };
  }
  o.text = text;
  o.py = 200;
  o.baseAlpha = 0.7;
  std::weak_ptr<Node> weak = weak_from_this();
  pictures_.getItemBitmap(id, 10, [this, weak, o](std::shared_ptr<Picture> pic) mutable {
    if (!weak.lock()) return;
    o.picture = std::move(pic);
    dialogs_.openTextbox(std::move(o));
  });
}

// ---------------------------------------------------------------- the exit room

bool Dungeon::isExitFloor(int64_t f) {
  if (f <= 0 || f % FLOOR_SEP != 0) return false;
  if (f > FLOOR_ADDABLE && f < FLOOR_MAX) return false;
  if (f > FLOOR_MAX && (f - FLOOR_MAX) % 9 != 0) return false;
  return true;
}

void Dungeon::lightCircle(bool orange, Callback then) { currentView().circleOn(std::move(then), orange); }

void Dungeon::exitDialog() {
  clickable(false);
  const int64_t f = getInt(player(), "floor", 1), m = getInt(player(), "floor_max", FLOOR_SEP),
                c = getInt(player(), "record_floor_clear");
  BoxOptions o;
  o.py = -100;
  o.baseAlpha = 0;
  auto stay = [this] { dialogs_.closeTextbox([this] { checkTurn(); }); };
  auto up = [this] {
    dialogs_.closeTextbox();
    lightCircle(false, [this] { nextFloor(); });
  };
  auto leave = [this] {
    dialogs_.closeTextbox();
    lightCircle(true, [this] { escaped(); });
  };
  if (f >= m && c < FLOOR_MAX) {
    o.text = TOP_FLOOR_TEXT;
    o.mode = BoxMode::Confirm;
    o.callback = leave;
    o.callbackCancel = stay;
  } else if (isExitFloor(f)) {
    o.text = EXIT_FLOOR_TEXT;
    o.mode = BoxMode::Escape;
    o.callback = up;
    o.callbackCancel = leave;
  } else {
    o.text = NEXT_FLOOR_TEXT;
    o.mode = BoxMode::Confirm;
    o.callback = up;
    o.callbackCancel = stay;
  }
  dialogs_.openTextbox(std::move(o));
}

void Dungeon::nextFloor() {
  clickable(false);
  updateTurnNum(FLOOR_BONUS_TURN);
  player()["floor"] = getInt(player(), "floor", 1) + 1;
  updateFloorNum();
  auto oldView = room[room_curr];
  room_curr = 1 - room_curr;
  auto newView = room[room_curr];
  // Nothing of the new floor is saved until the player has landed on it.
  room_info = resetFloor(player(), random_, false, &dungeonLevel);
  hud.minimap->resetMap(room_info, int(getInt(player(), "x")), int(getInt(player(), "y")));
  newView->home();
  showCurrentRoom();
  const double fall = art_d::ROOM_HEIGHT + 100, homeY = newView->y;
  newView->y = homeY - fall;
  newView->visible = true;
  hud.floorBanner->visible = true;
  hud.floorBanner->alpha = 0;
  sounds_.playSound("se_warp2", 40);
  auto fallDown = tween::parallel({
      tween::to(oldView, 0.8, Props().setY(homeY + fall).setAlpha(0), ease::quadIn),
      tween::to(newView, 0.8, Props().setY(homeY), ease::quadOut),
      tween::to(hud.floorNum, 0.3, Props().setPos(FLOOR_CENTRE.x, FLOOR_CENTRE.y).setScale(1).setColor(ColorTransform{}),
                ease::quadOut),
      tween::to(hud.floorBanner, 0.3, Props().setAlpha(1)),
  });
  auto landed = tween::call([this, oldView, newView] {
    oldView->visible = false;
    oldView->home();
    newView->circleOff();
    currentInfo().type = TYPE_NONE;
    save();
  });
  auto settle = tween::parallel({
      tween::to(hud.floorNum, 0.3, Props().setPos(FLOOR_POS.x, FLOOR_POS.y).setScale(FLOOR_NUM_SCALE).setColor(floorGrey()),
                ease::quadInOut),
      tween::to(hud.floorBanner, 0.2, Props().setAlpha(0)),
  });
  animate(moveAnim, tween::serial({fallDown, landed, tween::delay(1.0), settle, tween::call([this] {
                                     hud.floorBanner->visible = false;
                                     checkTurn();
                                   })}));
}

void Dungeon::escaped() {
  clickable(false);
  auto view = room[room_curr];
  const double homeY = view->y, fall = art_d::ROOM_HEIGHT + 100;
  sounds_.stopSound("bgm_dungeon", 3);
  sounds_.playSound("se_warp2", 40);
  animate(moveAnim, tween::serial({tween::to(view, 0.8, Props().setY(homeY + fall).setAlpha(0), ease::quadIn),
                                   tween::call([this, view] {
                                     view->visible = false;
                                     view->home();
                                     nav_.openGameover(true);
                                   })}));
}

// ---------------------------------------------------------------- menus

void Dungeon::settingClicked() {
  if (!isClickable()) return;
  clickable(false);
  sounds_.playSound("se_click", 50);
  nav_.openSetting([this] { modalClosed(); });
}

void Dungeon::itemClicked() {
  if (!isClickable()) return;
  clickable(false);
  sounds_.playSound("se_click", 50);
  nav_.openItemList(0, [this](size_t) { modalClosed(); });
}

void Dungeon::modalClosed() {
  // Giving up from the equipment screen ends the expedition: nothing to come back to.
  if (!player_ || !getBool(player(), "playing") || !visible) return;
  updateItemNum();
  clickable(true);
}

}  // namespace sc
