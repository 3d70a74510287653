// The battle's side of the dungeon screen. Until the real battle arrives, a monster room waits
// for the fight button, and the fight is won at once, without coins or experience.
#include "art/PartDungeon.h"
#include "dungeon/Dungeon.h"
#include "dungeon/Minimap.h"
#include "dungeon/Room.h"
#include "platform/Tween.h"
#include "widgets/Monster.h"
#include "widgets/Num.h"

namespace sc {

namespace {
constexpr double FIGHT_Y = 330, FIGHT_AWAY_Y = 720, MENU_AWAY = 220;
}

struct Dungeon::BattleParts {
  NodePtr fightBtn;
  Monster* monster = nullptr;
  bool standby = false;
};

void Dungeon::BattleDeleter::operator()(BattleParts* p) const { delete p; }

void Dungeon::buildBattle() {
  battle_.reset(new BattleParts);
  battle_->fightBtn = addChild(art::dungeon::buildFightButton());
  battle_->fightBtn->on(PointerType::Tap, [this](const PointerEvent&) { battleStart(); });
}

void Dungeon::resetBattle() {
  battle_->standby = false;
  battle_->monster = nullptr;
  battle_->fightBtn->setPos(0, FIGHT_AWAY_Y);
  battle_->fightBtn->visible = false;
}

bool Dungeon::battleDefaultAction() {
  if (!battle_->standby || !isClickable()) return false;
  battleStart();
  return true;
}

void Dungeon::battleStandby(Monster& monster) {
  flickSurface(false);
  _boss_gate = -1;
  interfaceAnim.stop();
  battle_->monster = &monster;
  battle_->fightBtn->visible = true;
  animate(interfaceAnim,
          tween::serial({tween::parallel({
                             tween::to(hud.itemBtn, 0.5, Props().setY(ITEM_BTN_POS.y + MENU_AWAY), ease::quadIn),
                             tween::to(hud.itemNum, 0.5, Props().setY(ITEM_NUM_POS.y + MENU_AWAY), ease::quadIn),
                             tween::to(hud.settingBtn, 0.5, Props().setY(SETTING_BTN_POS.y + MENU_AWAY), ease::quadIn),
                             tween::to(hud.floorNum, 0.5, Props().setY(FLOOR_POS.y - MENU_AWAY), ease::quadIn),
                             tween::fromTo(battle_->fightBtn, 0.5, Props().setY(FIGHT_AWAY_Y), Props().setY(FIGHT_Y),
                                           ease::backOut),
                         }),
                         tween::call([this] {
                           battle_->standby = true;
                           clickable(true);
                         })}));
}

void Dungeon::battleStart() {
  if (!battle_->standby || !isClickable()) return;
  battle_->standby = false;
  clickable(false);
  host_.playSound("se_yes", 50);
  Monster* monster = battle_->monster;
  auto won = [this] {
    RoomInfo& r = currentInfo();
    if (r.type == TYPE_BOSS) {
      host_.stopSound("bgm_battle");
      host_.playSound("bgm_dungeon", 70, 99999999);
      for (int d = 0; d < 4; ++d)
        if (r.gates[d] == GATE_TYPE_DOOR1) {
          _boss_gate = d;
          break;
        }
    }
    if (r.item_id > 0) {
      r.type = TYPE_TREASURE;
      currentView().dropTreasure([this] { takeupItem(currentInfo().item_id); });
    } else {
      r.type = TYPE_NONE;
    }
    auto finish = [this] {
      save();
      checkTurn();
      flickSurface(true);
    };
    auto back = tween::parallel({
        tween::to(battle_->fightBtn, 0.3, Props().setY(FIGHT_AWAY_Y), ease::quadIn),
        tween::to(hud.itemBtn, 0.5, Props().setY(ITEM_BTN_POS.y), ease::quadOut),
        tween::to(hud.itemNum, 0.5, Props().setY(ITEM_NUM_POS.y), ease::quadOut),
        tween::to(hud.settingBtn, 0.5, Props().setY(SETTING_BTN_POS.y), ease::quadOut),
        tween::to(hud.floorNum, 0.5, Props().setY(FLOOR_POS.y), ease::quadOut),
    });
    animate(interfaceAnim, tween::serial({back, tween::call([this, finish] {
                                            if (_boss_gate < 0) {
                                              finish();
                                              return;
                                            }
                                            // The boss is beaten: its door to the exit opens for good.
                                            RoomInfo& boss = currentInfo();
                                            const int d = _boss_gate;
                                            const int nx = boss.x + DIR_DX[d], ny = boss.y + DIR_DY[d];
                                            if (room_info.inside(ny, nx)) {
                                              boss.gates[d] = GATE_TYPE_NONE;
                                              room_info.at(ny, nx).gates[(d + 2) % 4] = GATE_TYPE_NONE;
                                              hud.minimap->showGate(room_info, boss, d);
                                            }
                                            _boss_gate = -1;
                                            currentView().openDoor(d, finish);
                                          })}));
  };
  if (monster && monster->loaded()) monster->dead(won, currentInfo().type == TYPE_BOSS ? 3 : 1);
  else won();
}

}  // namespace sc
