#include "screens/Panels.h"

#include "art/Parts.h"
#include "platform/Tween.h"

namespace sc {

PanelScreen::PanelScreen(Host& host, std::string nodeName, std::string title) : Screen(host, std::move(nodeName)) {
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
  host_.resetBackKeyFunc([this] { okClicked(); });
  visible = true;
  alpha = 0;
  auto t = tween::to(shared_from_this(), 0.2, Props().setAlpha(1));
  t->onComplete([this] { clickable(true); });
  animate(t);
}

bool PanelScreen::defaultAction() {
  okClicked();
  return true;
}

void PanelScreen::okClicked() {
  if (!isClickable()) return;
  host_.playSound("se_yes", 50);
  clickable(false);
  host_.resetBackKeyFunc();
  auto t = tween::to(shared_from_this(), 0.2, Props().setAlpha(0));
  t->onComplete([this] {
    visible = false;
    if (auto cb = callback_) cb();
  });
  animate(t);
}

}  // namespace sc
