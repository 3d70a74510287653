// Pixel canvas and colour helpers shared by the item and monster painters.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace imggen {

using Argb = std::uint32_t;

// Item outlines use this value; the game's colour key turns it black.
constexpr Argb KEY_OUTLINE = 0xFF503A3Au;
constexpr Argb KEY_LOW = 0xFF503A3Au;
constexpr Argb KEY_HIGH = 0xFF513B3Bu;

inline int chA(Argb c) { return (c >> 24) & 255; }
inline int chR(Argb c) { return (c >> 16) & 255; }
inline int chG(Argb c) { return (c >> 8) & 255; }
inline int chB(Argb c) { return c & 255; }

inline Argb rgb(int r, int g, int b, int a = 255) {
  auto cl = [](int v) { return std::clamp(v, 0, 255); };
  return (Argb(cl(a)) << 24) | (Argb(cl(r)) << 16) | (Argb(cl(g)) << 8) | Argb(cl(b));
}

inline Argb hex(std::uint32_t rrggbb) { return 0xFF000000u | rrggbb; }

inline Argb mix(Argb a, Argb b, double t) {
  auto m = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
  return rgb(m(chR(a), chR(b)), m(chG(a), chG(b)), m(chB(a), chB(b)), m(chA(a), chA(b)));
}

// Four-step ramp from one base colour: shadows lean cool, lights lean warm,
// which reads better than plain darkening.
struct Ramp {
  Argb dark, mid, light, hi;
};

inline Ramp ramp(Argb base) {
  Argb shadow = mix(base, hex(0x1A1030), 0.45);
  Argb light = mix(base, hex(0xFFF4D8), 0.32);
  Argb hi = mix(base, hex(0xFFFFFF), 0.68);
  return {shadow, base, light, hi};
}

inline Argb outlineOf(Argb base) { return mix(base, hex(0x0C0814), 0.78); }

struct Image {
  int w = 0, h = 0;
  std::vector<Argb> px;
  Image() = default;
  Image(int w_, int h_, Argb fill = 0) : w(w_), h(h_), px(size_t(w_) * h_, fill) {}
  bool in(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  Argb get(int x, int y) const { return in(x, y) ? px[size_t(y) * w + x] : 0; }
  void set(int x, int y, Argb c) {
    if (in(x, y)) px[size_t(y) * w + x] = c;
  }
  bool opaque(int x, int y) const { return chA(get(x, y)) != 0; }
  // Alpha-blends c over the pixel.
  void blend(int x, int y, Argb c) {
    if (!in(x, y)) return;
    int a = chA(c);
    if (a == 255) { set(x, y, c); return; }
    if (a == 0) return;
    Argb d = get(x, y);
    int da = chA(d);
    int oa = a + da * (255 - a) / 255;
    if (oa == 0) return;
    auto ch = [&](int s, int t) { return (s * a + t * da * (255 - a) / 255) / oa; };
    set(x, y, rgb(ch(chR(c), chR(d)), ch(chG(c), chG(d)), ch(chB(c), chB(d)), oa));
  }
  void blit(const Image& src, int ox, int oy, int scale = 1) {
    for (int y = 0; y < src.h * scale; ++y)
      for (int x = 0; x < src.w * scale; ++x) blend(ox + x, oy + y, src.get(x / scale, y / scale));
  }
};

// Rings every opaque region with colour c on its transparent 4-neighbours.
inline void outline(Image& img, Argb c) {
  Image out = img;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      if (img.opaque(x, y)) continue;
      if (img.opaque(x - 1, y) || img.opaque(x + 1, y) || img.opaque(x, y - 1) || img.opaque(x, y + 1))
        out.set(x, y, c);
    }
  img = out;
}

bool savePng(const Image& img, const std::string& path);

}  // namespace imggen
