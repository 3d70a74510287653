// The two items of the rules' kind "other", outside the four families: the potion and the
// key.
#include "item_kit.h"

namespace imggen {

Canvas paintPotion() {
  Ctx c;
  auto& p = c.p;
  p.ellipse(12, 15.5, 7.5, 7, R(0xB8D8F0));
  p.ellipse(12, 16.5, 6, 5.5, R(0xE02838));
  p.poly({{9.5, 4}, {14.5, 4}, {14.5, 10}, {9.5, 10}}, R(0xB8D8F0));
  p.poly({{9, 1}, {15, 1}, {15, 5}, {9, 5}}, R(0xA06A3A));
  p.dot(9.5, 13.5, 1.2, 1.8, hex(0xFFFFFF));
  return c.img;
}

Canvas paintKey() {
  Ctx c;
  auto& p = c.p;
  p.limb({9, 10}, {20, 21}, 1.6, 1.6, R(GOLD));
  p.poly({{15.5, 19.5}, {17.5, 17.5}, {20.5, 20.5}, {18.5, 22.5}}, R(GOLD));
  p.poly({{12.5, 16.5}, {14.5, 14.5}, {16.5, 16.5}, {14.5, 18.5}}, R(GOLD));
  p.ellipse(7.5, 7.5, 6, 6, R(GOLD));
  p.dot(7, 7, 1.7, 1.7, KEY_OUTLINE);
  return c.img;
}

}  // namespace imggen
