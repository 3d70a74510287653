#pragma once
#include <memory>
#include <string>

#include "platform/Node.h"

namespace sc {

// A number drawn with the game's glyph art. The set functions return where the text's left
// edge lies, in the parent's units, so callers can put an icon right before it.
class Num : public Node {
 public:
  enum class Align { Left = 0, Center = 1, Right = 2 };
  static constexpr Align ALIGN_LEFT = Align::Left, ALIGN_CENTER = Align::Center, ALIGN_RIGHT = Align::Right;
  // The longest text shown: a gauge's "99999999/99999999" (a coin total, "1,999,999,999", is 13).
  static constexpr int CELLS = 17;
  explicit Num(int type = 1, Align align = ALIGN_LEFT, std::string name = "Num");
  double setText(const std::string& str, bool fadeout = false);
  double setNum(long long num, bool fadeout = false, bool plus = false);
  const std::string& text() const { return text_; }
  int kind() const { return type_; }
  static std::string format(long long num, bool plus = false);
  static int glyphOf(char c);
  static int advanceOf(char c);
  // How wide the row of `str` is drawn at scale 1, its last cell included.
  static double extent(const std::string& str);
  // `scale`, or smaller where `str` would be wider than `room` (the largest amounts).
  static double fitted(double scale, double room, const std::string& str);
  // A number display of kind 1 named `name`, placed on `parent` at (x, y) and `scale`.
  static std::shared_ptr<Num> placed(const NodePtr& parent, const std::string& name, Align align, double scale,
                                     double x, double y);

 private:
  int type_;
  Align align_;
  std::string text_;
  NodePtr row_;
  std::shared_ptr<class Tween> fade_;
};

}  // namespace sc
