// The player program: what it reads off the screen, and a few real expeditions whose lines
// must agree with the save it leaves behind.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "Player.h"
#include "driver/Driver.h"
#include "rules/Items.h"

namespace {

using autoplay::Json;

// Runs the program to its end; its exit status and the lines it printed.
int runAutoplay(const std::vector<std::string>& args, std::vector<Json>& lines) {
  int out[2];
  if (pipe(out) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    std::vector<std::string> all = {SC_BUILD_DIR "/tools/autoplay/autoplay", "--program", SC_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buf[4096];
  ssize_t n;
  while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, size_t(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  size_t at = 0;
  for (size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
    lines.push_back(Json::parse(text.substr(at, nl - at), nullptr, false));
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AutoplayText, ItemLinesAsTheListsAndTheSlotsWriteThem) {
  struct Case {
    const char* markup;
    autoplay::Mods want;
  };
  autoplay::Mods axe, shield, slot, worn;
  axe.off_i = 721, axe.spd_m = 0.84;
  shield.def_i = 122, shield.def_m = 1.08;
  slot.off_i = 100, slot.coin_m = 1.3;
  worn.hp_m = 0.5, worn.off_m = 1.5;
  const Case cases[] = {
      // An inventory bar with its comparison, which is not the item's own.
      {"Attack <font size='-2'>+</font>721<br>Speed <font size='-2'>\xC3\x97</font>84<font size='-2'>%</font><br>"
       "<font size='-4'>(Equipped ->   <font color='#55FF00'>Atk.+621</font>  <font color='#EE0000'>Spd.-16%</font>)"
       "</font><br>",
       axe},
      {"Defense <font size='-2'>+</font>122<br>Defense <font size='-2'>\xC3\x97</font>108<font size='-2'>%</font><br>",
       shield},
      // An equipment slot: its level line, short labels and a plain x.
      {"Lv.3<br>Atk. <font size='-2'>+</font>100<br>Coin <font size='-2'>x</font>130<font size='-2'>%</font><br>", slot},
      {"HP <font size='-2'>\xC3\x97</font>50<font size='-2'>%</font><br>Attack <font size='-2'>\xC3\x97</font>150"
       "<font size='-2'>%</font><br>",
       worn},
      {"Use in battle to recover HP. You can't leave the tower with it.<br>", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.markup);
    EXPECT_TRUE(autoplay::parseMods(c.markup) == c.want);
  }
  EXPECT_EQ(autoplay::splitName("Iron Axe Lv.3"), std::make_pair(std::string("Iron Axe"), 3));
  EXPECT_EQ(autoplay::splitName("Thief's Knife"), std::make_pair(std::string("Thief's Knife"), 1));
}

TEST(AutoplaySplit, AutoGivesEveryStatTheSameSpeedFirstHalf) {
  EXPECT_EQ(autoplay::splitPoints(autoplay::Split::Auto, 35), (std::array<int, 5>{7, 7, 7, 7, 7}));
  const auto s = autoplay::splitPoints(autoplay::Split::Speed, 35);
  EXPECT_EQ(s, (std::array<int, 5>{5, 5, 5, 20, 0}));
}

TEST(AutoplayFight, TheGuessOfAFightFollowsTheRulesOrder) {
  // Hero 1000 HP, attack 600, defence 400, speed 100, base HP 100; the foe 2000 HP, attack
  // 700, defence 400, speed 200: hits of 400 and a mean bonus of 50, blows of 500 and 2.5.
  // The hero strikes first: of the five strikes 2000 HP take at 450, four more follow the
  // opening one at half the rate; the foe needs two blows of 502.5 (each side with a
  // twentieth of a strike's slack).
  const autoplay::Foe foe{2000, 700, 400, 200};
  const double m = autoplay::fightMargin({1000, 600, 400, 100, 1}, 100, foe);
  EXPECT_NEAR(m, (2 + 0.05) / (4 / 0.5 + 0.05), 1e-9);
  // Four times the speed turns it round: the hero strikes at full rate, the foe at half.
  EXPECT_NEAR(autoplay::fightMargin({1000, 600, 400, 400, 1}, 100, foe), (2 / 0.5 + 0.05) / (4 + 0.05), 1e-9);
  // A foe that always strikes first and fells the hero with that blow wins, however slow it
  // is and however surely one strike would have killed it.
  const autoplay::Foe opener{2000, 1400, 400, 100, 1.0};
  EXPECT_LT(autoplay::fightMargin({1000, 5000, 400, 400, 1}, 100, opener), 0.1);
  EXPECT_GT(autoplay::fightMargin({1300, 5000, 400, 400, 1}, 100, opener), 1.0) << "one blow more is lived through";

  // Notes of a fight read back into the foe's numbers.
  autoplay::MonsterNotes n;
  n.blowMax = 505, n.atDefense = 400, n.atBaseHp = 100;
  n.hitMin = 400, n.hitMax = 500, n.atOffense = 600;
  n.strikeRatio = 1.0 / 3, n.atSpeed = 100;  // three blows for each strike: the foe twice as fast
  n.hp = 2000, n.wins = 1;
  n.heard = 4, n.struckFirst = 1;
  auto g = autoplay::guess(n);
  ASSERT_TRUE(g);
  EXPECT_NEAR(g->offense, 700, 1e-9);
  EXPECT_NEAR(g->defense, 400, 1e-9);
  EXPECT_NEAR(g->speed, 200, 1e-9);
  EXPECT_NEAR(g->first, 0.25, 1e-9);
}

TEST(Autoplay, ItsLinesAgreeWithTheSaveItLeaves) {
  const std::string dir = testing::TempDir() + "autoplay_" + std::to_string(getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::vector<Json> lines;
  const int status =
      runAutoplay({"--data", dir, "--seed", "3", "--expeditions", "2", "--heroes", dir + "/heroes.jsonl"}, lines);
  ASSERT_EQ(status, 0) << "the program checks its summary against the save itself";
  ASSERT_EQ(lines.size(), 3u);
  int reachedMost = 1;
  long long coinsMost = 0;
  double seconds = 0;
  for (int i = 0; i < 2; ++i) {
    const Json& e = lines[size_t(i)];
    SCOPED_TRACE(e.dump());
    std::set<std::string> keys;
    for (auto& [k, v] : e.items()) keys.insert(k);
    EXPECT_EQ(keys, (std::set<std::string>{"n", "start", "reached", "outcome", "coins", "level", "seconds"}));
    EXPECT_EQ(e["n"], i + 1);
    EXPECT_EQ(e["start"], 1) << "a tower of three floors starts on the first";
    EXPECT_TRUE(e["outcome"] == "escaped" || e["outcome"] == "gameover");
    EXPECT_GE(e["reached"].get<int>(), 1);
    EXPECT_LE(e["reached"].get<int>(), 6);
    EXPECT_GE(e["level"].get<int>(), 1);
    EXPECT_GT(e["seconds"].get<double>(), 10);
    reachedMost = std::max(reachedMost, e["reached"].get<int>());
    coinsMost = std::max(coinsMost, e["coins"].get<long long>());
    seconds += e["seconds"].get<double>();
  }
  const Json& s = lines.back();
  EXPECT_EQ(s["summary"], true);
  EXPECT_EQ(s["expeditions"], 2);
  EXPECT_EQ(s["ending"], false);
  EXPECT_GE(s["seconds"].get<double>() + 1, seconds);
  // The save, read by the game itself.
  {
    sc::DriverOptions o;
    o.dataDir = dir;
    sc::Driver d(o);
    bool stop = false;
    sc::Record r = d.execute("record", stop);
    EXPECT_EQ(r["record_floor"], reachedMost);
    EXPECT_EQ(r["record_coin"], coinsMost);
    EXPECT_EQ(r["floor_max"], s["floor_max"].get<int>());
    EXPECT_EQ(r["scene"], s["scene"].get<int>());
    EXPECT_EQ(r["record_floor"], s["record_floor"].get<int>());
    EXPECT_FALSE(r["playing"].get<bool>());
  }
  // The hero on every floor reached, as the equipment screen showed him, and the player's
  // own reckoning of him, which its choices rest on.
  std::ifstream heroes(dir + "/heroes.jsonl");
  std::string line;
  int arrivals = 0, fights = 0;
  while (std::getline(heroes, line)) {
    Json h = Json::parse(line);
    if (h.contains("monster")) {
      ++fights;
      continue;
    }
    ++arrivals;
    SCOPED_TRACE(line);
    const Json shown = {h["hp"], h["offense"], h["defense"], h["speed"], h["luck"]};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(h["model"][size_t(k)].get<double>(), shown[size_t(k)].get<double>());
  }
  EXPECT_GE(arrivals, 2);
  EXPECT_GE(fights, 2);
  std::filesystem::remove_all(dir);
}

}  // namespace

TEST(AutoplayLoadout, AWeaponStaysWornWhereOnlyDefenceHelpsAgainstTheBoss) {
  using autoplay::Item;
  // A boss whose defence no weapon owned gets through and whose blow fells the hero: in the
  // model only defence helps there, yet the first floors need a weapon.
  autoplay::HeroModel h;
  h.level = 300;
  h.split = autoplay::Split::Speed;
  h.foes.push_back({autoplay::Foe{14000, 3700, 7000, 800}, 300, 3.0});
  auto item = [](int kind, double off, double def) {
    Item it;
    it.kind = kind;
    it.mods.off_i = off, it.mods.def_i = def;
    return it;
  };
  auto worn = [](std::array<autoplay::Slot, 9> s, const std::vector<std::pair<int, Item>>& moves) {
    for (auto& [slot, it] : moves) s[size_t(slot)].item = it, s[size_t(slot)].filled = true;
    return s;
  };
  auto armed = [](const std::array<autoplay::Slot, 9>& s) {
    return (s[0].filled && s[0].item.kind == autoplay::WEAPON) || (s[2].filled && s[2].item.kind == autoplay::WEAPON);
  };
  const Item axe = item(autoplay::WEAPON, 3000, 0), knife = item(autoplay::WEAPON, 50, 0);
  const Item wall = item(autoplay::SHIELD, 0, 6000), buckler = item(autoplay::SHIELD, 0, 2000);
  const Item plate = item(autoplay::ARMOR, 0, 500);
  struct Case {
    const char* what;
    Item left, right;
    std::vector<Item> pool;
  };
  const Case cases[] = {
      {"the worn weapon is not given up for a second shield", axe, buckler, {wall, knife}},
      {"a hero with two shields takes the weapon he owns", buckler, wall, {knife}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::array<autoplay::Slot, 9> slots;
    slots[0] = {true, true, c.left};
    slots[1] = {true, true, plate};
    slots[2] = {true, true, c.right};
    const auto after = worn(slots, autoplay::planLoadout(slots, c.pool, h));
    EXPECT_TRUE(armed(after));
    // The other hand still takes the best defence there is.
    EXPECT_TRUE(after[0].item.mods.def_i == 6000 || after[2].item.mods.def_i == 6000);
  }
}

TEST(AutoplayPowerUp, TheTopLevelAndItsCostAgreeWithTheRules) {
  // Items the player raises from its box: flat and multiplied bonuses, one below 100 %.
  auto mods = [](const sc::ItemInfo& i) {
    autoplay::Mods m;
    m.hp_i = double(i.hp_i), m.off_i = double(i.offense_i), m.def_i = double(i.defense_i);
    m.spd_i = double(i.speed_i), m.luck_i = double(i.luck_i);
    m.hp_m = i.hp_m, m.off_m = i.offense_m, m.def_m = i.defense_m, m.spd_m = i.speed_m, m.luck_m = i.luck_m;
    m.coin_m = i.coin_m;
    return m;
  };
  for (const int64_t id : {125, 218, 223, 327}) {
    for (const int level : {1, 4, 9}) {
      SCOPED_TRACE(std::to_string(id) + " from Lv." + std::to_string(level));
      autoplay::Item now;
      now.level = level;
      now.mods = mods(sc::getItemInfo(id, level));
      const autoplay::Item top = autoplay::atTopLevel(now);
      const autoplay::Mods want = mods(sc::getItemInfo(id, autoplay::TOP_LEVEL));
      EXPECT_EQ(top.level, autoplay::TOP_LEVEL);
      // The shown numbers are rounded: flat bonuses within a few points or 1 %, multipliers
      // within two hundredths.
      for (auto [got, rule] : {std::pair{top.mods.hp_i, want.hp_i}, {top.mods.off_i, want.off_i},
                               {top.mods.def_i, want.def_i}})
        EXPECT_NEAR(got, rule, std::max(10.0, 0.01 * std::abs(rule)));
      for (auto [got, rule] : {std::pair{top.mods.hp_m, want.hp_m}, {top.mods.off_m, want.off_m},
                               {top.mods.def_m, want.def_m}})
        EXPECT_NEAR(got, rule, 0.02);
      double cost = 0;
      for (int l = level; l < autoplay::TOP_LEVEL; ++l) cost += sc::getItemInfo(id, l).price_powerup;
      EXPECT_EQ(autoplay::costToTop((long long)sc::getItemInfo(id, level).price_powerup, level), (long long)cost);
    }
  }
}
