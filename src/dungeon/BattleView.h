#pragma once
// The battle on the dungeon screen: the monster's name and gauges, the fight and potion
// buttons, the hero's gauge, the level panel and the result banners, and the steps of a fight.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/Constants.h"
#include "model/Record.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "rules/Battle.h"
#include "ui/Roles.h"

namespace sc {

class Bar;
class Monster;
class Num;
class Random;
class Room;
class Screen;

// A pathless group of the dungeon screen, so its parts keep the screen's paths
// (Dungeon/HpBar, Dungeon/FightBtn, ...). It fights the monster of one room from its stand-by
// to the closing of its last panel and tells the dungeon the outcome as it happens.
class BattleView : public Node, public GameConstants {
 public:
  // How long the battle's panels take to come and go.
  static constexpr double UI_SEC = 0.5;

  // What the battle tells the dungeon it is fought in, and asks of it.
  class Field {
   public:
    virtual ~Field() = default;
    // The menus' way out of sight for the stand-by, played with the battle's own parts; once
    // they are away they take no taps.
    virtual std::vector<TweenPtr> menusAway(double seconds) = 0;
    virtual void menusGone() = 0;
    virtual void updateTurnNum(int64_t change) = 0;  // the turn bonus
    virtual void updateItemNum() = 0;                // a potion drunk
    // The outcome as it happens: the monster beaten, with the coins it leaves in the room;
    // or the hero fallen, once the defeat's banners have shown.
    virtual void won(int64_t coins) = 0;
    virtual void lost() = 0;
  };

  struct Roles {
    Screen& screen;  // whose input the battle switches, and which shakes under a blow
    Field& field;
    Sounds& sounds;
    Dialogs& dialogs;
    Navigation& nav;
    Telemetry& telemetry;
    Random& random;
    Random& cosmetic;
  };
  explicit BattleView(const Roles& roles);

  // Stops everything the battle plays (the screen is shown afresh).
  void stop();
  // Between battles: every panel hidden, the level panel as the record has it.
  void reset(const Record& player);
  // The monster of `view` stands ready: its gauges and name come in, the menus make way, and a
  // tap on it or on the fight button starts the fight. `done` runs when the battle's last panel
  // has closed, after a victory's message (and status allocation) or a defeat's banners.
  void standby(Record& player, Room& view, Monster& monster, bool bossRoom, Callback done);
  // Starts the fight from the stand-by, as the fight button does; false when not waiting.
  bool fight();
  bool standingBy() const { return standby_; }
  bool bossRoom() const { return bossRoom_; }
  // The end of a battle: the result banners and the level panel fade, played with the
  // dungeon's own return; then hidden.
  std::vector<TweenPtr> fadeOut(double seconds);
  void hidePanels();

 private:
  Screen& screen_;
  Field& field_;
  Sounds& sounds_;
  Dialogs& dialogs_;
  Navigation& nav_;
  Telemetry& telemetry_;
  Random& random_;
  Random& cosmetic_;

  // ---- the fight (BattleView.cpp)
  void battleStart();
  // One exchange of blows; the next starts from a gauge's callback.
  void battleAttack();
  void heroStrikes(int hits, int64_t damage);
  void monsterStrikes(int64_t damage);
  void playerAttacked(int64_t left);
  void monsterAttacked(int64_t result);
  void restackBars();
  void cureClicked();
  void updateCure(Callback callback = nullptr);
  void shake();
  void floatNumber(Point at, int64_t num, const ColorTransform& tint);
  Point monsterCentre() const;
  // ---- the outcome (BattleOutcome.cpp): victory with its coins, experience and turn bonus;
  // defeat with its banners.
  void win();
  void updateExp();
  void levelUp(int64_t step);
  void updateExpEnd();
  void removeMonster();
  void statusUp();
  void lose();
  void loseEnd();
  // What the battle shows over the room, hidden between battles.
  std::array<NodePtr, 9> panels() const;
  Record& player() { return *player_; }
  // Places both halves of the battle use (the screen's centre is the origin, y downwards).
  static constexpr double HP_Y = 420, BARS_FIGHT_Y = -396, GONE_RISE = 20, LEVEL_NUM_SCALE = 0.42;

  NodePtr nameBand_, bossBanner_, fightBtn_, cureBtn_, bars_, level_, result_, win_, lose_, fx_;
  std::shared_ptr<Text> nameField_;
  std::shared_ptr<Clip> sub_;
  std::shared_ptr<Bar> hpBar_, expBar_;
  std::shared_ptr<Num> levelNum_, cureNum_;
  std::vector<std::shared_ptr<Bar>> stack_;  // the monster's gauges, front first
  std::weak_ptr<Monster> monster_;
  std::weak_ptr<Node> levelUpLabel_;  // the last step's, still flying
  Room* view_ = nullptr;
  Record* player_ = nullptr;
  Callback done_;
  battle::Charge charge_;
  bool bossRoom_ = false, standby_ = false, fighting_ = false;
  bool _cure_flg = false;  // a potion asked for, served before the next exchange
  // What the victory message tells, kept once the figure is gone.
  std::string name_;
  int64_t coins_ = 0, exp_ = 0;
  Anim anim_, cureAnim_, shakeAnim_, barsAnim_, levelAnim_, subAnim_;
};

}  // namespace sc
