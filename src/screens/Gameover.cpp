#include "screens/Gameover.h"

#include "art/Parts.h"
#include "widgets/Num.h"

namespace sc {

Gameover::Gameover(Host& host) : PanelScreen(host, "Gameover", "Result") {
  floorNum_ = std::make_shared<Num>(host.clock(), 1, Num::ALIGN_CENTER, "floorNum");
  floorNum_->setScale(0.6);
  floorNum_->y = 60;
  addChild(floorNum_);
  coinNum_ = std::make_shared<Num>(host.clock(), 1, Num::ALIGN_CENTER, "coinNum");
  coinNum_->setScale(0.45);
  coinNum_->y = 170;
  coinNum_->color = art::theme::goldTint();
  addChild(coinNum_);
}

void Gameover::init(Record& player, bool floorRecord, bool coinRecord, const std::string& message, Callback callback) {
  floorNum_->setText(std::to_string(getInt(player, "floor")) + "F");
  coinNum_->setNum(getInt(player, "coin"));
  std::string text = message;
  if (floorRecord) text += "<br><font color='#FFD65A'>New floor record!</font>";
  if (coinRecord) text += "<br><font color='#FFD65A'>New coin record!</font>";
  show(text, std::move(callback));
}

}  // namespace sc
