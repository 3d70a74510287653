// The real text service of the window program, on SDL_ttf and fontconfig.
// Its metrics feed the same layout the headless estimate does.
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

// The regular and bold faces of one font; an empty bold draws the regular face emboldened.
struct FontFiles {
  std::string regular, bold;
};

// Text metrics and glyphs from SDL_ttf, with DejaVu Sans as the font of choice. The first
// candidate whose regular face opens is used (see fontCandidates for the order). Without a
// usable font it measures like EstimatingLayoutEngine and draws nothing; the program refuses
// to start that way, tests may not. Install it for layout with Text::setLayoutEngine(&ttf).
class TtfText : public TextLayoutEngine {
 public:
  TtfText();  // fontCandidates(programDir())
  explicit TtfText(const std::vector<FontFiles>& candidates);
  ~TtfText() override;
  TtfText(const TtfText&) = delete;
  TtfText& operator=(const TtfText&) = delete;

  // Where fonts are looked for, in order: "fonts/" beside the program, the installed share
  // folder's "fonts/", fontconfig's match for DejaVu Sans, then every scalable font
  // fontconfig offers for sans-serif, closest first.
  static std::vector<FontFiles> fontCandidates(const std::string& programDir);
  static std::vector<FontFiles> fontconfigCandidates();

  bool hasFont() const { return !regularPath_.empty(); }
  const std::string& regularPath() const { return regularPath_; }
  const std::string& boldPath() const { return boldPath_; }  // empty when bold is the regular face emboldened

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

 private:
  struct Font;
  Font* font(int pixelSize, bool bold);
  void init(const std::vector<FontFiles>& candidates);

  std::string regularPath_, boldPath_;
  std::map<std::pair<int, bool>, std::unique_ptr<Font>> fonts_;
  EstimatingLayoutEngine estimate_;
  bool ttfInit_ = false;
};

}  // namespace sc
