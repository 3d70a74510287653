#pragma once
// A player that plays Spirecrawl through the driver's command language, deciding only from
// what is on screen: the room and its doors, the minimap, counters, the texts of panels and
// messages, the equipment and item lists. It never reads the floor grid or the record to
// decide and never sets anything.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Channel.h"

namespace autoplay {

enum class Split { Auto, Speed };

struct PlayerOptions {
  long expeditions = 0;       // stop after this many; 0: no limit
  int untilFloor = 0;         // stop once the tower has been left from this floor; 0: the ending
  Split split = Split::Auto;  // how status points are spent
  bool sanitizeFriendly = false;
  long stallLimit = 300;      // expeditions without a new cleared floor before giving up
  std::ostream* heroes = nullptr;  // where to note the hero on each floor reached
};

// What an item does, as its text says: flat bonuses and multipliers.
struct Mods {
  double hp_i = 0, off_i = 0, def_i = 0, spd_i = 0, luck_i = 0;
  double hp_m = 1, off_m = 1, def_m = 1, spd_m = 1, luck_m = 1, coin_m = 1;
  bool operator==(const Mods&) const = default;
};
Mods parseMods(const std::string& markup);
Mods combine(const std::vector<Mods>& worn);

enum Kind { WEAPON = 1, SHIELD = 2, ARMOR = 3, ACCESSORY = 4, OTHER = 5 };

struct Item {
  std::string name;  // without the level suffix
  int level = 1;
  int kind = 0;
  Mods mods;
};
// "Iron Axe Lv.3" -> ("Iron Axe", 3).
std::pair<std::string, int> splitName(const std::string& shown);

// What a player has made out of fights with one monster: the blows it dealt (the damage
// numbers over the hero's gauge), the hero's hits (the numbers over the monster) and how
// many strikes each side landed (heard as they land), with the hero's numbers at the time.
struct MonsterNotes {
  double blowMax = 0, atDefense = 0, atBaseHp = 0;  // its largest blow, against the weakest defence
  double hitMin = 0, hitMax = 0, atOffense = 0;     // the hero's hits, with the strongest attack
  double strikeRatio = -1, atSpeed = 0;             // hero strikes per blow
  double hp = 0;                                    // what the hits of a won fight added up to
  int wins = 0, losses = 0;
  int heard = 0, struckFirst = 0;                   // fights whose first strike was heard, and its own
};
// A monster's numbers as a player would guess them from the notes, and how often it strikes
// before the hero.
struct Foe {
  double hp = 0, offense = 0, defense = 0, speed = 0;
  double first = 0;
};
std::optional<Foe> guess(const MonsterNotes& n);
// How many times longer the hero lasts than the foe: above 1 the hero wins. The battle's
// rules without chance: hits less half the defence plus the mean bonus, the slower side
// striking at the speed ratio (at least a quarter), and the first strike to the foe as often
// as it takes it: a blow that fells the hero at once wins then, whatever the speeds.
double fightMargin(const std::array<double, 5>& hero, double baseHp, const Foe& foe);

// The hero a player expects on the floors he is aiming at: base stats from the points of a
// level under a split, and the worth of a set of equipment on top of them, against the
// monsters he knows on the way, each met at the level he had there, bosses counting most.
struct HeroModel {
  struct Meeting {
    Foe foe;
    int level = 1;
    double weight = 1;
  };
  int level = 1;
  Split split = Split::Auto;
  std::vector<Meeting> foes;
  std::array<double, 5> base() const;  // hp, offense, defense, speed, luck
  std::array<double, 5> effective(const Mods& m) const;
  double score(const Mods& m) const;
  // The fight that goes worst, and how it goes (the margin), with this equipment.
  std::pair<const Meeting*, double> hardest(const Mods& m) const;
  // The hero's numbers at the level of a meeting, and the foe's mean blow there.
  std::array<double, 5> effectiveAt(const Mods& m, int atLevel) const;
  double blow(const Mods& m, const Meeting& f) const;
};
// One of the nine equipment slots (G0 G1 G2, A0 .. A5) as the equipment screen shows it.
struct Slot {
  bool open = false;
  bool filled = false;
  Item item;
};
// The swaps, one slot at a time and always the best, that make the best mix of what is worn
// and what the lists offer under the hero model; a weapon stays worn while one is owned.
std::vector<std::pair<int, Item>> planLoadout(std::array<Slot, 9> slots, std::vector<Item> pool, const HeroModel& h);

// Gear is powered up to Lv.10, each level adding the same to its numbers and costing the
// price of the first step times the square of the level it reaches.
constexpr int TOP_LEVEL = 10;
// The item at the top level, from its level and numbers now.
Item atTopLevel(const Item& now);
// What the power-ups from `level` to the top cost, the next one costing `nextPrice`.
long long costToTop(long long nextPrice, int level);

// Points per stat (hp, offense, defense, speed, luck) for `points` under a split.
std::array<int, 5> splitPoints(Split split, int points);

// One finished expedition as the result screen showed it.
struct Expedition {
  long n = 0;
  int start = 1, reached = 1, level = 1;
  std::string outcome;  // "escaped" or "gameover"
  long long coins = 0;
  double seconds = 0;
};

struct Summary {
  long expeditions = 0;
  double seconds = 0;
  int floorMax = 0, recordFloor = 0, recordFloorClear = 0, scene = -1;
  bool ending = false;
  std::string stopped;  // why the player stopped
};

// Several nodes looked at in one round trip, answered by path.
struct Look {
  std::map<std::string, Json> at;
  Json tree;  // the answer of `tree` when one was asked for
  const Json& node(const std::string& path) const {
    static const Json none;
    auto it = at.find(path);
    return it == at.end() ? none : it->second;
  }
  bool shown(const std::string& path) const;
  bool enabled(const std::string& path) const;
  std::string text(const std::string& path) const;
  // A message box is up (from its start: it is made visible before it shows its text).
  bool box() const { return node("Textbox").is_object() && node("Textbox").value("visible", false); }
};

// Thrown when the screen is not what a step expected (a message in front, a restart): the
// player looks again and carries on from what it sees.
struct Disturbed {
  std::string why;
};

class Player {
 public:
  Player(Channel& game, PlayerOptions options, std::function<void(const Json&)> emit);
  Summary run();
  // One look at the screen and one step of play; false once the player has stopped.
  bool step();
  const Summary& summary() const { return summary_; }
  // How many commands were sent, for the soak.
  long commands() const { return commands_; }

 private:
  // --- the command language ---
  Json send(const std::string& line);
  Json get(const std::string& path);
  bool shown(const std::string& path);    // visible, parents included
  bool enabled(const std::string& path);  // a tap would reach it
  std::string text(const std::string& path);
  // A wait (when asked), then the nodes, then a tree, all in one round trip.
  Look look(const std::vector<std::string>& paths, double waitFirst = 0, const std::string& treePath = "");
  void wait(double seconds);
  void note(const std::string& line);  // a line of the player's log (AUTOPLAY_LOG)
  void tap(const std::string& path);
  void key(const std::string& name);
  // Waits until the node takes taps; Disturbed when it does not within `limit` seconds.
  void waitFor(const std::string& path, double limit = 6);
  void settle();  // a short wait while something animates
  double poll() const;

  // --- screens, front to back ---
  bool boxShown();
  void onBox();
  void onResult();
  void onStatus();
  void onHome();
  void onDungeon();
  void closeStray();

  // --- the dungeon ---
  struct Cell {
    int frame = 0;  // what the minimap shows: room type + 1
  };
  struct FloorMap {
    std::map<std::pair<int, int>, Cell> cells;
    std::map<std::tuple<int, int, int>, int> gates;  // (x, y, dir) -> gate value
    int x = 0, y = 0;
  };
  FloorMap readMap();
  static FloorMap parseMap(const Json& tree);
  void explore();
  void fight();
  bool fightOffered();
  bool exploring();
  bool move(int dir);
  void takeChest(const std::string& room);
  void onExitBox(const std::string& text, bool escapeMode);
  void equipInDungeon();
  void logHero(int floor);
  int keyReserve() const;
  int turns();
  int floorNum();

  // --- home ---
  void readBoard();
  int scene();
  int towerHeight();
  long long bank();
  void manageHome();
  void openSetting();
  void closeSetting();
  std::vector<Item> readSelectList(const std::string& slot, int kind);
  bool eachBar(const std::function<bool(const Json& bar, const std::string& path)>& f);
  void chooseFromList(const std::string& slot, const Item& want);
  void loadout(bool home);
  bool shopOnce();
  std::pair<long long, Mods> readPowerUp(const Mods& now);
  void powerUpFromBox();
  void sellJunk();
  void depart();
  int plannedStart();
  int potionsToBuy(long long pricePer);
  int potionsWanted() const;
  HeroModel hero() const;
  std::array<double, 5> heroNow() const;  // the hero's effective numbers as worn now
  double baseHp() const { return 100.0 + 5 * basePoints_[0]; }

  // --- bookkeeping ---
  void lastLook();

  Channel& game_;
  PlayerOptions opt_;
  std::function<void(const Json&)> emit_;
  Summary summary_;
  long commands_ = 0;
  double clock_ = 0;  // seconds of play so far

  // What the player remembers.
  int lastLevel_ = 1;       // level at the end of the last expedition
  int recordClear_ = 0;     // highest floor left alive, from the board
  int recordFloor_ = 0;     // highest floor reached, from the results
  int floorMax_ = 3;
  int keys_ = 0;            // Door Keys carried
  bool inExpedition_ = false;
  bool homeDone_ = false;   // this stay at home has been used
  bool boardRead_ = false;
  std::map<int, bool> bossLost_;  // boss floor -> the last fight there was lost
  int stallRuns_ = 0;       // expeditions since the last new cleared floor
  Expedition current_;
  double departClock_ = 0;
  bool endingSeen_ = false;
  bool stop_ = false;
  // The floor being explored.
  int mapFloor_ = -1;
  std::set<std::pair<int, int>> fullChests_;  // chests left shut for want of room
  std::set<std::tuple<int, int, int>> shut_;  // ways found closed (no key, boss door)
  bool pendingEquip_ = false;
  bool lostThisSection_ = false;
  double worstHpShare_ = 1;
  int stepsWithoutChange_ = 0;
  int declined_ = 0;                         // times the exit was turned down on this floor
  std::optional<std::pair<int, int>> exitSeen_;
  int goalFloor_ = 3;                        // the floor this expedition means to leave from
  int spendReserve_ = 0;                     // the kept key may go
  std::vector<Item> accPool_;                // accessories in the box
  std::vector<Mods> worn_;                   // the nine slots as last arranged
  std::array<Slot, 9> slots_{};              // the same, with what each holds
  long long reserve_ = 0;                    // coins not to be spent in the shop
  long long boxScanCoins_ = 0;               // coins to spare when the box was last looked over
  std::map<std::string, MonsterNotes> notes_;  // monster name -> what its fights showed
  std::map<int, std::string> bossOf_;          // floor -> the boss met there
  std::map<std::string, int> foundOn_;         // monster name -> highest floor it was met on
  std::map<std::string, int> metAt_;           // monster name -> the hero's level at the last fight
  std::map<int, int> levelAt_;                 // floor -> level the hero had reaching it last
  std::array<int, 5> basePoints_{};            // status points spent in this expedition
  int potions_ = 0;                            // potions carried
  long long potionPrice_ = 0;                  // what one cost at the last departure
  int startFloor_ = 1;                       // where the next expedition sets out
  int lostOnFloor_ = 0;                      // the floor of the last ordinary fight lost
  int climbedFrom_ = 0;                      // the exit floor this expedition climbed on from
  std::map<int, int> climbPause_;            // exit floor -> expeditions to wait after a failed climb
  std::map<int, long> climbAgain_;           // exit floor -> first expedition to climb on when weak
  std::map<int, int> startPause_;            // start floor -> expeditions to wait after a failure
  std::map<int, long> startAgain_;           // start floor -> first expedition to try it again
  int firstBlockFights_ = 0;                 // fights won on the first three floors of this one
  bool firstBlockTrouble_ = false, firstBlockHard_ = false;
};

}  // namespace autoplay
