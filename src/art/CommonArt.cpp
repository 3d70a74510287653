// The common pieces every screen's layout is made of: panels, buttons in their styles, text
// fields and the theme's tints.
#include "art/CommonArt.h"

#include <cmath>

#include "art/Draw.h"

namespace sc::art {

using namespace draw;

ColorTransform theme::goldTint() { return ColorTransform::multiply(0xFFD65A); }
ColorTransform theme::redTint() { return ColorTransform{1, 0.35, 0.3, 1, 30, 0, 0, 0}; }

std::shared_ptr<Text> makeText(const std::string& name, double size, uint32_t rgb, double width, Text::Align align,
                               bool bold) {
  auto t = std::make_shared<Text>(name);
  t->setFormat(size, rgb, align, bold);
  t->setWidth(width);
  t->mouseEnabled = false;
  return t;
}

namespace {

std::shared_ptr<Text> boldLabel(const std::string& name, const std::string& text, double size, double w, uint32_t rgb) {
  auto t = makeText(name, size, rgb, w, Text::Align::Center, true);
  t->setText(text);
  return t;
}


}  // namespace

std::shared_ptr<Picture> makePicture(const std::string& name, CanvasPtr c, bool inert) {
  auto p = std::make_shared<Picture>(std::move(c), name);
  p->centre();
  if (inert) p->mouseEnabled = false;
  return p;
}

NodePtr makeButton(const std::string& name, const std::string& text, double w, double h, ButtonStyle style) {
  auto btn = std::make_shared<Node>(name);
  std::string key = "button:" + std::to_string(w) + "x" + std::to_string(h) + ":" + std::to_string(int(style));
  auto drawn = cachedCanvas(key, [&] {
    auto c = std::make_shared<Canvas>(int(w) + 12, int(h) + 16);
    uint32_t top = 0xFF4A4770, bottom = 0xFF2B2948, border = 0xFF8C86C0;
    if (style == ButtonStyle::Yes) top = 0xFFF3C24C, bottom = 0xFFB9781E, border = 0xFFFFE9A8;
    if (style == ButtonStyle::No) top = 0xFF8A3A44, bottom = 0xFF55202A, border = 0xFFE0A0A0;
    panel(*c, {6, 4, w, h}, h / 2, top, bottom, border, 4);
    return c;
  });
  auto face = makePicture("Face", drawn);
  face->originY -= 4;
  btn->addChild(face);
  uint32_t ink = style == ButtonStyle::Yes ? 0x3A2006 : 0xF8F0E0;
  auto t = boldLabel("Label", text, h * 0.42, w, ink);
  // A long word would run into the rounded ends: step the size down until it clears them.
  for (double size = t->size(); size > h * 0.3 && (t->numLines() > 1 || t->textWidth() > w - h * 0.5);) {
    size -= 2;
    t->setFormat(size, ink, Text::Align::Center, true);
  }
  t->x = -w / 2;
  t->y = -t->textHeight() / 2 - 2;
  btn->addChild(t);
  return btn;
}

NodePtr makeCoinIcon(const std::string& name, double size) {
  auto drawn = cachedCanvas("coin:" + std::to_string(size), [&] {
    int s = int(std::ceil(size)) + 4;
    auto c = std::make_shared<Canvas>(s, s);
    double r = size / 2, m = s / 2.0;
    fill(*c, circle(m, m + 1.5, r), solid(0x80000000));
    fill(*c, circle(m, m, r), solid(0xFF9A5C10));
    fill(*c, circle(m, m, r * 0.86), radial(m - r * 0.3, m - r * 0.3, r * 1.4, 0xFFFFF2A0, 0xFFD8901C));
    fill(*c, circle(m, m, r * 0.58), solid(0x40A06010));
    fill(*c, roundRect(m - r * 0.12, m - r * 0.4, r * 0.24, r * 0.8, r * 0.1), solid(0xB0FFF8D0));
    return c;
  });
  return makePicture(name, drawn);
}

NodePtr makeBackdrop(const std::string& name, uint32_t argb) {
  // Small and stretched: the renderer scales it without cost.
  auto c = std::make_shared<Canvas>(4, 4, argb);
  c->smoothing = false;
  auto p = std::make_shared<Picture>(c, name);
  p->originX = p->originY = -2;
  p->scaleX = 700 / 4.0;
  p->scaleY = 1200 / 4.0;
  return p;
}

NodePtr makePanel(const std::string& name, double w, double h) {
  auto drawn = cachedCanvas("panel:" + std::to_string(w) + "x" + std::to_string(h), [&] {
    auto c = std::make_shared<Canvas>(int(w) + 8, int(h) + 12);
    panel(*c, {4, 2, w, h}, 26, theme::PANEL_TOP, theme::PANEL_BOTTOM, theme::PANEL_BORDER, 5);
    // Corner studs, the one ornament every panel shares.
    for (double sx : {4 + 22.0, 4 + w - 22}) fill(*c, circle(sx, 2 + 22, 4), solid(0xFFE8C878));
    for (double sx : {4 + 22.0, 4 + w - 22}) fill(*c, circle(sx, 2 + h - 22, 4), solid(0xFFE8C878));
    return c;
  });
  auto p = makePicture(name, drawn);
  p->originY += 4;
  return p;
}

void addFullPanel(Node& root) {
  auto base = makeBackdrop("Base", 0xA8000000);
  // Big enough to cover the stage while the panel grows from half size.
  base->scaleX *= 2;
  base->scaleY *= 2;
  root.addChild(base);
  // The whole stage: the screen below (its coin counter at the top) never shows past the frame.
  root.addChild(makePanel("Panel", theme::FULL_PANEL_W, theme::FULL_PANEL_H));
}

NodePtr buildTextboxLayout() {
  auto root = std::make_shared<Node>("PartTextbox");
  root->addChild(makeBackdrop("Base", 0xFF000000));
  auto main = root->addChild(std::make_shared<Node>("Main"));
  main->mouseEnabled = false;
  main->mouseChildren = false;
  main->addChild(makePanel("Panel", 560, 260));
  auto field = boldLabel("field", "", theme::TEXT_SIZE, 500, theme::INK);
  field->setFormat(theme::TEXT_SIZE, theme::INK, Text::Align::Center, false);
  // Coloured words (the red warnings) stay readable on the navy box.
  field->setGround(theme::PANEL_TOP & 0xFFFFFF, 4.5);
  field->x = -250;
  main->addChild(field);
  // The go-on marker: a small gold chevron at the lower right.
  auto drawn = cachedCanvas("arrow", [] {
    auto ac = std::make_shared<Canvas>(40, 32);
    fill(*ac, polygon({{4, 6}, {36, 6}, {20, 28}}), solid(0x80000000));
    fill(*ac, polygon({{4, 2}, {36, 2}, {20, 24}}), vertical(2, 0xFFFFF0B0, 24, 0xFFE0A030));
    return ac;
  });
  auto arrow = makePicture("Arrow", drawn);
  arrow->setPos(222, 92);  // clear of the corner stud
  main->addChild(arrow);
  auto coin = makeCoinIcon("Coin", 34);
  coin->y = 80;
  main->addChild(coin);
  root->addChild(makeButton("YesBtn", "Yes", 220, 84, ButtonStyle::Yes))->x = -125;
  root->addChild(makeButton("NoBtn", "No", 220, 84, ButtonStyle::No))->x = 125;
  root->addChild(makeButton("ContinueBtn", "Continue", 220, 84, ButtonStyle::Yes))->x = -125;
  root->addChild(makeButton("EscapeBtn", "Leave", 220, 84, ButtonStyle::No))->x = 125;
  return root;
}

NodePtr buildCover() {
  auto drawn = cachedCanvas("cover", [] {
    auto c = std::make_shared<Canvas>(160, 284);
    // A dark vignette: transparent in the middle, deepening towards the edges.
    for (int y = 0; y < c->height; ++y)
      for (int x = 0; x < c->width; ++x) {
        double nx = (x + 0.5) / c->width * 2 - 1, ny = (y + 0.5) / c->height * 2 - 1;
        double d = std::sqrt(nx * nx * 0.9 + ny * ny * 0.7);
        double a = std::clamp((d - 0.78) / 0.5, 0.0, 1.0);
        c->set(x, y, withAlpha(0x05030C, a * a * 0.55));
      }
    return c;
  });
  auto p = std::make_shared<Picture>(drawn, "Cover");
  p->centre();
  p->setScale(4);
  p->mouseEnabled = p->mouseChildren = false;
  return p;
}

}  // namespace sc::art
