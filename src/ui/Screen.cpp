// The screen base: its input and back-key switch, and the item pictures its panels show.
#include "ui/Screen.h"

namespace sc {

void Screen::clickable(bool flag) {
  clickable_ = flag;
  mouseChildren = flag;
  keys_.activateBackKey(flag);
}

void Screen::showItemPicture(Pictures& pictures, const NodePtr& icon, unsigned& serial, int64_t id) {
  clearItemPicture(icon, serial);
  std::weak_ptr<Node> self = weak_from_this();
  pictures.getItemBitmap(id, 4, [self, icon, &serial, mine = serial](std::shared_ptr<Picture> pic) {
    if (!self.lock() || serial != mine || !pic) return;
    icon->addChild(pic);
  });
}

}  // namespace sc
