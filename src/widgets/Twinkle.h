#pragma once
#include <array>
#include <memory>

#include "app/Host.h"
#include "platform/Node.h"
#include "platform/Tween.h"

namespace sc {

// Four sparkles that blink in and out at random points of an area, without end.
class Twinkle : public Node {
 public:
  static constexpr int COUNT = 4;
  explicit Twinkle(Host& host, std::string nodeName = "Twinkle");
  // Draws new places and a new blink length for each sparkle; they start on the next frame.
  void init(double w, double h, double scale = 1, double sec = 0.2);
  // Freezes every sparkle where it is.
  void stopAll();
  bool running() const;

 protected:

 private:
  void jump(int i);
  Host& host_;
  std::array<std::shared_ptr<Node>, COUNT> sparkles_;
  std::array<Anim, COUNT> anims_;
  double w_ = 0, h_ = 0;
};

}  // namespace sc
