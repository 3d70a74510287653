// The edges of the saturating arithmetic and of the percent rounding every item text shows.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/SafeMath.h"

using namespace sc;

namespace {

constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
constexpr int64_t MIN = std::numeric_limits<int64_t>::min();
constexpr double INF = std::numeric_limits<double>::infinity();

TEST(SafeMath, RealToIntStopsAtTheEnds) {
  struct Case {
    double v;
    bool fits;
    int64_t i;
  };
  const Case cases[] = {
      {std::nan(""), false, 0},
      {INF, false, MAX},
      {-INF, false, MIN},
      {9.3e18, false, MAX},
      {-9.3e18, false, MIN},
      {9.2e18, false, MAX},  // the limit itself already counts as beyond
      {-9.2e18, false, MIN},
      {9.1e18, true, 9100000000000000000},
      {-9.1e18, true, -9100000000000000000},
      {-0.0, true, 0},
      {2.9, true, 2},  // towards zero
      {-2.9, true, -2},
      {9007199254740993.0, true, 9007199254740992},  // as the double holds it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(fitsInt(c.v), c.fits);
    EXPECT_EQ(satInt(c.v), c.i);
  }
}

TEST(SafeMath, IntArithmeticSaturates) {
  struct Case {
    int64_t a, b, sum, difference, product;
  };
  const Case cases[] = {
      {2, 3, 5, -1, 6},
      {MAX, 1, MAX, MAX - 1, MAX},
      {MIN, 1, MIN + 1, MIN, MIN},
      {MIN, -1, MIN, MIN + 1, MAX},
      {MAX, -1, MAX - 1, MAX, -MAX},
      {0, MIN, MIN, MAX, 0},
      {-5, MAX, MAX - 5, MIN, MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b));
    EXPECT_EQ(satAdd(c.a, c.b), c.sum);
    EXPECT_EQ(satSub(c.a, c.b), c.difference);
    EXPECT_EQ(satMul(c.a, c.b), c.product);
  }
}

TEST(SafeMath, PercentRoundsUpThroughTheDivision) {
  struct Case {
    double m, percent;
  };
  const Case cases[] = {
      {1.0, 100}, {1.1, 110}, {0.55, 55}, {1.3, 130},  // 1.1 x 100 would be 111
      {1.12, 113},  // 112.00000000000001 after the division
      {1.005, 101}, {2.005, 201}, {0.005, 1}, {2.675, 268},
      {0.8 * 1.02, 82},
      {-0.001, 0},
      {0.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m);
    EXPECT_EQ(percentUp(c.m), c.percent);
  }
  EXPECT_TRUE(std::signbit(percentUp(-0.0)));
  EXPECT_TRUE(std::isnan(percentUp(std::nan(""))));
  EXPECT_EQ(percentUp(INF), INF);
  EXPECT_EQ(satInt(percentUp(1e300)), MAX);
}

}  // namespace
