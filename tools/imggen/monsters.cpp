#include "monsters.h"
#include "paint.h"
namespace imggen {
std::vector<int> monsterIds() {
  std::vector<int> ids;
  for (int g = 1; g <= 10; ++g) {
    int n = g <= 2 ? 6 : 7;
    for (int i = 1; i <= n; ++i) ids.push_back(g * 100 + i);
    ids.push_back(g * 100 + 10);
  }
  ids.push_back(777);
  return ids;
}
bool isBoss(int id) { return id % 100 == 10; }
Image paintMonster(int id) { Image img(48, 48); Painter p{img}; p.ellipse(24,24,20,20,ramp(hex(0x80a0c0))); return img; }
}
