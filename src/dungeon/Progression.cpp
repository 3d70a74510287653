// What carries an expedition on: the dungeon's side of a battle (the menus making way, the
// loot, the turn penalty, the boss door), the exit room, the next floor and leaving the tower.
#include <algorithm>

#include "art/RoomArt.h"
#include "dungeon/Dungeon.h"
#include "dungeon/Minimap.h"
#include "dungeon/Room.h"
#include "platform/Tween.h"
#include "widgets/Num.h"

namespace sc {

namespace art_d = art::dungeon;

// ---------------------------------------------------------------- battles

void Dungeon::battleStandby(Monster& monster) {
  flickSurface(false);
  // Only a won boss fight sets this again, so after any other battle battleEnd() takes its plain
  // path.
  _boss_gate = -1;
  interfaceAnim.stop();
  battle_->standby(player(), currentView(), monster, currentInfo().type == TYPE_BOSS, [this] { battleEnd(); });
}

// Only builds the tweens; nothing moves until the caller runs them. The floor number leaves in the
// opposite direction to the other three.
std::vector<TweenPtr> Dungeon::menusAway(double s) {
  return {tween::to(hud.itemBtn, s, Props().setY(ITEM_BTN_POS.y + MENU_AWAY), ease::quadIn),
          tween::to(hud.itemNum, s, Props().setY(ITEM_NUM_POS.y + MENU_AWAY), ease::quadIn),
          tween::to(hud.settingBtn, s, Props().setY(SETTING_BTN_POS.y + MENU_AWAY), ease::quadIn),
          tween::to(hud.floorNum, s, Props().setY(FLOOR_POS.y - MENU_AWAY), ease::quadIn)};
}

void Dungeon::menusGone() {
  // Off the screen the menus take no taps either.
  hud.itemBtn->visible = hud.settingBtn->visible = false;
}

// Turns the room into what the battle leaves behind and notes the boss door. The door stays shut
// here; battleEnd() opens it from _boss_gate.
void Dungeon::won(int64_t coins) {
  RoomInfo& r = currentInfo();
  if (battle_->bossRoom())
    for (int d = 0; d < 4; ++d)
      if (r.gates[d] == GATE_TYPE_DOOR1) {
        _boss_gate = d;
        break;
      }
  // The clamp comes before the cast because a negative amount would wrap to a huge unsigned count.
  currentView().dropCoins(uint64_t(std::max<int64_t>(0, coins)), [this, coins] { updateCoinNum(coins); });
  if (r.item_id > 0) {
    r.type = TYPE_TREASURE;
    currentView().dropTreasure(chestCallback_);
  } else {
    r.type = TYPE_NONE;
  }
}

void Dungeon::lost() {
  // A boss takes every turn left; the monster is gone, and so is anything it carried.
  bossDefeat_ = battle_->bossRoom();
  // The argument is a change, not a new total: with 37 turns left, a boss defeat passes -37 and
  // any other defeat -2.
  updateTurnNum(bossDefeat_ ? -getInt(player(), "turn") : -2);
  currentInfo().type = TYPE_NONE;
}

// Brings the menus and the room view back, then runs `finish` once: after the fade in the plain
// case, or through openDoor() when a boss door is to open.
void Dungeon::battleEnd() {
  clickable(false);
  interfaceAnim.stop();
  // The save comes before checkTurn(), so the battle's outcome is stored before the turn count is
  // acted on.
  auto finish = [this] {
    battle_->hidePanels();
    save();
    checkTurn();
    flickSurface(true);
  };
  // menusGone() hid these, so they must be visible again before they slide in.
  hud.itemBtn->visible = hud.settingBtn->visible = true;
  const double s = BattleView::UI_SEC;
  std::vector<TweenPtr> together = battle_->fadeOut(s);
  for (TweenPtr t : {tween::to(hud.itemBtn, s, Props().setY(ITEM_BTN_POS.y), ease::quadOut),
                     tween::to(hud.itemNum, s, Props().setY(ITEM_NUM_POS.y), ease::quadOut),
                     tween::to(hud.settingBtn, s, Props().setY(SETTING_BTN_POS.y), ease::quadOut),
                     tween::to(hud.floorNum, s, Props().setY(FLOOR_POS.y), ease::quadOut),
                     tween::to(room[size_t(room_curr)], s, Props().setAlpha(1))})
    together.push_back(std::move(t));
  if (_boss_gate < 0) {
    animate(interfaceAnim, tween::serial({tween::parallel(std::move(together)), tween::call(finish)}));
    return;
  }
  // The boss is beaten: its door to the exit room opens for good, from both sides.
  animate(interfaceAnim, tween::parallel(std::move(together)));
  RoomInfo& boss = currentInfo();
  const int d = _boss_gate;
  const int nx = boss.x + DIR_DX[d], ny = boss.y + DIR_DY[d];
  if (room_info.inside(ny, nx)) {
    RoomInfo& exitRoom = room_info.at(ny, nx);
    // Must come before showGate(), which draws the gate's current value. It also comes before
    // `finish`, so the save holds the open passage.
    openPassage(boss, d, exitRoom);
    hud.minimap->showGate(room_info, boss, d);
  }
  // Called even when the neighbour is outside the grid, as `finish` has no other way to run on
  // this path.
  currentView().openDoor(d, finish);
}

// ---------------------------------------------------------------- the exit room

bool Dungeon::isExitFloor(int64_t f) {
  if (f <= 0 || f % FLOOR_SEP != 0) return false;
  if (f > FLOOR_ADDABLE && f < FLOOR_MAX) return false;
  if (f > FLOOR_MAX && (f - FLOOR_MAX) % 9 != 0) return false;
  return true;
}

void Dungeon::lightCircle(bool orange, Callback then) { currentView().circleOn(std::move(then), orange); }

// Offers up to two of three actions: stay, go up or leave. Going up and leaving close the box at
// once and wait for the circle to light; staying runs checkTurn() once the box has closed.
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
  // Tested first, so the highest allowed floor never offers the way up, even when it is an exit
  // floor. A clear record of FLOOR_MAX or more lifts this limit.
  if (f >= m && c < FLOOR_MAX) {
    o.text = TOP_FLOOR_TEXT;
    o.mode = BoxMode::Confirm;
    o.callback = leave;
    o.callbackCancel = stay;
  } else if (isExitFloor(f)) {
    o.text = EXIT_FLOOR_TEXT;
    // Here cancel means leave, so this box has no choice that stays on the floor.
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

// Order matters: the floor number is raised before resetFloor() reads it, and the start position
// is read only after resetFloor() has written it. The two room views swap roles, the old one
// falling out below as the new one drops in from above.
void Dungeon::nextFloor() {
  clickable(false);
  updateTurnNum(FLOOR_BONUS_TURN);
  player()["floor"] = getInt(player(), "floor", 1) + 1;
  updateFloorNum();
  auto oldView = room[room_curr];
  // Switches between views 0 and 1.
  room_curr = 1 - room_curr;
  auto newView = room[room_curr];
  // Nothing of the new floor is saved until the player has landed on it.
  room_info = resetFloor(player(), random_, false, &dungeonLevel);
  hud.minimap->resetMap(room_info, int(getInt(player(), "x")), int(getInt(player(), "y")));
  newView->home();
  showCurrentRoom();
  // homeY is read after home() and before the view is lifted, so it is the resting place both
  // falls are measured from.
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
    // The old view is hidden before it goes home, so it is not seen jumping back. It is then ready
    // to be the new view on the next climb.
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
  // The steps take 0.8 + 1.0 + 0.3 = 2.1 seconds, a parallel group lasting as long as its longest
  // part, and checkTurn() comes last.
  animate(moveAnim, tween::serial({fallDown, landed, tween::delay(1.0), settle, tween::call([this] {
                                     hud.floorBanner->visible = false;
                                     checkTurn();
                                   })}));
}

// Uses the same fall as nextFloor() but brings no new view in; the game-over screen opens only
// after the room is hidden and put back in place.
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

}  // namespace sc
