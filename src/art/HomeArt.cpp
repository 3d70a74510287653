// The home screen's layout: the title, the bank, the buttons, the menu with its share panel,
// the credits and the expedition panel, put together over the tower and the board.
#include "art/HomeArt.h"

#include <algorithm>
#include <cmath>

#include "art/BoardArt.h"
#include "art/Draw.h"
#include "art/HomePen.h"
#include "art/CommonArt.h"
#include "art/TowerArt.h"

namespace sc::art {

using namespace draw;
using namespace pen;

namespace {

// ---------------------------------------------------------------- buttons of the screen

// A round button with a drawn sign, in the panel buttons' colours.
NodePtr iconButton(const std::string& name, double d, const std::string& sign) {
  auto btn = std::make_shared<Node>(name);
  // The key carries the sign and the whole part of the diameter, as in "home:icon:up84". Diameters
  // that differ only after the point would share one canvas, and anything else that changes the
  // drawing has to join the key.
  auto canvas = cachedCanvas("home:icon:" + sign + std::to_string(int(d)), [&] {
    const double res = 2;
    auto c = canvasFor(d + 8, d + 10, res);
    // Puts (0, 0) at the button's centre. For d = 84 the canvas runs from -46 to 46 across and
    // from -45 to 49 down, the extra room below being for the shadow, which is shifted down by 3.
    Pen p(*c, res, -d / 2 - 4, -d / 2 - 3);
    double r = d / 2;
    p.fill(p.circle(0, 3, r), 0x60000000);
    p.fill(p.circle(0, 0, r), p.vgrad(-r, 0xFFB0AAE0, r, 0xFF8C86C0));
    p.fill(p.circle(0, 0, r - 4), p.vgrad(-r, 0xFF4A4770, r, 0xFF2B2948));
    p.fill(p.ellipse(0, -r * 0.45, r * 0.62, r * 0.28), 0x28FFFFFF);
    const uint32_t ink = 0xFFF8F0E0;
    // Every sign is measured in k, so it grows with the button: about 17.6 for a diameter of 84
    // and 12.6 for 60.
    double k = r * 0.42;
    // Y grows downwards, so the tip of "up" has the negative y. A sign that matches none of these
    // names leaves a plain face without any error.
    if (sign == "up") p.fill(p.poly({{-k, k * 0.55}, {k, k * 0.55}, {0, -k * 0.75}}), ink);
    else if (sign == "down") p.fill(p.poly({{-k, -k * 0.55}, {k, -k * 0.55}, {0, k * 0.75}}), ink);
    else if (sign == "plus") p.fill(p.rect(-k, -k * 0.2, 2 * k, k * 0.4, k * 0.1) + p.rect(-k * 0.2, -k, k * 0.4, 2 * k, k * 0.1), ink);
    else if (sign == "minus") p.fill(p.rect(-k, -k * 0.2, 2 * k, k * 0.4, k * 0.1), ink);
    else if (sign == "close") p.fill(p.line(-k * 0.7, -k * 0.7, k * 0.7, k * 0.7, k * 0.18) + p.line(-k * 0.7, k * 0.7, k * 0.7, -k * 0.7, k * 0.18), ink);
    else if (sign == "trophy") {
      p.fill(p.rect(-k * 0.6, -k * 0.9, k * 1.2, k * 0.9, k * 0.1) + p.ellipse(0, -k * 0.05, k * 0.6, k * 0.55) +
                 p.rect(-k * 0.14, 0, k * 0.28, k * 0.7) + p.rect(-k * 0.55, k * 0.6, k * 1.1, k * 0.3, k * 0.08),
             p.vgrad(-k, 0xFFFFF0A0, k, 0xFFD8941C));
      // Each handle is a ring, a circle with a smaller one cut out, so the face shows through it.
      p.fill((p.circle(-k * 0.72, -k * 0.45, k * 0.32) - p.circle(-k * 0.72, -k * 0.45, k * 0.17)) +
                 (p.circle(k * 0.72, -k * 0.45, k * 0.32) - p.circle(k * 0.72, -k * 0.45, k * 0.17)),
             0xFFE8B040);
    } else if (sign == "signin") {
      // A pad: the game-services sign-in.
      p.fill(p.rect(-k * 1.05, -k * 0.5, k * 2.1, k * 1.05, k * 0.5), ink);
      // The cross and the two dots use the lower colour of the face's gradient, which makes them
      // look like holes in the pad.
      p.fill(p.rect(-k * 0.7, -k * 0.12, k * 0.46, k * 0.16, 0) + p.rect(-k * 0.55, -k * 0.27, k * 0.16, k * 0.46, 0), 0xFF2B2948);
      p.fill(p.circle(k * 0.45, -k * 0.12, k * 0.12) + p.circle(k * 0.68, k * 0.1, k * 0.12), 0xFF2B2948);
    }
    return c;
  });
  // The scale and the offsets repeat those given to the canvas and the pen above; if they differ,
  // the face is no longer centred on the button's origin.
  auto face = placed("Face", canvas, 2, -d / 2 - 4, -d / 2 - 3);
  btn->addChild(face);
  return btn;
}

// The parts are stacked from back to front: plate, shadow, name, subtitle. Shadow and name are the
// same word in the same size, and their positions are changed relative to what label set. Both go
// up by 20 and the shadow then 4 right and 6 down, so a change to the name's shift must be made in
// both.
NodePtr titlePart() {
  auto title = std::make_shared<Node>("Title");
  title->setPos(0, -232);
  title->mouseEnabled = title->mouseChildren = false;
  auto plate = cachedCanvas("home:title_plate", [] {
    auto c = canvasFor(600, 230, 1);
    Pen p(*c, 1, -300, -115);
    p.fill(p.ellipse(0, -10, 290, 100), p.glow(0, -10, 290, 0x70100820, 0x00100820));
    // The sign mirrors the ornament: a line from 60 to 250 and a diamond from 252 to 272 on either
    // side of the middle.
    for (double s : {-1.0, 1.0}) {
      p.fill(p.line(s * 60, 62, s * 250, 62, 1.6), 0xC0E8C878);
      p.fill(p.poly({{s * 252, 62}, {s * 262, 56}, {s * 272, 62}, {s * 262, 68}}), 0xFFE8C878);
    }
    p.fill(p.poly({{-8, 62}, {0, 54}, {8, 62}, {0, 70}}), 0xFFE8C878);
    return c;
  });
  title->addChild(placed("Plate", plate, 1, -300, -115));
  auto shadow = label("Shadow", "Spirecrawl", 100, 620, 0x20102A, true);
  shadow->x += 4;
  shadow->y += 6 - 20;
  title->addChild(shadow);
  auto main = label("Name", "Spirecrawl", 100, 620, 0xFFD65A, true);
  main->y -= 20;
  title->addChild(main);
  auto sub = label("Subtitle", "A tower of your own, one expedition at a time", 24, 600, 0xE8DCF8);
  sub->y += 96;
  title->addChild(sub);
  return title;
}

// The origin lies in the plate's rounded left end, not in its middle. The plate runs from -29 to
// 279 around it, so with the node at -288 it covers -317 to -9 on the screen.
NodePtr coinPart() {
  auto coin = std::make_shared<Node>("Coin");
  coin->setPos(-288, -526);
  coin->mouseEnabled = coin->mouseChildren = false;
  auto back = cachedCanvas("home:coin_back", [] {
    auto c = canvasFor(310, 58, 1);
    Pen p(*c, 1, -29, -29);
    p.fill(p.rect(-29, -27, 308, 54, 27), 0x90100A20);
    // Cutting out the same shape, smaller by 2 on every side, leaves a rim 2 wide; the inner
    // radius drops from 27 to 25 to keep that width round the ends.
    p.fill(p.rect(-29, -27, 308, 54, 27) - p.rect(-27, -25, 304, 50, 25), 0x60E8C878);
    return c;
  });
  coin->addChild(placed("Back", back, 1, -29, -29));
  coin->addChild(makeCoinIcon("Icon", 40));
  return coin;
}

// Here y is the middle of the text, whatever its number of lines, and the meaning of x depends on
// the alignment. Centred text takes x as its middle, so x 0 with a width of 400 starts at -200;
// any other alignment takes x as the left edge of the box.
NodePtr panelLabel(const std::string& name, const std::string& text, double x, double y, double size = 26,
                   uint32_t rgb = theme::INK, Text::Align align = Text::Align::Left, double w = 240) {
  auto t = label(name, text, size, w, rgb, false, align);
  t->x = align == Text::Align::Center ? x - w / 2 : x;
  t->y = y - t->textHeight() / 2;
  return t;
}

NodePtr menuPart() {
  auto menu = std::make_shared<Node>("Menu");
  menu->setPos(0, -10);
  menu->addChild(makePanel("Panel", 560, 790));
  menu->addChild(panelLabel("TitleField", "Menu", 0, -340, 44, theme::GOLD, Text::Align::Center, 400));
  auto inset = cachedCanvas("home:menu_records", [] {
    auto c = canvasFor(500, 210, 1);
    Pen p(*c, 1, -250, -105);
    p.fill(p.rect(-250, -105, 500, 210, 18), 0x50000000);
    p.fill(p.rect(-250, -105, 500, 210, 18) - p.rect(-248, -103, 496, 206, 16), 0x40E8C878);
    // The two lines split the inset of 210 into three rows of 70, centred on -70, 0 and 70. With
    // the inset at y -190 these become -260, -190 and -120, the heights of the labels added below,
    // so the two must be changed together.
    for (double y : {-35.0, 35.0}) p.fill(p.line(-225, y, 225, y, 0.6), 0x30F4EEDC);
    return c;
  });
  auto records = placed("Records", inset, 1, -250, -105);
  records->y = -190;
  menu->addChild(records);
  menu->addChild(panelLabel("FloorLabel", "Best floor", -220, -260));
  menu->addChild(panelLabel("CoinLabel", "Best coins", -220, -190));
  menu->addChild(panelLabel("BoxLabel", "Items in box", -220, -120));
  auto coin = makeCoinIcon("Coin", 34);
  coin->y = -190;
  menu->addChild(coin);
  struct B {
    const char* name;
    const char* text;
    double x, y;
  };
  // Two columns of buttons 236 wide at -128 and 128 leave a gap of 20, as do rows 100 apart with
  // buttons 80 high. The two sound buttons share one place, and the later "Sound: Off" covers the
  // other while both are visible.
  for (auto b : {B{"BoxBtn", "Items", -128, -20}, B{"SettingBtn", "Equipment", 128, -20}, B{"SocialBtn", "Share", -128, 80},
                 B{"RankingBtn", "Ranking", 128, 80}, B{"SoundOnBtn", "Sound: On", -128, 180},
                 B{"SoundOffBtn", "Sound: Off", -128, 180}, B{"InfoBtn", "Credits", 128, 180}}) {
    auto n = menu->addChild(makeButton(b.name, b.text, 236, 80, ButtonStyle::Plain));
    n->setPos(b.x, b.y);
  }
  menu->addChild(makeButton("CloseBtn", "Close", 280, 80, ButtonStyle::No))->y = 305;

  // Added to the menu last, so it lies over the menu's buttons, and its position counts from the
  // menu's origin.
  auto social = std::make_shared<Node>("Social");
  social->y = 60;
  auto base = makePanel("Base", 440, 420);
  social->addChild(base);
  social->addChild(panelLabel("TitleField", "Share your best", 0, -160, 30, theme::GOLD, Text::Align::Center, 400));
  social->addChild(makeButton("FacebookBtn", "Facebook", 320, 80, ButtonStyle::Plain))->y = -75;
  social->addChild(makeButton("TwitterBtn", "Twitter", 320, 80, ButtonStyle::Plain))->y = 25;
  social->addChild(makeButton("MailBtn", "E-mail", 320, 80, ButtonStyle::Plain))->y = 125;
  // The menu has a CloseBtn and a TitleField of its own, so a search by name has to start from
  // Social to find these. The button's centre is 34 in from the top and right edges, which keeps
  // its radius of 30 inside the panel.
  auto close = social->addChild(iconButton("CloseBtn", 60, "close"));
  close->setPos(186, -176);
  menu->addChild(social);
  return menu;
}

NodePtr creditPart() {
  auto credit = std::make_shared<Node>("Credit");
  credit->addChild(makePanel("Panel", 540, 680));
  credit->addChild(panelLabel("TitleField", "Spirecrawl", 0, -270, 52, theme::GOLD, Text::Align::Center, 480));
  credit->addChild(panelLabel("About", "A tower of your own, one expedition at a time.", 0, -205, 24, 0xC8C0E0,
                              Text::Align::Center, 460));
  credit->addChild(panelLabel("MadeLabel", "Made by", 0, -142, 26, theme::INK, Text::Align::Center, 400));
  credit->addChild(makeButton("PandelBtn", "Pandel", 300, 80, ButtonStyle::Plain))->y = -72;
  credit->addChild(panelLabel("PublishedLabel", "Published by", 0, 0, 26, theme::INK, Text::Align::Center, 400));
  credit->addChild(makeButton("VelmorBtn", "Velmor", 300, 80, ButtonStyle::Plain))->y = 70;
  // The break makes two lines, and since panelLabel measures the height after the text is set, the
  // pair is centred on 165.
  credit->addChild(panelLabel("Tools", "Built with SDL2, SQLite and nlohmann::json.<br>Text set in DejaVu Sans.", 0, 165,
                              20, 0xA8A0C8, Text::Align::Center, 460));
  credit->addChild(makeButton("CloseBtn", "Close", 260, 80, ButtonStyle::No))->y = 262;
  return credit;
}

// Gold arrows at both sides of the tile the expedition starts from.
NodePtr pickMarker() {
  auto canvas = cachedCanvas("home:pick", [] {
    auto c = canvasFor(640, 60, 1);
    Pen p(*c, 1, -320, -30);
    for (double s : {-1.0, 1.0}) {
      std::vector<Point> tri{{s * 316, -20}, {s * 316, 20}, {s * 290, 0}};
      // The larger dark triangle goes first and shows as an outline round the gold one. Both tips
      // point inwards and stop at 286 from the middle, leaving 572 free for the tile.
      p.fill(p.poly({{s * 318, -23}, {s * 318, 23}, {s * 286, 0}}), 0xC0201020);
      p.fill(p.poly(tri), p.vgrad(-20, 0xFFFFF0A0, 20, 0xFFD8941C));
    }
    return c;
  });
  auto pick = placed("Pick", canvas, 1, -320, -30);
  pick->mouseEnabled = false;
  return pick;
}

NodePtr readyPart() {
  auto ready = std::make_shared<Node>("Ready");
  ready->y = 250;
  // The marker hangs on this panel, so 250 - 400 gives its height of -150 on the screen. Moving
  // the panel means correcting the -400 by the same amount.
  ready->addChild(pickMarker())->y = -400;  // the shown tile stands 150 above the stage centre
  ready->addChild(makePanel("Panel", 580, 380));
  ready->addChild(panelLabel("TitleField", "Expedition", 0, -152, 34, theme::GOLD, Text::Align::Center, 400));
  ready->addChild(panelLabel("StartLabel", "Start floor", 0, -108, 22, 0xC8C0E0, Text::Align::Center, 300));
  ready->addChild(iconButton("DownBtn", 84, "down"))->setPos(-176, -62);
  ready->addChild(iconButton("UpBtn", 84, "up"))->setPos(176, -62);
  ready->addChild(panelLabel("DrinkLabel", "HP Potions", 0, -4, 22, 0xC8C0E0, Text::Align::Center, 300));
  ready->addChild(iconButton("MinusBtn", 84, "minus"))->setPos(-176, 48);
  ready->addChild(iconButton("PlusBtn", 84, "plus"))->setPos(176, 48);
  // An empty node that only fixes a place on the row of the minus and plus buttons; with the mouse
  // off for its children too, whatever is hung on it takes no taps.
  auto potion = std::make_shared<Node>("Potion");
  potion->setPos(-46, 48);
  potion->mouseEnabled = potion->mouseChildren = false;
  ready->addChild(potion);
  auto coin = makeCoinIcon("Coin", 34);
  coin->y = 124;
  ready->addChild(coin);
  // The panel ends at 190 and these buttons begin at 202, so they stand below it rather than on
  // it, with a gap of 20 between them.
  ready->addChild(makeButton("YesBtn", "Set out", 230, 84, ButtonStyle::Yes))->setPos(-125, 244);
  ready->addChild(makeButton("NoBtn", "Back", 230, 84, ButtonStyle::No))->setPos(125, 244);
  return ready;
}

}  // namespace

// The order of the calls is the order of drawing: sky and tower at the back, then title, coins,
// board and buttons, then the backdrop with the panels over it. A new part has to be added before
// the backdrop to be covered along with the screen, or after it to stay in front.
NodePtr buildHomeLayout() {
  auto root = std::make_shared<Node>("PartHome");
  root->addChild(buildSky());
  auto base = root->addChild(std::make_shared<Node>("Base"));
  // Only the group itself ignores the mouse; mouseChildren is left alone, so the parts inside can
  // still take taps.
  base->mouseEnabled = false;
  base->addChild(buildGround());
  base->addChild(buildDark());
  base->addChild(buildPortal());
  root->addChild(titlePart());
  root->addChild(coinPart());
  root->addChild(buildBoard());
  root->addChild(makeButton("AddBtn", "+ Add floors", 250, 72, ButtonStyle::Yes));
  root->addChild(makeButton("MenuBtn", "Menu", 180, 76, ButtonStyle::Plain))->setPos(218, 500);
  auto google = root->addChild(std::make_shared<Node>("Google"));
  google->setPos(258, -512);  // level with the coin display's top, clear of the stage's edges
  google->mouseEnabled = false;
  // Both buttons sit on the group's origin and so share one place. The trophy is added later and
  // covers the sign-in while both are visible.
  google->addChild(iconButton("SigninBtn", 76, "signin"));
  google->addChild(iconButton("AchievementBtn", 76, "trophy"));
  root->addChild(iconButton("GameCenterAchievementBtn", 76, "trophy"))->setPos(270, -440);
  // The colour is fully opaque, unlike the result screen's half-clear backdrop, so the screen
  // behind shows only when this node is hidden or its own alpha is lowered.
  auto bg = makeBackdrop("Background", 0xFF000000);
  root->addChild(bg);
  root->addChild(menuPart());
  root->addChild(creditPart());
  root->addChild(readyPart());
  return root;
}

}  // namespace sc::art
