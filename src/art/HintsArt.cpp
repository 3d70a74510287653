// The first start's hints: the glove that points at the tower and the bubble that says what
// the turn counter counts.
#include "art/HintsArt.h"

#include "art/Draw.h"
#include "art/PropsArt.h"
#include "art/CommonArt.h"

namespace sc::art {

using namespace draw;

namespace {

constexpr double TAIL = 14;

// A dark rounded bubble for a few words. Without a tail it is centred on its origin; with one,
// the tail points left from its middle and its tip is the origin.
NodePtr bubble(const std::string& key, double w, double h, bool tail) {
  const double t = tail ? TAIL : 0;
  auto c = cachedCanvas(key, [&] {
    auto canvas = std::make_shared<Canvas>(int(w + t) + 8, int(h) + 10);
    Sdf body = roundRect(4 + t, 4, w, h, h / 2);
    if (tail) body = unite(body, polygon({{6 + t, 4 + h / 2 - 12}, {4, 4 + h / 2}, {6 + t, 4 + h / 2 + 12}}));
    fill(*canvas, [&](double x, double y) { return body(x, y - 3); }, solid(0x60000000));
    fill(*canvas, grow(body, 2), solid(0xFFC9A24A));
    fill(*canvas, body, vertical(4, 0xF02D2A4A, 4 + h, 0xF01A1830));
    return canvas;
  });
  auto p = makePicture("Back", c, true);
  p->originX = tail ? -4 : -(w + 8) / 2;
  p->originY = -(4 + h / 2);
  return p;
}

std::shared_ptr<Text> words(const std::string& text, double size, double w, double y) {
  auto t = makeText("Label", size, theme::INK, w, Text::Align::Center, true);
  t->setText(text);
  t->setPos(-w / 2, y - t->textHeight() / 2);
  return t;
}

}  // namespace

NodePtr buildHomeHint() {
  auto hint = std::make_shared<Node>("Hint");
  hint->mouseEnabled = hint->mouseChildren = false;
  hint->addChild(bubble("hint:home", 420, 60, false))->y = -190;
  hint->addChild(words("Tap the tower to explore", 28, 420, -190));
  auto glove = cachedCanvas("hint:glove", [] {
    auto c = std::make_shared<Canvas>(110, 140);
    dungeon::drawGlove(*c, 52, 74);
    return c;
  });
  // Upside down, the glove points at what to tap; the fingertip is the hand's origin.
  auto hand = std::make_shared<Picture>(glove, "Hand");
  hand->mouseEnabled = false;
  hand->originX = -52;
  hand->originY = -10;
  hand->rotation = 180;
  hint->addChild(hand);
  return hint;
}

NodePtr buildTurnNote() {
  auto note = std::make_shared<Node>("Note");
  note->mouseEnabled = note->mouseChildren = false;
  note->addChild(bubble("hint:turns", 170, 48, true));
  auto label = note->addChild(words("Moves left", 24, 170, 0));
  label->x += TAIL + 170 / 2.0;
  return note;
}

}  // namespace sc::art
