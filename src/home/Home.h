#pragma once
// The home screen: puts the tower, the bank, the board and the panels together, knows which
// panel is in front and what the back key does, and counts the bank's coins.
#include <memory>
#include <vector>

#include "home/HomePanel.h"
#include "model/Constants.h"
#include "model/Record.h"
#include "ui/Screen.h"

namespace sc {

class Num;
class Random;
class Tower;
class Board;
class MenuPanel;
class SharePanel;
class CreditPanel;
class ReadyPanel;
class ServicesButtons;
class TowerScenes;
class RankingPanel;
class TowerHint;

// The home screen: the player's tower, the bank, the notice board on which the tower tells
// the story, the menu, the expedition panel, the tower's growth and the story's scenes,
// sharing, credits and the game services. Made once; `init` shows it again after every
// expedition and keeps the tower it built.
class Home : public Screen, public HomeFrame, public GameConstants {
 public:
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
  ~Home() override;
  void init(Record& player, bool first = false);
  void updateCoinNum(long long num) override;

  bool defaultAction() override;
  std::vector<Node*> focusOrder() override;

  // What the panels and scenes play in.
  Record& record() override { return player_ ? *player_ : saving_.player(); }
  Screen& screen() override { return *this; }
  void setBack(Callback fn) override;
  const Callback& back() const override { return backFunc_; }
  void play(TweenPtr t) override { animate(std::move(t)); }
  void stopPlaying() override { stopAnimation(); }
  void front(HomePanel* panel) override { front_ = panel; }
  HomePanel* front() const override { return front_; }
  void listen(const NodePtr& button, Callback fn) override;
  TweenPtr slideOut(double seconds, bool coinToo) override;
  std::vector<TweenPtr> slideBack(double seconds, bool coinToo) override;
  void setOff() override;
  // The story's scenes, for a benchmark that plays the tower's growth over and over.
  TowerScenes& scenes() { return *scenes_; }

 protected:
  void removed() override;

 private:
  struct Spot {
    double x = 0, y = 0;
  };

  void resetView();
  TweenPtr slideIn(double seconds);

  Sounds& sounds_;
  Navigation& nav_;
  Saving& saving_;
  Telemetry& telemetry_;

  Record* player_ = nullptr;
  Callback backFunc_;
  HomePanel* front_ = nullptr;

  NodePtr title_, coin_, addBtn_, menuBtn_, google_, background_;
  std::shared_ptr<Num> coinNum_;
  Spot coinHome_, googleHome_, menuBtnHome_;
  Anim coinTween_;
  std::vector<Connection> taps_;

  std::unique_ptr<Tower> tower_;
  std::unique_ptr<Board> board_;
  std::unique_ptr<MenuPanel> menu_;
  std::unique_ptr<SharePanel> share_;
  std::unique_ptr<CreditPanel> credit_;
  std::unique_ptr<ReadyPanel> ready_;
  std::unique_ptr<RankingPanel> ranking_;
  std::unique_ptr<ServicesButtons> services_;
  std::unique_ptr<TowerHint> hint_;
  std::unique_ptr<TowerScenes> scenes_;
  // Every panel, for the return home that closes them all.
  std::vector<HomePanel*> panels_;
};

}  // namespace sc
