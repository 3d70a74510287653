// Walking the floor: a move tested against walls and locked doors, the next room sliding in,
// and what a room holds on entry (a monster, a chest, the tombstone, the exit).
#include <cmath>


#include "dungeon/Dungeon.h"
#include "dungeon/Minimap.h"
#include "dungeon/Room.h"
#include "platform/Stage.h"
#include "platform/Tween.h"
#include "rules/Items.h"
#include "rules/Status.h"
#include "widgets/Monster.h"
#include "widgets/Treasure.h"

namespace sc {

namespace {
const ColorTransform BLACK{0, 0, 0, 1, 0, 0, 0, 0};
}  // namespace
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
  // moving() has already switched input off, so the last step here must switch it back on, or the
  // player could not try another way after a refused move.
  animate(moveAnim, tween::serial({tween::fromTo(view, 0.6, from, to, ease::elasticOut),
                                   tween::call([this] { clickable(true); })}));
}

// The outcome is settled at once: the key, the position, the turn and the opened gates all change
// before the first frame of the slide. The tweens collected here are played later by `start`, and
// the switch of views, the save and the room's event wait for their end.
void Dungeon::moving(int dir) {
  if (dir < 0 || dir > 3 || !hasFloor_) return;
  clickable(false);
  moveAnim.stop();
  RoomInfo& cur = currentInfo();
  const int gate = cur.gates[dir];
  const int nx = cur.x + DIR_DX[dir], ny = cur.y + DIR_DY[dir];
  bool open = gate == GATE_TYPE_NONE, unlocked = false;
  // The grid test comes before the search so that no key is spent on a gate with no room behind
  // it. One key opens one door: the loop stops at the first match, which also keeps it off the
  // indices that erase() has shifted. For GATE_TYPE_DOOR1 `open` stays false and the move ends in
  // jolt().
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
  // Two views take turns, 0 followed by 1 and 1 by 0. room_curr still names the old room until the
  // slide has ended.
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
    // For dir 0 the old room leaves for homeX + SLIDE while the new one comes from homeX - SLIDE,
    // so both travel the same way, one SLIDE apart.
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

  // The turn is paid on leaving but judged on arrival, by checkTurn() through happening(), so the
  // last turn still carries the player into a room.
  updateTurnNum(-1);
  hud.minimap->reveal(room_info, entered, MOVE_TIME);
  if (unlocked) {
    // Opened for good, from both sides.
    openPassage(cur, dir, entered);
    hud.minimap->showGate(room_info, cur, dir);
  }
  to->init(entered, chestCallback_);
  // Hidden until `start` has put it in its opening pose; otherwise it could show at its home
  // place, over the room being left.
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
                                         // The index flips before happening() runs, as the event
                                         // must act on the view just entered. The old view and the
                                         // doorway are put back to rest first, because a later
                                         // move may use them again.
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
  // The slide starts from this callback. When a key was used, the old view's door opens first and
  // is handed `start` to run afterwards; input stays off throughout.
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
      // Without a monster in the view there is no battle to hand over to, so the turn check runs
      // instead and input does not stay locked.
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
  // Closes a room event. With turns left, input comes back; at 0 or below it stays off, the banner
  // fades in and out for a second each, and the game-over screen follows.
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
  // The bonus is added before the box's callback reaches checkTurn(): a move that left 0 turns is
  // judged on 0 plus TOMB_BONUS_TURN. The new room type sends later visits to the default case of
  // happening().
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
  // Keys and drinks are kept at level 1; other items take the level of the dungeon.
  const int64_t level = (id == KEY_ID || id == DRINK_ID) ? 1 : dungeonLevel;
  ItemInfo info = getItemInfo(id, level);
  std::string text = info.name.value_or("") + "<br>" + getItemDetailStr(info);
  BoxOptions o;
  // With an item_max of 8, a count of 7 still takes the item and a count of 8 leaves it in the
  // chest.
  if (itemCount() < getInt(player(), "item_max", 8)) {
    RoomInfo& r = currentInfo();
    // The room is emptied now, while the item joins the list when the box's callback runs; save()
    // there records both changes.
    r.type = TYPE_TREASURE_OPENED;
    r.item_id = 0;
    text += TAKEN_TEXT;
    if (getInt(player(), "record_floor_clear") == 0 && id != KEY_ID && id != DRINK_ID) text += EQUIP_TEXT;
    o.callback = [this, id, level] {
      dialogs_.closeTextbox([this] { clickable(true); });
      Record& items = player()["item"];
      if (!items.is_array()) items = Record::array();
      // Entries are [id, level] with the newest in front. The list must be an array by now, hence
      // the replacement above.
      items.insert(items.begin(), Record::array({id, level}));
      save();
      updateItemNum();
    };
  } else {
    text += FULL_TEXT;
    o.callback = [this] {
      dialogs_.closeTextbox([this] { clickable(true); });
      // This branch leaves the room's type and item_id alone, so with the lid closed the same item
      // can be found again.
      if (auto t = currentView().treasure) t->closeBox();
    };
  }
  o.text = text;
  o.py = 200;
  o.baseAlpha = 0.7;
  // The picture may arrive after the screen is gone, so the weak pointer is tested before `this`
  // is used. The box opens once the picture is there.
  std::weak_ptr<Node> weak = weak_from_this();
  pictures_.getItemBitmap(id, 10, [this, weak, o](std::shared_ptr<Picture> pic) mutable {
    if (!weak.lock()) return;
    o.picture = std::move(pic);
    dialogs_.openTextbox(std::move(o));
  });
}

}  // namespace sc
