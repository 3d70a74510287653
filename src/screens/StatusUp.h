// The status allocation screen of a level-up.
// It is opened by the battle's victory when the hero's level rises.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/Screen.h"
#include "model/Constants.h"
#include "model/Player.h"

namespace sc {

class Num;
class Text;

// Spends the status points of a level-up on the five stats: by hand with plus and minus
// buttons (held down they repeat), by an even split, or by the back key (split, then OK).
// OK adds the gains to the base stats of the record; the caller saves.
class StatusUp : public Screen, public StatusUpConstants {
 public:
  static constexpr int STATS = 5;
  // What the screen asks of the application.
  struct Roles {
    BackKey& keys;
    Sounds& sounds;
  };
  explicit StatusUp(const Roles& roles);
  void init(Player& player, Callback callback);

  void addPoint(int i);
  void delPoint(int i);
  void autoClicked(bool pressed = true);
  void resetClicked();
  void clearPoints();
  void okClicked();
  void backKeyClicked();
  // The tip that speed decides how often each side strikes, until the next opening.
  void showSpeedTip();
  void showHelp();
  void hideHelp();
  bool defaultAction() override;
  std::vector<Node*> focusOrder() override;

  unsigned pointMax() const { return point_max_; }
  unsigned pointNum() const { return point_num_; }
  unsigned step() const { return inc_; }
  const std::array<unsigned, STATS>& incArray() const { return inc_array_; }

 protected:
  void removed() override;

 private:
  Sounds& sounds_;
  void startHold(int i, bool plus);
  void stopHold();
  void setInc(int i);
  void setAbout(int i);
  void showPoints();
  void setFieldsShown(bool shown);
  static bool enabled(const NodePtr& btn);

  Player* player_ = nullptr;
  Callback callback_;
  unsigned point_max_ = 0, point_num_ = 0, inc_ = 1;
  std::array<unsigned, STATS> inc_array_{};
  bool holding_ = false;
  std::array<NodePtr, STATS> plus_, minus_;
  std::array<std::shared_ptr<Text>, STATS> num_, incField_, about_;
  NodePtr ok_, reset_, auto_, help_, helpBtn_, close_, tip_;
  std::shared_ptr<Num> pointNum_;
};

}  // namespace sc
