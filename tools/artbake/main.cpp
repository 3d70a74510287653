// artbake PACK   plays the game headless through its screens and a stretch of dungeon,
//                recording every picture the builders draw, and writes them as one pack.
// Nothing here names a builder: whatever a screen draws through cachedCanvas on the way
// is baked, and anything the walk misses is still drawn by the game when first needed.
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "art/BakedArt.h"
#include "driver/Driver.h"
#include "platform/SqliteStore.h"
#include "platform/sdl/TtfText.h"

using namespace sc;

namespace {

// Driver lines of the walk; a line that does not apply any more just answers an error.
// A first start (the story's opening: the board, closed with the back key), then into the
// first floor, which a three-floor tower sets out for at once.
const char* const FIRST[] = {"wait 3", "key back", "wait 1", "tap Home/Base/F0", "wait 3"};
// A returning player with every floor open and a full purse: the home screen's full state.
const char* const RETURNING[] = {"set total_coin 1999999999", "set floor_max 30", "set record_floor 30",
                                 "set record_floor_clear 30", "save", "restart", "wait 3"};

// The dungeon, walked in every direction; rooms bring chests, battles and the exit.
const char* const STEPS[] = {"key up", "key right", "key down", "key left", "key up", "key left"};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: artbake PACK\n");
    return 2;
  }
  std::vector<std::pair<std::string, CanvasPtr>> pictures;
  std::set<std::string> seen;
  art::onDrawn([&](const std::string& key, const CanvasPtr& c) {
    if (seen.insert(key).second) pictures.emplace_back(key, c);
  });

  TtfText ttf;  // texts size some panels: lay them out as the game does
  Text::setLayoutEngine(&ttf);
  {
    MemoryStore store;
    DriverOptions o;
    o.store = &store;
    o.seed = 1;
    Driver d(o);
    bool stop = false;
    auto run = [&](const std::string& line) { d.execute(line, stop); };
    for (const char* line : FIRST) run(line);
    for (int round = 0; round < 40; ++round) {
      run(STEPS[round % 6]);
      run("wait 4");
      run("tap Dungeon/FightBtn");  // a battle's strikes, combos, bursts and level-ups
      run("wait 10");
      run("tap Textbox/YesBtn");
      run("tap Textbox/ContinueBtn");
      run("wait 2");
    }
    for (const char* line : RETURNING) run(line);
    // The panels the home screen opens, through the game as any screen opens them.
    Game& g = d.game();
    g.openStatusUp([] {});
    run("wait 2");
    run("key right");  // the keyboard's focus mark
    run("wait 1");
    run("key back");
    run("wait 2");
    g.openSetting([] {});
    run("wait 2");
    run("key back");
    run("wait 2");
    g.openItemList(0, [](size_t) {}, [] {});
    run("wait 2");
    run("key back");
    run("wait 2");
    g.openGameover(false);
    run("wait 4");
    g.openGameover(true);
    run("wait 4");
  }
  Text::setLayoutEngine(nullptr);
  art::onDrawn(nullptr);

  if (!art::writeArtPack(argv[1], pictures)) {
    std::fprintf(stderr, "artbake: cannot write %s\n", argv[1]);
    return 1;
  }
  size_t pixels = 0;
  for (auto& [k, c] : pictures) pixels += c->pixels.size();
  std::printf("artbake: %zu pictures, %.1f Mpixels\n", pictures.size(), pixels / 1e6);
  return 0;
}
