// The dungeon as a player sees it: the room on show, its doors, the minimap and the counters.
#include <algorithm>
#include <cmath>
#include <map>
#include <queue>

#include "Player.h"

namespace autoplay {

namespace {

const char* const kDirKey[4] = {"left", "up", "right", "down"};
constexpr int DX[4] = {-1, 0, 1, 0}, DY[4] = {0, -1, 0, 1};
// Minimap frames: the room's type plus one.
constexpr int FRAME_GOAL = 4, FRAME_TREASURE = 7;
// Gate values on the minimap's pieces.
constexpr int GATE_OPEN = 1, GATE_BOSS = 2, GATE_LOCKED = 3;

bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

long long number(const std::string& s) {
  long long v = 0;
  for (char c : s)
    if (c >= '0' && c <= '9') v = v * 10 + (c - '0');
  return v;
}

}  // namespace

int Player::turns() { return int(number(text("Dungeon/Turn/turnNum"))); }
int Player::floorNum() { return int(number(text("Dungeon/floorNum"))); }
int Player::carried() {
  const std::string t = text("Dungeon/itemNum");
  return int(number(t.substr(0, t.find('/'))));
}

std::string Player::roomView() {
  for (const char* r : {"Dungeon/Room0", "Dungeon/Room1"})
    if (shown(r)) return r;
  return "";
}

Player::FloorMap Player::readMap() {
  FloorMap m;
  Json t = send("tree Dungeon/Map");
  if (!t.is_object() || t.contains("error")) throw Disturbed{"no minimap"};
  for (const Json& c : t["children"]) {
    if (!c.value("visible", false)) continue;
    const std::string name = c["name"];
    int x = 0, y = 0;
    if (std::sscanf(name.c_str(), "Cell%d_%d", &x, &y) == 2) {
      m.cells[{x, y}].frame = c["frame"].is_number() ? c["frame"].get<int>() : 0;
    } else if (std::sscanf(name.c_str(), "GateE%d_%d", &x, &y) == 2) {
      int v = c["frame"].is_number() ? c["frame"].get<int>() : GATE_OPEN;
      m.gates[{x, y, 2}] = v;
      m.gates[{x + 1, y, 0}] = v;
    } else if (std::sscanf(name.c_str(), "GateS%d_%d", &x, &y) == 2) {
      int v = c["frame"].is_number() ? c["frame"].get<int>() : GATE_OPEN;
      m.gates[{x, y, 3}] = v;
      m.gates[{x, y + 1, 1}] = v;
    } else if (name == "Marker") {
      m.x = int(std::lround(c["x"].get<double>() / 42));
      m.y = int(std::lround(c["y"].get<double>() / 42));
    }
  }
  return m;
}

// The fight button waits below the screen between battles.
bool Player::fightOffered() {
  Json r = get("Dungeon/FightBtn");
  return r.is_object() && r.value("enabled", false) && r.value("visible", false) && r.value("y", 999.0) < 500;
}

// Walking is possible: the menu buttons are back on screen and take taps. (In a battle they
// wait below the screen.)
bool Player::exploring() {
  Json r = get("Dungeon/ItemBtn");
  return r.is_object() && r.value("enabled", false) && r.value("visible", false) && r.value("y", 999.0) < 540;
}

void Player::onDungeon() {
  if (fightOffered()) {
    fight();
    return;
  }
  if (shown("Dungeon/HpBar")) {  // a fight under way (a restart brings it back to stand-by)
    fight();
    return;
  }
  if (!exploring()) {
    settle();
    return;
  }
  if (!inExpedition_) {
    // An expedition we did not see start: resumed after a restart.
    inExpedition_ = true;
    departClock_ = clock_;
    current_ = Expedition{};
    current_.start = floorNum();
  }
  explore();
}

void Player::fight() {
  const bool boss = shown("Dungeon/Boss");
  if (fightOffered()) tap("Dungeon/FightBtn");
  double biggest = 0, last = -1;
  const double step = opt_.sanitizeFriendly ? 0.6 : 0.3;
  for (double t = 0; t < 3600; t += step) {
    wait(step);
    if (boxShown()) {  // the victory message
      const std::string left = text("Dungeon/HpBar/num");
      note(std::string(boss ? "boss " : "") + "won, hp " + left);
      const auto cut = left.find('/');
      const double share = cut == std::string::npos ? 1
                           : double(number(left.substr(0, cut))) / std::max(1LL, number(left.substr(cut + 1)));
      worstHpShare_ = std::min(worstHpShare_, share);
      if (floorNum() < current_.start + 3) {
        ++firstBlockFights_;
        if (share < 0.25) firstBlockTrouble_ = true;
        if (share < 0.6) firstBlockHard_ = true;
      }
      return;
    }
    if (shown("Dungeon/Result/Lose")) {                     // a defeat
      if (!boss) lostThisSection_ = true;
      if (floorNum() < current_.start + 3) firstBlockTrouble_ = true;
      note(std::string(boss ? "boss " : "") + "lost to " + text("Dungeon/NameField"));
      worstHpShare_ = 0;
      // The defeat plays out before the screen takes input again.
      for (int i = 0; i < 60 && shown("Dungeon/Result/Lose") && !shown("Gameover") && !boxShown(); ++i) wait(0.25);
      return;
    }
    if (!shown("Dungeon/HpBar")) {
      if (exploring() || fightOffered()) return;
      continue;
    }
    const std::string hp = text("Dungeon/HpBar/num");
    const auto slash = hp.find('/');
    if (slash == std::string::npos) continue;
    const double cur = double(number(hp.substr(0, slash))), max = double(number(hp.substr(slash + 1)));
    if (last >= 0 && cur < last) biggest = std::max(biggest, last - cur);
    last = cur;
    // A potion when the next blow could be the last, in a fight that matters.
    const bool potions = number(text("Dungeon/cureNum")) > 0 && enabled("Dungeon/CureBtn");
    if (potions && (boss || cur < max * 0.2) && cur <= std::max(max * 0.35, biggest * 1.2) && cur > 0) {
      tap("Dungeon/CureBtn");
      last = -1;
    }
  }
}

// One step: a flick's worth. True when the hero stands somewhere else afterwards.
bool Player::move(int dir) {
  FloorMap before = readMap();
  key(kDirKey[dir]);
  wait(0.35);
  for (int i = 0; i < 20; ++i) {
    FloorMap after = readMap();
    if (after.x != before.x || after.y != before.y) {
      auto gate = before.gates.find({before.x, before.y, dir});
      if (gate != before.gates.end() && gate->second == GATE_LOCKED && keys_ > 0) --keys_;
      return true;
    }
    if (exploring() || boxShown() || fightOffered()) break;
    settle();
  }
  // A jolt: a wall, a boss door or a locked door without a key.
  shut_.insert({before.x, before.y, dir});
  auto gate = before.gates.find({before.x, before.y, dir});
  if (gate != before.gates.end() && gate->second == GATE_LOCKED) keys_ = 0;
  return false;
}

void Player::takeChest(const std::string& room) {
  tap(room + "/treasure");
  wait(0.6);
  for (int i = 0; i < 40 && !boxShown(); ++i) settle();
}

void Player::explore() {
  const int fl = floorNum();
  if (fl != mapFloor_) {
    mapFloor_ = fl;
    fullChests_.clear();
    shut_.clear();
    declined_ = 0;
    spendReserve_ = 0;
    exitSeen_.reset();
    if (fl % 3 == 1) lostThisSection_ = false, worstHpShare_ = 1;
    note("floor " + std::to_string(fl) + " turns " + std::to_string(turns()) + " level " +
         text("Dungeon/Level/levelNum") + " coins " + text("Dungeon/Coin/coinNum"));
  }
  FloorMap m = readMap();
  const std::string room = roomView();
  if (room.empty()) {
    settle();
    return;
  }
  const std::pair<int, int> here{m.x, m.y};
  if (shown(room + "/treasure/Close_mc") && !fullChests_.count(here)) {
    takeChest(room);
    return;
  }
  if (pendingEquip_) {
    pendingEquip_ = false;
    equipInDungeon();
    return;
  }

  // Distances over the passages the hero can take, and the first step of each way.
  const int T = turns();
  std::map<std::pair<int, int>, int> dist;
  std::map<std::pair<int, int>, int> firstDir;
  std::queue<std::pair<int, int>> q;
  dist[here] = 0;
  q.push(here);
  while (!q.empty()) {
    auto c = q.front();
    q.pop();
    if (!m.cells.count(c) && c != here) continue;  // beyond the known rooms
    for (int d = 0; d < 4; ++d) {
      auto g = m.gates.find({c.first, c.second, d});
      if (g == m.gates.end() || shut_.count({c.first, c.second, d})) continue;
      if (g->second == GATE_BOSS) continue;
      if (g->second == GATE_LOCKED && keys_ <= keyReserve()) continue;
      std::pair<int, int> n{c.first + DX[d], c.second + DY[d]};
      if (dist.count(n)) continue;
      dist[n] = dist[c] + 1;
      firstDir[n] = c == here ? d : firstDir[c];
      q.push(n);
    }
  }
  // Where the exit is, if it has been seen.
  std::optional<std::pair<int, int>> exit = exitSeen_;
  for (auto& [pos, cell] : m.cells)
    if (cell.frame == FRAME_GOAL) exit = pos;

  // Rooms not seen yet, nearest first; chests left behind count too once there is room.
  std::optional<std::pair<int, int>> target;
  int best = 1 << 30;
  for (auto& [pos, d] : dist) {
    const bool unseen = !m.cells.count(pos) && pos != here;
    const bool chest = m.cells.count(pos) && m.cells[pos].frame == FRAME_TREASURE && carried() < 8;
    if (!unseen && !chest) continue;
    if (d < best) best = d, target = pos;
  }
  const int toExit = exit && dist.count(*exit) ? dist[*exit] : -1;
  // Turns a player keeps for the floors still ahead of him in this expedition.
  const int ahead = std::max(0, goalFloor_ - fl);
  const int reserve = 2 + ahead * 3;
  bool goExit = false;
  if (toExit >= 0) {
    if (!target) goExit = true;
    else if (T - best - (best + toExit) < reserve) goExit = true;
  }
  if (goExit && *exit == here) goExit = false, target.reset();
  std::optional<std::pair<int, int>> dest = goExit ? exit : target;
  if (!dest) {
    // Nothing reachable: the way on lies behind a locked door; spend a kept key.
    if (keys_ > 0 && keyReserve() > 0) {
      ++spendReserve_;
      return;
    }
    // Or the exit room itself, to be asked again.
    if (exit && *exit != here && dist.count(*exit)) dest = exit;
    else if (exit && *exit == here) {
      // Step out and back in: the exit asks on entering.
      for (int d = 0; d < 4; ++d)
        if (m.gates.count({here.first, here.second, d}) && m.gates[{here.first, here.second, d}] == GATE_OPEN) {
          declined_ = 99;
          move(d);
          return;
        }
    }
    if (!dest) {
      wait(1);  // the turns run out
      if (T <= 0) wait(2);
      return;
    }
  }
  move(firstDir[*dest]);
}

int Player::keyReserve() const {
  // A key is kept for the boss rooms behind locked doors at the top of a block, unless there
  // is nothing else to do.
  return spendReserve_ > 0 ? 0 : 1;
}

void Player::onExitBox(const std::string& t, bool escapeMode) {
  FloorMap m = readMap();
  exitSeen_ = std::make_pair(m.x, m.y);
  const int fl = floorNum();
  auto tapBtn = [&](const char* b) {
    tap(std::string("Textbox/") + b);
    wait(0.3);
  };
  if (has(t, "This is the top floor")) {
    tapBtn("YesBtn");
    return;
  }
  if (!escapeMode) {
    // Move on unless rooms close by are still worth a look.
    bool stay = false;
    if (declined_ < 2 && turns() > 12 + std::max(0, goalFloor_ - fl) * 3) {
      for (auto& [pos, cell] : m.cells) (void)pos, (void)cell;
      for (int d = 0; d < 4; ++d) {
        auto g = m.gates.find({m.x, m.y, d});
        if (g != m.gates.end() && g->second == GATE_OPEN && !m.cells.count({m.x + DX[d], m.y + DY[d]})) stay = true;
      }
      // Rooms seen from elsewhere but never entered.
      for (auto& [k, v] : m.gates) {
        auto [x, y, d] = k;
        if (m.cells.count({x, y}) && !m.cells.count({x + DX[d], y + DY[d]}) && v == GATE_OPEN) stay = true;
      }
    }
    if (stay) ++declined_;
    tapBtn(stay ? "NoBtn" : "YesBtn");
    return;
  }
  // An exit floor below the top: take the finds home, or climb on.
  bool leave = fl >= goalFloor_ || turns() < 15 || lostThisSection_ || worstHpShare_ < 0.3;
  note(std::string(leave ? "leave" : "climb on") + " at " + std::to_string(fl) + ", turns " + std::to_string(turns()) +
       ", worst hp " + std::to_string(worstHpShare_) + (lostThisSection_ ? ", lost a fight" : ""));
  tapBtn(leave ? "EscapeBtn" : "ContinueBtn");
}

void Player::equipInDungeon() {
  tap("Dungeon/SettingBtn");
  waitFor("Setting/CloseBtn");
  loadout(false);
  closeSetting();
}

}  // namespace autoplay
