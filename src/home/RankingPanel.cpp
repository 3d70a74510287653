// The ranking panel: filled from the service each time it opens, over the panel it was opened
// from.
#include "home/RankingPanel.h"

#include <ctime>

#include "BuildConfig.h"
#include "art/RankingArt.h"
#include "art/CommonArt.h"
#include "ui/Screen.h"
#include "widgets/Num.h"

namespace sc {

namespace {
constexpr uint32_t DIM = 0x8A84A8;  // what is not reached yet
constexpr double ROW_TEXT = 24;

std::shared_ptr<Text> rowText(const std::string& name, const std::string& text, double x, double y, double w,
                              uint32_t rgb, Text::Align align) {
  auto t = art::makeText(name, ROW_TEXT, rgb, w, align);
  t->setText(text);
  t->x = x;
  t->y = y - t->textHeight() / 2;
  return t;
}
}  // namespace

RankingPanel::Standings RankingPanel::of(const GameServices& services) {
  Standings s;
  s.scores = services.bestScores(config::LEADERBOARD_ANDROID_ID, SCORES_SHOWN);
  for (size_t i = 0; i < s.reached.size(); ++i) s.reached[i] = services.unlockedAt(config::ACHIEVEMENT_IDS[i]);
  return s;
}

const char* RankingPanel::achievementName(int index) {
  static const char* const names[8] = {"Tower of 6 floors",  "Tower of 9 floors",  "Tower of 12 floors",
                                       "Tower of 15 floors", "Tower of 18 floors", "Tower of 21 floors",
                                       "Tower of 30 floors", "Floor 30 cleared"};
  return index >= 0 && index < 8 ? names[index] : "";
}

std::string RankingPanel::date(long long time) {
  std::time_t t = std::time_t(time);
  std::tm local{};
  if (!localtime_r(&t, &local)) return "";
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &local);
  return buf;
}

RankingPanel::RankingPanel(const Roles& roles, NodePtr ranking)
    : frame_(roles.frame), sounds_(roles.sounds), node_(std::move(ranking)) {
  rows_ = node_->addChildBelow(std::make_shared<Node>("Rows"), node_->child("CloseBtn").get());
  rows_->mouseEnabled = rows_->mouseChildren = false;
  node_->modal = true;  // nothing behind it takes a tap while it shows
  node_->visible = false;
  frame_.listen(node_->child("CloseBtn"), [this] { close(); });
}

void RankingPanel::fill(const Standings& s) {
  using namespace art::ranking;
  rows_->removeChildren();
  const double wide = RIGHT - LEFT;
  if (s.scores.empty())
    rows_->addChild(rowText("NoScores", "No results yet: bank coins on an expedition.", LEFT, SCORES_TOP + SCORE_STEP * 4.5,
                            wide, DIM, Text::Align::Center));
  for (size_t i = 0; i < s.scores.size() && i < SCORES_SHOWN; ++i) {
    const double rowY = SCORES_TOP + SCORE_STEP * double(i);
    const std::string n = std::to_string(i);
    rows_->addChild(rowText("Rank" + n, std::to_string(i + 1) + ".", LEFT, rowY, 50, art::theme::INK, Text::Align::Right));
    rows_->addChild(rowText("Score" + n, Num::format(s.scores[i].value), LEFT + 64, rowY, 220, art::theme::GOLD,
                            Text::Align::Left));
    rows_->addChild(rowText("Date" + n, date(s.scores[i].time), RIGHT - 200, rowY, 200, art::theme::INK, Text::Align::Right));
  }
  for (int i = 0; i < 8; ++i) {
    const double rowY = ACHIEVEMENTS_TOP + ACHIEVEMENT_STEP * i;
    const std::string n = std::to_string(i);
    const bool reached = s.reached[size_t(i)].has_value();
    auto mark = rows_->addChild(reached ? art::makeTick("Tick" + n) : art::makeLock("Lock" + n));
    mark->setPos(LEFT + 18, rowY);
    rows_->addChild(rowText("Name" + n, achievementName(i), LEFT + 48, rowY, 300, reached ? art::theme::INK : DIM,
                            Text::Align::Left));
    if (reached)
      rows_->addChild(rowText("Reached" + n, date(*s.reached[size_t(i)]), RIGHT - 200, rowY, 200, art::theme::INK,
                              Text::Align::Right));
  }
}

void RankingPanel::open(const Standings& s, Callback closed) {
  frame_.screen().clickable(false);
  if (frame_.front() != this) {
    under_ = frame_.front();
    underBack_ = frame_.back();
  }
  closed_ = std::move(closed);
  frame_.front(this);
  frame_.setBack([this] { close(); });
  fill(s);
  node_->visible = true;
  auto show = tween::fromTo(node_, 0.3, Props().setScale(0), Props().setScale(1), ease::backOut);
  show->onComplete([this] { frame_.screen().clickable(true); });
  tween_.play(frame_.screen(), show);
}

void RankingPanel::close() {
  frame_.screen().clickable(false);
  frame_.front(under_);
  frame_.setBack(underBack_);
  sounds_.playSound("se_close", 30);
  auto hide = tween::to(node_, 0.2, Props().setScale(0), ease::quadIn);
  hide->onComplete([this] {
    node_->visible = false;
    if (auto closed = closed_) closed();
    frame_.screen().clickable(true);
  });
  tween_.play(frame_.screen(), hide);
}

void RankingPanel::rest() { node_->visible = false; }

bool RankingPanel::defaultAction() {
  close();
  return true;
}

std::vector<Node*> RankingPanel::focusOrder() { return takingTaps(*node_, {"CloseBtn"}); }

}  // namespace sc
