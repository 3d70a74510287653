#include "Player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Reading.h"

namespace autoplay {

namespace {

std::string fmt(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

}  // namespace

Player::Player(Channel& game, PlayerOptions options, std::function<void(const Json&)> emit)
    : game_(game), opt_(options), emit_(std::move(emit)) {}

// --- the command language --------------------------------------------------------------

Json Player::send(const std::string& line) {
  ++commands_;
  static const bool trace = std::getenv("AUTOPLAY_TRACE") != nullptr;
  Json r = game_.send(line);
  if (trace) std::fprintf(stderr, "> %s\n< %.300s\n", line.c_str(), r.dump().c_str());
  return r;
}

Json Player::get(const std::string& path) {
  Json r = send("get " + path);
  return r.is_object() && !r.contains("error") ? r : Json();
}

bool Player::shown(const std::string& path) { return isShown(get(path)); }
bool Player::enabled(const std::string& path) { return isEnabled(get(path)); }
std::string Player::text(const std::string& path) { return textOf(get(path)); }

Look Player::look(const std::vector<std::string>& paths, double waitFirst, const std::string& treePath) {
  std::vector<std::string> lines;
  if (waitFirst > 0) lines.push_back("wait " + fmt(waitFirst));
  for (const auto& p : paths) lines.push_back("get " + p);
  if (!treePath.empty()) lines.push_back("tree " + treePath);
  commands_ += long(lines.size());
  std::vector<Json> answers = game_.sendAll(lines);
  static const bool trace = std::getenv("AUTOPLAY_TRACE") != nullptr;
  if (trace)
    for (size_t i = 0; i < lines.size(); ++i) std::fprintf(stderr, "> %s\n< %.300s\n", lines[i].c_str(), answers[i].dump().c_str());
  Look l;
  size_t i = 0;
  if (waitFirst > 0) {
    if (answers[i++].contains("error")) throw std::runtime_error("wait refused");
    clock_ += std::ceil(waitFirst * 60 - 1e-6) / 60;
  }
  for (const auto& p : paths) l.at[p] = answers[i++];
  if (!treePath.empty()) l.tree = answers[i];
  return l;
}

void Player::note(const std::string& line) {
  static const bool log = std::getenv("AUTOPLAY_LOG") != nullptr;
  if (log) std::fprintf(stderr, "[%.0f] %s\n", clock_, line.c_str());
}

void Player::wait(double seconds) {
  Json r = send("wait " + fmt(seconds));
  if (r.contains("error")) throw std::runtime_error("wait refused: " + r.dump());
  clock_ += std::ceil(seconds * 60 - 1e-6) / 60;
}

double Player::poll() const { return opt_.sanitizeFriendly ? 0.25 : 0.1; }

void Player::settle() { wait(poll()); }

void Player::tap(const std::string& path) {
  Json r = send("tap " + path);
  if (r.contains("error")) throw Disturbed{"tap " + path + ": " + r["error"].get<std::string>()};
}

void Player::key(const std::string& name) { send("key " + name); }

void Player::waitFor(const std::string& path, double limit) {
  const bool boxPath = path.rfind("Textbox", 0) == 0;
  Look l = look({path, "Textbox"});
  for (double waited = 0;; waited += poll()) {
    if (l.enabled(path)) return;
    if (!boxPath && l.box()) throw Disturbed{"a message came up while waiting for " + path};
    if (waited > limit) throw Disturbed{"waited in vain for " + path};
    l = look({path, "Textbox"}, poll());
  }
}

// --- the main loop -----------------------------------------------------------------------

Summary Player::run() {
  while (step()) {
  }
  lastLook();
  return summary_;
}

// The last look: home, idle, with the tower, the board and the menu's records in view.
void Player::lastLook() {
  for (int i = 0; i < 600; ++i) {
    try {
      if (boxShown()) {
        onBox();
        continue;
      }
      if (shown("Gameover")) {
        if (enabled("Gameover/OkBtn")) tap("Gameover/OkBtn");
        settle();
        continue;
      }
      if (shown("Home") && enabled("Home/Base/F0")) {
        summary_.floorMax = towerHeight();
        summary_.scene = scene();
        summary_.ending = summary_.scene == 17;
        summary_.recordFloor = std::max(recordFloor_, 1);
        if (shown("Home/MenuBtn")) {
          tap("Home/MenuBtn");
          waitFor("Home/Menu/CloseBtn");
          summary_.recordFloor = int(number(text("Home/Menu/recordFloorNum")));
          tap("Home/Menu/CloseBtn");
          wait(0.3);
        }
        summary_.seconds = clock_;
        return;
      }
      if (exploring() && !shown("Home")) {
        // Stopped in the middle of an expedition: it stays saved as it is.
        summary_.floorMax = floorMax_;
        summary_.recordFloor = std::max(recordFloor_, 1);
        summary_.seconds = clock_;
        return;
      }
      settle();
    } catch (const Disturbed&) {
      settle();
    }
  }
}

bool Player::step() {
  if (stop_) return false;
  try {
    // The screens, front to back, in one look.
    const Look l = look({"Textbox", "Gameover", "StatusUp", "ItemList", "Setting", "Home", "Dungeon"});
    if (l.box()) onBox();
    else if (l.shown("Gameover")) onResult();
    else if (l.shown("StatusUp")) onStatus();
    else if (l.shown("ItemList")) {
      if (enabled("ItemList/CloseBtn")) tap("ItemList/CloseBtn");
      settle();
    } else if (l.shown("Setting")) {
      if (enabled("Setting/CloseBtn")) tap("Setting/CloseBtn");
      settle();
    } else if (l.shown("Home")) onHome();
    else if (l.shown("Dungeon")) onDungeon();
    else settle();
    stepsWithoutChange_ = 0;
  } catch (const Disturbed& d) {
    // Something else is in front; the next look deals with it. A player who keeps being
    // turned back presses the back key, which closes whatever panel is open.
    if (++stepsWithoutChange_ % 20 == 0) key("back");
    if (stepsWithoutChange_ > 400) throw std::runtime_error("stuck: " + d.why);
    settle();
  }
  summary_.seconds = clock_;
  return !stop_;
}

// --- message boxes -----------------------------------------------------------------------

bool Player::boxShown() { return look({"Textbox"}).box(); }

void Player::onBox() {
  const bool escapeMode = shown("Textbox/ContinueBtn");
  const bool confirm = shown("Textbox/YesBtn");
  // Ready once its text is shown and it takes an answer.
  if (!shown("Textbox/Main/field") ||
      !(escapeMode ? enabled("Textbox/ContinueBtn") : confirm ? enabled("Textbox/NoBtn") : enabled("Textbox/Base"))) {
    settle();
    return;
  }
  const std::string t = text("Textbox/Main/field");
  auto answer = [&](bool yes) {
    if (yes && !enabled("Textbox/YesBtn")) yes = false;  // cannot pay
    tap(yes ? "Textbox/YesBtn" : "Textbox/NoBtn");
    settle();
  };
  if (escapeMode || has(t, "This is the top floor") || has(t, "Move on to the next floor?")) {
    onExitBox(t, escapeMode);
    return;
  }
  if (confirm) {
    // Offers the player did not ask for are declined; coins for a rating are taken.
    answer(has(t, "rate this game"));
    return;
  }
  // A notice: read it, then tap it away.
  if (has(t, "This goes into your inventory.")) {
    const auto [name, level] = splitName(firstLine(t));
    if (name == "Door Key") ++keys_;
    else if (name != "HP Potion") pendingEquip_ = true;
  } else if (has(t, "You can't hold any more items")) {
    Json pos = get("Dungeon/Map/Marker");
    if (pos.is_object())
      fullChests_.insert({int(std::lround(pos.value("x", 0.0) / 42)), int(std::lround(pos.value("y", 0.0) / 42))});
  }
  tap("Textbox/Base");
  settle();
}

// --- the result screen ---------------------------------------------------------------------

void Player::onResult() {
  if (!enabled("Gameover/OkBtn")) {
    settle();
    return;
  }
  Expedition e = current_;
  e.n = ++summary_.expeditions;
  e.reached = int(number(text("Gameover/floorNum")));
  e.level = int(number(text("Gameover/levelNum")));
  e.coins = number(text("Gameover/coinNum"));
  e.outcome = has(text("Gameover/field"), "emerged") ? "escaped" : "gameover";
  e.seconds = std::round((clock_ - departClock_) * 10) / 10;
  emit_(Json{{"n", e.n}, {"start", e.start}, {"reached", e.reached}, {"outcome", e.outcome},
             {"coins", e.coins}, {"level", e.level}, {"seconds", e.seconds}});
  recordFloor_ = std::max(recordFloor_, e.reached);
  lastLevel_ = e.level;
  const bool newClear = e.outcome == "escaped" && e.reached > recordClear_;
  if (newClear) recordClear_ = e.reached, stallRuns_ = 0;
  else ++stallRuns_;
  // A climb from an exit that ended in a defeat is tried again later and later.
  if (climbedFrom_ > 0) {
    int& pause = climbPause_[climbedFrom_];
    if (e.outcome == "gameover") {
      pause = std::max(2, pause * 2);
      climbAgain_[climbedFrom_] = e.n + pause;
    } else {
      pause = 0;
    }
    climbedFrom_ = 0;
  }
  // Where to start next time: lower after trouble on the first floors, higher once they are
  // easy, but always a block of floors below the one aimed at.
  // A start that went wrong is tried again only after twice as many expeditions as before.
  if (firstBlockTrouble_ && e.start > 1) {
    startFloor_ = e.start - 3;
    int& pause = startPause_[e.start];
    pause = std::max(2, pause * 2);
    startAgain_[e.start] = e.n + pause;
  } else if (!firstBlockTrouble_ && !firstBlockHard_ && firstBlockFights_ >= 4 && e.n >= startAgain_[e.start + 3]) {
    startFloor_ = e.start + 3;
  }
  inExpedition_ = false;
  homeDone_ = false;
  worn_.clear();  // a defeat puts back what was worn at the start; looked at again before use
  tap("Gameover/OkBtn");
  settle();
  if (opt_.expeditions > 0 && summary_.expeditions >= opt_.expeditions) summary_.stopped = "expeditions", stop_ = true;
  if (opt_.untilFloor > 0 && recordClear_ >= opt_.untilFloor) summary_.stopped = "floor", stop_ = true;
  if (stallRuns_ >= opt_.stallLimit) summary_.stopped = "stalled", stop_ = true;
}

// --- status points -------------------------------------------------------------------------

void Player::onStatus() {
  if (shown("StatusUp/Help")) {
    if (enabled("StatusUp/Help/CloseBtn")) tap("StatusUp/Help/CloseBtn");
    settle();
    return;
  }
  if (!enabled("StatusUp/AutoBtn")) {
    settle();
    return;
  }
  std::array<int, 5> spent{};
  if (opt_.split == Split::Auto) {
    const int points = int(number(text("StatusUp/pointNum")));
    tap("StatusUp/AutoBtn");
    spent = splitPoints(Split::Auto, points);
  } else {
    if (enabled("StatusUp/ResetBtn")) tap("StatusUp/ResetBtn");
    const int points = int(number(text("StatusUp/pointNum")));
    const int stepSize = std::max(1, int(std::ceil(points * 0.03)));
    const auto want = splitPoints(Split::Speed, points);
    // Attack, defence and HP by whole steps; speed takes whatever is left.
    int left = points;
    auto press = [&](int i) {
      tap("StatusUp/P" + std::to_string(i));
      const int now = int(number(text("StatusUp/pointNum")));
      spent[size_t(i)] += left - now;
      left = now;
    };
    for (int i : {1, 2, 0})
      for (int k = 0; k < want[size_t(i)] / stepSize && left > 0; ++k) press(i);
    for (int k = 0; k < 200 && left > 0; ++k) press(3);
  }
  waitFor("StatusUp/OkBtn", 2);
  tap("StatusUp/OkBtn");
  for (int i = 0; i < 5; ++i) basePoints_[size_t(i)] += spent[size_t(i)];
  settle();
}

}  // namespace autoplay
