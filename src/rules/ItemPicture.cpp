// An item picture as the game shows it: its file, the colour key made transparent, and the
// picture enlarged by whole steps.
#include "rules/ItemPicture.h"

namespace sc {

std::string itemPicturePath(int64_t id) { return "./img_item/item" + std::to_string(id) + ".png"; }

uint32_t applyColorKey(uint32_t argb) {
  return (argb >= ITEM_COLOR_KEY_MIN && argb <= ITEM_COLOR_KEY_MAX) ? ITEM_COLOR_KEY_BLACK : argb;
}

CanvasPtr scaleItemPicture(const Canvas& loaded, int scale) {
  // Draw at its own size into a transparent 24 x 24 canvas; drawing composites, so
  // a fully transparent source pixel leaves the destination transparent (0).
  Canvas small(ITEM_BITMAP_WIDTH, ITEM_BITMAP_HEIGHT, 0);
  for (int y = 0; y < ITEM_BITMAP_HEIGHT && y < loaded.height; ++y)
    for (int x = 0; x < ITEM_BITMAP_WIDTH && x < loaded.width; ++x) small.blend(x, y, loaded.get(x, y));

  // The transparent enlarged canvas.
  const int s = scale > 0 ? scale : 0;
  auto out = std::make_shared<Canvas>(ITEM_BITMAP_WIDTH * s, ITEM_BITMAP_HEIGHT * s, 0);
  out->smoothing = false;

  // Rows outer, each keyed pixel as an s x s square.
  for (int j = 0; j < ITEM_BITMAP_HEIGHT; ++j) {
    for (int i = 0; i < ITEM_BITMAP_WIDTH; ++i) {
      const uint32_t c = applyColorKey(small.get(i, j));
      for (int dy = 0; dy < s; ++dy)
        for (int dx = 0; dx < s; ++dx) out->set(i * s + dx, j * s + dy, c);
    }
  }
  out->touch();
  return out;
}

}  // namespace sc
