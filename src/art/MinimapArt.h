#pragma once
// The minimap's pieces: room cells by type, the gates between them and the player's marker.
#include <string>

#include "platform/Node.h"

namespace sc::art::dungeon {

// The minimap: a room cell (frame = room type + 1, 1 to 11) with its top-left corner on the
// origin, a gate piece centred on the origin (frame = gate value, 1 to 3), the marker.
constexpr double MAP_CELL = 42;
NodePtr buildMapCell(const std::string& name);
NodePtr buildMapGate(const std::string& name, bool southward);
NodePtr buildMapMarker();

}  // namespace sc::art::dungeon
