#pragma once
#include <string>

#include "platform/Node.h"

namespace sc::art {

// Size of one item bar.
constexpr double BAR_W = 560, BAR_H = 158;

// One bar of the inventory: Base (a clip of three looks: 1 empty slot, 2 item, 3 an item
// that can be chosen), btn (the whole bar), Icon (holder of the item's picture), NameField,
// ParamField, PowerUpBtn, SellBtn, RemoveBtn.
NodePtr buildItemBar(const std::string& name);

// A filter button: Face (the part the highlight tints), Icon, Label.
NodePtr buildRefineButton(const std::string& name, int kind, const std::string& label);

// The inventory: Base (backdrop), Panel, TitleField, RefineWeaponBtn, RefineShieldBtn,
// RefineArmorBtn, RefineAccessoryBtn, InfoField (a line where the filters are not shown),
// B0-B3, EmptyField (what an empty page says), PrevBtn, NextBtn, CloseBtn.
NodePtr buildItemListLayout();

}  // namespace sc::art
