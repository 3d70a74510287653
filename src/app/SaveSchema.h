// The save's schema: the first start's record, a new expedition's values, and the checks
// that make any stored record one the game can play.
#pragma once
#include "model/Record.h"

namespace sc::schema {

// The record a brand-new player starts with: the long-term keys, in their order.
Record firstStartRecord();

// Writes the values of a new expedition, in their order (modifiers are recomputed by the
// caller). A record with an expedition under way is never passed here.
void writeExpeditionValues(Record& player);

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
void clampCoins(Record& player);

}  // namespace sc::schema
