#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Canvas.h"
#include "platform/TextLayout.h"

namespace sc {

class Text;

// Text metrics and glyphs from SDL_ttf with DejaVu Sans (regular and bold). Fonts are
// looked for in "fonts/" beside the program, then in the system's DejaVu folder. Without a
// usable font it measures like EstimatingLayoutEngine and draws nothing, so the game runs.
// Install it for layout with Text::setLayoutEngine(&ttf).
class TtfText : public TextLayoutEngine {
 public:
  TtfText();
  explicit TtfText(std::vector<std::string> dirs);  // looks only in these folders
  ~TtfText() override;
  TtfText(const TtfText&) = delete;
  TtfText& operator=(const TtfText&) = delete;

  bool hasFont() const { return !regularPath_.empty(); }
  const std::string& regularPath() const { return regularPath_; }

  double measure(const std::string& utf8, int pixelSize, bool bold) override;
  double lineHeight(int pixelSize) override;
  int ascent(int pixelSize, bool bold);
  bool hasGlyph(char32_t codepoint);  // the font draws this character itself

  // One text field drawn into a picture: its layout's runs in their colours, each line's
  // runs sharing one baseline. `scale` is output pixels per field unit (glyphs are drawn
  // at that size for sharpness). The picture's top-left lies at (originX, originY) in the
  // field's own units. Null when there is nothing to draw or no font.
  struct Rendered {
    CanvasPtr canvas;
    double originX = 0, originY = 0;
    double scale = 1;
  };
  Rendered render(const Text& field, double scale = 1.0);

  // Where the fonts are searched, in order.
  static std::vector<std::string> searchDirs();

 private:
  struct Font;
  Font* font(int pixelSize, bool bold);
  void init(const std::vector<std::string>& dirs);

  std::string regularPath_, boldPath_;
  std::map<std::pair<int, bool>, std::unique_ptr<Font>> fonts_;
  EstimatingLayoutEngine estimate_;
  bool ttfInit_ = false;
};

}  // namespace sc
