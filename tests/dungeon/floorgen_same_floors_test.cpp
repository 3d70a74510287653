// One seed is one floor, for good: saves and bug reports replay floors from their seeds.
// The digest below was taken from the generator before it was rewritten for speed; any
// change to the floors or to the order of the draws shows here.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "app/SaveSchema.h"
#include "dungeon/FloorGen.h"

using namespace sc;

TEST(FloorGeneration, FloorsOfEverySeedAreTheSameAsEver) {
  uint64_t digest = 1469598103934665603ull;
  auto mix = [&](const std::string& s) {
    for (unsigned char c : s) digest = (digest ^ c) * 1099511628211ull;
  };
  const int64_t big = std::numeric_limits<int64_t>::max();
  std::vector<int64_t> floors;
  for (int64_t f = 1; f <= 70; ++f) floors.push_back(f);
  for (int64_t f : {int64_t(0), int64_t(-5), int64_t(1000), int64_t(123456789), big - 1, big}) floors.push_back(f);
  for (uint64_t seed = 1; seed <= 12; ++seed)
    for (int64_t floor : floors) {
      Player p;
      p.floor = floor;
      p.last_floor = seed % 3 == 0 ? floor : 0;
      p.record_floor_clear = seed % 2 ? 0 : 35;
      p.hold({PlayerKey::floor, PlayerKey::last_floor, PlayerKey::record_floor_clear});
      Random rng(seed * 7919 + uint64_t(floor));
      int64_t level = 0;
      FloorGrid g = resetFloor(p, rng, seed % 4 == 1, &level);
      mix(gridToDriverJson(g).dump());
      mix(schema::toJson(p).dump());
      if (floor < big - 100) mix(std::to_string(level));  // the top floors' levels overflowed then
      mix(std::to_string(rng.random()));  // the next draw: every floor takes the same number
    }
  EXPECT_EQ(digest, 2599071989189319099u);
}
