// Item pictures scaled from their 24 x 24 files, with a question mark for a missing one.
// The game asks for them by id; a picture that is missing from the folder never stops a screen.
#include "app/AppPictures.h"

#include "art/Draw.h"
#include "art/CommonArt.h"
#include "platform/Node.h"
#include "platform/Platform.h"
#include "rules/ItemPicture.h"

namespace sc {

namespace {
// A question mark on a stone tile, drawn in the item pictures' own 24 x 24 grid.
CanvasPtr missingItemPicture() {
  return art::cachedCanvas("item:missing", [] {
    auto c = std::make_shared<Canvas>(24, 24);
    draw::fill(*c, draw::roundRect(2, 2, 20, 20, 4), draw::solid(0xFF000000));
    draw::fill(*c, draw::roundRect(3, 3, 18, 18, 3), draw::vertical(3, 0xFF8C8C9C, 21, 0xFF545464));
    draw::fill(*c, draw::polyline({{9, 9}, {10, 7}, {12, 6.5}, {14, 7}, {15, 9}, {14, 11}, {12, 12}, {12, 14}}, 1.3),
               draw::solid(0xFFF0F0F0));
    draw::fill(*c, draw::circle(12, 17.3, 1.4), draw::solid(0xFFF0F0F0));
    return c;
  });
}
}  // namespace

void AppPictures::getItemBitmap(int64_t id, int scale, std::function<void(std::shared_ptr<Picture>)> callback) {
  images_.load(itemPicturePath(id), [scale, callback = std::move(callback)](CanvasPtr loaded) {
    CanvasPtr big = scaleItemPicture(loaded ? *loaded : *missingItemPicture(), scale);
    auto pic = std::make_shared<Picture>(big);
    pic->originX = pic->originY = itemPictureOffset(scale);
    if (callback) callback(pic);
  });
}

void AppPictures::loadImage(const std::string& path, std::function<void(CanvasPtr)> callback) {
  images_.load(path, std::move(callback));
}

}  // namespace sc
