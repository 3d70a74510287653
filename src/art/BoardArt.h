// The notice board of the home screen: Board (Art, field, Update, btn, CloseBtn) at its place.
// Its picture is code-drawn; the board's texts are the screen's own.
#pragma once
#include "platform/Node.h"

namespace sc::art {

NodePtr buildBoard();

}  // namespace sc::art
