// The notice board on which the tower tells the story: the wooden board, its text field
// sized for reading zoomed in, the marker of a new notice and the buttons.
#include "art/BoardArt.h"

#include <algorithm>
#include <cmath>

#include "art/Draw.h"
#include "art/HomeArt.h"
#include "art/HomePen.h"
#include "art/CommonArt.h"

namespace sc::art {

using namespace draw;
using namespace pen;

// ---------------------------------------------------------------- the notice board

constexpr double BOARD_RES = 4;

// Children are added from back to front: art, text, tap target, marker and close button. Art is
// drawn in board units through a Pen, and each picture is placed with the same offsets as its Pen,
// so drawing coordinates match those of the node.
NodePtr buildBoard() {
  using namespace home;
  auto board = std::make_shared<Node>("Board");
  board->setPos(BOARD_X, BOARD_Y);
  board->mouseEnabled = false;
  auto art = cachedCanvas("home:board", [] {
    auto c = canvasFor(160, 184, BOARD_RES);
    Pen p(*c, BOARD_RES, -80, -80);
    // Posts, the little roof, the plank frame and the pinned notice.
    for (double x : {-46.0, 38.0}) p.fill(p.rect(x, -46, 8, 150, 2), p.hgrad(x, 0xFF7A5030, x + 8, 0xFF3E2412));
    p.fill(p.ellipse(0, 101, 70, 5), 0x50000000);
    p.fill(p.rect(-66, -46, 132, 96, 5), 0xFF4A2C16);
    p.fill(p.rect(-62, -42, 124, 88, 3.5), p.vgrad(-42, 0xFFA8743E, 46, 0xFF76492A));
    // The fixed seed gives the same wood grain each time the board is drawn.
    Lcg rng{5};
    for (int i = 0; i < 9; ++i) {
      double y = -38 + i * 10 + rng.next() * 4;
      p.fill(p.line(-60, y, 60, y + (rng.next() - 0.5) * 3, 0.35), 0x50402010);
    }
    p.fill(p.rect(-55, -36, 110, 74, 2) + p.rect(-53, -38, 110, 74, 2), 0x40000000);
    p.fill(p.rect(-56, -39, 112, 76, 2), p.vgrad(-39, 0xFFFBF2DA, 37, 0xFFEAD9B0));
    // The turned-up corner lies exactly on the notice's lower right corner at (56, 37).
    p.fill(p.poly({{56, 27}, {56, 37}, {46, 37}}), 0xFFCDB88C);
    // The lower right pin sits at x 45 instead of 51, because at (51, 32) it would lie on the edge
    // of the fold.
    for (auto [x, y] : {std::pair{-51.0, -34.0}, {51.0, -34.0}, {-51.0, 32.0}, {45.0, 32.0}}) {
      p.fill(p.circle(x, y + 0.8, 2.9), 0x50000000);
      p.fill(p.circle(x, y, 2.8), p.glow(x - 1, y - 1, 3.5, 0xFFFF8A7A, 0xFFB02020));
    }
    p.fill(p.poly({{-80, -44}, {80, -44}, {0, -76}}), p.vgrad(-76, 0xFFB85A44, -44, 0xFF6E2A22));
    // The lines keep to the roof's slope: t = 0.5 gives y = -60 and a half width of 40, halfway
    // between the ridge at -76 and the eaves at -44.
    for (double t = 0.25; t < 1; t += 0.25) {
      double y = -76 + 32 * t, hw = 80 * t;
      p.fill(p.line(-hw, y, hw, y, 0.5), 0x70401410);
    }
    p.fill(p.poly({{-80, -44}, {80, -44}, {76, -40}, {-76, -40}}), 0x60000000);
    return c;
  });
  auto pic = placed("Art", art, BOARD_RES, -80, -80);
  pic->mouseEnabled = false;
  board->addChild(pic);

  // The wrap width is divided by the scale applied next, so on the board the text is BOARD_TEXT_W
  // wide. Changing only one of the two would shift the line breaks or overflow the notice.
  auto field = makeText("field", 31, 0x3A2414, BOARD_TEXT_W / BOARD_TEXT_SCALE, Text::Align::Center, true);
  field->setScale(BOARD_TEXT_SCALE);
  field->x = -BOARD_TEXT_W / 2;
  board->addChild(field);

  // The tap target covers the whole board; the marker and the close button lie above it.
  auto hit = std::make_shared<Picture>(std::make_shared<Canvas>(4, 4, 0x00000000), "btn");
  // With the origin at the top left corner, the 4 by 4 transparent canvas is stretched 36 and 35
  // times to cover x -72..72 and y -78..62.
  hit->originX = hit->originY = 0;
  hit->setPos(-72, -78);
  hit->scaleX = 144 / 4.0;
  hit->scaleY = 140 / 4.0;
  board->addChild(hit);

  auto mark = cachedCanvas("home:board_update", [] {
    auto c = canvasFor(34, 46, BOARD_RES);
    // Puts (0, 0) at the nail from which the marker hangs, so turning or scaling the Update node
    // works from that point.
    Pen p(*c, BOARD_RES, -17, -2);
    p.fill(p.line(0, 0, 0, 12, 0.7), 0xFF5A3A20);
    p.fill(p.circle(0, 0.5, 2), 0xFFE8C060);
    p.fill(p.circle(0, 27, 14.5), 0x50000000);
    p.fill(p.circle(0, 26, 14), 0xFFFFF4E0);
    p.fill(p.circle(0, 26, 12), p.glow(-3, 22, 14, 0xFFFF7A60, 0xFFC01C18));
    p.fill(p.rect(-1.9, 16, 3.8, 12.5, 1.9), 0xFFFFFFFF);
    p.fill(p.circle(0, 33, 2.1), 0xFFFFFFFF);
    return c;
  });
  auto update = std::make_shared<Node>("Update");
  update->setPos(64, -46);
  // The marker overlaps the tap target and takes no input, so that it does not catch taps meant
  // for the board.
  update->mouseEnabled = update->mouseChildren = false;
  update->addChild(placed("Art", mark, BOARD_RES, -17, -2));
  board->addChild(update);

  auto x = cachedCanvas("home:board_close", [] {
    auto c = canvasFor(22, 22, BOARD_RES);
    Pen p(*c, BOARD_RES, -11, -11);
    p.fill(p.circle(0, 0.8, 9.5), 0x60000000);
    p.fill(p.circle(0, 0, 9.5), 0xFFF4E8C8);
    p.fill(p.circle(0, 0, 8), p.vgrad(-8, 0xFFA8463A, 8, 0xFF6A1E1A));
    p.fill(p.line(-3.5, -3.5, 3.5, 3.5, 1.2) + p.line(-3.5, 3.5, 3.5, -3.5, 1.2), 0xFFFFF4E0);
    return c;
  });
  auto close = std::make_shared<Node>("CloseBtn");
  close->setPos(55, -33);
  close->addChild(placed("Face", x, BOARD_RES, -11, -11));
  // Starts both hidden and at scale 0; whoever shows the button has to change both.
  close->visible = false;
  close->setScale(0);
  board->addChild(close);
  return board;
}

}  // namespace sc::art
