#pragma once
// The banners' lettering: thick strokes with an outline, a gradient face and a soft halo,
// in the style of the number glyphs.
#include <memory>
#include <string>

#include "platform/Node.h"

namespace sc::art {

// ---- Banner lettering: thick strokes with an outline, a gradient face and a soft halo, in the
// style of the number glyphs. Capitals, digits, space and "!+-." only.
struct Lettering {
  double height = 60;       // cap height, pixels
  double stroke = 7;        // half width of a stroke
  double outline = 5;       // dark rim around the strokes (0: none)
  double spacing = 0.12;    // extra gap between letters, in cap heights
  double slant = 0.12;      // lean to the right, in cap heights over the cap height
  uint32_t top = 0xFFFFFFFF, bottom = 0xFFD0D0D0, rim = 0xFF2A1A10;
  uint32_t glow = 0;        // ARGB halo; alpha 0 for none
  double glowRadius = 0;
  double shadow = 4;        // drop shadow offset (0: none)
};
// The word drawn once per process and shared; its origin is the centre of the letters.
std::shared_ptr<Picture> makeLettering(const std::string& name, const std::string& text, const Lettering& style);

}  // namespace sc::art
