// The result screen's panel: the frame, the rows of floor, level and coins, the record marks
// and the button.
#include "art/GameoverArt.h"

#include <cmath>

#include "art/Draw.h"
#include "art/CommonArt.h"

namespace sc::art {

using namespace draw;

namespace {

// Builds the result panel as a tree of named nodes around the panel's middle, where later children
// lie over earlier ones. This helper shifts each text box left by half its width, so x 0 is its
// centre, while y stays a top edge for the caller to set. Labels, rules and record marks are
// placed as offsets from the constants in result, so changing a row's constant moves all its parts
// together.
std::shared_ptr<Text> text(const std::string& name, const std::string& s, double size, uint32_t rgb, double w, bool bold) {
  auto t = makeText(name, size, rgb, w, Text::Align::Center, bold);
  t->setText(s);
  t->x = -w / 2;
  return t;
}

// A gold rosette with a ribbon: the mark of a new record.
NodePtr recordMark(const std::string& name) {
  auto art = cachedCanvas("result:record", [] {
    auto c = std::make_shared<Canvas>(150, 96);
    const double cx = 75, cy = 46;
    std::vector<Point> star;
    for (int i = 0; i < 24; ++i) {
      // A point every 15 degrees, with the radius alternating between 44 and 38 to make the teeth.
      // After stretching, the tips reach 68.2 sideways and 41.8 up and down, which still fits the
      // 150 by 96 canvas.
      double t = i * M_PI / 12, r = i % 2 == 0 ? 44 : 38;
      star.push_back({cx + r * 1.55 * std::cos(t), cy + r * 0.95 * std::sin(t)});
    }
    // Sampling the shape at (x - 1, y - 3) moves it right and down, so this shadow must be painted
    // before the star.
    fill(*c, [&](double x, double y) { return polygon(star)(x - 1, y - 3); }, solid(0x70000000));
    fill(*c, polygon(star), vertical(4, 0xFFFFE27A, 90, 0xFFC47A1C));
    fill(*c, ellipse(cx, cy, 58, 30), vertical(16, 0xFFE8483A, 76, 0xFF9A1E1A));
    fill(*c, subtract(ellipse(cx, cy, 58, 30), ellipse(cx, cy, 54, 27)), solid(0xFFFFE8A0));
    c->touch();
    return c;
  });
  auto n = std::make_shared<Node>(name);
  n->mouseEnabled = n->mouseChildren = false;
  auto p = std::make_shared<Picture>(art, "Badge");
  p->centre();
  n->addChild(p);
  auto t = text("Label", "NEW<br>RECORD", 20, 0xFFF8E8, 120, true);
  // Set before the height is read, since the centring below needs the final height of both lines.
  t->leading = -4;
  t->y = -t->textHeight() / 2 - 1;
  n->addChild(t);
  n->rotation = 12;
  return n;
}

}  // namespace

NodePtr buildGameoverLayout() {
  auto root = std::make_shared<Node>("PartGameover");
  root->addChild(makeBackdrop("Base", 0xB0000000));
  root->addChild(makePanel("Panel", 580, 820));
  auto title = text("TitleField", "Result", 42, theme::GOLD, 520, true);
  title->y = -372;
  root->addChild(title);
  auto field = text("field", "", 28, theme::INK, 500, false);
  field->y = -296;
  root->addChild(field);
  // Three rows under thin rules: the floor reached, the level, the coins.
  auto rule = cachedCanvas("result:rule", [] {
    auto c = std::make_shared<Canvas>(480, 4);
    for (int x = 0; x < 480; ++x) {
      // The half samples pixel centres and keeps the fade symmetrical: columns 239 and 240 both
      // get 0.998, columns 0 and 479 about 0.002.
      double t = 1 - std::abs(x + 0.5 - 240) / 240;
      for (int y = 0; y < 4; ++y) c->set(x, y, withAlpha(0xC9A24A, (y == 1 || y == 2 ? 0.8 : 0.3) * t));
    }
    return c;
  });
  struct Row {
    const char* name;
    const char* label;
    double y;
  };
  // Rows are 126 apart. For the floor at -44, the rule lies at -116 and the label's top at -106,
  // leaving the row's own Y free for the number.
  for (Row r : {Row{"FloorLabel", "Floor", result::FLOOR_Y}, Row{"LevelLabel", "Level", result::LEVEL_Y},
                Row{"CoinLabel", "Coins", result::COIN_Y}}) {
    auto line = std::make_shared<Picture>(rule, std::string(r.name) + "Rule");
    line->centre();
    line->y = r.y - 72;
    line->mouseEnabled = false;
    root->addChild(line);
    auto t = text(r.name, r.label, 24, 0xB8B0D8, 300, true);
    t->y = r.y - 62;
    root->addChild(t);
  }
  // Added after the rows, so the marks lie over the labels and rules.
  auto rf = root->addChild(recordMark("RecordFloor"));
  rf->setPos(190, result::FLOOR_Y - 40);
  auto rc = root->addChild(recordMark("RecordCoin"));
  rc->setPos(190, result::COIN_Y - 40);
  root->addChild(makeButton("OkBtn", "OK", 240, 84, ButtonStyle::Yes))->y = result::OK_Y;
  return root;
}

}  // namespace sc::art
