#include "screens/Panels.h"

#include "app/Game.h"
#include "art/Parts.h"
#include "platform/Tween.h"

namespace sc {

PanelScreen::PanelScreen(Game& game, std::string name, std::string title) : Screen(game, std::move(name)) {
  addChild(art::makeBackdrop("Base", 0xB0000000));
  addChild(art::makePanel("Panel", 580, 760));
  auto t = std::make_shared<Text>("TitleField");
  t->setFormat(40, art::theme::GOLD, Text::Align::Center, true);
  t->setWidth(520);
  t->setPos(-260, -340);
  t->setText(title);
  title_ = t;
  addChild(t);
  auto b = std::make_shared<Text>("field");
  b->setFormat(28, art::theme::INK, Text::Align::Center);
  b->setWidth(500);
  b->setPos(-250, -200);
  body_ = b;
  addChild(b);
  ok_ = addChild(art::makeButton("OkBtn", "OK", 240, 84, art::ButtonStyle::Yes));
  ok_->y = 300;
  ok_->on(PointerType::Tap, [this](const PointerEvent&) { okClicked(); });
  visible = false;
}

void PanelScreen::show(const std::string& message, Callback callback) {
  callback_ = std::move(callback);
  body_->setText(message);
  clickable(false);
  game_.resetBackKeyFunc([this] { okClicked(); });
  visible = true;
  alpha = 0;
  if (tween_) tween_->stop();
  tween_ = tween::to(shared_from_this(), 0.2, Props().setAlpha(1));
  tween_->onComplete([this] { clickable(true); });
  game_.clock().tweens().play(tween_);
}

void PanelScreen::okClicked() {
  if (!isClickable()) return;
  game_.playSound("se_yes", 50);
  clickable(false);
  game_.resetBackKeyFunc();
  if (tween_) tween_->stop();
  tween_ = tween::to(shared_from_this(), 0.2, Props().setAlpha(0));
  tween_->onComplete([this] {
    visible = false;
    if (auto cb = callback_) cb();
  });
  game_.clock().tweens().play(tween_);
}

void PanelScreen::removed() {
  if (tween_) tween_->stop();
}

StatusUp::StatusUp(Game& game) : PanelScreen(game, "StatusUp", "Level up!") {}
void StatusUp::init(Record& player, Callback callback) {
  long long points = (getInt(player, "level") - getInt(player, "old_level")) * 5;
  show("You have " + std::to_string(points) + " status points.", std::move(callback));
}

Setting::Setting(Game& game) : PanelScreen(game, "Setting", "Equipment") {}
void Setting::init(Record& player, Callback callback) { show("Your equipment.", std::move(callback)); }

ItemList::ItemList(Game& game) : PanelScreen(game, "ItemList", "Items") {}
void ItemList::init(Record& player, int mode, Callback callback, Callback callbackCancel, int itemType,
                    std::optional<Record> itemArr) {
  size_t n = player["item_box"].is_array() ? player["item_box"].size() : 0;
  show(std::to_string(n) + " items in the box.", mode == MODE_NORMAL ? std::move(callback) : std::move(callbackCancel));
}

}  // namespace sc
