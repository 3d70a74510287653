// Item picture processing of getItemBitmap: colour key and integer
// enlargement of the 24 x 24 item pictures. Pure functions on canvases; loading the file and
// wrapping the result into a display picture are done by the caller.
#pragma once
#include <cstdint>
#include <string>

#include "platform/Canvas.h"

namespace sc {

constexpr int ITEM_BITMAP_WIDTH = 24;
constexpr int ITEM_BITMAP_HEIGHT = 24;
constexpr uint32_t ITEM_COLOR_KEY_MIN = 0xFF503A3Au;  // 4283447866
constexpr uint32_t ITEM_COLOR_KEY_MAX = 0xFF513B3Bu;  // 4283513659
constexpr uint32_t ITEM_COLOR_KEY_BLACK = 0xFF000000u;

// "./img_item/item<id>.png"
std::string itemPicturePath(int64_t id);

// A pixel whose whole 32-bit ARGB value lies between the key's bounds (inclusive) becomes
// opaque black; every other value is returned unchanged.
uint32_t applyColorKey(uint32_t argb);

// Draws `loaded` at its own size into a transparent 24 x 24 canvas (the rest is cut off),
// then fills a transparent (24 x scale) square canvas with each keyed pixel as a
// scale x scale square, rows outer. The result has smoothing off. A scale below 1 gives an
// empty canvas.
CanvasPtr scaleItemPicture(const Canvas& loaded, int scale);

// Position of the enlarged picture's top-left corner relative to its centre (-12 x scale).
inline int itemPictureOffset(int scale) { return -(ITEM_BITMAP_WIDTH / 2) * scale; }

}  // namespace sc
