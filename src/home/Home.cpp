#include "home/Home.h"

#include <algorithm>

#include "art/Draw.h"
#include "art/Parts.h"
#include "platform/Tween.h"
#include "widgets/Num.h"

namespace sc {

namespace {
NodePtr sky() {
  auto drawn = art::cachedCanvas("home:sky", [] {
    auto c = std::make_shared<Canvas>(64, 114);
    draw::fill(*c, draw::roundRect(0, 0, 64, 114, 0), draw::vertical(0, 0xFF101A3C, 114, 0xFF3B2A4E));
    // A few fixed stars; the sky is the same every time the player comes home.
    uint32_t seed = 7;
    for (int i = 0; i < 40; ++i) {
      seed = seed * 1103515245 + 12345;
      int sx = (seed >> 8) % 64;
      seed = seed * 1103515245 + 12345;
      int sy = (seed >> 8) % 70;
      c->blend(sx, sy, 0xFFFFFFFF, 0.3 + (i % 5) * 0.12);
    }
    return c;
  });
  auto p = std::make_shared<Picture>(drawn, "Sky");
  p->centre();
  p->setScale(10);
  p->mouseEnabled = false;
  return p;
}
}  // namespace

Home::Home(Host& host) : Screen(host, "Home") {
  addChild(sky());
  auto groundPic = art::cachedCanvas("home:ground", [] {
    auto ground = std::make_shared<Canvas>(640, 260);
    draw::fill(*ground, draw::ellipse(320, 300, 520, 220), draw::vertical(80, 0xFF2E5A3A, 260, 0xFF17301E));
    return ground;
  });
  auto g = std::make_shared<Picture>(groundPic, "Ground");
  g->originX = -320;
  g->originY = 0;
  g->y = 308;
  g->mouseEnabled = false;
  addChild(g);

  auto title = std::make_shared<Text>("Title");
  title->setFormat(72, 0xFFE7A8, Text::Align::Center, true);
  title->setWidth(600);
  title->setText("Spirecrawl");
  title->setPos(-300, -460);
  title->mouseEnabled = false;
  title_ = addChild(title);
  auto sub = std::make_shared<Text>("Subtitle");
  sub->setFormat(26, 0xC8C0E0, Text::Align::Center);
  sub->setWidth(600);
  sub->setText("Build the tower. Climb it. Come home rich.");
  sub->setPos(-300, -370);
  sub->mouseEnabled = false;
  addChild(sub);

  base_ = addChild(std::make_shared<Node>("Base"));
  auto f0 = base_->addChild(art::buildFloorTile("F0", 1));
  f0->y = 338;  // standing on the ground
  f0->on(PointerType::Tap, [this](const PointerEvent&) { floorClicked(); });

  coin_ = addChild(std::make_shared<Node>("Coin"));
  coin_->setPos(0, -520);
  coin_->addChild(art::makeCoinIcon("Icon", 40));
  coinNum_ = std::make_shared<Num>(host.clock(), 1, Num::ALIGN_LEFT, "coinNum");
  coinNum_->setScale(0.4);
  coinNum_->color = art::theme::goldTint();
  coin_->addChild(coinNum_);
  coinNum_->x = 30;
  coin_->x = -120;
}

void Home::init(Record& player, bool first) {
  player_ = &player;
  coinNum_->setNum(getInt(player, "total_coin"));
  visible = true;
  if (first) host_.sendConversion();  // resuming an expedition included
  if (getBool(player, "playing")) {
    // An expedition is under way: the home screen steps aside for the dungeon.
    clickable(false);
    alpha = 0;
    host_.launchDungeon();
    return;
  }
  if (first) {
    title_->alpha = 0;
    animate(tween::to(title_, 1.0, Props().setAlpha(1), ease::quadOut));
  }
  alpha = 1;
  clickable(true);
}

void Home::updateCoinNum(long long num) {
  Record& player = host_.player();
  long long total = getInt(player, "total_coin") + num;
  total = std::clamp<long long>(total, 0, GameConstants::COIN_MAX);
  player["total_coin"] = total;
  coinNum_->setNum(total);
}

void Home::floorClicked() {
  if (!player_ || !isClickable()) return;
  host_.playSound("se_click", 30);
  clickable(false);
  animate(tween::serial({tween::to(shared_from_this(), 0.3, Props().setAlpha(0)),
                         tween::call([this] { host_.launchDungeon(); })}));
}

}  // namespace sc
