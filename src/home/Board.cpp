// The notice board: the scene's line, the swinging marker of a new notice, and the zoom in to
// read it (the whole home screen grows about the board) and back out.
#include "home/Board.h"

#include "art/HomeArt.h"
#include "rules/Story.h"
#include "ui/Screen.h"

namespace sc {

namespace {
constexpr double BOARD_ZOOM = 4.5;
}  // namespace

// The other nodes are looked up through board_, so it has to stay declared ahead of them. The home
// position is read here because Home moves the board off screen soon after.
Board::Board(const Roles& roles, NodePtr board)
    : frame_(roles.frame), sounds_(roles.sounds), saving_(roles.saving), board_(std::move(board)),
      btn_(board_->child("btn")), close_(board_->child("CloseBtn")), update_(board_->child("Update")),
      field_(board_->childAs<Text>("field")), homeX_(board_->x), homeY_(board_->y) {
  update_->visible = close_->visible = false;
  close_->setScale(0);
  frame_.listen(btn_, [this] { openBoard(); });
  frame_.listen(close_, [this] { closeBoard(); });
}

// Resets only the board's own parts. The zoom sits on the whole screen and is undone by
// Home::resetView.
void Board::rest() {
  btn_->visible = true;
  close_->visible = false;
  close_->setScale(0);
  board_->modal = false;
}

void Board::updateBoard() {
  const Record& p = frame_.record();
  field_->setText(story::boardText(getInt(p, "scene"), getInt(p, "floor_max", FLOOR_SEP)));
  // Moves the text up by half its drawn height, so that short and long notices are both centred
  // about y = -1.
  field_->y = -1 - field_->textHeight() * art::home::BOARD_TEXT_SCALE / 2;
  update_->visible = getBool(p, "scene_update");
}

void Board::startMarker() {
  update_->rotation = 0;
  // One second of swinging and one of rest, so the marker kicks every two seconds.
  auto swing = tween::fromTo(update_, 1.0, Props().setRotation(28), Props().setRotation(0), ease::elasticOut);
  marker_.play(frame_.screen(), tween::loop(tween::serial({swing, tween::delay(1.0)})));
}

void Board::openBoard(Callback callback) {
  Screen& screen = frame_.screen();
  screen.clickable(false);
  frame_.setBack([this] { closeBoard(); });
  frame_.front(this);
  board_->modal = true;
  btn_->visible = false;
  update_->visible = false;
  Record& p = frame_.record();
  // The notice counts as read from the moment the board opens, and that is saved before the zoom
  // begins.
  p["scene_update"] = false;
  saving_.saveData("player", p);
  frame_.stopPlaying();
  close_->visible = true;
  // The shift cancels the scaled home position: a board at x = 100 lands at 4.5 * 100 - 450 = 0,
  // the screen's origin.
  auto zoom = tween::parallel(
      {tween::to(screen.shared_from_this(), 0.3,
                 Props().setScale(BOARD_ZOOM).setPos(-BOARD_ZOOM * homeX_, -BOARD_ZOOM * homeY_), ease::quadOut),
       tween::fromTo(close_, 0.3, Props().setScale(0), Props().setScale(1), ease::backOut)});
  // A given callback takes over the duty of turning input back on; without it the screen would
  // stay deaf to taps.
  zoom->onComplete([this, callback] {
    if (callback) callback();
    else frame_.screen().clickable(true);
  });
  frame_.play(tween::serial({tween::call([this] { sounds_.playSound("se_open", 30); }), zoom}));
}

void Board::closeBoard() {
  Screen& screen = frame_.screen();
  screen.clickable(false);
  // The back key and the front panel are released before the zoom out, while input stays off until
  // it ends.
  frame_.setBack(nullptr);
  frame_.front(nullptr);
  board_->modal = false;
  btn_->visible = true;
  close_->visible = false;
  sounds_.playSound("se_close", 30);
  auto zoom = tween::to(screen.shared_from_this(), 0.3, Props().setScale(1).setPos(0, 0), ease::quadInOut);
  zoom->onComplete([this] { frame_.screen().clickable(true); });
  frame_.play(zoom);
}

bool Board::defaultAction() {
  closeBoard();
  return true;
}

std::vector<Node*> Board::focusOrder() {
  std::vector<Node*> out;
  addIfTaking(out, close_);
  return out;
}

}  // namespace sc
