// Home: the tower, the notice board, the equipment, the shop of power-ups and slots, and
// the start of each expedition.
#include <algorithm>
#include <cmath>
#include <regex>
#include <set>

#include "Player.h"
#include "Reading.h"

namespace autoplay {

namespace {

const char* const kSlots[9] = {"G0", "G1", "G2", "A0", "A1", "A2", "A3", "A4", "A5"};

int levelLine(const std::string& markup) {
  static const std::regex lv(R"(Lv\.(\d+))");
  std::smatch g;
  return std::regex_search(markup, g, lv) ? std::stoi(g[1]) : 1;
}

}  // namespace

// --- the tower and its board ---------------------------------------------------------------

int Player::towerHeight() {
  int tiles = 0;
  while (tiles < 12 && get("Home/Base/F" + std::to_string(tiles)).is_object()) ++tiles;
  return tiles >= 10 ? 30 : std::max(1, tiles) * 3;
}

long long Player::bank() { return number(text("Home/Coin/coinNum")); }

// The story scene the board's words stand for.
int Player::scene() {
  const std::string t = text("Home/Board/field");
  static const std::pair<const char*, int> tails[] = {
      {"Please explore me.", 0},
      {"Check your equipment before you go exploring.", 2},
      {"You're better off starting from", 3},
      {"I'm even taller now.", 4},
      {"Try using HP Drafts.", 5},
      {"You'll need a lot of coins though.", 6},
      {"You can find Door Keys along the way.", 7},
      {"I can become even more tower-y!", 8},
      {"Don't forget to unlock accessory slots.", 9},
      {"Sorry to be so needy.", 10},
      {"It'll get tougher from here on.", 11},
      {"You're approaching the endgame.", 12},
      {"I have a bad feeling about this.", 13},
      {"There are no entrances from", 15},
      {"Thank you for restoring me", 17},
  };
  for (auto& [tail, s] : tails)
    if (has(t, tail)) return s;
  if (has(t, "Please add floors")) return 1;
  if (t == "......!") return towerHeight() >= 30 ? 16 : 14;
  return -1;
}

void Player::readBoard() {
  tap("Home/Board/btn");
  waitFor("Home/Board/CloseBtn");
  const std::string t = text("Home/Board/field");
  // What the board asks for tells how far the tower has been cleared.
  static const std::regex boss(R"(defeat the (\d+))"), add(R"(add floors (\d+))");
  std::smatch g;
  // The dark tower's last boss waits nine floors above the last floor cleared.
  const int below = has(t, "There are no entrances from") ? 9 : 3;
  if (std::regex_search(t, g, boss)) recordClear_ = std::max(recordClear_, std::stoi(g[1]) - below);
  if (std::regex_search(t, g, add)) recordClear_ = std::max(recordClear_, std::stoi(g[1]) - 1);
  if (has(t, "Thank you for restoring me")) recordClear_ = std::max(recordClear_, 30);
  tap("Home/Board/CloseBtn");
  wait(0.4);
}

void Player::onHome() {
  // Panels that someone else opened are closed first.
  for (const char* p : {"Home/Credit/CloseBtn", "Home/Menu/Social/CloseBtn", "Home/Ranking/CloseBtn"})
    if (shown(p) && enabled(p)) {
      tap(p);
      wait(0.4);
      return;
    }
  if (enabled("Home/Board/CloseBtn")) {
    tap("Home/Board/CloseBtn");
    wait(0.4);
    return;
  }
  if (shown("Home/Menu")) {
    if (enabled("Home/Menu/CloseBtn")) tap("Home/Menu/CloseBtn");
    wait(0.3);
    return;
  }
  if (shown("Home/Ready")) {
    if (enabled("Home/Ready/NoBtn")) tap("Home/Ready/NoBtn");
    wait(0.4);
    return;
  }
  if (!enabled("Home/Base/F0")) {
    settle();
    return;
  }
  if (inExpedition_) {
    // Home without a result screen: the expedition was given up.
    inExpedition_ = false;
    homeDone_ = false;
    Expedition e = current_;
    e.n = ++summary_.expeditions;
    e.seconds = std::round((clock_ - departClock_) * 10) / 10;
    emit_(Json{{"n", e.n}, {"start", e.start}, {"reached", e.start}, {"outcome", "retired"}, {"coins", 0},
               {"level", 1}, {"seconds", e.seconds}});
  }
  floorMax_ = towerHeight();
  if (shown("Home/Board/Update") || !boardRead_) {
    boardRead_ = true;
    readBoard();
    return;
  }
  const int s = scene();
  if (s == 17) {
    recordClear_ = std::max(recordClear_, 30);
    if (!endingSeen_) endingSeen_ = true;
    if (opt_.untilFloor == 0) {
      summary_.stopped = "ending";
      stop_ = true;
      return;
    }
  }
  if (!homeDone_) {
    manageHome();
    homeDone_ = true;
    return;
  }
  depart();
}

// --- equipment -----------------------------------------------------------------------------

void Player::openSetting() {
  waitFor("Home/MenuBtn");
  tap("Home/MenuBtn");
  waitFor("Home/Menu/SettingBtn");
  tap("Home/Menu/SettingBtn");
  waitFor("Setting/CloseBtn");
}

void Player::closeSetting() {
  waitFor("Setting/CloseBtn");
  tap("Setting/CloseBtn");
  wait(0.3);
  for (int i = 0; i < 20 && shown("Setting"); ++i) settle();
}

// Walks the open list page by page, handing each bar that shows an item to `f` until it
// says it is done; true when it did.
bool Player::eachBar(const std::function<bool(const Json& bar, const std::string& path)>& f) {
  for (int page = 0; page < 60; ++page) {
    Json t = send("tree ItemList");
    for (int b = 0; b < 4; ++b) {
      const Json* bar = child(t, "B" + std::to_string(b));
      if (visibleIn(bar) && !textIn(child(*bar, "NameField")).empty() && f(*bar, "ItemList/B" + std::to_string(b)))
        return true;
    }
    if (!enabled("ItemList/NextBtn")) return false;
    tap("ItemList/NextBtn");
    wait(0.45);
    waitFor("ItemList/CloseBtn");
  }
  return false;
}

std::vector<Item> Player::readSelectList(const std::string& slot, int kind) {
  tap("Setting/" + slot + "/btn");
  waitFor("ItemList/CloseBtn");
  std::vector<Item> out;
  eachBar([&](const Json& bar, const std::string&) {
    if (!visibleIn(child(bar, "btn"))) return false;  // not for this slot
    Item it;
    std::tie(it.name, it.level) = splitName(textIn(child(bar, "NameField")));
    it.mods = parseMods(textIn(child(bar, "ParamField")));
    it.kind = kind;
    if (kind == WEAPON && it.mods.off_i == 0) it.kind = SHIELD;
    out.push_back(it);
    return false;
  });
  tap("ItemList/CloseBtn");
  wait(0.3);
  waitFor("Setting/CloseBtn");
  return out;
}

void Player::chooseFromList(const std::string& slot, const Item& want) {
  tap("Setting/" + slot + "/btn");
  waitFor("ItemList/CloseBtn");
  const bool found = eachBar([&](const Json& bar, const std::string& path) {
    if (!visibleIn(child(bar, "btn"))) return false;
    auto [name, level] = splitName(textIn(child(bar, "NameField")));
    if (level != want.level || !(parseMods(textIn(child(bar, "ParamField"))) == want.mods)) return false;
    if (!want.name.empty() && name != want.name) return false;
    tap(path + "/btn");
    return true;
  });
  wait(0.3);
  if (!found) {
    tap("ItemList/CloseBtn");
    wait(0.3);
    throw Disturbed{"the item to wear is not in the list"};
  }
  waitFor("Setting/CloseBtn");
}

// The hero as he will be at the fight that matters: the hardest boss he knows on the way
// to the floor aimed at, or else the hardest monster met on the highest floor reached, at
// the level he last had there.
HeroModel Player::hero() const {
  HeroModel h;
  h.split = opt_.split;
  const int goal = std::max(goalFloor_, floorMax_);
  auto level = levelAt_.find(goal);
  h.level = std::max(10, level != levelAt_.end() ? level->second : lastLevel_);
  std::set<std::string> bosses;
  for (auto& [floor, name] : bossOf_) bosses.insert(name);
  for (auto& [name, floor] : foundOn_) {
    if (floor < startFloor_ || floor > goal || !notes_.count(name)) continue;
    auto g = guess(notes_.at(name));
    if (!g) continue;
    auto lv = metAt_.find(name);
    h.foes.push_back({*g, lv != metAt_.end() ? std::max(1, lv->second) : h.level, bosses.count(name) ? 3.0 : 1.0});
    // The first fights of an expedition come at level 1: without winning them there are no
    // levels for the rest.
    if (floor == startFloor_) h.foes.push_back({*g, 1, 3.0});
  }
  return h;
}

// Wears the best mix of what is worn and what the lists offer: swaps one slot at a time,
// always the best swap, as long as one helps; then makes the same swaps on screen.
void Player::loadout(bool home) {
  Json t = send("tree Setting");
  std::array<Slot, 9> slots;
  for (int i = 0; i < 9; ++i) {
    const Json* s = child(t, kSlots[i]);
    if (!s) throw Disturbed{"no equipment slot " + std::string(kSlots[i])};
    slots[i].open = !visibleIn(child(*s, "Lock"));
    const std::string f = textIn(child(*s, "field"));
    slots[i].filled = slots[i].open && !f.empty();
    if (slots[i].filled) {
      slots[i].item.mods = parseMods(f);
      slots[i].item.level = levelLine(f);
      slots[i].item.kind = i == 1 ? ARMOR : i >= 3 ? ACCESSORY : (slots[i].item.mods.off_i > 0 ? WEAPON : SHIELD);
    }
  }
  // The lists: weapons and shields, armour, accessories.
  std::vector<Item> pool;
  for (const auto& [slot, kind] : {std::pair<const char*, int>{"G0", WEAPON}, {"G1", ARMOR}, {"A0", ACCESSORY}}) {
    auto l = readSelectList(slot, kind);
    pool.insert(pool.end(), l.begin(), l.end());
  }
  accPool_.clear();
  for (const Item& it : pool)
    if (it.kind == ACCESSORY) accPool_.push_back(it);
  const std::vector<std::pair<int, Item>> moves = planLoadout(slots, pool, hero());
  (void)home;
  for (auto& [s, item] : moves) {
    note(std::string("wear ") + (item.name.empty() ? "?" : item.name) + " Lv" + std::to_string(item.level) + " in " +
         kSlots[s]);
    chooseFromList(kSlots[s], item);
    slots[size_t(s)].item = item;
    slots[size_t(s)].filled = true;
  }
  // What is worn now, for the shop.
  slots_ = slots;
  worn_.clear();
  for (int i = 0; i < 9; ++i) worn_.push_back(slots[i].filled ? slots[i].item.mods : Mods{});
}

// --- the shop: power-ups and accessory slots ------------------------------------------------

// The power-up question just opened: its price and the item's numbers after it ("Attack
// +100 → +111": the new values replace the old ones); answered No.
std::pair<long long, Mods> Player::readPowerUp(const Mods& now) {
  waitFor("Textbox/NoBtn");
  const std::string t = text("Textbox/Main/field");
  const long long price = -number(text("Textbox/Main/coinNum"));
  tap("Textbox/NoBtn");
  wait(0.3);
  std::string after;
  for (size_t i = 0; (i = t.find("<br>", i)) != std::string::npos;) {
    size_t end = t.find("<br>", i + 4);
    std::string line = t.substr(i + 4, end == std::string::npos ? std::string::npos : end - i - 4);
    size_t arrow = line.find("\xE2\x86\x92");
    if (arrow != std::string::npos) {
      size_t sp = line.find(' ');
      after += line.substr(0, sp) + " " + line.substr(arrow + 4) + "<br>";
    }
    i += 4;
  }
  Mods up = now;
  const Mods change = parseMods(after), none;
  auto take = [](double& v, double changed, double unchanged) {
    if (changed != unchanged) v = changed;
  };
  take(up.hp_i, change.hp_i, none.hp_i);
  take(up.off_i, change.off_i, none.off_i);
  take(up.def_i, change.def_i, none.def_i);
  take(up.spd_i, change.spd_i, none.spd_i);
  take(up.luck_i, change.luck_i, none.luck_i);
  take(up.hp_m, change.hp_m, none.hp_m);
  take(up.off_m, change.off_m, none.off_m);
  take(up.def_m, change.def_m, none.def_m);
  take(up.spd_m, change.spd_m, none.spd_m);
  take(up.luck_m, change.luck_m, none.luck_m);
  take(up.coin_m, change.coin_m, none.coin_m);
  return {price, up};
}

// One purchase, the one that adds most to the hero per coin; false when none is worth it.
bool Player::shopOnce() {
  const long long coins = bank();
  long long spendable = coins - reserve_;
  if (spendable <= 0) return false;
  const HeroModel h = hero();
  const double now = h.score(combine(worn_));
  struct Offer {
    std::string what;
    long long price = 0;
    double gain = 0;
  };
  std::vector<Offer> offers;
  // Power-ups of the worn weapon, armour and shield: the dialog tells the price and the gain.
  for (int g = 0; g < 3; ++g) {
    const std::string btn = std::string("Setting/") + kSlots[g] + "/PowerUpBtn";
    if (!enabled(btn)) continue;
    tap(btn);
    const auto [price, up] = readPowerUp(worn_[size_t(g)]);
    waitFor("Setting/CloseBtn");
    auto w = worn_;
    w[size_t(g)] = up;
    offers.push_back({btn, price, h.score(combine(w)) - now});
  }
  // The next accessory slot, worth the best accessory left in the box.
  for (int a = 3; a < 9; ++a) {
    const std::string slot = std::string("Setting/") + kSlots[a];
    if (!shown(slot + "/Lock")) continue;
    if (!enabled(slot + "/btn")) break;
    const long long price = -number(text(slot + "/coinNum"));
    double gain = 0;
    for (const Item& it : accPool_) {
      auto w = worn_;
      w.push_back(it.mods);
      gain = std::max(gain, h.score(combine(w)) - now);
    }
    offers.push_back({slot + "/btn", price, gain});
    break;
  }
  const Offer* pick = nullptr;
  for (const Offer& o : offers)
    if (o.gain > 1e-6 && o.price > 0 && o.price <= spendable && (!pick || o.gain / o.price > pick->gain / pick->price))
      pick = &o;
  if (!pick) return false;
  note("buy " + pick->what + " for " + std::to_string(pick->price) + ", gain " + std::to_string(pick->gain));
  tap(pick->what);
  waitFor("Textbox/YesBtn");
  tap("Textbox/YesBtn");
  wait(0.5);
  waitFor("Setting/CloseBtn", 8);
  if (has(pick->what, "/btn")) loadout(true);  // fill the new slot
  else loadout(true);                           // the stronger item may move in the ranking
  return true;
}

// Coins the worn gear has no use for may make an item of the box the better one: powered up
// to the top, one or two of them, the choice that helps most against what the hero knows and
// that the coins pay for in full.
void Player::powerUpFromBox() {
  const long long spendable = bank() - reserve_;
  if (spendable <= 0 || worn_.empty() || spendable < boxScanCoins_ * 5 / 4) return;
  boxScanCoins_ = spendable;
  struct Project {
    Item now, top;
    long long cost = 0;
    std::string filter;
  };
  std::vector<Project> projects;
  waitFor("Home/MenuBtn");
  tap("Home/MenuBtn");
  waitFor("Home/Menu/BoxBtn");
  tap("Home/Menu/BoxBtn");
  waitFor("ItemList/CloseBtn");
  auto filter = [&](const std::string& btn) {
    tap("ItemList/" + btn);
    wait(0.1);
    waitFor("ItemList/CloseBtn");
  };
  for (const auto& refine : {std::pair<const char*, int>{"RefineWeaponBtn", WEAPON}, {"RefineShieldBtn", SHIELD},
                              {"RefineArmorBtn", ARMOR}}) {
    const char* btn = refine.first;
    const int kind = refine.second;
    filter(btn);
    eachBar([&](const Json& bar, const std::string& path) {
      if (!visibleIn(child(bar, "PowerUpBtn"))) return false;
      Project pr;
      std::tie(pr.now.name, pr.now.level) = splitName(textIn(child(bar, "NameField")));
      pr.now.mods = parseMods(textIn(child(bar, "ParamField")));
      pr.now.kind = kind;
      if (pr.now.level >= TOP_LEVEL) return false;
      tap(path + "/PowerUpBtn");
      const long long price = readPowerUp(pr.now.mods).first;
      waitFor("ItemList/CloseBtn");
      if (price <= 0) return false;
      pr.top = atTopLevel(pr.now);
      pr.cost = costToTop(price, pr.now.level);
      pr.filter = btn;
      if (pr.cost <= spendable) projects.push_back(pr);
      return false;
    });
    filter(btn);  // back to every item
  }
  // The best single item or pair, against wearing what is worn.
  const HeroModel h = hero();
  auto worth = [&](const std::vector<Item>& pool) {
    auto s = slots_;
    for (auto& [slot, it] : planLoadout(slots_, pool, h)) s[size_t(slot)].item = it, s[size_t(slot)].filled = true;
    std::vector<Mods> w;
    for (const Slot& x : s)
      if (x.filled) w.push_back(x.item.mods);
    return h.score(combine(w));
  };
  const double before = worth({});
  std::vector<size_t> pick;
  double best = 0.3;  // a whole bank's worth of coins must buy a real change
  for (size_t i = 0; i < projects.size(); ++i)
    for (size_t j = i; j < projects.size(); ++j) {
      const bool pair = j != i;
      if (projects[i].cost + (pair ? projects[j].cost : 0) > spendable) continue;
      std::vector<Item> pool = {projects[i].top};
      if (pair) pool.push_back(projects[j].top);
      const double gain = worth(pool) - before;
      if (gain > best + 1e-6) best = gain, pick = pair ? std::vector<size_t>{i, j} : std::vector<size_t>{i};
    }
  for (size_t k : pick) {
    Project& pr = projects[k];
    note("power up " + pr.now.name + " Lv" + std::to_string(pr.now.level) + " to the top for " +
         std::to_string(pr.cost) + ", gain " + std::to_string(best));
    for (int level = pr.now.level; level < TOP_LEVEL; ++level) {
      // The first page of the kind, then the item at the level it has now.
      filter(pr.filter);
      filter(pr.filter);
      const bool done = eachBar([&](const Json& bar, const std::string& path) {
        if (splitName(textIn(child(bar, "NameField"))) != std::make_pair(pr.now.name, level)) return false;
        if (!enabled(path + "/PowerUpBtn")) return false;
        tap(path + "/PowerUpBtn");
        waitFor("Textbox/NoBtn");
        const bool pay = enabled("Textbox/YesBtn");
        tap(pay ? "Textbox/YesBtn" : "Textbox/NoBtn");
        wait(0.6);
        waitFor("ItemList/CloseBtn", 8);
        return pay;
      });
      if (!done) break;
    }
  }
  tap("ItemList/CloseBtn");
  wait(0.3);
  if (pick.empty()) return;
  boxScanCoins_ = 0;
  openSetting();
  loadout(true);
  closeSetting();
}

// Items that will never be worn again go for coins once the box grows long.
void Player::sellJunk() {
  waitFor("Home/MenuBtn");
  tap("Home/MenuBtn");
  waitFor("Home/Menu/BoxBtn");
  if (number(text("Home/Menu/boxNum")) < 40) {
    tap("Home/Menu/CloseBtn");
    wait(0.3);
    return;
  }
  tap("Home/Menu/BoxBtn");
  waitFor("ItemList/CloseBtn");
  const HeroModel h = hero();
  const double bare = h.score(Mods{});
  struct Filter {
    const char* btn;
    size_t keep;
  };
  for (const Filter& f : {Filter{"RefineWeaponBtn", 4}, Filter{"RefineShieldBtn", 4}, Filter{"RefineArmorBtn", 3},
                          Filter{"RefineAccessoryBtn", 10}}) {
    tap(std::string("ItemList/") + f.btn);
    wait(0.1);
    waitFor("ItemList/CloseBtn");
    // First every item of the kind, then the ones below the best few go.
    std::vector<double> values;
    eachBar([&](const Json& bar, const std::string&) {
      values.push_back(h.score(parseMods(textIn(child(bar, "ParamField")))) - bare);
      return false;
    });
    if (values.size() <= f.keep) {
      tap(std::string("ItemList/") + f.btn);  // back to all items
      wait(0.1);
      waitFor("ItemList/CloseBtn");
      continue;
    }
    std::vector<double> sorted = values;
    std::sort(sorted.rbegin(), sorted.rend());
    const double cut = sorted[f.keep - 1];
    // Back to the first page of the kind: the filter pressed twice.
    tap(std::string("ItemList/") + f.btn);
    wait(0.1);
    waitFor("ItemList/CloseBtn");
    tap(std::string("ItemList/") + f.btn);
    wait(0.1);
    waitFor("ItemList/CloseBtn");
    size_t kept = 0;
    eachBar([&](const Json& bar, const std::string& path) {
      const double v = h.score(parseMods(textIn(child(bar, "ParamField")))) - bare;
      if (v >= cut && kept < f.keep) {
        ++kept;
        return false;
      }
      tap(path + "/SellBtn");
      waitFor("Textbox/YesBtn");
      tap("Textbox/YesBtn");
      wait(0.3);
      waitFor("ItemList/CloseBtn");
      return false;
    });
    tap(std::string("ItemList/") + f.btn);
    wait(0.1);
    waitFor("ItemList/CloseBtn");
  }
  tap("ItemList/CloseBtn");
  wait(0.3);
}

void Player::manageHome() {
  const long long coins = bank();
  reserve_ = 0;
  // New floors first: the story goes on only with them.
  if (enabled("Home/AddBtn")) {
    tap("Home/AddBtn");
    waitFor("Textbox/NoBtn");
    const long long price = -number(text("Textbox/Main/coinNum"));
    const bool buy = enabled("Textbox/YesBtn") && price <= coins;
    tap(buy ? "Textbox/YesBtn" : "Textbox/NoBtn");
    wait(0.5);
    if (buy) waitFor("Home/Base/F0", 20);  // the new floors fall in
    reserve_ = price;
  }
  if (!shown("Home/MenuBtn")) return;
  sellJunk();
  openSetting();
  loadout(true);
  // Keep what the potions for the boss aimed at will cost.
  if (potionPrice_ > 0) reserve_ = std::max(reserve_, std::min(coins / 3, potionsWanted() * potionPrice_));
  for (int i = 0; i < 40 && shopOnce(); ++i) {
  }
  closeSetting();
  powerUpFromBox();
}

// --- setting out ---------------------------------------------------------------------------

int Player::plannedStart() {
  // As high as the first floors are still easy at level 1, and at least a block of three
  // floors below the block aimed at, to gain levels first; the panel offers 1, 4, ..., 22.
  const int block = (goalFloor_ - 1) / 3 * 3 + 1;
  startFloor_ = std::clamp(startFloor_, 1, std::clamp(block - 3, 1, 22));
  return startFloor_;
}

// Potions only when a boss on the way won its last fight: as many as the guess of the
// hardest fight says are missing, for at most a third of the bank.
int Player::potionsWanted() const {
  bool lostBefore = false;
  for (auto& [floor, lost] : bossLost_) lostBefore |= lost && floor >= startFloor_ && floor <= floorMax_;
  if (!lostBefore) return 0;
  const HeroModel h = hero();
  if (h.foes.empty()) return 2;
  const auto [worst, m] = h.hardest(combine(worn_));
  if (m >= 1.5) return 0;
  // A boss that fells the hero with one blow is not held off by potions.
  if (worst && h.blow(combine(worn_), *worst) >= h.effectiveAt(combine(worn_), worst->level)[0]) return 0;
  return std::clamp(int(std::ceil(1 / std::max(m, 0.05))), 1, 5);
}

int Player::potionsToBuy(long long pricePer) {
  if (pricePer <= 0) return 0;
  potionPrice_ = pricePer;
  return int(std::min<long long>(potionsWanted(), bank() / 3 / pricePer));
}

void Player::depart() {
  floorMax_ = towerHeight();
  goalFloor_ = floorMax_;
  const int start = plannedStart();
  const int tile = std::min((start - 1) / 3, 7);
  tap("Home/Base/F" + std::to_string(tile));
  current_ = Expedition{};
  current_.start = 1;
  if (floorMax_ > 3) {
    waitFor("Home/Ready/YesBtn");
    for (int i = 0; i < 12; ++i) {
      const int shownStart = int(number(text("Home/Ready/startFloorNum")));
      if (shownStart == start) break;
      const char* b = shownStart < start ? "Home/Ready/UpBtn" : "Home/Ready/DownBtn";
      if (!enabled(b)) break;
      tap(b);
      wait(0.25);
    }
    current_.start = int(number(text("Home/Ready/startFloorNum")));
    // The price of one potion, then as many as the plan says.
    if (enabled("Home/Ready/PlusBtn") && potionsWanted() > 0) {
      tap("Home/Ready/PlusBtn");
      wait(0.1);
      const long long one = -number(text("Home/Ready/drinkCoinNum"));
      const int want = potionsToBuy(one);
      int have = int(number(text("Home/Ready/drinkNum")));
      while (have > want && enabled("Home/Ready/MinusBtn")) tap("Home/Ready/MinusBtn"), --have, wait(0.1);
      while (have < want && enabled("Home/Ready/PlusBtn")) tap("Home/Ready/PlusBtn"), ++have, wait(0.1);
      while (!enabled("Home/Ready/YesBtn") && enabled("Home/Ready/MinusBtn")) tap("Home/Ready/MinusBtn"), wait(0.1);
    }
    potions_ = int(number(text("Home/Ready/drinkNum")));
    waitFor("Home/Ready/YesBtn");
    tap("Home/Ready/YesBtn");
  }
  inExpedition_ = true;
  basePoints_ = {};
  lostOnFloor_ = 0;
  climbedFrom_ = 0;
  departClock_ = clock_;
  keys_ = 0;
  lostThisSection_ = false;
  worstHpShare_ = 1;
  firstBlockFights_ = 0;
  firstBlockTrouble_ = firstBlockHard_ = false;
  wait(1);
}

}  // namespace autoplay
