// An ARGB picture in memory, which the code-drawn art paints and the renderers upload.
// Straight alpha, 0xAARRGGBB, row by row.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace sc {

// An ARGB picture in memory (0xAARRGGBB, straight alpha). Renderers turn each canvas into
// one texture and rebuild it only when `version` changes.
struct Canvas {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint64_t version = 0;
  bool smoothing = true;

  Canvas() = default;
  Canvas(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(size_t(w) * h, fill) {}
  uint32_t get(int x, int y) const {
    return (x < 0 || y < 0 || x >= width || y >= height) ? 0 : pixels[size_t(y) * width + x];
  }
  void set(int x, int y, uint32_t c) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[size_t(y) * width + x] = c;
  }
  // Alpha-composites `c` over the pixel, with extra coverage 0..1.
  void blend(int x, int y, uint32_t c, double coverage = 1.0);
  void touch() { ++version; }
};
using CanvasPtr = std::shared_ptr<Canvas>;

}  // namespace sc
