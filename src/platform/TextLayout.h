#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Node.h"

namespace sc {

// Font metrics; the real one is FreeType's, the fallback estimates.
class TextLayoutEngine {
 public:
  virtual ~TextLayoutEngine() = default;
  virtual double measure(const std::string& utf8, int pixelSize, bool bold) = 0;
  virtual double lineHeight(int pixelSize) = 0;
};

// Used when no font is available (some tests): every glyph is 0.55 em wide.
class EstimatingLayoutEngine : public TextLayoutEngine {
 public:
  double measure(const std::string& utf8, int pixelSize, bool bold) override;
  double lineHeight(int pixelSize) override { return pixelSize * 1.17; }
};

struct StyledRun {
  std::string text;
  int size = 24;
  uint32_t rgb = 0xFFFFFF;
  bool bold = false;
};

struct PlacedRun : StyledRun {
  double x = 0, y = 0, w = 0;  // top-left of the run's line box, relative to the field
  double lineHeight = 0;
};

struct TextLayout {
  std::vector<PlacedRun> runs;
  double width = 0, height = 0;
  int lines = 0;
};

// Contrast of two colours (0xRRGGBB) as the ratio of their relative luminances, 1 to 21.
double contrastRatio(uint32_t a, uint32_t b);
// `rgb` mixed towards white just enough to reach `ratio` against `ground` (unchanged when it
// already does, or when it is the darker of the two).
uint32_t legibleOn(uint32_t rgb, uint32_t ground, double ratio);

// Parses the markup into styled paragraphs and wraps them to the field's width.
TextLayout layoutText(const Text& field, TextLayoutEngine& engine);
// The markup with its tags removed and <br> as "\n" (for tests and the driver).
std::string plainText(const std::string& markup);

}  // namespace sc
