#pragma once
#include <array>
#include <memory>

#include "platform/Node.h"
#include "platform/Tween.h"

namespace sc {

class Random;

// Four sparkles that blink in and out at random points of an area, without end.
class Twinkle : public Node {
 public:
  static constexpr int COUNT = 4;
  explicit Twinkle(Random& cosmetic, std::string nodeName = "Twinkle");
  // Draws new places and a new blink length for each sparkle; they start on the next frame.
  void init(double w, double h, double scale = 1, double sec = 0.2);
  // Freezes every sparkle where it is.
  void stopAll();
  bool running() const;

 protected:

 private:
  void jump(int i);
  Random& cosmetic_;
  std::array<std::shared_ptr<Node>, COUNT> sparkles_;
  std::array<Anim, COUNT> anims_;
  double w_ = 0, h_ = 0;
};

}  // namespace sc
