// The inventory's layout: the four item bars with their three looks, the kind buttons, the
// page arrows and the fields.
#include "art/ItemListArt.h"

#include "art/Draw.h"
#include "art/SettingArt.h"
#include "art/CommonArt.h"

namespace sc::art {

using namespace draw;

namespace {

// The three looks of a bar, drawn on one canvas size so they line up.
CanvasPtr rowBar(int look) {
  // The look is part of the key because each look paints different pixels on a canvas of the same
  // size.
  return cachedCanvas("itemlist:bar:" + std::to_string(look), [look] {
    auto c = std::make_shared<Canvas>(int(BAR_W) + 8, int(BAR_H) + 10);
    const Rect r{4, 2, BAR_W, BAR_H};
    const double iconX = 4 + 68, iconY = 2 + BAR_H / 2;
    if (look == 1) {
      // An empty place in the bag: a hollow, with a faint rim.
      fill(*c, roundRect(r.x, r.y, r.w, r.h, 20), solid(0x48000000));
      // The cut-out is inset by 2 on each side and its corner radius is 2 smaller, 18 against 20,
      // so the rim keeps an even width round the corners.
      fill(*c, subtract(roundRect(r.x, r.y, r.w, r.h, 20), roundRect(r.x + 2, r.y + 2, r.w - 4, r.h - 4, 18)),
           solid(0x38F4EEDC));
      fill(*c, subtract(roundRect(iconX - 48, iconY - 48, 96, 96, 14), roundRect(iconX - 46, iconY - 46, 92, 92, 12)),
           solid(0x30F4EEDC));
      // The empty look ends here, before the raised panel and the solid picture well are painted.
      return c;
    }
    const bool pick = look == 3;
    // A bar that can be chosen differs from a plain one by lighter faces and a thicker gold edge,
    // so the two differ in more than the chevron.
    panel(*c, r, 20, pick ? 0xFF3C3760 : 0xFF332F52, pick ? 0xFF262242 : 0xFF221F3A, pick ? 0xFFE0B85A : 0xFF6E6699,
          pick ? 4 : 3);
    // The picture's well at the left.
    fill(*c, roundRect(iconX - 52, iconY - 52, 104, 104, 16), solid(0x60000000));
    // This square is 2 smaller on each side than the dark one under it, which stays visible as a
    // border.
    fill(*c, roundRect(iconX - 50, iconY - 50, 100, 100, 14), radial(iconX, iconY - 10, 70, 0xFF4A4470, 0xFF1C1A30));
    if (pick) {
      // A chevron at the right edge: this one can be taken.
      const double cx = 4 + BAR_W - 30, cy = iconY;
      fill(*c, polyline({{cx - 8, cy - 16}, {cx + 6, cy}, {cx - 8, cy + 16}}, 4), solid(0xFFE0B85A));
    }
    return c;
  });
}

CanvasPtr arrowCanvas(bool right) {
  return cachedCanvas(std::string("itemlist:arrow:") + (right ? "r" : "l"), [right] {
    auto c = std::make_shared<Canvas>(40, 40);
    // The two triangles mirror each other about the canvas middle, x = 20: 10 becomes 30 and 34
    // becomes 6.
    std::vector<Point> tri = right ? std::vector<Point>{{10, 6}, {34, 20}, {10, 34}}
                                   : std::vector<Point>{{30, 6}, {6, 20}, {30, 34}};
    fill(*c, grow(polygon(tri), 2), solid(0xFF1A1830));
    fill(*c, polygon(tri), vertical(6, 0xFFFFF2C0, 34, 0xFFE0A840));
    return c;
  });
}

// A button whose label is set smaller than its height would make it.
NodePtr labelledButton(const std::string& name, const std::string& label, double w, double h, ButtonStyle style,
                       double size) {
  auto b = makeButton(name, label, w, h, style);
  auto t = b->childAs<Text>("Label");
  // Passing the text's own colour back keeps what the button style chose while the size changes.
  t->setFormat(size, t->rgb(), Text::Align::Center, true);
  // The height depends on the new size, so the label can be centred again only after setFormat.
  t->y = -t->textHeight() / 2 - 2;
  return b;
}

}  // namespace

NodePtr buildItemBar(const std::string& name) {
  auto bar = std::make_shared<Node>(name);
  auto base = std::make_shared<Clip>("Base");
  // Frames are added in the order 1, 2, 3, so a look's number is also its place in the clip.
  for (int look = 1; look <= 3; ++look) {
    auto p = std::make_shared<Picture>(rowBar(look));
    p->centre();
    p->originY += 1;
    base->addFrame(p);
  }
  base->mouseEnabled = false;
  bar->addChild(base);
  // The hit area goes in above the picture but below the small buttons added later, so those can
  // take their own taps.
  bar->addChild(makeHitArea("btn", BAR_W, BAR_H));
  auto icon = bar->addChild(std::make_shared<Node>("Icon"));
  // This is -280 + 68 = -212, the centre of the well painted by rowBar; the 68 has to change in
  // both places.
  icon->x = -BAR_W / 2 + 68;
  icon->mouseEnabled = icon->mouseChildren = false;
  // The field runs from -150 to 125, just short of the small buttons, which start at 200 - 70 =
  // 130.
  auto nameField = makeText("NameField", 25, 0xFFE7A8, 275, Text::Align::Left, true);
  nameField->setPos(-150, -68);
  bar->addChild(nameField);
  auto param = makeText("ParamField", 20, theme::INK, 275, Text::Align::Left);
  param->setPos(-150, -36);
  bar->addChild(param);
  bar->addChild(labelledButton("PowerUpBtn", "Power Up", 140, 54, ButtonStyle::Plain, 21))->setPos(200, -34);
  bar->addChild(labelledButton("SellBtn", "Sell", 140, 54, ButtonStyle::No, 23))->setPos(200, 36);
  // Centred at y = 0, this button covers -30 to 30 and overlaps both Power Up and Sell, so it is
  // an alternative to that pair and the user of the bar must hide one or the other.
  bar->addChild(labelledButton("RemoveBtn", "Discard", 140, 60, ButtonStyle::No, 24))->setPos(200, 0);
  return bar;
}

NodePtr buildRefineButton(const std::string& name, int kind, const std::string& label) {
  auto btn = std::make_shared<Node>(name);
  // One face serves all the kinds, because the mark and the label are separate nodes on top.
  auto face = cachedCanvas("itemlist:refine", [] {
    auto c = std::make_shared<Canvas>(138, 100);
    panel(*c, {4, 2, 130, 92}, 18, 0xFF4A4770, 0xFF2B2948, 0xFF8C86C0, 3);
    return c;
  });
  auto f = std::make_shared<Picture>(face, "Face");
  f->centre();
  // The panel's middle is at y = 48 on a canvas whose middle is 50; moving the picture down by 2
  // centres the panel on the button.
  f->originY += 2;
  btn->addChild(f);
  auto mark = makeKindMark("Icon", SlotKind(kind), 46, 0xFFF4EEDC, true);
  mark->y = -14;
  btn->addChild(mark);
  auto t = makeText("Label", 17, theme::INK, 130, Text::Align::Center, true);
  t->setText(label);
  t->setPos(-65, 16);
  btn->addChild(t);
  return btn;
}

NodePtr buildItemListLayout() {
  auto root = std::make_shared<Node>("PartItemList");
  // The backdrop and panel go in first so that everything added later is drawn over them.
  addFullPanel(*root);
  auto title = makeText("TitleField", 38, theme::GOLD, 520, Text::Align::Center, true);
  title->setPos(-260, -526);
  root->addChild(title);

  struct Refine {
    const char* name;
    int kind;
    const char* label;
  };
  // The numbers are cast straight to SlotKind by buildRefineButton, so they must keep matching
  // that enum.
  const Refine refines[4] = {{"RefineWeaponBtn", 1, "Weapons"},
                             {"RefineShieldBtn", 2, "Shields"},
                             {"RefineArmorBtn", 3, "Armor"},
                             {"RefineAccessoryBtn", 4, "Accessories"}};
  // Centres fall at -210, -70, 70 and 210; faces 130 wide leave gaps of 10.
  for (int i = 0; i < 4; ++i)
    root->addChild(buildRefineButton(refines[i].name, refines[i].kind, refines[i].label))->setPos(-210 + 140 * i, -420);
  auto info = makeText("InfoField", 24, 0xC8C0E0, 520, Text::Align::Center);
  info->setPos(-260, -436);
  root->addChild(info);

  // Names B0 to B3 follow the order down the page. Centres are -281, -111, 59 and 229, and a step
  // of 170 leaves 12 between bars 158 high.
  for (int i = 0; i < 4; ++i) root->addChild(buildItemBar("B" + std::to_string(i)))->setPos(0, -281 + 170 * i);
  auto empty = makeText("EmptyField", 28, 0xC8C0E0, 520, Text::Align::Center);
  empty->setPos(-260, -80);
  root->addChild(empty);

  for (bool right : {false, true}) {
    auto b = root->addChild(makeButton(right ? "NextBtn" : "PrevBtn", "", 120, 80, ButtonStyle::Plain));
    b->setPos(right ? 215 : -215, 446);
    auto a = std::make_shared<Picture>(arrowCanvas(right), "Arrow");
    a->centre();
    // The arrow lies over its button, so it must not take the tap itself.
    a->mouseEnabled = false;
    b->addChild(a);
  }
  root->addChild(makeButton("CloseBtn", "Close", 200, 80, ButtonStyle::Yes))->setPos(0, 446);
  return root;
}

}  // namespace sc::art
