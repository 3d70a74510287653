// What the player reads out of item texts, and the hero it expects to be.
#include <algorithm>
#include <array>
#include <cmath>
#include <regex>
#include <sstream>

#include "Player.h"
#include "Reading.h"

namespace autoplay {

namespace {

std::string plain(const std::string& markup) {
  std::string out;
  for (size_t i = 0; i < markup.size();) {
    if (markup.compare(i, 4, "<br>") == 0) {
      out += '\n';
      i += 4;
    } else if (markup[i] == '<') {
      size_t end = markup.find('>', i);
      if (end == std::string::npos) break;
      i = end + 1;
    } else {
      out += markup[i++];
    }
  }
  return out;
}

}  // namespace

Mods parseMods(const std::string& markup) {
  // The comparison with the worn item follows the item's own lines.
  std::string own = markup.substr(0, std::min(markup.find("(Equipped"), markup.size()));
  // Labels of the item texts and of the equipment slots; × is the multiplication sign.
  static const std::regex line(R"(^(HP|Attack|Atk\.|Defense|Def\.|Speed|Spd\.|Luck|Coins|Coin) (\+|x|\xC3\x97)(\d+)(%?)\s*$)");
  Mods m;
  std::istringstream in(plain(own));
  std::string l;
  while (std::getline(in, l)) {
    std::smatch g;
    if (!std::regex_match(l, g, line)) continue;
    const std::string label = g[1];
    const bool flat = g[2] == "+";
    const double v = std::stod(g[3]);
    const double mul = v / 100;
    auto pick = [&](double& inc, double& mult) { flat ? inc = v : mult = mul; };
    double unused = 0;
    if (label == "HP") pick(m.hp_i, m.hp_m);
    else if (label == "Attack" || label == "Atk.") pick(m.off_i, m.off_m);
    else if (label == "Defense" || label == "Def.") pick(m.def_i, m.def_m);
    else if (label == "Speed" || label == "Spd.") pick(m.spd_i, m.spd_m);
    else if (label == "Luck") pick(m.luck_i, m.luck_m);
    else pick(unused, m.coin_m);
  }
  return m;
}

Mods combine(const std::vector<Mods>& worn) {
  Mods t;
  for (const Mods& m : worn) {
    t.hp_i += m.hp_i, t.off_i += m.off_i, t.def_i += m.def_i, t.spd_i += m.spd_i, t.luck_i += m.luck_i;
    t.hp_m *= m.hp_m, t.off_m *= m.off_m, t.def_m *= m.def_m, t.spd_m *= m.spd_m, t.luck_m *= m.luck_m;
    t.coin_m *= m.coin_m;
  }
  return t;
}

std::pair<std::string, int> splitName(const std::string& shown) {
  static const std::regex lv(R"(^(.*) Lv\.(\d+)$)");
  std::smatch g;
  if (std::regex_match(shown, g, lv)) return {g[1], std::stoi(g[2])};
  return {shown, 1};
}

std::array<int, 5> splitPoints(Split split, int points) {
  std::array<int, 5> p{};
  if (split == Split::Auto) {
    // The even split: a fifth of the points to every stat, in order.
    const int n = (points + 4) / 5;
    int left = points;
    for (int& v : p) v = std::min(n, left), left -= v;
    return p;
  }
  // Speed first: half into speed, none into luck, the other half evenly to HP, attack and
  // defence.
  p[0] = p[1] = p[2] = points / 6;
  p[3] = points - p[0] - p[1] - p[2];
  return p;
}

std::array<double, 5> HeroModel::base() const {
  const auto p = splitPoints(split, std::max(0, level - 1) * 5);
  return {100.0 + 5 * p[0], 10.0 + 3 * p[1], 10.0 + 3 * p[2], 5.0 + 2 * p[3], 1.0 + p[4]};
}

std::array<double, 5> HeroModel::effective(const Mods& m) const {
  const auto b = base();
  return {std::ceil((b[0] + m.hp_i) * m.hp_m), std::ceil((b[1] + m.off_i) * m.off_m),
          std::ceil((b[2] + m.def_i) * m.def_m), std::ceil((b[3] + m.spd_i) * m.spd_m),
          std::ceil((b[4] + m.luck_i) * m.luck_m)};
}

bool Look::shown(const std::string& path) const { return isShown(node(path)); }
bool Look::enabled(const std::string& path) const { return isEnabled(node(path)); }
std::string Look::text(const std::string& path) const { return textOf(node(path)); }

std::optional<Foe> guess(const MonsterNotes& n) {
  if (n.wins + n.losses == 0 || n.strikeRatio < 0) return std::nullopt;
  Foe f;
  // A blow is its attack less half the hero's defence, plus up to 5 % of the hero's base HP.
  f.offense = std::max(n.atDefense / 2, n.blowMax + n.atDefense / 2 - 0.05 * n.atBaseHp);
  // The smallest hit is the hero's attack less half its defence (the bonus is small).
  f.defense = n.hitMin > 0 ? std::max(0.0, 2 * (n.atOffense - n.hitMin)) : 2 * n.atOffense;
  f.hp = std::max(1.0, n.hp);
  // Most monsters let the hero strike first; what was heard tells how often this one does not.
  f.first = n.heard > 0 ? double(n.struckFirst) / n.heard : 0.2;
  // Speed from the order of strikes: the faster side lands (2 - q) / q for each of the
  // slower side's, q the speed ratio.
  const double r = n.strikeRatio;
  if (r >= 1) f.speed = n.atSpeed * std::clamp(2 / (r + 1), 0.25, 1.0);
  else f.speed = n.atSpeed / std::clamp(2 / (1 / std::max(r, 1e-3) + 1), 0.25, 1.0);
  return f;
}

namespace {

struct Outlook {
  double toKill, toDie;  // in exchanges of the faster side
};

// A strike's mean damage: attack less half the defence, plus half the largest bonus (5 % of
// the defender's HP; a monster's blow takes it from the hero's base HP).
double meanDamage(double attack, double defence, double hp) { return std::max(0.0, attack - defence / 2) + 0.025 * hp; }

Outlook outlook(const std::array<double, 5>& e, double baseHp, const Foe& foe) {
  const double hit = meanDamage(e[1], foe.defense, foe.hp);
  const double blow = std::max(1.0, meanDamage(foe.offense, e[2], baseHp));
  double heroRate = 1, foeRate = 1;
  if (e[3] >= foe.speed) foeRate = std::max(foe.speed / std::max(e[3], 1.0), 0.25);
  else heroRate = std::max(e[3] / std::max(foe.speed, 1.0), 0.25);
  // Whole strikes, less the opening one the side that strikes first gets at once, in that
  // side's own time.
  constexpr double eps = 0.05;
  const double kill = (std::ceil(foe.hp / std::max(hit, 1.0)) - (1 - foe.first)) / heroRate;
  const double die = (std::ceil(e[0] / blow) - foe.first) / foeRate;
  return {kill + eps, die + eps};
}

}  // namespace

double fightMargin(const std::array<double, 5>& e, double baseHp, const Foe& foe) {
  const Outlook o = outlook(e, baseHp, foe);
  return o.toDie / std::max(o.toKill, 1e-9);
}

// Against the monsters he knows: the chance to get through all their fights, each fight's
// chance guessed from how much longer the hero lasts than the monster (even at a margin of
// one, near certain at two), bosses counting three times; a little for quick victories
// (they give turns back), and coins for the next power-up. Before he knows any, a player
// who does not study monsters: attack and defence in balance, some HP and speed, a little
// luck.
double HeroModel::score(const Mods& m) const {
  auto l = [](double v) { return std::log(std::max(v, 1.0)); };
  const auto e = effective(m);
  // The all-round view stays in: a foe the hero cannot touch yet says nothing about a
  // weapon, the next floor's monsters will.
  const double allRound = l(e[1]) + l(e[2]) + 0.5 * l(e[0]) + 0.3 * l(e[3]) + 0.1 * l(e[4]);
  const double coins = 0.5 * std::log(std::max(m.coin_m, 0.01));
  if (foes.empty()) return allRound + coins;
  double odds = 0, quick = 0;
  HeroModel at = *this;
  for (const Meeting& f : foes) {
    at.level = f.level;
    const Outlook o = outlook(at.effective(m), at.base()[0], f.foe);
    const double margin = std::max(o.toDie / std::max(o.toKill, 1e-9), 1e-6);
    odds += f.weight * -std::log1p(std::pow(margin, -3.0));  // log of m^3 / (1 + m^3)
    quick -= std::log(std::max(o.toKill, 1.0));
  }
  return odds + 0.1 * quick / double(foes.size()) + 0.3 * allRound + coins;
}

std::array<double, 5> HeroModel::effectiveAt(const Mods& m, int atLevel) const {
  HeroModel at = *this;
  at.level = atLevel;
  return at.effective(m);
}

double HeroModel::blow(const Mods& m, const Meeting& f) const {
  HeroModel at = *this;
  at.level = f.level;
  return meanDamage(f.foe.offense, at.effective(m)[2], at.base()[0]);
}

std::pair<const HeroModel::Meeting*, double> HeroModel::hardest(const Mods& m) const {
  const Meeting* worst = nullptr;
  double low = 1e18;
  HeroModel at = *this;
  for (const Meeting& f : foes) {
    at.level = f.level;
    const double margin = fightMargin(at.effective(m), at.base()[0], f.foe);
    if (margin < low) low = margin, worst = &f;
  }
  return {worst, low};
}

// Nobody sets out without a weapon: the first floors are won by quick blows, and the turns
// they give back are what carries an expedition to its boss.
std::vector<std::pair<int, Item>> planLoadout(std::array<Slot, 9> slots, std::vector<Item> pool, const HeroModel& h) {
  auto armed = [](const std::array<Slot, 9>& s) {
    return (s[0].filled && s[0].item.kind == WEAPON) || (s[2].filled && s[2].item.kind == WEAPON);
  };
  const bool weaponOwned =
      armed(slots) || std::any_of(pool.begin(), pool.end(), [](const Item& it) { return it.kind == WEAPON; });
  auto total = [&](const std::array<Slot, 9>& s) {
    if (weaponOwned && !armed(s)) return -1e18;
    std::vector<Mods> worn;
    for (const Slot& x : s)
      if (x.filled) worn.push_back(x.item.mods);
    return h.score(combine(worn));
  };
  auto fits = [](int slot, int kind) {
    if (slot == 1) return kind == ARMOR;
    if (slot >= 3) return kind == ACCESSORY;
    return kind == WEAPON || kind == SHIELD;
  };
  std::vector<std::pair<int, Item>> moves;
  for (int round = 0; round < 20; ++round) {
    double best = total(slots) + 1e-9;
    int bs = -1;
    size_t bp = 0;
    for (int s = 0; s < 9; ++s) {
      if (!slots[size_t(s)].open) continue;
      for (size_t p = 0; p < pool.size(); ++p) {
        if (!fits(s, pool[p].kind)) continue;
        auto trial = slots;
        trial[size_t(s)].item = pool[p];
        trial[size_t(s)].filled = true;
        const double v = total(trial);
        if (v > best) best = v, bs = s, bp = p;
      }
    }
    if (bs < 0) break;
    Slot& slot = slots[size_t(bs)];
    const Item in = pool[bp];
    pool.erase(pool.begin() + long(bp));
    if (slot.filled) pool.push_back(slot.item);  // the worn one goes into the list
    slot.item = in;
    slot.filled = true;
    moves.emplace_back(bs, in);
  }
  return moves;
}

Item atTopLevel(const Item& now) {
  // A level adds a tenth of the first level's flat bonuses and a fiftieth of its multipliers
  // (as the power-up question shows): both grow in proportion.
  Item top = now;
  const double lv = now.level, flat = 1.9 / (0.9 + 0.1 * lv), mult = 1.18 / (0.98 + 0.02 * lv);
  Mods& t = top.mods;
  for (double* v : {&t.hp_i, &t.off_i, &t.def_i, &t.spd_i, &t.luck_i}) *v *= flat;
  for (double* v : {&t.hp_m, &t.off_m, &t.def_m, &t.spd_m, &t.luck_m, &t.coin_m})
    if (*v != 1) *v *= mult;
  top.level = TOP_LEVEL;
  return top;
}

long long costToTop(long long nextPrice, int level) {
  if (level >= TOP_LEVEL) return 0;
  const double first = double(nextPrice) / double((level + 1) * (level + 1));
  double total = 0;
  for (int k = level + 1; k <= TOP_LEVEL; ++k) total += first * k * k;
  return (long long)std::llround(total);
}

}  // namespace autoplay
