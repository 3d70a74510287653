#pragma once
// The notice board of the home screen: Board (Art, field, Update, btn, CloseBtn) at its place.
#include "platform/Node.h"

namespace sc::art {

NodePtr buildBoard();

}  // namespace sc::art
