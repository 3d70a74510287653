// The save's schema: the first start's record, a new expedition's values, and the checks
// that make any stored record one the game can play.
#pragma once
// The save schema: the one place the player record meets JSON. It loads a stored record into
// a Player (made safe to play), writes a Player's saved bytes, and gives the driver its view.
#include <string>

#include "model/Player.h"
#include "model/Record.h"

namespace sc::schema {

// The record a brand-new player starts with: the long-term keys, in their order.
Player firstStart();

// The same as stored JSON, for setting up a save by hand (tests, tools).
Record firstStartRecord();

// Writes the values of a new expedition, in their order (modifiers are recomputed by the
// caller). A record with an expedition under way is never passed here.
void writeExpeditionValues(Player& player);

// A stored record made safe to play (`sanitize`), its empty item places dropped and its coin
// counters clamped; null (nothing stored) is a first start.
Player load(const Record& stored);

// The record as the store keeps it, byte for byte what the save it came from held where
// nothing changed since: its keys in their order, unknown keys and values' own forms kept
// (a value changed since it was read loses its stored form for good).
std::string bytes(Player& player);
// The same as JSON, for the driver's `record`.
Record toJson(Player& player);
// The driver's `set KEY JSON`: the key takes the value as given (saved and shown as given);
// the game plays with what the value reads as, a field's first value where it does not fit.
void setKey(Player& player, const std::string& key, const Record& value);

// A loaded record made safe to play: every well-formed key is kept (unknown keys too), the
// rest take their first-start or new-expedition value.
// Whole numbers with a natural bound are clamped to it rather than replaced: turns and
// experience below 0 load as 0, floors and levels below 1 as 1, a tower lower than its first
// three floors as three, an item's level outside 1..ITEM_MAX_LEVEL as the nearest bound.
// Floors above FLOOR_LIMIT and levels above LEVEL_LIMIT are out of range; they and values
// with no sensible bound (base stats, the carrying limit, a mistyped value) take their
// default. Coin counters are left for the coin clamp. Time is linear in the record's size.
Record sanitize(const Record& loaded);

// Coin counters outside 0..COIN_MAX become COIN_MAX (a negative one too); missing ones stay
// missing.
void clampCoins(Player& player);

// Drops the empty places of the carried items and the item box.
void cleanEmptyItem(Player& player);

}  // namespace sc::schema
