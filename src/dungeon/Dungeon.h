#pragma once
#include <array>
#include <memory>

#include "dungeon/BattleView.h"
#include "dungeon/FloorGen.h"
#include "model/Constants.h"
#include "model/Record.h"
#include "platform/Stage.h"
#include "rules/Battle.h"
#include "rules/Floors.h"
#include "ui/Screen.h"

namespace sc {

class Minimap;
class Monster;
class Num;
class Room;
class ScreenStack;
class Random;

// One expedition, floor by floor: walking room to room by flicks or arrow keys, chests, the
// tombstone, the exit room, turns, and saving after every step so a restart resumes it.
class Dungeon : public Screen, public RoomConstants, public GameConstants, private BattleView::Field {
 public:
  static constexpr int TOMB_BONUS_TURN = 10;
  static constexpr int FLOOR_BONUS_TURN = 10;
  static constexpr double FLICK_DEAD_ZONE = 10, FLICK_DISTANCE = 100;
  static constexpr double MOVE_TIME = 0.3, SLIDE = 880;

  static constexpr const char* TOMB_TEXT =
      "This is your tombstone. It appears on the floor where you last died.<br>Turn: +";
  static constexpr const char* TAKEN_TEXT = "This goes into your inventory.";
  static constexpr const char* EQUIP_TEXT = "<br>You can equip it right away.";
  static constexpr const char* FULL_TEXT =
      "<font color='#FF0000'>You can't hold any more items. Throw away what you don't need.</font>";
  static constexpr const char* TOP_FLOOR_TEXT = "This is the top floor. Exit?";
  static constexpr const char* EXIT_FLOOR_TEXT =
      "Exit now to take your items and equipment home. Exit or move on to the next floor?";
  static constexpr const char* NEXT_FLOOR_TEXT = "Move on to the next floor?";
  static constexpr const char* RESUME_FAILED_TEXT =
      "Your expedition could not be resumed. It was ended and you are back home.";
  // The game-over banner's line: what ended the expedition.
  static constexpr const char* TURNS_OUT_TEXT = "Your turns have run out.";
  static constexpr const char* BOSS_DEFEAT_TEXT = "The boss has defeated you.";
  // Where an unreadable saved floor is kept for a bug report.
  static constexpr const char* UNREADABLE_KEY = "room_info_unreadable";

  // What the screen asks of the application.
  struct Roles {
    BackKey& keys;
    Sounds& sounds;
    Dialogs& dialogs;
    Navigation& nav;
    Bank& bank;
    Saving& saving;
    Pictures& pictures;
    Telemetry& telemetry;
    const ScreenStack& screens;  // whether anything covers the dungeon
    Random& random;
    Random& cosmetic;
  };
  explicit Dungeon(const Roles& roles);
  void init(Record& player);
  void hide(Callback callback);
  // The floor being played, or null before the first floor.
  const FloorGrid* currentGrid() const { return hasFloor_ ? &room_info : nullptr; }

  // ---- exploring
  void moving(int dir);
  void happening();
  void checkTurn();
  void takeupItem(int64_t id);
  void setRoomMonster(Room& view, Callback callback);
  void updateTurnNum(int64_t change) override;
  void updateCoinNum(int64_t change);
  void updateItemNum() override;
  void updateFloorNum();
  bool save();
  void settingClicked();
  void itemClicked();
  void modalClosed();
  // ---- the exit room
  void exitDialog();
  void nextFloor();
  void escaped();
  // Floors whose exit room lets the player leave the tower.
  static bool isExitFloor(int64_t floor);
  // The move a flick makes, or -1: right west, down north, left east, up south.
  static int flickDirection(double dx, double dy);

  // The flick surface's own switch; moves need it and the screen's input both on.
  void flickSurface(bool on);
  bool flickSurfaceOn() const { return flickOn_; }
  bool defaultAction() override;

  // The battle's numbers, fought on this screen.
  static constexpr double MAX_COMBO_ODDS = BattleConstants::MAX_COMBO_ODDS;
  static constexpr int MAX_COMBO_NUM = BattleConstants::MAX_COMBO_NUM;
  static constexpr double MAX_COIN_MULTIPLE = BattleConstants::MAX_COIN_MULTIPLE;
  static constexpr std::array<int, 3> TURN_BONUS = BattleConstants::TURN_BONUS;

  // ---- the floor and its two room views, shown one at a time
  std::array<std::shared_ptr<Room>, 2> room;
  int room_curr = 0;
  FloorGrid room_info;
  int64_t dungeonLevel = 1;
  Anim moveAnim, interfaceAnim, turnAnim, coinAnim;
  Room& currentView() { return *room[room_curr]; }
  RoomInfo& currentInfo();
  Record& player() { return *player_; }

  // The screen's parts. Their resting places are below; the battle moves some away.
  struct Hud {
    NodePtr background, doorway, map, turn, coin, itemBtn, settingBtn, floorBanner, gameover;
    std::shared_ptr<Num> turnNum, coinNum, itemNum, floorNum;
    std::shared_ptr<Minimap> minimap;
  } hud;
  static constexpr const char* TURN_HINT = "turns";  // the turn counter's note, once
  static constexpr double TURN_NOTE_X = 116, TURN_NOTE_Y = 0;  // just right of the counter
  static constexpr Point TURN_POS{-230, -522}, COIN_POS{-230, -464}, FLOOR_POS{258, -508}, FLOOR_CENTRE{0, -96};
  // Low enough to stay clear of the tombstone's message, the lowest the game opens.
  static constexpr Point ITEM_BTN_POS{-204, 508}, ITEM_NUM_POS{-204, 428}, SETTING_BTN_POS{204, 508};
  static ColorTransform floorGrey() { return ColorTransform::multiply(0xB4B0C8); }  // the floor number at rest
  static constexpr double MENU_AWAY = 220;  // how far the menus make way for a battle
  static constexpr double FLOOR_NUM_SCALE = 0.42, TURN_NUM_SCALE = 0.4, COIN_NUM_SCALE = 0.36, ITEM_NUM_SCALE = 0.34;

 protected:
  void removed() override;

 private:
  Sounds& sounds_;
  Dialogs& dialogs_;
  Navigation& nav_;
  Bank& bank_;
  Saving& saving_;
  Pictures& pictures_;
  Telemetry& telemetry_;
  const ScreenStack& screens_;
  Random& random_;
  Random& cosmetic_;

  // ---- the battle, fought by its own view; what it tells and asks of the screen
  std::shared_ptr<BattleView> battle_;
  int _boss_gate = -1;  // the side of the boss room whose door a victory opens, or -1
  void battleStandby(Monster& monster);
  void battleEnd();
  std::vector<TweenPtr> menusAway(double seconds) override;
  void menusGone() override;
  void won(int64_t coins) override;
  void lost() override;

  void resumeFailed(const Record& saved);
  void showTurnNote();
  void showCurrentRoom();
  void chestOpened();
  void tombEvent();
  void jolt(int dir, int gate);
  void fadeInAndStart();
  void pressed(double sx, double sy);
  void pointerMoved(double sx, double sy);
  void released(double sx, double sy);
  // A tap on the room at this point of the screen: a closed chest there opens.
  bool tapRoom(Point p);
  void keyReleased(Key k);
  void listenToKeys();
  bool inFront() const;
  int64_t itemCount() const;
  void lightCircle(bool orange, Callback then);

  Record* player_ = nullptr;
  bool hasFloor_ = false;
  bool bossDefeat_ = false;  // the last battle was lost to a boss, which takes every turn
  bool flickOn_ = true;
  bool tracking_ = false, flicked_ = false;
  double flickX = 0, flickY = 0;
  Connection keyHook_;
  bool keysPending_ = false;
  Callback chestCallback_;
};

}  // namespace sc
