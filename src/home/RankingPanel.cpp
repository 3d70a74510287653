// The ranking panel, and the home screen's way in and out of it.
#include "home/RankingPanel.h"

#include <ctime>

#include "BuildConfig.h"
#include "art/PartRanking.h"
#include "art/Parts.h"
#include "home/Home.h"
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

RankingPanel::RankingPanel() : Node("Ranking") {
  auto part = art::buildPartRanking();
  std::vector<NodePtr> kids = part->children();
  for (auto& k : kids) addChild(k);
  close_ = child("CloseBtn");
  rows_ = addChildBelow(std::make_shared<Node>("Rows"), close_.get());
  rows_->mouseEnabled = rows_->mouseChildren = false;
  modal = true;  // nothing behind it takes a tap while it shows
  visible = false;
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

void RankingPanel::open(const Standings& s, Callback shown) {
  fill(s);
  visible = true;
  auto show = tween::fromTo(shared_from_this(), 0.3, Props().setScale(0), Props().setScale(1), ease::backOut);
  show->onComplete([shown = std::move(shown)] {
    if (shown) shown();
  });
  run(anim_, show);
}

void RankingPanel::close(Callback hidden) {
  auto hide = tween::to(shared_from_this(), 0.2, Props().setScale(0), ease::quadIn);
  hide->onComplete([this, hidden = std::move(hidden)] {
    visible = false;
    if (hidden) hidden();
  });
  run(anim_, hide);
}

// ---------------------------------------------------------------- on the home screen

// Opened by the service over whatever the screen shows (the menu, or the idle tower), and
// closed back to it.
void Home::openRanking() {
  if (!services_) return;
  clickable(false);
  beforeRanking_ = panel_ == Panel::Ranking ? beforeRanking_ : panel_;
  panel_ = Panel::Ranking;
  setBack([this] { closeRanking(); });
  ranking_->open(RankingPanel::of(*services_), [this] { clickable(true); });
}

void Home::closeRanking() {
  clickable(false);
  panel_ = beforeRanking_;
  setBack(panel_ == Panel::Menu ? Callback([this] { closeClicked(); }) : nullptr);
  sounds_.playSound("se_close", 30);
  ranking_->close([this] {
    checkSignedIn();  // what a dismissed view of the service's own would do
    clickable(true);
  });
}

}  // namespace sc
