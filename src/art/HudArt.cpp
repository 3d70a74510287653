// The dungeon screen's frame: the backdrop behind the rooms, the counters' plates and the
// menu buttons with their icons, and the two banners.
#include "art/HudArt.h"

#include <algorithm>
#include <cmath>

#include "art/DungeonShading.h"
#include "art/Draw.h"
#include "art/CommonArt.h"

namespace sc::art::dungeon {

using namespace draw;

// Builds the still parts of the dungeon screen as node trees that the screen then fills and
// places. Each builder paints its pixels into a canvas fetched through cachedCanvas under a string
// key, then wraps that canvas in new nodes, with wording kept as separate text nodes. So a key has
// to name whatever changes the pixels, such as the icon or the width, while labels stay out of it.
// Plates and menu buttons share one icon painter; the two banners compute their ribbons pixel by
// pixel.
NodePtr buildBackground() { return makeBackdrop("Background", 0xFF07060C); }

namespace {

// Paints back to front around the centre (cx, cy), with offsets multiplied by s so one drawing
// serves both the plates (s = 1) and the buttons (s = 1.15). Outlines come from filling a grown
// copy of a shape first and the shape itself over it, so swapping those fills would hide the
// shape.
void iconInto(Canvas& c, Icon icon, double cx, double cy, double s) {
  switch (icon) {
    case Icon::Hourglass: {
      auto P = [&](double x, double y) { return Point{cx + x * s, cy + y * s}; };
      fill(c, roundRect(cx - 13 * s, cy - 17 * s, 26 * s, 5 * s, 2 * s), vertical(cy - 17 * s, 0xFFFFE08A, cy - 12 * s, 0xFFB07A20));
      fill(c, roundRect(cx - 13 * s, cy + 12 * s, 26 * s, 5 * s, 2 * s), vertical(cy + 12 * s, 0xFFFFE08A, cy + 17 * s, 0xFFB07A20));
      Sdf glass = unite(polygon({P(-10, -12), P(10, -12), P(2, 0), P(-2, 0)}), polygon({P(-2, 0), P(2, 0), P(10, 12), P(-10, 12)}));
      fill(c, grow(glass, 1.5 * s), solid(0xFFE8E4F4));
      fill(c, glass, solid(0xFF2A2840));
      // The sand starts at -8 while the glass starts at -12, which leaves an empty gap on top, as
      // in a glass that is running.
      fill(c, polygon({P(-6, -8), P(6, -8), P(1, -1), P(-1, -1)}), solid(0xFFFFD060));
      fill(c, polygon({P(-1, 1), P(1, 1), P(8, 11), P(-8, 11)}), solid(0xFFFFD060));
      break;
    }
    case Icon::Coin: {
      double r = 16 * s;
      fill(c, circle(cx, cy + 1.5, r), solid(0x80000000));
      fill(c, circle(cx, cy, r), solid(0xFF9A5C10));
      // The face is 0.86 of the radius, so at s = 1 it is about 13.8 of 16 and leaves a dark rim
      // of some 2 pixels. The gradient's centre sits up and to the left for a lit look.
      fill(c, circle(cx, cy, r * 0.86), radial(cx - r * 0.3, cy - r * 0.3, r * 1.4, 0xFFFFF2A0, 0xFFD8901C));
      fill(c, roundRect(cx - r * 0.12, cy - r * 0.4, r * 0.24, r * 0.8, r * 0.1), solid(0xB0FFF8D0));
      break;
    }
    case Icon::Bag: {
      Sdf body = unite(roundRect(cx - 16 * s, cy - 8 * s, 32 * s, 26 * s, 9 * s), ellipse(cx, cy - 8 * s, 12 * s, 6 * s));
      Sdf strap = subtract(circle(cx, cy - 10 * s, 10 * s), circle(cx, cy - 10 * s, 6.5 * s));
      strap = subtract(strap, [=](double, double y) { return -(cy - 10 * s - y); });
      // Strap and body are united before growing, so they share one outline with no dark line
      // where they meet.
      fill(c, grow(unite(body, strap), 2 * s), solid(0xFF2A1808));
      fill(c, strap, solid(0xFF8A5A2A));
      fill(c, body, vertical(cy - 14 * s, 0xFFD89A50, cy + 18 * s, 0xFF8A5224));
      fill(c, roundRect(cx - 16 * s, cy - 2 * s, 32 * s, 5 * s, 2 * s), solid(0xFF6A3A16));
      fill(c, roundRect(cx - 4 * s, cy - 4 * s, 8 * s, 9 * s, 2 * s), vertical(cy - 4 * s, 0xFFFFE08A, cy + 5 * s, 0xFFB07A20));
      break;
    }
    case Icon::Gear: {
      // Sword over a shield: the equipment.
      Sdf shield = unite(roundRect(cx - 14 * s, cy - 14 * s, 28 * s, 14 * s, 3 * s),
                         polygon({{cx - 14 * s, cy - 1 * s}, {cx + 14 * s, cy - 1 * s}, {cx, cy + 18 * s}}));
      fill(c, grow(shield, 2 * s), solid(0xFF1A1830));
      fill(c, shield, vertical(cy - 14 * s, 0xFF7A8ADA, cy + 18 * s, 0xFF3A3E8A));
      // Taking the shield shrunk by 3 * s away from the full shield leaves only a band along its
      // edge.
      fill(c, subtract(shield, grow(shield, -3 * s)), solid(0xFFFFD870));
      Sdf blade = polygon({{cx + 14 * s, cy - 20 * s}, {cx + 18 * s, cy - 16 * s}, {cx - 4 * s, cy + 6 * s}, {cx - 8 * s, cy + 2 * s}});
      fill(c, grow(blade, 1.5 * s), solid(0xFF1A1830));
      fill(c, blade, solid(0xFFE8ECF8));
      // The guard runs at right angles to the blade and its middle, (-6, 4), is the middle of the
      // blade's lower end; the grip starts from that same point.
      fill(c, segment(cx - 10 * s, cy + 0 * s, cx - 2 * s, cy + 8 * s, 2.2 * s), solid(0xFFFFD060));
      fill(c, segment(cx - 6 * s, cy + 4 * s, cx - 12 * s, cy + 10 * s, 2 * s), solid(0xFF8A5A2A));
      break;
    }
  }
}

}  // namespace

NodePtr buildCounterPlate(const std::string& name, Icon icon, double width) {
  auto art = cachedCanvas("dungeon:plate:" + std::to_string(int(icon)) + ":" + std::to_string(int(width)), [=] {
    // The 8 extra columns leave 4 on each side of the plate.
    auto c = std::make_shared<Canvas>(int(width) + 8, 60);
    fill(*c, roundRect(4, 6, width, 50, 25), solid(0x70000000));
    fill(*c, roundRect(4, 4, width, 50, 25), solid(0xC0C9A24A));
    fill(*c, roundRect(6, 6, width - 4, 46, 23), vertical(6, 0xE02D2A4A, 52, 0xE0141226));
    // With the canvas corner at (-58, -29), an icon at (30, 29) is centred on x = -28, y = 0,
    // which keeps it left of the number at x = 0.
    iconInto(*c, icon, 30, 29, 1);
    c->touch();
    return c;
  });
  auto n = std::make_shared<Node>(name);
  n->mouseEnabled = n->mouseChildren = false;
  n->addChild(pictureAt("Plate", art, -58, -29));
  return n;
}

NodePtr buildMenuButton(const std::string& name, Icon icon, const std::string& label) {
  const double w = 190, h = 84;
  // The size is fixed and the label is a text node, so the icon alone tells one face from another.
  auto art = cachedCanvas("dungeon:menubtn:" + std::to_string(int(icon)), [=] {
    auto c = std::make_shared<Canvas>(int(w) + 12, int(h) + 16);
    panel(*c, {6, 4, w, h}, h / 2, 0xFF4A4770, 0xFF2B2948, 0xFF8C86C0, 4);
    // The corner radius is h / 2 = 42, so this x is the centre of the rounded left end.
    iconInto(*c, icon, 6 + 42, 4 + h / 2, 1.15);
    c->touch();
    return c;
  });
  auto btn = std::make_shared<Node>(name);
  // The canvas has more room below the panel than above, and the extra 4 makes up for it: the
  // panel starts at -46 + 4 = -42 and ends at 42, centred on the button.
  auto face = pictureAt("Face", art, -(w + 12) / 2, -(h + 16) / 2 + 4);
  face->mouseEnabled = true;  // the button's tap target
  btn->addChild(face);
  auto t = makeText("Label", 29, 0xF8F0E0, 116, Text::Align::Center, true);
  t->setText(label);
  t->setPos(-22, -t->textHeight() / 2 - 2);
  btn->addChild(t);
  return btn;
}

NodePtr buildFloorBanner() {
  auto art = cachedCanvas("dungeon:floorbanner", [] {
    auto c = std::make_shared<Canvas>(640, 200);
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 640; ++x) {
        // Distance from the pixel's centre to the nearer side, as a share of the 160 pixels over
        // which the ribbon fades in: 0.5 at 80 pixels in.
        double fx = std::min(x + 0.5, 640 - x - 0.5) / 160;
        double edge = smooth(0, 1, fx);
        double a = 0;
        Rgb col{0.06, 0.05, 0.12};
        if (y >= 16 && y < 184) a = 0.78 * edge;
        // The gold lines share rows 16-17 and 182-183 with the dark body. Testing them second lets
        // them replace both its colour and its alpha there.
        if ((y >= 12 && y < 18) || (y >= 182 && y < 188)) {
          a = edge;
          col = Rgb{0.95, 0.78, 0.36};
        }
        if (a > 0) c->set(x, y, pack(col, a));
      }
    return c;
  });
  auto n = std::make_shared<Node>("Floor");
  n->mouseEnabled = n->mouseChildren = false;
  n->addChild(makePicture("Ribbon", art, true));
  auto t = makeText("Label", 24, theme::GOLD, 400, Text::Align::Center, true);
  t->setText("You climbed to");
  t->setPos(-200, -80);
  n->addChild(t);
  return n;
}

NodePtr buildGameoverBanner() {
  auto n = std::make_shared<Node>("Gameover");
  n->mouseEnabled = n->mouseChildren = false;
  auto art = cachedCanvas("dungeon:gameoverbanner", [] {
    auto c = std::make_shared<Canvas>(640, 240);
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 640; ++x) {
        // Same scheme as the floor ribbon, with a longer fade of 200 pixels and the edge lines
        // again overriding the body.
        double fx = std::min(x + 0.5, 640 - x - 0.5) / 200, edge = smooth(0, 1, fx);
        double a = 0;
        Rgb col{0.10, 0.02, 0.04};
        if (y >= 36 && y < 204) a = 0.85 * edge;
        if ((y >= 30 && y < 38) || (y >= 202 && y < 210)) {
          a = edge;
          col = Rgb{0.78, 0.16, 0.12};
        }
        if (a > 0) c->set(x, y, pack(col, a));
      }
    return c;
  });
  n->addChild(makePicture("Ribbon", art, true));
  auto title = makeText("Title", 76, 0xFF5A48, 600, Text::Align::Center, true);
  title->setText("GAME OVER");
  title->setPos(-300, -64);
  n->addChild(title);
  // Only the format and place are set here; the wording has to be given to this node by its name.
  auto sub = makeText("Label", 28, theme::INK, 600, Text::Align::Center, false);
  sub->setPos(-300, 30);
  n->addChild(sub);
  return n;
}

}  // namespace sc::art::dungeon
