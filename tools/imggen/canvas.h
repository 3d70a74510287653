// Colours and pixel helpers of the item and monster painters, on the game's own canvas, so
// a picture is composited here exactly as the game composites it.
#pragma once

#include <cstdint>

#include "art/Draw.h"
#include "platform/Canvas.h"

namespace imggen {

using Argb = std::uint32_t;
using sc::Canvas;

constexpr Argb hex(std::uint32_t rrggbb) { return 0xFF000000u | rrggbb; }

inline Argb mix(Argb a, Argb b, double t) { return sc::draw::lerpColor(a, b, t); }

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

inline bool opaque(const Canvas& img, int x, int y) { return (img.get(x, y) >> 24) != 0; }

// Rings every opaque region with colour c on its transparent 4-neighbours.
inline void outline(Canvas& img, Argb c) {
  Canvas out = img;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      if (opaque(img, x, y)) continue;
      if (opaque(img, x - 1, y) || opaque(img, x + 1, y) || opaque(img, x, y - 1) || opaque(img, x, y + 1))
        out.set(x, y, c);
    }
  img = out;
}

}  // namespace imggen
