#pragma once
#include "platform/Node.h"

namespace sc::art {

// The result panel: Base (the dimmed screen), Panel, TitleField, field (the message), the row
// labels, the record marks RecordFloor and RecordCoin, and OkBtn. The numbers are the
// screen's own and go at the rows' Y positions.
NodePtr buildGameoverLayout();
namespace result {
constexpr double FLOOR_Y = -44, LEVEL_Y = 82, COIN_Y = 208, OK_Y = 318;
}

}  // namespace sc::art
