#pragma once
#include <string>

#include "platform/Node.h"

namespace sc::art {

// Slot kinds the marks and slots are drawn for (the item kinds of the game).
enum class SlotKind { Weapon = 1, Shield = 2, Armor = 3, Accessory = 4 };

// A silhouette of a kind (sword, shield, tunic, ring) in a square of `size` units, one colour,
// with a dark rim so it reads on light and dark faces alike.
NodePtr makeKindMark(const std::string& name, SlotKind kind, double size, uint32_t argb, bool rim);
// A button nobody sees: a tap target of w x h centred on its origin.
NodePtr makeHitArea(const std::string& name, double w, double h);

// Size of one equipment slot tile.
constexpr double SLOT_W = 180, SLOT_H = 190;
// How far the tile's centre sits below the slot's origin.
constexpr double SLOT_FOOT = 6;

// One slot of the equipment screen: Tile, Mark (the kind, shown while empty), Icon (holder
// of the item's picture), Lock, Coin, field (text), btn (the whole tile), PowerUpBtn.
NodePtr buildSettingSlot(const std::string& name, SlotKind kind);

// The equipment screen: Base (backdrop), Panel, TitleField, the header (LevelField, ExpField,
// HpField, StatusField with their labels), captions, G0-G2 and A0-A5, RetireBtn,
// SoundOnBtn, SoundOffBtn, CloseBtn.
NodePtr buildSettingLayout();

}  // namespace sc::art
