// Any bytes as the stored record and the stored floor grid, loaded the way a start-up loads
// them: through the whole game on the headless platform. Whatever loads must be a record the
// rules can work with, and must come back the same through a save and a load.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Game.h"
#include "app/SaveSchema.h"
#include "dungeon/FloorGen.h"
#include "platform/SqliteStore.h"
#include "platform/headless/HeadlessPlatform.h"
#include "rules/Items.h"
#include "rules/Status.h"

using namespace sc;

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
  }
}

void checkEntries(const Record& list, bool realOnly) {
  if (!list.is_array()) return;
  for (auto& e : list) {
    int64_t id, level;
    check(readItemEntry(e, id, level), "entries are pairs of whole numbers");
    if (id > 0) check(level >= 1 && level <= GameConstants::ITEM_MAX_LEVEL, "item levels within range");
    if (realOnly) check(id > 0, "carried and boxed items are real after loading");
  }
}

void checkPlayer(const Record& p) {
  check(p.is_object(), "the record is an object");
  for (const char* k : {"coin", "total_coin", "record_coin"})
    if (p.contains(k)) {
      int64_t v = getInt(p, k, -1);
      check(v >= 0 && v <= GameConstants::COIN_MAX, "coins within 0..COIN_MAX");
    }
  for (const char* k : {"floor", "floor_max", "record_floor", "record_floor_clear", "last_floor"})
    if (p.contains(k)) check(getInt(p, k) <= GameConstants::FLOOR_LIMIT, "floors within the bound");
  for (const char* k : {"level", "old_level"})
    if (p.contains(k)) check(getInt(p, k) <= GameConstants::LEVEL_LIMIT, "levels within the bound");
  for (const char* k : {"gear", "accessory", "gear_playing", "accessory_playing"})
    if (p.contains(k)) checkEntries(p[k], false);
  for (const char* k : {"item", "item_box"})
    if (p.contains(k)) checkEntries(p[k], true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  MemoryStore store;
  store.data["player"] = text;
  store.data["room_info"] = text;
  HeadlessOptions o;
  o.store = &store;
  HeadlessPlatform platform(o);
  Game game(platform.bundle());
  platform.clock.advance(0.1);

  const Record& p = game.player();
  checkPlayer(p);
  // Loading again what the game would save changes nothing.
  Record again = schema::sanitize(parseRecord(p.dump()));
  schema::clampCoins(again);
  check(again == p, "a loaded record is its own load");
  for (const char* stat : {"hp", "offense", "defense", "speed", "luck"}) (void)getRealNum(game.player(), stat);

  // The grid, in the saved form and in the driver's.
  for (const Record& saved : {game.saves().loadData("room_info"), driverJsonToSaved(parseRecord(text))}) {
    auto grid = gridFromRecord(saved);
    if (!grid) continue;
    auto back = gridFromRecord(gridToRecord(*grid));
    check(back.has_value(), "a loaded grid saves and loads");
    check(gridToRecord(*back) == gridToRecord(*grid), "a grid comes back as it was saved");
    for (int y = 0; y < grid->height; ++y)
      for (int x = 0; x < grid->width; ++x)
        for (int d = 0; d < 4; ++d) {
          int nx = x + DIR_DX[d], ny = y + DIR_DY[d];
          if (grid->inside(ny, nx))
            check(grid->at(y, x).gates[d] == grid->at(ny, nx).gates[(d + 2) % 4], "gates agree on both sides");
        }
  }
  return 0;
}
