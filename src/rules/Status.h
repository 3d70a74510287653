// Character status and item texts, and the texts and price rules of item
// power-up and sale. Pure functions on the player record and ItemInfo; the dialogs
// that show these texts are built elsewhere.
#pragma once
#include <cstdint>
#include <string>

#include "model/Player.h"
#include "rules/Items.h"

namespace sc {

// Recomputes hp_i .. luck_i (integer sums) and hp_m .. luck_m, coin_m (real products) from
// the live equipment: gear_playing / accessory_playing while `playing` is true, else gear /
// accessory, applied in the order gear 0, acc 0, gear 1, acc 1, gear 2, acc 2, acc 3..5.
// Entries with id <= 0 contribute nothing.
void resetStatus(Player& player);

enum class Stat { Hp, Offense, Defense, Speed, Luck };
// ceil((base + increment) x multiplier) of a stat. Never below 0.
uint64_t getRealNum(const Player& player, Stat stat);

// Total experience at which a level ends: level x level + level.
uint64_t getQuotaExp(uint64_t level);

// The standard detail text of an item, with markup (multiplication sign U+00D7).
std::string getItemDetailStr(const ItemInfo& item);

// A worn item's lines: "Lv." above level 1, then every changed value, one a line.
std::string gearText(const ItemInfo& item, int64_t level);

// "(Equipped -> ...)" with a coloured gain or loss for every value that differs; empty
// when the two are alike in every value.
std::string getChangeParamStr(const ItemInfo& before, const ItemInfo& after);

// An entry as the item screens show it. What an old or hand-edited save may hold (an id with
// no item, a level below 1 or beyond any floor's) is shown as "?" and offered for nothing,
// and stays as it is.
struct ShownItem {
  enum class Kind { Empty, Locked, Item, Unknown };
  Kind kind = Kind::Empty;
  int64_t id = 0, level = 0;
  ItemInfo info;  // the item at its level; defaults with the name "?" when unknown
};
// No entry at all shows as unknown.
ShownItem shownItem(const ItemEntry* entry);

// --- Power-up and sale ---

// "Power up <before's name> to Lv.<level + 1>?<br>" followed by a change line for each value
// that differs between before and after (letter x for multipliers, arrow U+2192).
std::string powerUpText(const ItemInfo& before, const ItemInfo& after, int64_t level);
// The same for an entry [id, level]: before at the level, after at the next.
std::string powerUpText(const ItemEntry& entry);
// "Sell the <name>?"
std::string sellText(const ItemInfo& info);

// Coins a power-up of the entry costs: price_powerup at its level, base price x (level + 1)^2.
// NaN when the item has no price.
double powerUpPrice(const ItemEntry& entry);
// Coins a sale of the entry brings: price_sell, base price x level. NaN without a price.
double sellPrice(const ItemEntry& entry);
// Whether the power-up button is offered for the entry (weapons, shields, armour below
// ITEM_MAX_LEVEL).
bool canPowerUpEntry(const ItemEntry& entry);
// Yes of the power-up dialog: the entry's level goes up by 1, in place.
void applyPowerUp(ItemEntry& entry);
// Yes of the sale dialog: the entry becomes an empty place, in place.
void applySale(ItemEntry& entry);

}  // namespace sc
