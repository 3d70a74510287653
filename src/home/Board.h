#pragma once
// The notice board of the home screen: the tower's line of the story, the marker that swings
// while a notice is new, and the board zoomed in to be read.
#include <memory>

#include "home/HomePanel.h"
#include "model/Constants.h"

namespace sc {

class Board : public HomePanel, public GameConstants {
 public:
  struct Roles {
    HomeFrame& frame;
    Sounds& sounds;
    Saving& saving;
  };
  // `board` is the layout's Board (Art, field, Update, btn, CloseBtn), still at its place.
  Board(const Roles& roles, NodePtr board);

  // Rewrites the text from the current scene; the marker shows while it is new.
  void updateBoard();
  // Zooms in on the board; `callback` (else the screen's input) when it is in.
  void openBoard(Callback callback = nullptr);
  void closeBoard();
  // The new-notice marker swings for as long as the screen is shown.
  void startMarker();
  void stopMarker() { marker_.stop(); }
  double homeX() const { return homeX_; }
  double homeY() const { return homeY_; }
  const NodePtr& node() const { return board_; }
  const NodePtr& openButton() const { return btn_; }

  void rest() override;
  bool defaultAction() override;
  std::vector<Node*> focusOrder() override;

 private:
  HomeFrame& frame_;
  Sounds& sounds_;
  Saving& saving_;
  NodePtr board_, btn_, close_, update_;
  std::shared_ptr<Text> field_;
  double homeX_, homeY_;
  Anim marker_;
};

}  // namespace sc
