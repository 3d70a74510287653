// The pictures drawn ahead of time at build time, looked up by key before anything is drawn
// at run time.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Canvas.h"

namespace sc::art {

// Pictures drawn ahead of time. The build runs the game's builders once (tools/artbake) and
// packs every picture they drew; `cachedCanvas` looks a key up in the pack before drawing,
// so a start-up draws nothing. A key missing from the pack is simply drawn.

// Serves pictures from the pack from now on; false (and nothing served) when the file is
// missing or not a pack of this version.
bool useBakedArt(const std::string& packPath);
void stopBakedArt();
size_t bakedArtCount();  // pictures in the pack in use

// The picture under `key` in the pack in use, or null.
CanvasPtr findBaked(const std::string& key);

// Writes the pictures as a pack (keys unique); false on failure, leaving no partial file.
bool writeArtPack(const std::string& path, const std::vector<std::pair<std::string, CanvasPtr>>& pictures);
// Every picture of a pack file, in the order written; empty when unreadable.
std::vector<std::pair<std::string, CanvasPtr>> readArtPack(const std::string& path);

// Called with each picture that `cachedCanvas` had to draw (the bake records them; tests
// watch them). Empty to stop.
void onDrawn(std::function<void(const std::string& key, const CanvasPtr& picture)> hook);
// Drops the pictures kept in memory, so the next request goes to the pack or draws.
void forgetCachedArt();

}  // namespace sc::art
