// The dungeon as a player sees it: the room on show, its doors, the minimap and the counters.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <ostream>
#include <map>
#include <queue>

#include "Player.h"
#include "Reading.h"

namespace autoplay {

namespace {

const char* const kDirKey[4] = {"left", "up", "right", "down"};
constexpr int DX[4] = {-1, 0, 1, 0}, DY[4] = {0, -1, 0, 1};
// Minimap frames: the room's type plus one.
constexpr int FRAME_GOAL = 4, FRAME_TREASURE = 7;
// Gate values on the minimap's pieces.
constexpr int GATE_OPEN = 1, GATE_BOSS = 2, GATE_LOCKED = 3;

}  // namespace

int Player::turns() { return int(number(text("Dungeon/Turn/turnNum"))); }
int Player::floorNum() { return int(number(text("Dungeon/floorNum"))); }
Player::FloorMap Player::readMap() { return parseMap(send("tree Dungeon/Map")); }

Player::FloorMap Player::parseMap(const Json& t) {
  FloorMap m;
  if (!t.is_object() || !t.contains("children")) throw Disturbed{"no minimap"};
  for (const Json& c : t["children"]) {
    if (!c.value("visible", false)) continue;
    const std::string name = c.value("name", "");
    int x = 0, y = 0;
    if (std::sscanf(name.c_str(), "Cell%d_%d", &x, &y) == 2) {
      m.cells[{x, y}].frame = c.contains("frame") && c["frame"].is_number() ? c["frame"].get<int>() : 0;
    } else if (std::sscanf(name.c_str(), "GateE%d_%d", &x, &y) == 2) {
      const int v = c.contains("frame") && c["frame"].is_number() ? c["frame"].get<int>() : GATE_OPEN;
      m.gates[{x, y, 2}] = v;
      m.gates[{x + 1, y, 0}] = v;
    } else if (std::sscanf(name.c_str(), "GateS%d_%d", &x, &y) == 2) {
      const int v = c.contains("frame") && c["frame"].is_number() ? c["frame"].get<int>() : GATE_OPEN;
      m.gates[{x, y, 3}] = v;
      m.gates[{x, y + 1, 1}] = v;
    } else if (name == "Marker") {
      m.x = int(std::lround(c.value("x", 0.0) / 42));
      m.y = int(std::lround(c.value("y", 0.0) / 42));
    }
  }
  return m;
}

// The fight button waits below the screen between battles; the menu buttons leave it in a
// battle. Either takes taps only where a finger can reach it.
static bool onScreen(const Json& r, double below) { return isEnabled(r) && r.value("y", 999.0) < below; }

bool Player::fightOffered() { return onScreen(get("Dungeon/FightBtn"), 500); }

// Walking is possible: the menu buttons are back on screen and take taps. (In a battle they
// wait below the screen.)
bool Player::exploring() { return onScreen(get("Dungeon/ItemBtn"), 540); }

void Player::onDungeon() {
  const Look l = look({"Dungeon/FightBtn", "Dungeon/HpBar", "Dungeon/ItemBtn"});
  // A fight offered, or one under way (a restart brings it back to stand-by).
  if (onScreen(l.node("Dungeon/FightBtn"), 500) || l.shown("Dungeon/HpBar")) {
    fight();
    return;
  }
  if (!onScreen(l.node("Dungeon/ItemBtn"), 540)) {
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

// What the hero's numbers are with the points spent so far and the gear worn: what the
// equipment screen would show.
std::array<double, 5> Player::heroNow() const {
  HeroModel h;
  h.level = 1;
  auto e = h.effective(combine(worn_));
  const double gain[5] = {5, 3, 3, 2, 1};
  const Mods m = combine(worn_);
  const double mult[5] = {m.hp_m, m.off_m, m.def_m, m.spd_m, m.luck_m};
  const double inc[5] = {m.hp_i, m.off_i, m.def_i, m.spd_i, m.luck_i};
  const double start[5] = {100, 10, 10, 5, 1};
  for (int i = 0; i < 5; ++i) e[size_t(i)] = std::ceil((start[i] + gain[i] * basePoints_[size_t(i)] + inc[i]) * mult[i]);
  return e;
}

void Player::fight() {
  const bool boss = shown("Dungeon/Boss");
  const std::string name = text("Dungeon/NameField");
  const int fl = floorNum();
  if (boss) bossOf_[fl] = name, levelAt_[fl] = int(number(text("Dungeon/Level/levelNum")));
  foundOn_[name] = std::max(foundOn_[name], fl);
  // The level it is usually met at: the highest so far (an expedition set out too high
  // meets it at level 1, and goes lower next time).
  metAt_[name] = std::max(metAt_[name], int(number(text("Dungeon/Level/levelNum"))));
  const auto me = heroNow();
  MonsterNotes& notes = notes_[name];
  send("sounds");  // what was heard before is not this fight's
  const int potionsAtStart = potions_;
  if (fightOffered()) tap("Dungeon/FightBtn");
  double last = -1, blow = 0, hitMin = 0, hitMax = 0;
  const double step = opt_.sanitizeFriendly ? 0.6 : 0.3;
  // At the end: the blows heard on each side and what the damage numbers showed.
  auto learn = [&](bool won) {
    int heroStrikes = 0, blows = 0;
    Json heard = send("sounds");
    if (heard.is_array())
      for (const Json& s : heard) {
        if (s.value("kind", "") != "play") continue;
        const std::string n = s.value("name", "");
        const bool strike = n == "se_hit1" || n == "se_hit3", struck = n == "se_hit2";
        if ((strike || struck) && heroStrikes + blows == 0) ++notes.heard, notes.struckFirst += struck;
        heroStrikes += strike;
        blows += struck;
      }
    // What tells most is kept: its blows against the weakest defence they met, the hero's
    // hits with the strongest attack (a blow within the bonus, a hit within the bonus, say
    // little), the strikes of a fight where both sides landed some.
    if (blow > 0 && (notes.atDefense <= 0 || me[2] <= notes.atDefense))
      notes.blowMax = blow, notes.atDefense = me[2], notes.atBaseHp = baseHp();
    if (hitMin > 0 && me[1] >= notes.atOffense) notes.hitMin = hitMin, notes.hitMax = hitMax, notes.atOffense = me[1];
    if ((heroStrikes > 0 && blows > 0) || (heroStrikes + blows > 0 && notes.strikeRatio < 0)) {
      notes.strikeRatio = blows == 0 ? 8 : heroStrikes == 0 ? 0.125 : double(heroStrikes) / blows;
      notes.atSpeed = me[3];
    }
    const double dealt = heroStrikes * (hitMin + hitMax) / 2;
    if (won) notes.hp = notes.wins > 0 ? std::max(notes.hp, dealt) : dealt;
    else if (notes.wins == 0) notes.hp = std::max(notes.hp, dealt * 1.5);
    (won ? notes.wins : notes.losses)++;
    if (boss) bossLost_[fl] = !won;
    if (opt_.heroes) {
      Json line = {{"n", summary_.expeditions + 1}, {"floor", fl}, {"monster", name}, {"boss", boss},
                   {"won", won}, {"level", number(text("Dungeon/Level/levelNum"))}, {"hp", me[0]},
                   {"offense", me[1]}, {"defense", me[2]}, {"speed", me[3]}, {"luck", me[4]},
                   {"base_hp", baseHp()}, {"potions", potionsAtStart}, {"strikes", heroStrikes}, {"blows", blows}};
      *opt_.heroes << line.dump() << '\n' << std::flush;
    }
  };
  for (double t = 0; t < 3600; t += step) {
    const Look l = look({"Textbox", "Dungeon/Result/Lose", "Dungeon/HpBar", "Dungeon/HpBar/num", "Dungeon/cureNum",
                         "Dungeon/CureBtn", "Dungeon/ItemBtn", "Dungeon/FightBtn", "Gameover"},
                        step, "Dungeon/Fx");
    // The damage numbers: over the hero's gauge low on the screen, over the monster higher up.
    const Json& fx = l.tree;
    if (fx.is_object() && fx.contains("children"))
      for (const Json& c : fx["children"]) {
        if (c.value("name", "") != "DamageNum" || !c.value("visible", false)) continue;
        const double v = double(number(textOf(c)));
        if (c.value("y", 0.0) > 200) blow = std::max(blow, v);
        else if (v > 0) hitMin = hitMin > 0 ? std::min(hitMin, v) : v, hitMax = std::max(hitMax, v);
      }
    if (l.box()) {  // the victory message
      learn(true);
      const std::string left = l.text("Dungeon/HpBar/num");
      note(std::string(boss ? "boss " : "") + "won, hp " + left);
      const auto cut = left.find('/');
      const double share = cut == std::string::npos ? 1
                           : double(number(left.substr(0, cut))) / std::max(1LL, number(left.substr(cut + 1)));
      worstHpShare_ = std::min(worstHpShare_, share);
      if (fl < current_.start + 3) {
        ++firstBlockFights_;
        if (share < 0.25) firstBlockTrouble_ = true;
        if (share < 0.6) firstBlockHard_ = true;
      }
      return;
    }
    if (l.shown("Dungeon/Result/Lose")) {  // a defeat
      learn(false);
      if (!boss) lostThisSection_ = true, lostOnFloor_ = fl;
      if (fl < current_.start + 3) firstBlockTrouble_ = true;
      note(std::string(boss ? "boss " : "") + "lost to " + name);
      worstHpShare_ = 0;
      // The defeat plays out before the screen takes input again.
      for (int i = 0; i < 60 && shown("Dungeon/Result/Lose") && !shown("Gameover") && !boxShown(); ++i) wait(0.25);
      return;
    }
    if (l.shown("Gameover")) return;
    if (!l.shown("Dungeon/HpBar")) {
      if (onScreen(l.node("Dungeon/ItemBtn"), 540) || onScreen(l.node("Dungeon/FightBtn"), 500)) return;
      continue;
    }
    const std::string hp = l.text("Dungeon/HpBar/num");
    const auto slash = hp.find('/');
    if (slash == std::string::npos) continue;
    const double cur = double(number(hp.substr(0, slash))), max = double(number(hp.substr(slash + 1)));
    (void)last;
    last = cur;
    // A potion when the next blow could be the last, in a fight that matters, and only when
    // a full gauge would outlast that blow.
    const double worst = std::max(blow, notes.blowMax);
    potions_ = int(number(l.text("Dungeon/cureNum")));
    if (potions_ > 0 && l.enabled("Dungeon/CureBtn") && (boss || cur < max * 0.2) && cur > 0 && cur < max &&
        worst < max && cur <= std::max(max * 0.3, worst * 1.1)) {
      tap("Dungeon/CureBtn");
      --potions_;
      wait(0.9);  // the gauge refills before the next exchange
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
  // A jolt: a boss door, or a locked door without a key. An open passage never jolts: the
  // step was swallowed by something in front.
  auto gate = before.gates.find({before.x, before.y, dir});
  if (gate == before.gates.end() || gate->second == GATE_OPEN || boxShown()) return false;
  shut_.insert({before.x, before.y, dir});
  if (gate->second == GATE_LOCKED) keys_ = 0;
  return false;
}

void Player::takeChest(const std::string& room) {
  tap(room + "/treasure");
  wait(0.6);
  for (int i = 0; i < 40 && !boxShown(); ++i) settle();
}

void Player::explore() {
  if (worn_.empty()) {  // what the hero wears, before anything is judged by it
    equipInDungeon();
    return;
  }
  const Look l = look({"Dungeon/floorNum", "Dungeon/Turn/turnNum", "Dungeon/itemNum", "Dungeon/Room0", "Dungeon/Room1",
                       "Dungeon/Room0/treasure/Close_mc", "Dungeon/Room1/treasure/Close_mc"},
                      0, "Dungeon/Map");
  const int fl = int(number(l.text("Dungeon/floorNum")));
  const int T = int(number(l.text("Dungeon/Turn/turnNum")));
  const std::string bag = l.text("Dungeon/itemNum");
  const bool roomInBag = number(bag.substr(0, bag.find('/'))) < number(bag.substr(std::min(bag.find('/'), bag.size())));
  if (fl != mapFloor_) {
    mapFloor_ = fl;
    fullChests_.clear();
    shut_.clear();
    declined_ = 0;
    spendReserve_ = 0;
    exitSeen_.reset();
    if (fl % 3 == 1) lostThisSection_ = false, worstHpShare_ = 1;
    note("floor " + std::to_string(fl) + " turns " + std::to_string(T) + " level " +
         text("Dungeon/Level/levelNum") + " coins " + text("Dungeon/Coin/coinNum"));
    levelAt_[fl] = int(number(text("Dungeon/Level/levelNum")));
    if (opt_.heroes) logHero(fl);
  }
  FloorMap m = parseMap(l.tree);
  const std::string room = l.shown("Dungeon/Room0") ? "Dungeon/Room0" : l.shown("Dungeon/Room1") ? "Dungeon/Room1" : "";
  if (room.empty()) {
    settle();
    return;
  }
  const std::pair<int, int> here{m.x, m.y};
  if (l.shown(room + "/treasure/Close_mc") && !fullChests_.count(here)) {
    takeChest(room);
    return;
  }
  if (pendingEquip_) {
    pendingEquip_ = false;
    equipInDungeon();
    return;
  }

  // Distances over the passages the hero can take, and the first step of each way.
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
    const bool chest = m.cells.count(pos) && m.cells[pos].frame == FRAME_TREASURE && roomInBag;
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
    // Where the monsters win, every room more costs turns and brings nothing.
    else if (lostOnFloor_ == fl) goExit = true;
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
      // Shut in without a key: the turns are walked away, which ends the expedition.
      for (int d = 0; d < 4; ++d)
        if (m.gates.count({here.first, here.second, d}) && m.gates[{here.first, here.second, d}] == GATE_OPEN) {
          move(d);
          return;
        }
      wait(1);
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
  // An exit floor below the top: take the finds home, or climb on. A hero who had a hard
  // time here still climbs on now and then: after a climb from here went wrong, only once
  // twice as many expeditions have passed as the time before.
  const bool weak = lostThisSection_ || worstHpShare_ < 0.3;
  const bool leave = fl >= goalFloor_ || turns() < 15 || (weak && summary_.expeditions < climbAgain_[fl]);
  if (!leave) climbedFrom_ = fl;
  note(std::string(leave ? "leave" : "climb on") + " at " + std::to_string(fl) + ", turns " + std::to_string(turns()) +
       ", worst hp " + std::to_string(worstHpShare_) + (lostThisSection_ ? ", lost a fight" : ""));
  tapBtn(leave ? "EscapeBtn" : "ContinueBtn");
}

// The hero on arriving at a floor, as the equipment screen shows him, for the balance
// tool: one JSON line per floor.
void Player::logHero(int fl) {
  tap("Dungeon/SettingBtn");
  waitFor("Setting/CloseBtn");
  const std::string st = text("Setting/StatusField");
  auto after = [&](const char* label) {
    auto at = st.find(label);
    if (at == std::string::npos) return 0LL;
    at += std::strlen(label);
    return number(st.substr(at, st.find_first_not_of("0123456789", at) - at));
  };
  const auto model = heroNow();
  Json line = {{"n", summary_.expeditions + 1},
               {"floor", fl},
               {"model", {model[0], model[1], model[2], model[3], model[4]}},
               {"start", current_.start},
               {"level", number(text("Setting/LevelField"))},
               {"hp", number(text("Setting/HpField"))},
               {"offense", after("Atk:")},
               {"defense", after("Def:")},
               {"speed", after("Spd:")},
               {"luck", after("Luck:")},
               {"base_hp", baseHp()},
               {"potions", potions_},
               {"turns", turns()},
               {"split", opt_.split == Split::Auto ? "auto" : "speed"}};
  *opt_.heroes << line.dump() << '\n' << std::flush;
  closeSetting();
}

void Player::equipInDungeon() {
  tap("Dungeon/SettingBtn");
  waitFor("Setting/CloseBtn");
  loadout(false);
  closeSetting();
}

}  // namespace autoplay
