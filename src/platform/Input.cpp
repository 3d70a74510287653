/*
 * Rounds pointer positions to a grid, then hands each input to the stage, or to the lifecycle for
 * focus changes, with the listener called before and after.
 */
#include "platform/Input.h"

#include <cmath>

#include "platform/Platform.h"

namespace sc {

// 10.3 becomes round(659.2) / 64 = 10.296875, which a double holds exactly; infinities and NaN
// pass through unchanged.
double InputGate::onGrid(double v) { return std::isfinite(v) ? std::round(v * GRID) / GRID : v; }

void InputGate::send(Input in) {
  const bool pointer = in.kind == Input::Kind::Press || in.kind == Input::Kind::Move || in.kind == Input::Kind::Release;
  if (pointer) {
    in.x = onGrid(in.x);
    in.y = onGrid(in.y);
  }
  // A release with nothing pressed reaches nothing: not an input the game receives.
  const bool heard = !(in.kind == Input::Kind::Release && !stage_.pointerIsDown());
  if (heard && listener_.arriving) listener_.arriving(in);
  switch (in.kind) {
    case Input::Kind::Press: stage_.pointerDown(in.x, in.y); break;
    case Input::Kind::Move: stage_.pointerMove(in.x, in.y); break;
    case Input::Kind::Release: stage_.pointerUp(in.x, in.y); break;
    case Input::Kind::KeyDown: stage_.keyDown(in.key); break;
    case Input::Kind::KeyUp: stage_.keyUp(in.key); break;
    case Input::Kind::FocusLost:
      if (lifecycle_) lifecycle_->deactivate();
      break;
    case Input::Kind::FocusGained:
      if (lifecycle_) lifecycle_->activate();
      break;
  }
  // Keeps the answer taken before the switch, since the stage's pointer state may have changed by
  // now and arriving must be matched by handled.
  if (heard && listener_.handled) listener_.handled();
}

}  // namespace sc
