// Item picture processing of getItemBitmap.
#include <gtest/gtest.h>

#include "rules/ItemPicture.h"

using namespace sc;

TEST(ItemPicture, ColorKeyBounds) {
  EXPECT_EQ(applyColorKey(0xFF503A3Au), 0xFF000000u);
  EXPECT_EQ(applyColorKey(0xFF513B3Bu), 0xFF000000u);
  EXPECT_EQ(applyColorKey(0xFF503AFFu), 0xFF000000u);  // numerically inside, not per channel
  EXPECT_EQ(applyColorKey(0xFF50FF00u), 0xFF000000u);
  EXPECT_EQ(applyColorKey(0xFF503A39u), 0xFF503A39u);
  EXPECT_EQ(applyColorKey(0xFF513B3Cu), 0xFF513B3Cu);
  EXPECT_EQ(applyColorKey(0x00503A3Au), 0x00503A3Au);
  EXPECT_EQ(applyColorKey(0xFE503A3Au), 0xFE503A3Au);
  EXPECT_EQ(applyColorKey(0u), 0u);
  EXPECT_EQ(4283447866u, ITEM_COLOR_KEY_MIN);
  EXPECT_EQ(4283513659u, ITEM_COLOR_KEY_MAX);
}

TEST(ItemPicture, Path) { EXPECT_EQ(itemPicturePath(1080), "./img_item/item1080.png"); }

namespace {
Canvas pattern(int w, int h) {
  Canvas c(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) c.set(x, y, 0xFF000000u | uint32_t(x << 16) | uint32_t(y << 8) | 0x11u);
  return c;
}
}  // namespace

TEST(ItemPicture, Scale4And10) {
  Canvas src = pattern(24, 24);
  src.set(3, 5, 0xFF503A40u);  // keyed
  for (int scale : {4, 10}) {
    CanvasPtr out = scaleItemPicture(src, scale);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->width, 24 * scale);
    EXPECT_EQ(out->height, 24 * scale);
    EXPECT_FALSE(out->smoothing);
    EXPECT_EQ(itemPictureOffset(scale), -12 * scale);
    for (int y = 0; y < out->height; ++y)
      for (int x = 0; x < out->width; ++x) {
        const int i = x / scale, j = y / scale;
        const uint32_t want = (i == 3 && j == 5) ? 0xFF000000u : src.get(i, j);
        ASSERT_EQ(out->get(x, y), want) << scale << " " << x << "," << y;
      }
  }
  EXPECT_EQ(scaleItemPicture(src, 4)->width, 96);
  EXPECT_EQ(scaleItemPicture(src, 10)->width, 240);
}

TEST(ItemPicture, LargerSourceIsCutOff) {
  Canvas src = pattern(40, 30);
  CanvasPtr out = scaleItemPicture(src, 2);
  EXPECT_EQ(out->width, 48);
  EXPECT_EQ(out->height, 48);
  EXPECT_EQ(out->get(47, 47), src.get(23, 23));
  EXPECT_EQ(out->get(46, 0), src.get(23, 0));
}

TEST(ItemPicture, SmallerSourceLeavesTransparency) {
  Canvas src = pattern(10, 8);
  CanvasPtr out = scaleItemPicture(src, 3);
  EXPECT_EQ(out->get(0, 0), src.get(0, 0));
  EXPECT_EQ(out->get(29, 23), src.get(9, 7));
  EXPECT_EQ(out->get(30, 0), 0u);
  EXPECT_EQ(out->get(0, 24), 0u);
  EXPECT_EQ(out->get(71, 71), 0u);
}

TEST(ItemPicture, TransparencyAndPartialAlpha) {
  Canvas src(24, 24, 0);
  src.set(0, 0, 0x00FFFFFFu);  // fully transparent stays transparent
  src.set(1, 0, 0x80FF8040u);  // partial alpha is drawn as it is
  CanvasPtr out = scaleItemPicture(src, 1);
  EXPECT_EQ(out->get(0, 0) >> 24, 0u);
  EXPECT_EQ(out->get(1, 0), 0x80FF8040u);
  EXPECT_EQ(out->get(2, 0), 0u);
}

TEST(ItemPicture, ZeroScale) {
  CanvasPtr out = scaleItemPicture(pattern(24, 24), 0);
  EXPECT_EQ(out->width, 0);
  EXPECT_EQ(out->height, 0);
}
