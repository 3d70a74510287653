#include <gtest/gtest.h>

#include "platform/Random.h"

using namespace sc;

TEST(Random, ASeedIsTheSameGameOnEveryStandardLibrary) {
  // Pinned: the engine's bits are standard, and the step to [0, 1) is our own formula.
  Random r(1);
  EXPECT_EQ(r.random(), 0.13387664401253263);
  EXPECT_EQ(r.random(), 0.13640703636619722);
  EXPECT_EQ(r.random(), 0.45121490384453811);
  r.queue({0.5, 0.25});
  EXPECT_EQ(r.random(), 0.5);
  EXPECT_EQ(r.random(), 0.25);
  r.seed(1);
  EXPECT_EQ(r.random(), 0.13387664401253263) << "reseeding starts over and drops the queue";
}
