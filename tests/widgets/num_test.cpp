/*
 * Checks how numbers become text, how that text is laid out as a row of glyph cells, and how a
 * number fades away. The layout tests compare the offset setText or setNum answers, which depends
 * on alignment, width and scale, and then look up cells by name under the row. They need no stage;
 * the fade does, so the last test builds its own clock and stage and moves time by hand.
 */
#include <gtest/gtest.h>

#include "platform/Stage.h"
#include "widgets/Num.h"

using namespace sc;

TEST(Num, FormatsWithGroupsAndSigns) {
  struct Case {
    long long n;
    bool plus;
    const char* text;
  };
  const Case cases[] = {{1000, false, "1,000"}, {-10000, false, "-10,000"}, {999, false, "999"}, {0, true, "0"},
                        {20000, true, "+20,000"}, {1999999999, false, "1,999,999,999"}, {-2147483648LL, false, "-2,147,483,648"},
                        {100, true, "+100"}};
  for (auto& c : cases) EXPECT_EQ(Num::format(c.n, c.plus), c.text) << c.n;
}

TEST(Num, PenAdvancesAlignmentsAndScale) {
  Num centre(1, Num::ALIGN_CENTER);
  // 140 + 9 = 149, and half of it, 74.5, is rounded away from zero to -75.
  EXPECT_EQ(centre.setText("12F"), -75);  // 62 + 62 + 16 wide, plus 9
  auto row = centre.child("Row");
  EXPECT_EQ(row->child("N1")->x, 62);
  EXPECT_EQ(row->child("N2")->x, 124);
  EXPECT_EQ(row->child("N2")->child("Main")->x, -76 * 14) << "F is glyph 14";
  EXPECT_FALSE(row->child("N3")->visible);

  Num right(2, Num::ALIGN_RIGHT);
  right.setScale(0.3);
  EXPECT_DOUBLE_EQ(right.setText("12345"), -(310 + 9) * 0.3);
  EXPECT_EQ(std::static_pointer_cast<Clip>(right.find("Row/N0/Main"))->frame(), 2);

  Num left(1, Num::ALIGN_LEFT);
  EXPECT_EQ(left.setNum(1234), 0);
  EXPECT_EQ(left.find("Row/N1")->x, 62) << "the comma moves the pen by 30";
  EXPECT_EQ(left.find("Row/N2")->x, 92);
  EXPECT_EQ(left.setText(""), 0);
  // Cells are reused between texts, so an empty text must hide those the last number filled.
  for (auto& cell : left.child("Row")->children()) EXPECT_FALSE(cell->visible);
  left.setText("12345678901234567890");  // longer than the cells: the rest is cut off
  EXPECT_TRUE(left.find("Row/N" + std::to_string(Num::CELLS - 1))->visible);
}

TEST(Num, FadeoutRisesFadesAndRemovesItself) {
  Clock clock;
  Stage stage(clock);
  auto parent = stage.root()->addChild(std::make_shared<Node>());
  auto n = std::make_shared<Num>(1, Num::ALIGN_CENTER);
  parent->addChild(n);
  n->setNum(250, true);
  auto row = n->child("Row");
  EXPECT_FALSE(row->visible) << "shown from the next frame";
  clock.tick();
  EXPECT_TRUE(row->visible);
  clock.advance(0.25);
  EXPECT_LT(row->alpha, 1);
  EXPECT_LT(row->y, 0);
  clock.advance(0.25);
  EXPECT_EQ(n->parent(), nullptr);
}
