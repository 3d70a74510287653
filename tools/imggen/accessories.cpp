// Accessory pictures by id of the rules' accessory range: a shared kind in its colours, or
// a picture of its own for the one-of-a-kind items.
#include <array>
#include <cmath>
#include <vector>

#include "item_kit.h"

namespace imggen {

// Maps an item id to its picture. Ids of a shared kind return straight from a helper that paints
// its own canvas; the other cases paint through p on the local Ctx, break, and meet at the single
// return of c.img. An id with no case reaches that return with nothing painted. Shapes are laid
// down back to front, so the order of calls inside a case decides what covers what. Cases that
// recolour or erase single pixels through c.img work on what is already painted, so those loops
// must stay after the shapes they alter.
Canvas paintAccessory(int id) {
  // A fresh Ctx per call keeps a change to p.stroke in one case from carrying over into the next
  // picture.
  Ctx c;
  auto& p = c.p;
  switch (id) {
    case 1001: return ringItem(SILVER, SKY);
    case 1007: return ringItem(GOLD, GOLD);
    case 1016: return ringItem(SILVER, 0x80F0A0);
    // True selects the large diamond-shaped stone instead of the small oval in a collar; calls
    // that leave the argument out take its declared default.
    case 1041: return ringItem(GOLD, RUBY, true);
    case 1049: return ringItem(GOLD, 0xF04870);
    case 1050: return ringItem(SILVER, SAPPHIRE);
    case 1051: return ringItem(SILVER, 0x60E8E0);
    case 1052: return ringItem(GOLD, EMERALD);
    case 1053: return ringItem(GOLD, ORANGE);
    case 1067: return ringItem(0x7A9A80, 0x58C8B0, true);
    case 1009: return pendant(GOLD, RUBY, 0);
    case 1010: return pendant(GOLD, ORANGE, 1);
    case 1011: return pendant(SILVER, SAPPHIRE, 1);
    case 1032: return pendant(SILVER, YELLOW, 2);
    case 1045: return pendant(GOLD, PINK, 3);
    // pendant has no test for 4: the skull is its final else, so a mistyped shape number would
    // also draw a skull.
    case 1030: return pendant(0xA07890, 0xD8D0C0, 4);
    case 1061: return pendant(GOLD, EMERALD, 1);
    case 1027: return earrings(GOLD, RUBY);
    case 1028: return earrings(SILVER, SAPPHIRE);
    case 1029: return earrings(GOLD, ORANGE);
    case 1037: return tiara(SILVER, SAPPHIRE, false);
    case 1056: return tiara(GOLD, RUBY, false);
    case 1072: return tiara(0xD8E8FF, 0xC070F0, false);
    // With RUBY as the main gem, the crown branch of tiara switches its two lower stones to
    // SAPPHIRE so that they stand out.
    case 1066: return tiara(GOLD, RUBY, true);
    case 1019: return gem(0x50E8F0, 1);
    case 1060: return gem(0xD050F0, 0);
    case 1078: return gem(0x70F0FF, 0);
    case 1076: return gem(ORANGE, 4);
    case 1077: return gem(0xE8E8C8, 5);
    case 1069: return gem(0x302848, 3);
    case 1013: return boots(0xC87838, 0x6A4020, false);
    case 1058: return boots(0x7C8494, 0x4C5464, false);
    case 1064: return boots(0xE8E0F0, GOLD, true);
    case 1040: return fan(0xE83858, false);
    case 1043: return fan(0x60C8E0, true);
    case 1024: return bookItem(0xC83030, GOLD);
    case 1025: return bookItem(0x3060C0, SILVER);
    case 1057: return mask(0);
    case 1070: return mask(1);
    case 1071: return mask(2);
    case 1002:  // tortoise shell
      p.ellipse(12, 13, 10, 8, R(0x5A8A3A));
      // The vector type is spelled out because a range-for cannot deduce an element type from
      // nested braces. The same form recurs in the cases below.
      for (auto [x, y] : std::vector<Pt>{{12, 9}, {7, 14}, {17, 14}, {12, 16.5}, {6.5, 9.5}, {17.5, 9.5}})
        p.ellipse(x, y, 2.6, 2, R(0xA8C060));
      break;
    case 1003:  // four-leaf clover
      p.limb({12, 13}, {15, 22}, 0.8, 0.8, R(0x3A8A30));
      for (auto [x, y] : std::vector<Pt>{{8, 8}, {16, 8}, {8, 16}, {16, 16}}) {
        p.ellipse(x, y, 4.2, 4.2, R(0x50C048));
      }
      // The leaf centres lie about 5.7 from (12, 12) but the leaves reach only 4.2, so the dot
      // marks the middle they leave open.
      p.dot(12, 12, 1.2, 1.2, hex(0x3A8A30));
      break;
    case 1004:  // hourglass
      p.poly({{5, 3}, {19, 3}, {19, 5}, {5, 5}}, R(GOLD));
      p.poly({{5, 19}, {19, 19}, {19, 21}, {5, 21}}, R(GOLD));
      // Both bulbs are one polygon that narrows to a neck 1.6 wide (x 11.2 to 12.8) at y 12; the
      // two sand shapes must stay inside it.
      p.poly({{6.5, 5}, {17.5, 5}, {12.8, 12}, {17.5, 19}, {6.5, 19}, {11.2, 12}}, R(0xB8D8F0));
      p.poly({{8.5, 7}, {15.5, 7}, {12, 11}}, R(0x9070E0));
      p.poly({{12, 15}, {16, 18.5}, {8, 18.5}}, R(0x9070E0));
      p.both([&](bool) { p.limb({5.5, 5}, {5.5, 19}, 1.3, 1.3, R(GOLD)); });
      p.dot(12, 1.5, 1, 1, hex(0xFFF080));
      break;
    case 1005:  // ribbon
      p.both([&](bool) { p.poly({{12, 11}, {3, 5}, {2, 15}}, R(0xF05090)); });
      p.both([&](bool) { p.poly({{11, 12}, {7, 21}, {10, 20}, {12, 22}}, R(0xF05090)); });
      p.ellipse(12, 11, 2.6, 2.6, R(0xF870B0));
      break;
    case 1006:  // wrapped candy
      p.both([&](bool) { p.poly({{7, 12}, {1.5, 7}, {2.5, 12}, {1.5, 17}}, R(0xF0D040)); });
      p.ellipse(12, 12, 6.5, 5.5, R(0xF04868));
      // Stripes start at x 7, 10, 13 and 16 and lean right: the integer division (y - 7) / 3
      // shifts them by 0 for rows 7 to 9, by 1 for 10 to 12, and by 3 at the bottom. The pixel
      // test keeps them off the transparent background and the outline, so the candy must be
      // painted first.
      for (int x = 7; x <= 17; x += 3)
        for (int y = 7; y <= 17; ++y)
          if (opaque(c.img, x + (y - 7) / 3, y) && c.img.get(x + (y - 7) / 3, y) != KEY_OUTLINE)
            c.img.set(x + (y - 7) / 3, y, hex(0xFFF0F0));
      break;
    case 1008:  // ocarina
      p.ellipse(12, 13, 9, 6.5, R(0x5AA8D8));
      p.limb({18, 10}, {21.5, 7}, 1.8, 1.5, R(0x5AA8D8));
      for (auto [x, y] : std::vector<Pt>{{8, 11}, {11, 10}, {14, 11}, {10, 15}, {13.5, 15}})
        p.dot(x, y, 0.9, 0.9, hex(0x203048));
      break;
    case 1012:  // love letter
      p.poly({{2, 6}, {22, 6}, {22, 19}, {2, 19}}, R(CREAM));
      p.poly({{2, 6}, {22, 6}, {12, 14}}, R(0xE8DCC0));
      p.ellipse(10.5, 13, 2, 2, R(0xE02848));
      p.ellipse(13.5, 13, 2, 2, R(0xE02848));
      p.poly({{8.6, 13.5}, {15.4, 13.5}, {12, 17.5}}, R(0xE02848));
      break;
    case 1014:  // beast fang
      // The two widths after the points make the tube taper from a thick root to a sharp tip; the
      // cord follows so that it covers the blunt end.
      p.tube({{8, 3}, {9, 10}, {12, 16}, {17, 21}}, 3.8, 0.6, R(BONE));
      p.limb({6, 3}, {11, 3}, 1.3, 1.3, R(0x8A5030));
      break;
    case 1015:  // laurel wreath
      // y grows downward, so the angle runs from 2.4 at the lower left (about x 5.7, y 18.2) over
      // the top to 6.8 at the lower right (about x 19.4, y 16.7). That leaves the bottom open for
      // the gold piece. Odd and even leaves alternate between two greens.
      for (int i = 0; i < 9; ++i) {
        double a = 2.4 + i * 0.55;
        p.both([&](bool) {
          p.ellipse(12 + 8.5 * std::cos(a), 12.5 + 8.5 * std::sin(a), 2.4, 1.6, R(i % 2 ? 0x58B040 : 0x78C858));
        });
      }
      p.ellipse(12, 20.5, 2, 1.6, R(GOLD));
      break;
    case 1017:  // bell
      p.ring(12, 3.5, 2.3, 2.3, 1.2, R(GOLD));
      p.poly({{9, 6}, {15, 6}, {17, 15}, {20, 18}, {4, 18}, {7, 15}}, R(GOLD));
      p.ellipse(12, 19.5, 2.2, 2, R(0xC08020));
      break;
    case 1018:  // power bracelet
      p.ring(12, 12, 10, 7, 3.4, R(0xE0A040));
      // The middle ruby sits lower than the outer two, following the front curve of the band.
      // Comparing x with == is exact because it holds a literal from the list, and 12.0 needs its
      // decimal point so that all elements deduce as double.
      for (double x : {5.5, 12.0, 18.5}) p.ellipse(x, x == 12 ? 17.3 : 15.2, 1.9, 1.7, R(RUBY));
      break;
    case 1020:  // speed brooch: a winged oval
      p.both([&](bool) { p.poly({{9, 10}, {1.5, 6}, {3, 11}, {1.5, 13}, {4, 15}, {9, 14}}, R(WHITE)); });
      p.ellipse(12, 12, 5, 6, R(SILVER));
      p.ellipse(12, 12, 3, 4, R(0x40D8E0));
      break;
    case 1021:  // lady's glove: long cuff, four fingers and a thumb
      // Tips are 2.9 apart and roots 2.6, which spreads the fingers. The abs term puts the tips at
      // y 5, 4, 4 and 5, making the middle two longest. The roots at y 10 disappear under the
      // palm, which starts at y 9 and is painted later.
      for (int i = 0; i < 4; ++i) p.limb({9.5 + i * 2.6, 10}, {8.5 + i * 2.9, 3.5 + std::abs(i - 1.5)}, 1.6, 1.5, R(WHITE));
      p.limb({8, 13}, {4, 9}, 1.6, 1.5, R(WHITE));
      p.poly({{8, 9}, {17.5, 9}, {17, 16}, {9, 16}}, R(WHITE));
      p.poly({{8.5, 15}, {17.5, 15}, {19, 22.5}, {7, 22.5}}, R(0xF0A0C8));
      p.dot(13, 18.5, 1.2, 1.2, hex(0xFFFFFF));
      break;
    case 1022:  // bandana
      p.poly({{2, 8}, {22, 8}, {20, 13}, {12, 21}, {4, 13}}, R(0x3880D8));
      for (auto [x, y] : std::vector<Pt>{{8, 11}, {16, 11}, {12, 15}, {12, 10}}) p.dot(x, y, 1, 1, hex(0xF0F0FF));
      p.limb({20, 9}, {23, 14}, 1.3, 0.8, R(0x3880D8));
      break;
    case 1023:  // rose corsage
      p.both([&](bool) { p.ellipse(7, 17, 4, 2, R(0x48A040)); });
      p.ellipse(12, 11, 7, 6.5, R(0xE02848));
      p.ring(12, 11, 4.5, 4, 1.5, R(0xF05068));
      p.ellipse(12, 10.5, 2, 2, R(0xB81838));
      break;
    case 1026:  // cat ears on a headband
      p.ring(12, 16, 10, 7, 2.4, R(0xC03050));
      // The ring is a full ellipse centred on y 16. Writing 0, which is fully transparent, from
      // that row down leaves only the upper arc as the headband. It wipes whole rows, so anything
      // meant to show there has to be painted afterwards.
      for (int y = 16; y < 24; ++y)
        for (int x = 0; x < 24; ++x) c.img.set(x, y, 0);
      p.both([&](bool) { p.poly({{3.5, 14}, {5, 3}, {11, 10}}, R(0xE89848)); });
      p.both([&](bool) { p.poly({{5.5, 11}, {6, 6.5}, {9, 10}}, R(0xF0A0B8)); });
      break;
    case 1054:  // bunny ears
      p.ring(12, 19, 10, 5, 2, R(0xF0F0F8));
      // The same cut as for the cat ears, here from row 19, the centre of this ring.
      for (int y = 19; y < 24; ++y)
        for (int x = 0; x < 24; ++x) c.img.set(x, y, 0);
      p.both([&](bool) { p.ellipse(8, 8, 2.8, 8, R(0xF4F4FC)); });
      p.both([&](bool) { p.dot(8, 8.5, 1.2, 5.5, hex(0xF8B0C8)); });
      break;
    case 1031:  // angel wing: a wing outline with rows of feathers
      p.poly({{2, 16}, {4, 8}, {9, 4}, {16, 2}, {22, 2}, {20, 5}, {22, 7}, {19, 10}, {21, 12}, {17, 15}, {18, 18}, {12, 19}, {6, 21}},
             R(WHITE));
      p.poly({{4, 9}, {9, 5}, {16, 3}, {20, 4}, {15, 7}, {10, 10}, {6, 13}}, R(0xF8E8C0));
      // Each entry is a feather line from (x0, y0) to (x1, y1), sampled at 13 points. The longer
      // one spans 11 columns in 12 steps, so no column is skipped; its sample k = 6 falls on pixel
      // (13, 10). A much longer line would need more steps.
      for (auto [x0, y0, x1, y1] : std::vector<std::array<double, 4>>{{8, 13, 19, 8.5}, {9, 16.5, 18, 13}})
        for (int k = 0; k <= 12; ++k) {
          int x = int(x0 + (x1 - x0) * k / 12), y = int(y0 + (y1 - y0) * k / 12);
          if (c.img.get(x, y) != KEY_OUTLINE && opaque(c.img, x, y)) c.img.set(x, y, ramp(hex(WHITE)).dark);
        }
      break;
    case 1033:  // hero's medal
      // The two ribbon strips cross, the red over the blue, and their lower ends at y 10 and 11
      // are hidden by the disc, whose top is at y 9.
      p.poly({{7, 1}, {11, 1}, {13, 10}, {10, 11}}, R(0x3060C8));
      p.poly({{17, 1}, {13, 1}, {11, 10}, {14, 11}}, R(0xD03030));
      p.ellipse(12, 15.5, 6.5, 6.5, R(GOLD));
      p.ellipse(12, 15.5, 4, 4, R(0xF8D860));
      break;
    case 1034:  // ninja scroll
      p.poly({{5, 6}, {19, 6}, {19, 18}, {5, 18}}, R(CREAM));
      // The rollers reach from x 1.6 to 6.4 and from 17.6 to 22.4, so painting them after the
      // sheet hides its side edges at 5 and 19.
      for (double x : {4.0, 20.0}) p.ellipse(x, 12, 2.4, 7.5, R(0x9A3020));
      p.limb({8, 12}, {16, 12}, 0.6, 0.6, R(0x2A2030));
      p.limb({9, 9}, {15, 9}, 0.5, 0.5, R(0x2A2030));
      p.limb({9, 15}, {15, 15}, 0.5, 0.5, R(0x2A2030));
      break;
    case 1035:  // cat glove (paw)
      p.ellipse(12, 14, 8, 7.5, R(0xF0E8E0));
      p.poly({{6, 18}, {18, 18}, {17, 23}, {7, 23}}, R(0xF0E8E0));
      p.ellipse(12, 15, 3, 2.5, R(0xF8A0B8));
      for (double x : {7.5, 10.5, 13.5, 16.5}) p.ellipse(x, x == 7.5 || x == 16.5 ? 10 : 8.5, 1.4, 1.3, R(0xF8A0B8));
      break;
    case 1036:  // salamander tail
      p.tube({{5, 4}, {9, 8}, {10, 14}, {14, 19}, {20, 20}}, 3.5, 0.7, R(0xE86020));
      for (auto [x, y] : std::vector<Pt>{{8, 7}, {9.5, 12}, {12.5, 17}}) p.dot(x, y, 1, 1, hex(0xF8D040));
      break;
    case 1038:  // purple eye
      p.ellipse(12, 12, 10, 6.5, R(WHITE));
      p.ellipse(12, 12, 5, 5, R(0x9040D0));
      p.dot(12, 12, 2, 2.5, hex(0x180820));
      p.dot(10.2, 10.2, 1, 1, hex(0xFFFFFF));
      break;
    case 1039:  // sketchy mushroom
      // The stalk starts at y 12, under a cap that reaches down to 17, so no gap shows where they
      // meet.
      p.poly({{9, 12}, {15, 12}, {16, 21}, {8, 21}}, R(CREAM));
      p.ellipse(12, 10, 10, 7, R(0x9050C0));
      for (auto [x, y] : std::vector<Pt>{{8, 8}, {15, 6}, {13, 11}, {18, 10}, {5.5, 11.5}}) p.dot(x, y, 1.4, 1.2, hex(0xE8F070));
      break;
    case 1042:  // mysterious tablet
      p.poly({{5, 5}, {8, 2}, {16, 2}, {19, 5}, {19, 22}, {5, 22}}, R(0x7A7A88));
      // Four rows of eight pixels, each with one gap where x * 5 + y divides by 7: x is 14, 9, 11
      // and 13 for y 7, 11, 15 and 19. No opacity test is needed because this block lies wholly
      // within the slab.
      for (int y = 7; y <= 19; y += 4)
        for (int x = 8; x <= 15; ++x)
          if ((x * 5 + y) % 7 != 0) c.img.set(x, y, hex(0x60F0E0));
      break;
    case 1044:  // lump of gold
      p.poly({{3, 15}, {6, 8}, {11, 5}, {17, 6}, {21, 11}, {20, 18}, {13, 21}, {6, 20}}, R(GOLD));
      p.dot(9, 9.5, 1.6, 1.2, hex(0xFFF8D0));
      p.dot(15, 14, 1, 1, hex(0xFFF0B0));
      break;
    case 1046:  // paradise feather
      // Here the tube widens towards its end, from 1.5 to 4.5, to form the vane; the thin shaft
      // and the eye go on top.
      p.tube({{5, 21}, {9, 14}, {14, 8}, {19, 3}}, 1.5, 4.5, R(0x30C0A0));
      p.tube({{5, 21}, {10, 13}, {18, 4}}, 0.5, 0.5, R(0xF0E060));
      p.ellipse(17, 6, 2.5, 2.5, R(0x3060E0));
      p.dot(17, 6, 1, 1, hex(0xF0D040));
      break;
    case 1047:  // strong poison
      p.ellipse(12, 15, 8, 7.5, R(0x60D040));
      p.poly({{9.5, 3}, {14.5, 3}, {14.5, 9}, {9.5, 9}}, R(0x60D040));
      p.poly({{9, 1}, {15, 1}, {15, 4}, {9, 4}}, R(0x402830));
      p.ellipse(12, 15, 3.5, 3, R(0xF0F0F0));
      p.dot(10.7, 14.7, 0.9, 1, hex(0x183010));
      p.dot(13.3, 14.7, 0.9, 1, hex(0x183010));
      break;
    case 1048:  // gold hairpin
      p.limb({4, 21}, {16, 7}, 0.8, 0.8, R(GOLD));
      p.limb({7, 21}, {17, 9}, 0.8, 0.8, R(GOLD));
      // Petals are a fifth of a turn (1.2566) apart, starting straight up at (17, 2.8).
      // Neighbouring centres are about 3.8 apart with a radius of 2.2, so the petals overlap, and
      // the gold centre painted last covers their meeting point.
      for (int i = 0; i < 5; ++i) {
        double a = i * 1.2566 - 1.57;
        p.ellipse(17 + 3.2 * std::cos(a), 6 + 3.2 * std::sin(a), 2.2, 2.2, R(0xF070A0));
      }
      p.ellipse(17, 6, 1.6, 1.6, R(GOLD));
      break;
    case 1055:  // strange hat
      p.ellipse(12, 18, 11, 4, R(0x6A3A90));
      p.poly({{7, 18}, {17, 18}, {15, 9}, {18, 3}, {21, 5}, {13, 1}, {9, 8}}, R(0x6A3A90));
      p.poly({{7.2, 15}, {16.6, 15}, {16.9, 17.5}, {7, 17.5}}, R(0xF0C040));
      p.dot(12, 16.2, 1.2, 1, hex(0xE02848));
      break;
    case 1059:  // pillbox
      p.poly({{3, 10}, {21, 10}, {21, 20}, {3, 20}}, R(0xE8D8B0));
      p.poly({{2, 6}, {22, 6}, {22, 11}, {2, 11}}, R(0xC03030));
      p.poly({{10.5, 13}, {13.5, 13}, {13.5, 19}, {10.5, 19}}, R(0x40A040));
      p.poly({{9, 14.5}, {15, 14.5}, {15, 17.5}, {9, 17.5}}, R(0x40A040));
      break;
    case 1062:  // kingly cape
      p.poly({{8, 3}, {16, 3}, {21, 21}, {12, 19}, {3, 21}}, R(0xC02838));
      p.poly({{6, 3}, {18, 3}, {18.5, 7}, {5.5, 7}}, R(WHITE));
      for (double x : {8.0, 12.0, 16.0}) p.dot(x, 5, 0.7, 0.8, hex(0x202020));
      p.ellipse(12, 4, 1.6, 1.6, R(GOLD));
      break;
    case 1063:  // battle horn
      p.tube({{3, 18}, {8, 18}, {14, 15}, {18, 10}, {20, 4}}, 1.2, 4, R(BONE));
      p.ellipse(20, 4, 3.6, 2.6, R(0xC8B890));
      p.dot(20, 4, 2, 1.3, hex(0x4A3A28));
      p.ring(11, 16.5, 2.5, 3.3, 1.2, R(GOLD));
      break;
    case 1065:  // hand mirror
      p.limb({12, 15}, {12, 22}, 1.6, 1.6, R(GOLD));
      // The gold disc has radius 8 and the glass 6, which leaves a frame 2 wide; changing one
      // radius changes the frame.
      p.ellipse(12, 9, 8, 8, R(GOLD));
      p.ellipse(12, 9, 6, 6, R(0xC8F0FF));
      p.limb({9, 7}, {12, 4.5}, 0.6, 0.6, R(WHITE));
      p.limb({10, 10}, {14.5, 6}, 0.6, 0.6, R(WHITE));
      break;
    case 1068:  // gold harp
      p.tube({{5, 21}, {4, 13}, {6, 6}, {10, 3}}, 1.8, 1.4, R(GOLD));
      p.tube({{10, 3}, {15, 6}, {19, 5}, {20, 3}}, 1.4, 1.2, R(GOLD));
      p.limb({5, 21}, {19, 19}, 1.6, 1.6, R(GOLD));
      // The strings fall at x 8, 11, 14 and 17. These values are exact in a double, so the last
      // one is reached.
      for (double x = 8; x <= 17; x += 3) p.limb({x, 5}, {x, 19}, 0.3, 0.3, R(WHITE));
      break;
    case 1073:  // mermaid statue
      p.poly({{5, 19}, {19, 19}, {20, 23}, {4, 23}}, R(0x8A8A96));
      p.tube({{11, 10}, {12, 14}, {10, 17}, {12, 19}}, 3, 1.6, R(0x40B0A0));
      p.both([&](bool) { p.poly({{12, 19}, {8, 17.5}, {9, 20}}, R(0x40B0A0)); });
      p.ellipse(11.5, 8, 3, 3.5, R(0xF0C8A0));
      p.ellipse(10.5, 4.5, 3.2, 2.5, R(0xE86040));
      p.limb({8, 5}, {8.5, 12}, 1.4, 1, R(0xE86040));
      break;
    case 1074:  // gold bar
      // The three faces share corners such as (18, 16) and (22, 8). Move a shared corner in every
      // face that uses it, or a gap opens.
      p.poly({{2, 16}, {6, 8}, {22, 8}, {18, 16}}, R(0xF8D860));
      p.poly({{2, 16}, {18, 16}, {18, 20}, {2, 20}}, R(GOLD));
      p.poly({{18, 16}, {22, 8}, {22, 12}, {18, 20}}, R(0xB08020));
      break;
    case 1075:  // burning blood
      p.both([&](bool) { p.poly({{12, 2}, {7, 8}, {5, 13}, {10, 9}}, R(ORANGE)); });
      p.ellipse(12, 15, 6.5, 6.5, R(0xD01828));
      // At y 12 the circle is about 11.5 wide and this triangle 11, so the two join into one drop
      // without a visible step.
      p.poly({{12, 3}, {17.5, 12}, {6.5, 12}}, R(0xD01828));
      p.dot(9.5, 13, 1.3, 1.8, hex(0xFFA0A0));
      break;
    case 1079:  // heart wand
      p.limb({5, 22}, {13, 11}, 1.2, 1.2, R(GOLD));
      p.ellipse(12.5, 7, 3.6, 3.6, R(0xF04890));
      p.ellipse(18.5, 7, 3.6, 3.6, R(0xF04890));
      p.poly({{9.2, 8}, {21.8, 8}, {15.5, 15}}, R(0xF04890));
      // The heart's overlapping parts each leave an outline inside it. Repeating them a little
      // smaller with the stroke off paints over those inner lines and keeps the outer one.
      p.stroke = 0;
      p.ellipse(12.5, 7, 2.6, 2.6, R(0xF04890));
      p.ellipse(18.5, 7, 2.6, 2.6, R(0xF04890));
      p.poly({{10.2, 7.5}, {20.8, 7.5}, {15.5, 13.8}}, R(0xF04890));
      // The constant is put back directly, which relies on KEY_OUTLINE having been the stroke
      // beforehand.
      p.stroke = KEY_OUTLINE;
      p.dot(12, 6, 1, 1, hex(0xFFFFFF));
      break;
    case 1080:  // tower model
      p.poly({{4, 20}, {20, 20}, {21, 23}, {3, 23}}, R(0x8A6A4A));
      p.poly({{7, 8}, {17, 8}, {18, 20}, {6, 20}}, R(0xC8B8A0));
      p.poly({{6, 6}, {18, 6}, {18, 9}, {6, 9}}, R(0xA89880));
      p.poly({{8, 6}, {12, 0.5}, {16, 6}}, R(0xC83838));
      for (double y : {11.0, 15.0}) p.dot(12, y, 1, 1.4, hex(0x302838));
      p.poly({{10.5, 17}, {13.5, 17}, {13.5, 20}, {10.5, 20}}, R(0x5A3A24));
      break;
  }
  return c.img;
}

}  // namespace imggen
