/*
 * Draws short texts, mostly numbers, as a row of CELLS prebuilt cells, where a glyph is picked by
 * sliding the cell's strip sideways. setNum turns a number into grouped digits and passes them to
 * setText, which fills the row, aligns it and can start a fade that ends with the number leaving
 * its parent. extent and fitted work from the same advances without touching a row, so a scale can
 * be chosen before anything is shown.
 */
#include "widgets/Num.h"

#include <cmath>
#include <cstdlib>

#include "art/NumArt.h"
#include "platform/Tween.h"

namespace sc {

Num::Num(int type, Align align, std::string nodeName) : Node(std::move(nodeName)), type_(type), align_(align) {
  mouseEnabled = mouseChildren = false;
  row_ = addChild(art::buildNumRow(CELLS));
  for (auto& cell : row_->children()) {
    auto strip = std::static_pointer_cast<Clip>(cell->child("Main"));
    strip->gotoFrame(type_);
    cell->visible = false;
  }
}

int Num::glyphOf(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  switch (c) {
    case '/': return 10;
    case ',': return 11;
    case '+': return 12;
    case '-': return 13;
    case 'F': return 14;
  }
  return -1;
}

int Num::advanceOf(char c) {
  if (c == ',') return 30;
  if (c == 'F') return 16;
  return 62;
}

double Num::setText(const std::string& str, bool fadeout) {
  text_ = str;
  double w = 0;
  const auto& cells = row_->children();
  for (size_t i = 0; i < cells.size(); ++i) {
    auto& cell = cells[i];
    int g = i < str.size() ? glyphOf(str[i]) : -1;
    // A character without a glyph is hidden and takes no width; characters past the last cell are
    // not drawn.
    if (i < str.size() && g >= 0) {
      cell->x = w;
      cell->child("Main")->x = -art::NUM_PITCH * g;
      cell->visible = true;
      w += advanceOf(str[i]);
    } else {
      cell->x = 0;
      cell->visible = false;
    }
  }
  double offset = 0;
  // For "12" w is 124: centred, the row starts at floor(133 * -0.5) = -67; right-aligned, at 28 -
  // 124 - 37 = -133.
  if (align_ == ALIGN_CENTER) offset = std::floor((w + 37 - 28) * -0.5);
  else if (align_ == ALIGN_RIGHT) offset = 28 - w - 37;
  row_->x = offset;
  if (fadeout) {
    row_->visible = false;
    auto self = std::static_pointer_cast<Num>(shared_from_this());
    // The number owns fade_, so a strong pointer in its steps would form a cycle and keep the
    // number alive.
    std::weak_ptr<Num> weak = self;
    fade_ = tween::serial({tween::call([weak] { if (auto n = weak.lock()) n->row_->visible = true; }),
                           tween::parallel({tween::to(row_, 0.5, Props().setAlpha(0), ease::quadIn),
                                            tween::to(row_, 0.5, Props().setY(-140), ease::quadOut)}),
                           tween::call([weak] { if (auto n = weak.lock()) n->removeFromParent(); })});
    run(fade_);  // starts with the next frame, and stops if the number leaves first
  }
  // The number's own x is not included. Centred "12" at scale 0.5 returns -33.5.
  return offset * scaleX;
}

double Num::extent(const std::string& str) {
  double w = 0;
  for (size_t i = 0; i < str.size() && i < size_t(CELLS); ++i) w += i + 1 < str.size() ? advanceOf(str[i]) : art::NUM_PITCH;
  return w;
}

double Num::fitted(double scale, double room, const std::string& str) {
  // An empty text has an extent of 0, so it must not reach the division.
  return str.empty() ? scale : std::min(scale, room / extent(str));
}

std::shared_ptr<Num> Num::placed(const NodePtr& parent, const std::string& name, Align align, double scale, double x,
                                 double y) {
  auto n = std::make_shared<Num>(1, align, name);
  n->setScale(scale);
  n->setPos(x, y);
  parent->addChild(n);
  return n;
}

std::string Num::format(long long num, bool plus) {
  // Negating as unsigned also works for the lowest long long, whose positive value doesn't fit the
  // signed type.
  unsigned long long a = num < 0 ? 0ULL - (unsigned long long)num : (unsigned long long)num;
  std::string digits = std::to_string(a), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where a multiple of three digits remains: 1234567 gets one at i = 1 (6 left)
    // and i = 4 (3 left). Testing i > 0 keeps "123" from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  if (num < 0) out = "-" + out;
  else if (num > 0 && plus) out = "+" + out;
  return out;
}

double Num::setNum(long long num, bool fadeout, bool plus) { return setText(format(num, plus), fadeout); }

}  // namespace sc
