// The status allocation screen: points spent by plus and minus (held buttons repeat), the
// automatic share, and the stats written back.
#include "screens/StatusUp.h"

#include <cmath>

#include "art/StatusUpArt.h"
#include "model/SoundNames.h"
#include "platform/TextLayout.h"
#include "platform/Tween.h"
#include "model/SafeMath.h"
#include "rules/Status.h"
#include "widgets/Num.h"

namespace sc {

namespace {

constexpr Stat kStats[StatusUp::STATS] = {Stat::Hp, Stat::Offense, Stat::Defense, Stat::Speed, Stat::Luck};
int64_t Player::* const kBase[StatusUp::STATS] = {&Player::hp, &Player::offense, &Player::defense, &Player::speed,
                                                  &Player::luck};
int64_t Player::* const kInc[StatusUp::STATS] = {&Player::hp_i, &Player::offense_i, &Player::defense_i,
                                                 &Player::speed_i, &Player::luck_i};
double Player::* const kMul[StatusUp::STATS] = {&Player::hp_m, &Player::offense_m, &Player::defense_m,
                                                &Player::speed_m, &Player::luck_m};
constexpr int kGain[StatusUp::STATS] = {StatusUp::STATUSUP_MULTIPLE_HP, StatusUp::STATUSUP_MULTIPLE_OFFENSE,
                                        StatusUp::STATUSUP_MULTIPLE_DEFENSE, StatusUp::STATUSUP_MULTIPLE_SPEED,
                                        StatusUp::STATUSUP_MULTIPLE_LUCK};
// A held button moves one step after 0.05 s and then every 0.06 s.
constexpr double HOLD_PAUSE = 0.05, HOLD_CYCLE = 0.06;

// The value and its preview on one line before the minus button: the preview keeps its column
// while the value leaves room for it, else follows the value; both step down in size when
// the largest numbers would not fit otherwise.
void fitRow(Text& num, Text& inc) {
  constexpr double GAP = 10;
  auto resize = [](Text& t, double size) {
    TextLayoutEngine& e = *Text::layoutEngine();
    const double middle = t.y + e.lineHeight(int(std::lround(t.size()))) / 2;
    t.setFormat(size, t.rgb(), t.align(), t.bold());
    t.y = middle - e.lineHeight(int(std::lround(size))) / 2;
  };
  for (double k = 1; k >= 0.5; k -= 0.05) {
    resize(num, std::floor(art::STATUSUP_VALUE_SIZE * k));
    resize(inc, std::floor(art::STATUSUP_INC_SIZE * k));
    inc.x = std::max(art::STATUSUP_INC_X, num.x + num.textWidth() + GAP);
    if (inc.x + (inc.text().empty() ? 0 : inc.textWidth()) <= art::STATUSUP_VALUE_END) break;
  }
}

std::string decimal(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", v);
  return buf;
}

}  // namespace

StatusUp::StatusUp(const Roles& roles)
    : Screen(roles.keys, "StatusUp"), sounds_(roles.sounds) {
  adoptLayout(art::buildStatusUpLayout());
  for (int i = 0; i < STATS; ++i) {
    const std::string n = std::to_string(i);
    plus_[size_t(i)] = child("P" + n);
    minus_[size_t(i)] = child("M" + n);
    num_[size_t(i)] = childAs<Text>("Num" + n);
    incField_[size_t(i)] = childAs<Text>("Inc" + n);
    about_[size_t(i)] = childAs<Text>("About" + n);
    plus_[size_t(i)]->on(PointerType::Press, [this, i](const PointerEvent&) { startHold(i, true); }).keep();
    minus_[size_t(i)]->on(PointerType::Press, [this, i](const PointerEvent&) { startHold(i, false); }).keep();
    for (auto& b : {plus_[size_t(i)], minus_[size_t(i)]})
      b->on(PointerType::Out, [this](const PointerEvent&) { stopHold(); }).keep();
  }
  // A release anywhere on the panel ends a hold: the button may have turned off under the finger.
  on(PointerType::Release, [this](const PointerEvent&) { stopHold(); }).keep();
  ok_ = child("OkBtn");
  reset_ = child("ResetBtn");
  auto_ = child("AutoBtn");
  helpBtn_ = child("HelpBtn");
  help_ = child("Help");
  tip_ = child("Tip");
  help_->modal = true;  // over the screen's own buttons while it shows
  close_ = help_->child("CloseBtn");
  ok_->on(PointerType::Tap, [this](const PointerEvent&) { okClicked(); }).keep();
  reset_->on(PointerType::Tap, [this](const PointerEvent&) { resetClicked(); }).keep();
  auto_->on(PointerType::Tap, [this](const PointerEvent&) { autoClicked(true); }).keep();
  helpBtn_->on(PointerType::Tap, [this](const PointerEvent&) { showHelp(); }).keep();
  close_->on(PointerType::Tap, [this](const PointerEvent&) { hideHelp(); }).keep();
  pointNum_ = std::make_shared<Num>(2, Num::ALIGN_CENTER, "pointNum");
  pointNum_->setScale(0.55);
  pointNum_->setPos(art::STATUSUP_POINTS_X, art::STATUSUP_POINTS_Y);
  addChildBelow(pointNum_, help_.get());
  visible = false;
}

bool StatusUp::enabled(const NodePtr& btn) { return btn->mouseEnabled; }

void StatusUp::init(Player& player, Callback callback) {
  player_ = &player;
  callback_ = std::move(callback);
  clickable(false);
  keys_.resetBackKeyFunc([this] { backKeyClicked(); });
  const int64_t levels = player.level - player.old_level;
  point_max_ = point_num_ = unsigned(std::max<int64_t>(0, levels) * STATUSUP_PER_LEVEL);
  inc_ = unsigned(std::ceil(double(point_max_) * 0.03));
  holding_ = false;
  help_->visible = false;
  tip_->visible = false;
  clearPoints();
  setFieldsShown(false);
  activateBtn(auto_, true);
  resetStatus(player);
  for (int i = 0; i < STATS; ++i) {
    num_[size_t(i)]->setText(std::to_string(getRealNum(player, kStats[i])));
    fitRow(*num_[size_t(i)], *incField_[size_t(i)]);
    setAbout(i);
  }
  visible = true;
  auto open = tween::fromTo(shared_from_this(), 0.3, Props().setScale(0.5).setAlpha(0), Props().setScale(1).setAlpha(1),
                            ease::quadOut);
  open->onComplete([this] {
    setFieldsShown(true);
    clickable(true);
  });
  animate(open);
}

void StatusUp::setFieldsShown(bool shown) {
  for (int i = 0; i < STATS; ++i) num_[size_t(i)]->visible = incField_[size_t(i)]->visible = shown;
}

void StatusUp::showPoints() { pointNum_->setNum(point_num_); }

void StatusUp::setAbout(int i) {
  const int64_t b = player_->*kInc[i];
  const double m = player_->*kMul[i];
  std::string s;
  if (b > 0) s += "+" + std::to_string(b) + "  ";
  if (m != 1) s += "x" + decimal(percentUp(m)) + "%";
  about_[size_t(i)]->setText(s.empty() ? "" : "Equipment: " + s);
}

void StatusUp::setInc(int i) {
  const unsigned c = inc_array_[size_t(i)];
  if (c != 0) {
    const double m = player_->*kMul[i];
    incField_[size_t(i)]->setText("+" + decimal(std::ceil(double(c) * (m * kGain[i]))));
    activateBtn(minus_[size_t(i)], true);
  } else {
    incField_[size_t(i)]->setText("");
    activateBtn(minus_[size_t(i)], false);
  }
  fitRow(*num_[size_t(i)], *incField_[size_t(i)]);
}

void StatusUp::addPoint(int i) {
  if (point_num_ == 0) return;
  unsigned n = inc_;
  if (point_num_ > n) {
    point_num_ -= n;
  } else {
    n = point_num_;
    point_num_ = 0;
    for (auto& p : plus_) activateBtn(p, false);
    activateBtn(ok_, true);
    sounds_.stopSound("se_count");
  }
  showPoints();
  activateBtn(reset_, true);
  inc_array_[size_t(i)] += n;
  setInc(i);
}

void StatusUp::delPoint(int i) {
  unsigned& count = inc_array_[size_t(i)];
  if (count == 0) return;
  unsigned n = inc_;
  if (count > n) {
    count -= n;
  } else {
    n = count;
    count = 0;
    sounds_.stopSound("se_count");
  }
  for (auto& p : plus_) activateBtn(p, true);
  activateBtn(ok_, false);
  point_num_ += n;
  showPoints();
  if (point_num_ >= point_max_) activateBtn(reset_, false);
  setInc(i);
}

void StatusUp::startHold(int i, bool plus) {
  if (!isClickable()) return;
  stopAnimation();
  holding_ = true;
  auto stepOnce = [this, i, plus] { plus ? addPoint(i) : delPoint(i); };
  // The first step comes with the press, so a quick tap always moves one step.
  sounds_.playSound("se_count", 15, LOOP_ENDLESS);
  stepOnce();
  animate(tween::loop(tween::serial({tween::delay(HOLD_PAUSE), tween::call(stepOnce), tween::delay(HOLD_CYCLE - HOLD_PAUSE)})));
}

void StatusUp::stopHold() {
  if (!holding_) return;
  holding_ = false;
  stopAnimation();
  sounds_.stopSound("se_count");
}

void StatusUp::autoClicked(bool pressed) {
  if (pressed && !isClickable()) return;
  point_num_ = point_max_;
  const unsigned n = unsigned(std::ceil(double(point_max_) / STATS));
  for (int i = 0; i < STATS; ++i) {
    if (point_num_ >= n) {
      inc_array_[size_t(i)] = n;
      point_num_ -= n;
    } else {
      inc_array_[size_t(i)] = point_num_;
      point_num_ = 0;
    }
    activateBtn(plus_[size_t(i)], false);
    setInc(i);
  }
  showPoints();
  activateBtn(reset_, true);
  activateBtn(ok_, true);
  if (pressed) sounds_.playSound("se_click", 30);
}

// Every point back in the pool, nothing handed out yet.
void StatusUp::clearPoints() {
  point_num_ = point_max_;
  showPoints();
  for (int i = 0; i < STATS; ++i) {
    incField_[size_t(i)]->setText("");
    fitRow(*num_[size_t(i)], *incField_[size_t(i)]);
    inc_array_[size_t(i)] = 0;
    activateBtn(plus_[size_t(i)], true);
    activateBtn(minus_[size_t(i)], false);
  }
  activateBtn(ok_, false);
  activateBtn(reset_, false);
}

void StatusUp::resetClicked() {
  if (!isClickable()) return;
  clearPoints();
  sounds_.playSound("se_click", 30);
}

void StatusUp::okClicked() {
  if (!isClickable() || !enabled(ok_) || !player_) return;
  clickable(false);
  keys_.resetBackKeyFunc();
  stopHold();  // the back key may close the panel under a held button: its sound stops too
  stopAnimation();
  // The base stats grow by the plain gain per point; the equipment's multiplier is only in
  // the previews.
  Player& p = *player_;
  for (int i = 0; i < STATS; ++i) p.*kBase[i] += int64_t(inc_array_[size_t(i)]) * kGain[i];
  setFieldsShown(false);
  sounds_.playSound("se_yes", 50);
  auto close = tween::to(shared_from_this(), 0.2, Props().setScale(0.3).setAlpha(0), ease::quadIn);
  close->onComplete([this] {
    visible = false;
    if (auto cb = callback_) cb();
  });
  animate(close);
}

void StatusUp::backKeyClicked() {
  if (!isClickable()) return;
  autoClicked(false);
  okClicked();
}

void StatusUp::showSpeedTip() { tip_->visible = true; }

void StatusUp::showHelp() {
  if (!isClickable()) return;
  stopHold();
  help_->visible = true;
  keys_.resetBackKeyFunc([this] { hideHelp(); });
  keys_.activateBackKey(true);
  sounds_.playSound("se_click", 30);
}

void StatusUp::hideHelp() {
  if (!help_->visible) return;
  help_->visible = false;
  keys_.resetBackKeyFunc([this] { backKeyClicked(); });
  keys_.activateBackKey(true);
  sounds_.playSound("se_click", 30);
}

bool StatusUp::defaultAction() {
  if (!visible || !isClickable()) return false;
  if (help_->visible) {
    hideHelp();
    return true;
  }
  if (!enabled(ok_)) return false;
  okClicked();
  return true;
}

std::vector<Node*> StatusUp::focusOrder() {
  if (!visible || !isClickable()) return {};
  if (help_->visible) return {close_.get()};
  std::vector<Node*> out = {helpBtn_.get()};
  for (int i = 0; i < STATS; ++i)
    for (auto* b : {minus_[size_t(i)].get(), plus_[size_t(i)].get()})
      if (b->mouseEnabled) out.push_back(b);
  for (auto& b : {auto_, reset_, ok_})
    if (b->mouseEnabled) out.push_back(b.get());
  return out;
}

void StatusUp::removed() {
  if (holding_) sounds_.stopSound("se_count");
  holding_ = false;
}

}  // namespace sc
