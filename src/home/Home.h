#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/Screen.h"
#include "model/Constants.h"
#include "model/Record.h"

namespace sc {

class Num;
class Clip;
class Monster;
class GameServices;
class Random;

// The home screen: the player's tower, the bank, the notice board on which the tower tells
// the story, the menu, the expedition panel, the tower's growth and the story's scenes,
// sharing, credits and the game services. Made once; `init` shows it again after every
// expedition and keeps the tower it built.
class Home : public Screen, public GameConstants {
 public:
  static constexpr int DRINK_MAX = 5;       // potions per expedition
  static constexpr int ITEM_BOX_MAX = 200;  // a fuller box keeps the player at home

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
    Outside& outside;
    Random& cosmetic;
  };
  explicit Home(const Roles& roles);
  void init(Record& player, bool first = false);
  // The bank's counter: adds a signed amount, clamped to the coin limit, and shows it.
  void updateCoinNum(long long num);

  // The notice board.
  void updateBoard();
  void openBoard(Callback callback = nullptr);
  void closeBoard();

  // The menu.
  void openMenu();
  void closeMenu(bool activate = false);
  void closeClicked();
  void boxClicked();
  void settingClicked();
  void soundOnClicked();
  void soundOffClicked();
  void setSound(bool on);

  // The expedition panel.
  void openReady(int tile);
  void closeReady(bool hide = false, double py = 200);
  void plusClicked();
  void minusClicked();
  void upClicked();
  void downClicked();
  void yesClicked();
  void noClicked();
  void updateStartFloorNum();
  void updateDrinkNum();
  void updateDrinkCoinNum(long long num);
  long long getDrinkCoin() const;

  // The tower's growth and the story's scenes.
  void addClicked();
  void review();
  void addFloor(Callback callback);
  void turnDark();
  void lastBossComing();
  void lastBossLeave(const std::shared_ptr<Monster>& monster);
  void ending();

  // Sharing, credits and the game services.
  void openSocial();
  void socialClicked(const std::string& button);
  void closeSocial(bool withSound = false);
  void openCredit();
  void closeCredit();
  void pandelClicked();
  void velmorClicked();
  bool checkSignedIn();
  void rankingClicked();
  void achievementClicked();
  void signinClicked();
  void onSignedIn();
  void showLeaderboard();
  void showAchievements();
  void afterSignIn(const char* event, void (Home::*show)());
  void submitRecords();
  void onViewDismissed();
  void onGamesError(const std::string& type, const std::string& reason);

  bool defaultAction() override;
  std::vector<Node*> focusOrder() override;

  // The rules of the tower, by tile index and size.
  static int tileKind(int index);
  static double tileY(int index);
  static int tileCount(int64_t floorMax);
  static long long floorPrice(int64_t floorMax);
  // The start floor a tap on tile `tile` offers, and the tile the panel shows for it.
  static std::pair<int, int> startFloorFor(int tile);
  static long long drinkPrice(int64_t recordFloorClear, int64_t floorMax, int drink);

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
  Outside& outside_;
  Random& cosmetic_;

  enum class Panel { None, Board, Menu, Social, Credit, Ready };
  struct Spot {
    double x = 0, y = 0;
  };

  Record& rec() { return player_ ? *player_ : saving_.player(); }
  void setBack(Callback fn);
  void listen(const NodePtr& node, Callback fn);
  void setEnabled(const NodePtr& button, bool on, double offAlpha);

  // Tower
  void syncTower();
  std::shared_ptr<Clip> makeFloor(int index);
  int builtTiles() const;
  NodePtr makeFlagOnTop();
  void resetView();
  TweenPtr slideIn(double seconds);
  TweenPtr slideOut(double seconds, bool coinToo);
  Props baseZoom(double scale, int tile, double screenY) const;
  void moveStartFloor();
  void startMarker();

  Record* player_ = nullptr;
  int drink_ = 0;
  int startFloor_ = 1;
  Callback nextFunc_;
  Callback backFunc_;
  Panel panel_ = Panel::None;

  NodePtr base_, title_, coin_, board_, boardBtn_, boardClose_, update_, addBtn_, menuBtn_, menu_, social_,
      socialBase_, credit_, ready_, google_, signinBtn_, achievementBtn_, gcAchievementBtn_, background_, dark_,
      circle_, flag_, potion_;
  std::shared_ptr<class Text> boardField_;
  std::shared_ptr<Num> coinNum_, startFloorNum_, drinkNum_, drinkCoinNum_, recordFloorNum_, recordCoinNum_, boxNum_;
  std::vector<std::shared_ptr<Clip>> tiles_;
  Spot coinHome_, boardHome_, googleHome_, menuBtnHome_, twitterHome_, mailHome_;

  Anim loopTween_, coinTween_, creditTween_, portalTween_;
  std::vector<Connection> taps_;
  std::vector<Connection> tileTaps_;  // one for each tile, in the order of tiles_
  GameServices* services_ = nullptr;
};

}  // namespace sc
