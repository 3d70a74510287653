// The status allocation panel: a row for each stat with its icon and fields, the round plus
// and minus buttons, and the help card.
#include "art/StatusUpArt.h"

#include <cmath>
#include <string>

#include "art/Draw.h"
#include "art/LetteringArt.h"
#include "art/CommonArt.h"

namespace sc::art {

using namespace draw;

namespace {

// The three tables are indexed by the stat number 0 to 4, in the same order as the cases of
// makeStatIcon. Reordering one means reordering the others.
const char* const kNames[5] = {"HP", "Attack", "Defense", "Speed", "Luck"};
const char* const kFields[5] = {"HpField", "OffenseField", "DefenseField", "SpeedField", "LuckField"};
const char* const kHelp[5] = {"Your maximum hit points in battle.",
                              "The higher this number, the more damage you can do.",
                              "The higher this number, the less damage you take.",
                              "Affects the frequency of your attacks and the size of your combos.",
                              "Affects combos triggered and number of coins."};

// The row centres fall at -240, -112, 16, 144 and 272. Rows 106 high leave gaps of 22, and the
// last one ends at 325, above the tip's line at 341.
constexpr double ROW_TOP = -240, ROW_STEP = 128;

std::shared_ptr<Text> field(const std::string& name, double x, double y, double w, double size, uint32_t rgb, bool bold,
                            Text::Align align = Text::Align::Left) {
  auto t = makeText(name, size, rgb, w, align, bold);
  t->setPos(x, y);
  return t;
}

// A round gold-rimmed button with a plus or a minus.
NodePtr roundButton(const std::string& name, bool plus) {
  auto art = cachedCanvas(std::string("statusup:btn:") + (plus ? "plus" : "minus"), [plus] {
    // The canvas is taller than wide because the shadow is the same disc 5 units lower, reaching y
    // = 85.
    auto c = std::make_shared<Canvas>(84, 90);
    fill(*c, circle(42, 47, 38), solid(0x70000000));
    fill(*c, circle(42, 42, 38), vertical(4, 0xFFFFEFB8, 80, 0xFF9A6A20));
    uint32_t top = plus ? 0xFF6AD86A : 0xFFE07060, bottom = plus ? 0xFF1E7A2E : 0xFF8A2020;
    // The coloured disc has radius 32 on a gold one of 38, so a gold ring 6 units wide stays
    // visible.
    fill(*c, circle(42, 42, 32), vertical(10, top, 74, bottom));
    fill(*c, ellipse(42, 26, 22, 11), solid(0x38FFFFFF));
    fill(*c, grow(segment(26, 42, 58, 42, 5), 2.5), solid(0xA0201008));
    fill(*c, segment(26, 42, 58, 42, 5), solid(0xFFFFFFFF));
    if (plus) {
      fill(*c, grow(segment(42, 26, 42, 58, 5), 2.5), solid(0xA0201008));
      // The dark outline of the upright bar has just been painted across the white level bar, so
      // the level bar is painted again. Without this the plus would have dark cuts in its middle.
      fill(*c, segment(26, 42, 58, 42, 5), solid(0xFFFFFFFF));
      fill(*c, segment(42, 26, 42, 58, 5), solid(0xFFFFFFFF));
    }
    return c;
  });
  auto btn = std::make_shared<Node>(name);
  auto face = std::make_shared<Picture>(art, "Face");
  // The origin is the centre of the disc, not of the canvas: half of the 90 units of height would
  // be 45 and would lift the face by 3.
  face->originX = -42;
  face->originY = -42;
  btn->addChild(face);
  return btn;
}

NodePtr helpButton() {
  auto art = cachedCanvas("statusup:help", [] {
    auto c = std::make_shared<Canvas>(72, 78);
    fill(*c, circle(36, 41, 32), solid(0x70000000));
    fill(*c, circle(36, 36, 32), vertical(4, 0xFFFFEFB8, 68, 0xFF9A6A20));
    fill(*c, circle(36, 36, 27), vertical(9, 0xFF5A5690, 63, 0xFF2A2650));
    return c;
  });
  auto btn = std::make_shared<Node>("HelpBtn");
  auto face = std::make_shared<Picture>(art, "Face");
  // As with the round buttons, the origin follows the disc's centre at (36, 36) and ignores the
  // extra height the shadow needs.
  face->originX = -36;
  face->originY = -36;
  btn->addChild(face);
  // A question mark: a hook and a dot.
  auto q = cachedCanvas("statusup:q", [] {
    auto c = std::make_shared<Canvas>(40, 48);
    Stroke hook = arc(20, 15, 11, 10, -200, 50, 16);
    // The added point pulls the end of the hook back to x = 20, straight above the dot centred at
    // (20, 41).
    hook.push_back({20, 31});
    fill(*c, polyline(hook, 4.5), solid(0xFFFFFFFF));
    fill(*c, circle(20, 41, 4.5), solid(0xFFFFFFFF));
    return c;
  });
  auto qp = std::make_shared<Picture>(q, "Mark");
  qp->centre();
  qp->mouseEnabled = false;
  btn->addChild(qp);
  return btn;
}

CanvasPtr rowCanvas() {
  return cachedCanvas("statusup:row", [] {
    auto c = std::make_shared<Canvas>(548, 106);
    // A dark plate, a lighter one 2 units smaller on each side, and a thin warm rim. The rows
    // share this one picture, so a change here shows in all five.
    fill(*c, roundRect(0, 0, 548, 106, 18), solid(0x60000000));
    fill(*c, roundRect(2, 2, 544, 102, 16), vertical(2, 0x40FFFFFF, 104, 0x10FFFFFF));
    fill(*c, subtract(roundRect(2, 2, 544, 102, 16), roundRect(4, 4, 540, 98, 14)), solid(0x30FFE8A0));
    return c;
  });
}

}  // namespace

NodePtr makeStatIcon(const std::string& name, int stat, double size) {
  // The key leaves out the size: a stat is drawn once at 64 x 64 and scaled for each use, so
  // nothing inside the drawing may depend on size.
  auto art = cachedCanvas("staticon:" + std::to_string(stat), [stat] {
    auto c = std::make_shared<Canvas>(64, 64);
    fill(*c, circle(32, 34, 29), solid(0x70000000));
    fill(*c, circle(32, 32, 29), vertical(3, 0xFFF6DA90, 61, 0xFF8A6424));
    // The gradient's centre lies up and to the left of the disc's, which makes the face look
    // domed. Radius 24 on 29 leaves a gold ring of 5.
    fill(*c, circle(32, 32, 24), radial(26, 24, 34, 0xFF4A4474, 0xFF1A1830));
    switch (stat) {
      case 0: {  // a heart
        // Two circles of radius 8, overlapping by 2 units, form the lobes, and the triangle from y
        // = 30 to 46 forms the point.
        Sdf h = unite(unite(circle(25, 28, 8), circle(39, 28, 8)), polygon({{17.5, 30}, {46.5, 30}, {32, 46}}));
        fill(*c, h, vertical(20, 0xFFFF8A90, 46, 0xFFC01830));
        fill(*c, ellipse(25, 26, 3.2, 2.4), solid(0xC0FFFFFF));
        break;
      }
      case 1:  // a sword
        fill(*c, segment(22, 42, 42, 20, 3.6), vertical(18, 0xFFFFFFFF, 44, 0xFFA8B8CC));
        // The guard crosses the blade near its lower end, and the grip runs on from the blade's
        // end at (22, 42).
        fill(*c, segment(20, 36, 28, 44, 3), solid(0xFFFFC850));
        fill(*c, segment(16, 48, 22, 42, 3), solid(0xFF8A5A2A));
        break;
      case 2:  // a shield
        fill(*c, polygon({{18, 18}, {46, 18}, {46, 32}, {32, 48}, {18, 32}}), vertical(18, 0xFF9AC8FF, 48, 0xFF2A5AB0));
        fill(*c, segment(32, 22, 32, 42, 2.5), solid(0xFFFFE8A0));
        fill(*c, segment(22, 28, 42, 28, 2.5), solid(0xFFFFE8A0));
        break;
      case 3:  // a lightning bolt
        fill(*c, polygon({{36, 14}, {20, 36}, {31, 36}, {26, 52}, {44, 28}, {33, 28}}), vertical(14, 0xFFFFFFA0, 52, 0xFFFFB020));
        break;
      default: {  // a four-leaf clover
        for (int k = 0; k < 4; ++k) {
          // The leaves sit on the diagonals, 8 units from (32, 30). Neighbours are about 11.3
          // apart with radius 7.5, so they overlap in the middle.
          double a = k * M_PI / 2 + M_PI / 4;
          fill(*c, circle(32 + 8 * std::cos(a), 30 + 8 * std::sin(a), 7.5), vertical(16, 0xFF9AF07A, 46, 0xFF2A9A3A));
        }
        fill(*c, segment(32, 32, 38, 48, 2.2), solid(0xFF2A8A3A));
        break;
      }
    }
    return c;
  });
  auto p = std::make_shared<Picture>(art, name);
  p->centre();
  // An icon of 26 gets a scale of about 0.41, one of 60 about 0.94.
  p->setScale(size / 64);
  p->mouseEnabled = false;
  return p;
}

NodePtr buildStatusUpLayout() {
  auto root = std::make_shared<Node>("PartStatusUp");
  auto base = makeBackdrop("Base", 0xB0000000);
  root->addChild(base);  // takes the taps meant for the screen below
  auto panel = makePanel("Panel", 600, 980);
  panel->mouseEnabled = true;
  root->addChild(panel);

  // These settings are used again further down: the help card copies them and changes height,
  // stroke and outline, so a colour changed here changes both titles.
  Lettering title;
  title.height = 44;
  title.stroke = 6;
  title.outline = 5;
  title.top = 0xFFFFFAD0;
  title.bottom = 0xFFFFA814;
  title.rim = 0xFF3A1C04;
  title.glow = 0x60FFC830;
  title.glowRadius = 16;
  root->addChild(makeLettering("Title", "STATUS UP!", title))->setPos(-24, -426);

  Lettering small;
  small.height = 22;
  small.stroke = 3.5;
  small.outline = 3;
  small.top = 0xFFE8FBFF;
  small.bottom = 0xFF5EC8FF;
  small.rim = 0xFF0B1E46;
  small.shadow = 3;
  root->addChild(makeLettering("PointsLabel", "POINTS", small))->setPos(-96, STATUSUP_POINTS_Y);

  for (int i = 0; i < 5; ++i) {
    const double y0 = ROW_TOP + ROW_STEP * i;
    const std::string n = std::to_string(i);
    auto row = std::make_shared<Picture>(rowCanvas(), "Row" + n);
    row->centre();
    row->y = y0;
    row->mouseEnabled = false;
    root->addChild(row);
    root->addChild(makeStatIcon("Icon" + n, i, 60))->setPos(-232, y0 - 6);
    root->addChild(field("Name" + n, -192, y0 - 46, 200, 22, theme::GOLD, true));
    // This is 278 units, from -192 to 86. The preview gets the same width although it starts at
    // -22, so its box alone does not keep it clear of the minus button, whose left edge is at 98.
    const double room = STATUSUP_VALUE_END - STATUSUP_VALUE_X;  // never wrapped: the screen fits them
    root->addChild(field("Num" + n, STATUSUP_VALUE_X, y0 - 22, room, STATUSUP_VALUE_SIZE, theme::INK, true));
    root->addChild(field("Inc" + n, STATUSUP_INC_X, y0 - 18, room, STATUSUP_INC_SIZE, 0x7CF08A, true));
    root->addChild(field("About" + n, -192, y0 + 22, 300, 17, 0xA8BCE0, false));
    // The cast is unchecked, so the child found by this name must really be a Text.
    std::static_pointer_cast<Text>(root->child("Name" + n))->setText(kNames[i]);
    // With radius 38 the two buttons span 98 to 174 and 188 to 264: 14 units between them and 10
    // to the row's edge at 274.
    root->addChild(roundButton("M" + n, false))->setPos(136, y0);
    root->addChild(roundButton("P" + n, true))->setPos(226, y0);
  }

  root->addChild(makeButton("AutoBtn", "Auto", 172, 80, ButtonStyle::Plain))->setPos(-192, 408);
  root->addChild(makeButton("ResetBtn", "Reset", 172, 80, ButtonStyle::No))->setPos(0, 408);
  root->addChild(makeButton("OkBtn", "OK", 172, 80, ButtonStyle::Yes))->setPos(192, 408);
  root->addChild(helpButton())->setPos(244, -432);

  // A tip under the rows, shown after a defeat by a faster monster.
  auto tip = std::make_shared<Node>("Tip");
  // The tip lies close to the last row and the buttons, so neither it nor its children take taps.
  tip->mouseEnabled = tip->mouseChildren = false;
  tip->addChild(makeStatIcon("Icon", 3, 26))->setPos(-222, 0);
  auto label = makeText("Label", 18, theme::INK, 460, Text::Align::Left, true);
  label->setText("Speed decides how often each side strikes.");
  label->setPos(-202, -11);
  tip->addChild(label);
  tip->setPos(0, STATUSUP_TIP_Y);
  // Hidden from the start; the code using the panel switches it on.
  tip->visible = false;
  root->addChild(tip);

  // The help overlay.
  auto help = std::make_shared<Node>("Help");
  help->addChild(makeBackdrop("Base", 0xA0000000));
  auto hp = makePanel("Panel", 560, 860);
  hp->mouseEnabled = true;
  help->addChild(hp);
  Lettering ht = title;
  // Stroke and outline shrink roughly in step with the height: 6 x 40 / 44 is about 5.5, and 5 x
  // 40 / 44 about 4.5.
  ht.height = 40;
  ht.stroke = 5.5;
  ht.outline = 4.5;
  help->addChild(makeLettering("Title", "HELP", ht))->setPos(0, -370);
  for (int i = 0; i < 5; ++i) {
    // The help rows start at -288, -166, -44, 78 and 200, which leaves the space below the last
    // text for the close button at 346.
    const double y0 = -288 + 122 * i;
    const std::string n = std::to_string(i);
    help->addChild(makeStatIcon("Icon" + n, i, 54))->setPos(-220, y0 + 14);
    help->addChild(field("Name" + n, -180, y0 - 8, 380, 24, theme::GOLD, true));
    std::static_pointer_cast<Text>(help->child("Name" + n))->setText(kNames[i]);
    // The field takes its name from kFields, so the help texts can be looked up as HpField and so
    // on inside Help, apart from the numbered fields of the panel.
    auto f = help->addChild(field(kFields[i], -180, y0 + 24, 410, 22, theme::INK, false));
    std::static_pointer_cast<Text>(f)->setText(kHelp[i]);
  }
  help->addChild(makeButton("CloseBtn", "Close", 220, 80, ButtonStyle::Yes))->setPos(0, 346);
  root->addChild(help);
  return root;
}

}  // namespace sc::art
