// The ranking panel's frame: the panel, its title, and the two sunken insets its scores and
// achievements are listed on.
#include "art/RankingArt.h"

#include "art/Draw.h"
#include "art/CommonArt.h"

namespace sc::art {

using namespace draw;

namespace {

// Builds the fixed parts of the ranking panel and the small icons for its achievement rows.
// buildRankingLayout stacks headings and insets down the panel, deriving the insets' places from
// the row constants in the `ranking` namespace, so frame and rows move together when those change.
// makeTick and makeLock only supply drawing functions; icon handles their canvas, caching and
// scale.
constexpr double ICON = 32, ICON_RES = 2;

// The sunken strip a list sits on, as the menu's records sit on theirs.
NodePtr listInset(const std::string& name, double w, double h) {
  // The size is part of the key because the two lists need different pictures. The extra 2 pixels
  // leave a margin of 1 around the strip.
  auto c = cachedCanvas("ranking:inset" + std::to_string(int(w)) + "x" + std::to_string(int(h)), [&] {
    auto canvas = std::make_shared<Canvas>(int(w) + 2, int(h) + 2);
    fill(*canvas, roundRect(1, 1, w, h, 18), solid(0x50000000));
    fill(*canvas, subtract(roundRect(1, 1, w, h, 18), roundRect(3, 3, w - 4, h - 4, 16)), solid(0x40E8C878));
    return canvas;
  });
  return makePicture(name, c, true);
}

std::shared_ptr<Text> heading(const std::string& name, const std::string& text, double y, double size, uint32_t rgb) {
  auto t = makeText(name, size, rgb, 2 * ranking::RIGHT, Text::Align::Center, true);
  t->setText(text);
  t->x = -ranking::RIGHT;
  // `y` is the line's middle, so the text must be set before its height is read.
  t->y = y - t->textHeight() / 2;
  return t;
}

// Draws at double size, then scales by half: the canvas is 68 pixels, m is 34 and r is 32. The key
// must be unique to the drawing, since a cached picture is reused under it.
NodePtr icon(const std::string& name, const char* key, void (*draw)(Canvas&, double m, double r)) {
  auto c = cachedCanvas(key, [&] {
    const int s = int(ICON * ICON_RES) + 4;
    auto canvas = std::make_shared<Canvas>(s, s);
    draw(*canvas, s / 2.0, ICON * ICON_RES / 2);
    return canvas;
  });
  auto p = makePicture(name, c, true);
  p->setScale(1 / ICON_RES);
  return p;
}

}  // namespace

NodePtr makeTick(const std::string& name) {
  return icon(name, "ranking:tick", [](Canvas& c, double m, double r) {
    fill(c, circle(m, m + 2, r), solid(0x60000000));
    fill(c, circle(m, m, r), vertical(m - r, 0xFF7AD86A, m + r, 0xFF2E8A3A));
    fill(c, polyline({{m - r * 0.45, m + r * 0.02}, {m - r * 0.1, m + r * 0.38}, {m + r * 0.5, m - r * 0.36}}, r * 0.13),
         solid(0xFFFFFFF0));
  });
}

NodePtr makeLock(const std::string& name) {
  return icon(name, "ranking:lock", [](Canvas& c, double m, double r) {
    const uint32_t metal = 0xFF8C86A8;
    fill(c, subtract(roundRect(m - r * 0.48, m - r * 0.92, r * 0.96, r * 1.1, r * 0.48),
                     roundRect(m - r * 0.3, m - r * 0.74, r * 0.6, r * 0.9, r * 0.3)),
         solid(metal));
    // The body is painted after the shackle to hide its closed lower end.
    fill(c, roundRect(m - r * 0.72, m - r * 0.12, r * 1.44, r * 1.04, r * 0.16), vertical(m, 0xFFB0AACC, m + r, 0xFF5A5478));
    fill(c, circle(m, m + r * 0.3, r * 0.14) , solid(0xFF2B2948));
    fill(c, roundRect(m - r * 0.06, m + r * 0.3, r * 0.12, r * 0.3, r * 0.04), solid(0xFF2B2948));
  });
}

NodePtr buildRankingLayout() {
  auto root = std::make_shared<Node>("Ranking");
  root->addChild(makePanel("Panel", 600, 1060));
  root->addChild(heading("TitleField", "Ranking", -476, 44, theme::GOLD));
  root->addChild(heading("ScoresLabel", "Best coins", -414, 26, theme::INK));
  const double scoresH = 10 * ranking::SCORE_STEP + 16;
  auto scores = root->addChild(listInset("Scores", 2 * ranking::RIGHT + 24, scoresH));
  // Centres the inset over ten rows with 8 to spare at each end: 376 high at y = -200, it runs
  // from -388 to -12, and the first row starts at -380.
  scores->y = ranking::SCORES_TOP - ranking::SCORE_STEP / 2 - 8 + scoresH / 2;
  root->addChild(heading("AchievementsLabel", "Achievements", ranking::ACHIEVEMENTS_TOP - 56, 26, theme::INK));
  const double achH = 8 * ranking::ACHIEVEMENT_STEP + 12;
  auto ach = root->addChild(listInset("Achievements", 2 * ranking::RIGHT + 24, achH));
  // The same sum for eight rows with 6 to spare: 364 high at y = 216, from 34 to 398, which ends
  // above the close button.
  ach->y = ranking::ACHIEVEMENTS_TOP - ranking::ACHIEVEMENT_STEP / 2 - 6 + achH / 2;
  root->addChild(makeButton("CloseBtn", "Close", 260, 80, ButtonStyle::No))->y = 466;
  return root;
}

}  // namespace sc::art
