// The in-memory ARGB picture: blending a colour into a pixel by its coverage.
// Everything else a canvas does is inline in its header.
#include "platform/Canvas.h"

#include <algorithm>
#include <cmath>

namespace sc {

void Canvas::blend(int x, int y, uint32_t c, double coverage) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  double sa = ((c >> 24) & 255) / 255.0 * std::clamp(coverage, 0.0, 1.0);
  if (sa <= 0) return;
  uint32_t& d = pixels[size_t(y) * width + x];
  double da = ((d >> 24) & 255) / 255.0;
  double oa = sa + da * (1 - sa);
  auto ch = [&](int shift) {
    double s = (c >> shift) & 255, t = (d >> shift) & 255;
    return uint32_t(std::lround((s * sa + t * da * (1 - sa)) / oa));
  };
  d = (uint32_t(std::lround(oa * 255)) << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

}  // namespace sc
