#pragma once
// What reaches the game from outside: the player's pointer and keys, and the window's focus.
#include <functional>

#include "platform/Stage.h"

namespace sc {

class Lifecycle;

struct Input {
  enum class Kind { Press, Move, Release, KeyDown, KeyUp, FocusLost, FocusGained };
  Kind kind = Kind::Move;
  double x = 0, y = 0;   // pointer inputs: stage coordinates, origin at the top-left
  Key key = Key::Other;  // key inputs
};

// The one door inputs from outside come in by: the window's event loop and the driver's
// commands hand each input here, and the game gets it from here. A listener (a replay being
// written) hears of each input before the game does and again once the game is done with it.
// Presses the game makes up itself (the keyboard focus pressing a button) do not pass here.
class InputGate {
 public:
  // Pointer positions are held to 1/64 of a stage unit: written in decimals and read back,
  // a replay gives the stage the very numbers the session gave it.
  static constexpr double GRID = 64;
  static double onGrid(double v);

  struct Listener {
    std::function<void(const Input&)> arriving;
    std::function<void()> handled;
  };

  // Focus goes to `lifecycle` (activate, deactivate) when there is one.
  explicit InputGate(Stage& stage, Lifecycle* lifecycle = nullptr) : stage_(stage), lifecycle_(lifecycle) {}
  InputGate(const InputGate&) = delete;
  InputGate& operator=(const InputGate&) = delete;

  void send(Input in);
  void listen(Listener listener) { listener_ = std::move(listener); }
  void setLifecycle(Lifecycle* lifecycle) { lifecycle_ = lifecycle; }
  Stage& stage() { return stage_; }

  void pointerDown(double sx, double sy) { send({Input::Kind::Press, sx, sy}); }
  void pointerMove(double sx, double sy) { send({Input::Kind::Move, sx, sy}); }
  void pointerUp(double sx, double sy) { send({Input::Kind::Release, sx, sy}); }
  void keyDown(Key k) { send({Input::Kind::KeyDown, 0, 0, k}); }
  void keyUp(Key k) { send({Input::Kind::KeyUp, 0, 0, k}); }
  void focus(bool gained) { send({gained ? Input::Kind::FocusGained : Input::Kind::FocusLost}); }

 private:
  Stage& stage_;
  Lifecycle* lifecycle_;
  Listener listener_;
};

}  // namespace sc
