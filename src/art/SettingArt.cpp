// The equipment screen's layout: the status plate, the gear and accessory slots with their
// marks, the sound switch and the buttons.
#include "art/SettingArt.h"

#include <cmath>

#include "art/Draw.h"
#include "art/CommonArt.h"

namespace sc::art {

using namespace draw;

namespace {

// The silhouette of a kind in a unit square (x right, y down).
Sdf kindShape(SlotKind kind, double s) {
  // Points are written as fractions of the square and scaled here; the rounded rectangles and
  // circles below don't go through P, so their numbers carry their own factor s.
  auto P = [s](double x, double y) { return Point{x * s, y * s}; };
  switch (kind) {
    case SlotKind::Weapon: {
      // A sword standing on its point's opposite: blade, guard, grip, pommel.
      Sdf blade = polygon({P(0.44, 0.16), P(0.5, 0.04), P(0.56, 0.16), P(0.56, 0.64), P(0.44, 0.64)});
      Sdf guard = roundRect(0.26 * s, 0.62 * s, 0.48 * s, 0.08 * s, 0.03 * s);
      Sdf grip = roundRect(0.46 * s, 0.68 * s, 0.08 * s, 0.18 * s, 0.02 * s);
      Sdf pommel = circle(0.5 * s, 0.9 * s, 0.06 * s);
      return unite(unite(blade, guard), unite(grip, pommel));
    }
    case SlotKind::Shield:
      // The rounded bar squares off the shoulders: the polygon's top edge climbs from 0.14 at the
      // sides to 0.05 in the middle, and the bar fills in from 0.12 down.
      return unite(polygon({P(0.16, 0.14), P(0.5, 0.05), P(0.84, 0.14), P(0.82, 0.5), P(0.5, 0.95), P(0.18, 0.5)}),
                   roundRect(0.16 * s, 0.12 * s, 0.68 * s, 0.3 * s, 0.06 * s));
    case SlotKind::Armor:
      return polygon({P(0.3, 0.1), P(0.4, 0.06), P(0.5, 0.16), P(0.6, 0.06), P(0.7, 0.1), P(0.94, 0.32),
                      P(0.82, 0.44), P(0.76, 0.38), P(0.76, 0.92), P(0.24, 0.92), P(0.24, 0.38), P(0.18, 0.44),
                      P(0.06, 0.32)});
    case SlotKind::Accessory: {
      // Cutting the 0.2 circle out of the 0.3 one leaves a band 0.1 thick whose top spans 0.3 to
      // 0.4. The gem reaches down to 0.38, so the two overlap and read as one piece.
      Sdf band = subtract(circle(0.5 * s, 0.6 * s, 0.3 * s), circle(0.5 * s, 0.6 * s, 0.2 * s));
      Sdf gem = polygon({P(0.36, 0.24), P(0.42, 0.12), P(0.58, 0.12), P(0.64, 0.24), P(0.5, 0.38)});
      return unite(band, gem);
    }
  }
  // Reached for a value outside the four kinds; a circle of radius zero still gives the caller a
  // shape to work with.
  return circle(0, 0, 0);
}

CanvasPtr slotTile(SlotKind kind) {
  return cachedCanvas("setting:slot:" + std::to_string(int(kind)), [kind] {
    // The canvas is 188 x 200 and the tile starts at (4, 2), which leaves 4 units free on either
    // side, 2 above and 8 below.
    auto c = std::make_shared<Canvas>(int(SLOT_W) + 8, int(SLOT_H) + 10);
    bool acc = kind == SlotKind::Accessory;
    // A recessed tray: darker than the panel, with a thin rim; accessories in a cooler tone.
    uint32_t top = acc ? 0xFF1E2340 : 0xFF24203A, bottom = acc ? 0xFF121528 : 0xFF141224;
    panel(*c, {4, 2, SLOT_W, SLOT_H}, 18, top, bottom, acc ? 0xFF6B7AB8 : 0xFF8C7A4A, 3);
    // A soft pool of light where the item's picture sits.
    fill(*c, ellipse(4 + SLOT_W / 2, 2 + SLOT_H / 2 - 30, 62, 56), radial(4 + SLOT_W / 2, 2 + SLOT_H / 2 - 30, 64,
                                                                           0x30FFF0C0, 0x00FFF0C0));
    return c;
  });
}

CanvasPtr lockCanvas() {
  return cachedCanvas("setting:lock", [] {
    auto c = std::make_shared<Canvas>(72, 84);
    std::vector<Point> arc;
    for (int i = 0; i <= 24; ++i) {
      // The angle runs from pi to two pi. With y pointing down the sine is negative there, so the
      // points go from (19, 36) over the top at (36, 17) to (53, 36).
      double a = M_PI + M_PI * i / 24;
      arc.push_back({36 + 17 * std::cos(a), 36 + 19 * std::sin(a)});
    }
    // The legs go down to y = 40, under the body painted later, so no gap shows between shackle
    // and body. One goes to the front and one to the back to keep the points in drawing order.
    arc.insert(arc.begin(), {19, 40});
    arc.push_back({53, 40});
    // The dark stroke goes first and the narrower metal one over it, which leaves a dark rim. The
    // body does the same with two rectangles, the inner one 2 units smaller on each side.
    fill(*c, polyline(arc, 7), solid(0xFF3A2A14));
    fill(*c, polyline(arc, 4.5), vertical(14, 0xFFE6E6EE, 40, 0xFF8E8E9E));
    fill(*c, roundRect(10, 38, 52, 42, 8), solid(0xFF3A2A14));
    fill(*c, roundRect(12, 40, 48, 38, 6), vertical(40, 0xFFFFE08A, 78, 0xFFC08A2A));
    fill(*c, roundRect(14, 42, 44, 6, 3), solid(0x50FFFFFF));
    fill(*c, unite(circle(36, 55, 5.5), polygon({{32, 57}, {40, 57}, {38.5, 69}, {33.5, 69}})), solid(0xFF3A2410));
    return c;
  });
}

CanvasPtr speakerCanvas(bool on) {
  return cachedCanvas(std::string("setting:speaker:") + (on ? "on" : "off"), [on] {
    auto c = std::make_shared<Canvas>(64, 48);
    Sdf body = unite(roundRect(6, 17, 12, 14, 2), polygon({{14, 18}, {28, 7}, {28, 41}, {14, 30}}));
    Sdf marks;
    if (on) {
      // An arc open to the right around (26, 24), from -67.5 to 67.5 degrees. The outer one, with
      // radius 21, reaches x = 47.
      auto wave = [](double r) {
        std::vector<Point> pts;
        for (int i = -6; i <= 6; ++i) {
          double a = i * M_PI / 16;
          pts.push_back({26 + r * std::cos(a), 24 + r * std::sin(a)});
        }
        return polyline(pts, 2.2);
      };
      marks = unite(wave(12), wave(21));
    } else {
      marks = unite(segment(38, 16, 54, 32, 2.6), segment(54, 16, 38, 32, 2.6));
    }
    Sdf all = unite(body, marks);
    // Growing the union, not the parts, gives one dark outline around speaker and marks together;
    // it must be painted before the light shape that covers its middle.
    fill(*c, grow(all, 2), solid(0xFF1A1830));
    fill(*c, all, solid(on ? 0xFFF4EEDC : 0xFFE08070));
    return c;
  });
}

// The sound switch: a speaker, and what the sound is now.
NodePtr makeSoundButton(const std::string& name, bool on) {
  // The button's own label stays empty, since the speaker and the State text are added as its
  // children instead.
  auto btn = makeButton(name, "", 170, 80, ButtonStyle::Plain);
  auto icon = makePicture("Speaker", speakerCanvas(on));
  icon->setPos(-34, -2);
  icon->mouseEnabled = false;
  btn->addChild(icon);
  auto t = makeText("State", 28, theme::INK, 80, Text::Align::Left, true);
  t->setText(on ? "On" : "Off");
  // The height is measured after the text is set. The text is centred on the button and then
  // lifted by 2: a height of 34 gives y = -19.
  t->setPos(6, -t->textHeight() / 2 - 2);
  btn->addChild(t);
  return btn;
}

}  // namespace

NodePtr makeKindMark(const std::string& name, SlotKind kind, double size, uint32_t argb, bool rim) {
  // The key spells out the four inputs that change the drawing. A new parameter that affects the
  // picture has to be added here too, or different marks would share one key.
  std::string key = "mark:" + std::to_string(int(kind)) + ":" + std::to_string(size) + ":" + std::to_string(argb) +
                    (rim ? ":r" : "");
  auto canvas = cachedCanvas(key, [&] {
    // The extra 8 units are a margin of 4 on each side, room for the 2.5 units by which the rim
    // grows. A size of 72 gives an 80 x 80 canvas.
    int n = int(std::ceil(size)) + 8;
    auto c = std::make_shared<Canvas>(n, n);
    Sdf shape = kindShape(kind, size);
    // Shifts the shape by d, past the margin, by sampling it at (x - d, y - d). The shape is
    // captured by value, so the returned function does not depend on this scope.
    auto at = [shape](double d) { return [shape, d](double x, double y) { return shape(x - d, y - d); }; };
    if (rim) fill(*c, grow(at(4), 2.5), solid(0xE0201428));
    fill(*c, at(4), solid(argb));
    return c;
  });
  auto p = makePicture(name, canvas);
  p->mouseEnabled = false;
  return p;
}

NodePtr makeHitArea(const std::string& name, double w, double h) {
  // One 4 x 4 canvas serves hit areas of any size, so the key holds no size; the scale does the
  // stretching. For 180 x 190 the factors are 45 and 47.5, and the origin of -2 is half the
  // unscaled canvas.
  auto c = cachedCanvas("hitarea", [] { return std::make_shared<Canvas>(4, 4, 0); });
  auto p = std::make_shared<Picture>(c, name);
  p->originX = p->originY = -2;
  p->scaleX = w / 4;
  p->scaleY = h / 4;
  return p;
}

NodePtr buildSettingSlot(const std::string& name, SlotKind kind) {
  auto slot = std::make_shared<Node>(name);
  // The tile reaches a little lower than it rises: the text stands on y = 90.
  auto tile = makePicture("Tile", slotTile(kind));
  // Added to the origin the picture already has, not assigned, so the tile moves 7 units down from
  // where makePicture put it.
  tile->originY += 1 + SLOT_FOOT;
  slot->addChild(tile);
  auto mark = makeKindMark("Mark", kind, 72, 0x24FFFFFF, false);
  mark->y = -28;
  slot->addChild(mark);
  // An empty holder. Both flags are off so that neither it nor a picture put into it later takes
  // the tap from btn.
  auto icon = slot->addChild(std::make_shared<Node>("Icon"));
  icon->y = -28;
  icon->mouseEnabled = icon->mouseChildren = false;
  auto lock = makePicture("Lock", lockCanvas());
  lock->y = -38;
  lock->mouseEnabled = false;
  slot->addChild(lock);
  auto coin = makeCoinIcon("Coin", 24);
  coin->y = 72;
  coin->mouseEnabled = false;
  slot->addChild(coin);
  auto field = makeText("field", 18, theme::INK, SLOT_W - 12, Text::Align::Center);
  field->leading = -1;  // lines 20 units apart
  field->x = -(SLOT_W - 12) / 2;
  field->y = 60;
  slot->addChild(field);
  // Centred SLOT_FOOT lower to match the tile, it covers y from -89 to 101.
  slot->addChild(makeHitArea("btn", SLOT_W, SLOT_H))->y = SLOT_FOOT;
  auto power = slot->addChild(makeButton("PowerUpBtn", "Power Up", 160, 46, ButtonStyle::Plain));
  // This comes to 131. At 46 high the button spans 108 to 154, just below the hit area, so the two
  // tap targets don't overlap.
  power->y = SLOT_H / 2 + SLOT_FOOT + 30;
  return slot;
}

NodePtr buildSettingLayout() {
  auto root = std::make_shared<Node>("PartSetting");
  addFullPanel(*root);

  auto title = makeText("TitleField", 38, theme::GOLD, 520, Text::Align::Center, true);
  title->setText("Equipment");
  title->setPos(-260, -522);
  root->addChild(title);

  // The hero's numbers in an inset under the title.
  auto inset = cachedCanvas("setting:inset", [] {
    auto c = std::make_shared<Canvas>(560, 124);
    fill(*c, roundRect(0, 0, 560, 124, 16), solid(0x66000000));
    // The smaller rectangle cut out of the larger one leaves a rim 2 units wide.
    fill(*c, subtract(roundRect(0, 0, 560, 124, 16), roundRect(2, 2, 556, 120, 14)), solid(0x40C9A24A));
    fill(*c, roundRect(24, 62, 512, 2, 1), solid(0x30F4EEDC));
    return c;
  });
  auto in = makePicture("Inset", inset);
  in->y = -405;
  in->mouseEnabled = false;
  root->addChild(in);
  struct Head {
    const char* label;
    const char* field;
    double x;
  };
  // The label's text must be set before its width is measured, because the value starts 8 units
  // after the label's end. A label 30 wide at x = -270 puts its value at -226.
  for (Head h : {Head{"Lv", "LevelField", -270}, Head{"Exp", "ExpField", -100}, Head{"HP", "HpField", 80}}) {
    auto l = makeText(std::string(h.field) + "Label", 22, theme::GOLD, 60, Text::Align::Left, true);
    l->setText(h.label);
    l->setPos(h.x + 6, -454);
    root->addChild(l);
    auto f = makeText(h.field, 30, theme::INK, 150, Text::Align::Left, true);
    f->setPos(h.x + 14 + l->textWidth(), -460);
    root->addChild(f);
  }
  auto status = makeText("StatusField", 21, theme::INK, 540, Text::Align::Center);
  status->setPos(-270, -387);
  root->addChild(status);

  auto caption = [&](const char* name, const char* text, double y) {
    auto t = makeText(name, 22, 0xC9A24A, 300, Text::Align::Left, true);
    t->setText(text);
    t->setPos(-282, y);
    root->addChild(t);
  };
  caption("GearCaption", "Gear", -334);
  caption("AccessoryCaption", "Accessories", -38);

  // Columns 190 apart leave 10 units between tiles 180 wide; the accessory rows, 200 apart, leave
  // the same between tiles 190 high.
  const double xs[3] = {-190, 0, 190};
  // The order on the screen is not the order of the enum: G1 is the armor and G2 the shield. Code
  // that maps a slot's index to a kind has to follow this table.
  const SlotKind gearKinds[3] = {SlotKind::Weapon, SlotKind::Armor, SlotKind::Shield};
  for (int i = 0; i < 3; ++i) {
    auto s = root->addChild(buildSettingSlot("G" + std::to_string(i), gearKinds[i]));
    s->setPos(xs[i], -200);
  }
  for (int i = 0; i < 6; ++i) {
    auto s = root->addChild(buildSettingSlot("A" + std::to_string(i), SlotKind::Accessory));
    // The index fills the upper row first: A4 lands in the middle column of the lower row, at (0,
    // 292).
    s->setPos(xs[i % 3], i < 3 ? 92 : 292);
  }

  root->addChild(makeButton("RetireBtn", "Give Up", 170, 80, ButtonStyle::No))->setPos(-190, 446);
  // The two sound buttons share one place and neither is hidden here, so the code using the layout
  // has to show one at a time.
  root->addChild(makeSoundButton("SoundOnBtn", true))->setPos(0, 446);
  root->addChild(makeSoundButton("SoundOffBtn", false))->setPos(0, 446);
  root->addChild(makeButton("CloseBtn", "Close", 170, 80, ButtonStyle::Yes))->setPos(190, 446);
  return root;
}

}  // namespace sc::art
