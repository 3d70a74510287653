#pragma once
#include <cstdint>
#include <string>

namespace sc::story {

// The story's scene after the player left the tower from a floor above their best.
int sceneAfterClear(int64_t scene);
// The scene after three floors were bought.
int sceneAfterAdd(int64_t scene);
// What the tower says on the notice board in a scene, with markup.
std::string boardText(int64_t scene, int64_t floorMax);

}  // namespace sc::story
