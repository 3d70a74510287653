// The test programs' entry: the art the build drew ahead of time is served from its pack, as
// the game itself does, so each test process does not draw every picture again. The tests
// of the pack itself switch it off and draw.
#include <gtest/gtest.h>

#include "art/BakedArt.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  sc::art::useBakedArt(std::string(SC_BUILD_DIR) + "/art/baked.pack");
  return RUN_ALL_TESTS();
}
