#include "dungeon/Dungeon.h"

#include "art/Draw.h"
#include "art/Parts.h"
#include "platform/Tween.h"

namespace sc {

Dungeon::Dungeon(Host& host) : Screen(host, "Dungeon") {
  auto drawn = art::cachedCanvas("dungeon:room", [] {
    auto c = std::make_shared<Canvas>(64, 114);
    draw::fill(*c, draw::roundRect(0, 0, 64, 114, 0), draw::radial(32, 50, 70, 0xFF3A3440, 0xFF0C0A10));
    return c;
  });
  auto bg = std::make_shared<Picture>(drawn, "Room");
  bg->centre();
  bg->setScale(10);
  addChild(bg);
  auto t = std::make_shared<Text>("FloorField");
  t->setFormat(40, art::theme::INK, Text::Align::Center, true);
  t->setWidth(600);
  t->setPos(-300, -200);
  t->mouseEnabled = false;
  label_ = t;
  addChild(t);
  auto leave = addChild(art::makeButton("LeaveBtn", "Leave the tower", 340, 84, art::ButtonStyle::Plain));
  leave->y = 300;
  leave->on(PointerType::Tap, [this](const PointerEvent&) { leaveClicked(); });
  visible = false;
}

void Dungeon::init(Record& player) {
  player_ = &player;
  if (!getBool(player, "playing")) {
    player["playing"] = true;
    host_.saveData("player", player);
  }
  label_->setText(std::to_string(getInt(player, "floor", 1)) + "F");
  stopAnimation();
  visible = true;
  alpha = 1;
  host_.resetBackKeyFunc();
  clickable(true);
}

void Dungeon::leaveClicked() {
  if (!isClickable()) return;
  host_.playSound("se_click", 30);
  clickable(false);
  host_.openGameover(true);
}

void Dungeon::hide(Callback callback) {
  clickable(false);
  animate(tween::serial({tween::to(shared_from_this(), 0.5, Props().setAlpha(0)), tween::call([this, callback] {
                           visible = false;
                           if (callback) callback();
                         })}));
}

}  // namespace sc
