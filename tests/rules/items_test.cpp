#include <gtest/gtest.h>

#include <cmath>
#include "rules/Items.h"
TEST(Items, Smoke) { EXPECT_EQ(sc::getItemInfo(103, 2).offense_i, 165); }
