// Text with SDL_ttf: the fonts fontconfig picks, metrics for the layout, and glyph runs drawn
// into textures.
#include "platform/sdl/TtfText.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "platform/Node.h"
#include "platform/sdl/Paths.h"

namespace sc {

// One opened face at one pixel size, with its metrics read once. It owns the SDL_ttf handle, so it
// must be destroyed before TTF_Quit.
struct TtfText::Font {
  TTF_Font* f = nullptr;
  int ascent = 0, lineSkip = 0;
  ~Font() {
    if (f) TTF_CloseFont(f);
  }
};

namespace {

// Tries the file by really opening it, so a damaged font is turned down just like a missing one.
// An empty path is refused at once, which is how an absent bold face comes out as false.
bool opens(const std::string& path) {
  if (path.empty()) return false;
  TTF_Font* f = TTF_OpenFont(path.c_str(), 24);
  if (!f) return false;
  TTF_CloseFont(f);
  return true;
}

// The file fontconfig picks for a pattern such as "DejaVu Sans:bold", or "".
std::string matchFile(FcConfig* cfg, const char* name) {
  std::string file;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(name));
  if (!pat) return file;
  // Both substitutions have to be applied before matching, since they fill in the configured
  // aliases and the defaults the match relies on.
  FcConfigSubstitute(cfg, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res;
  if (FcPattern* m = FcFontMatch(cfg, pat, &res)) {
    FcChar8* f = nullptr;
    // The string belongs to the matched pattern, so it is copied into `file` before the pattern is
    // destroyed.
    if (FcPatternGetString(m, FC_FILE, 0, &f) == FcResultMatch && f) file = reinterpret_cast<const char*>(f);
    FcPatternDestroy(m);
  }
  FcPatternDestroy(pat);
  return file;
}

}  // namespace

std::vector<FontFiles> TtfText::fontconfigCandidates() {
  std::vector<FontFiles> out;
  FcConfig* cfg = FcInitLoadConfigAndFonts();
  if (!cfg) return out;
  std::string regular = matchFile(cfg, "DejaVu Sans:style=Book"), bold = matchFile(cfg, "DejaVu Sans:bold");
  // fontconfig answers with its closest match, so asking for bold can return the regular file
  // again. Bold is then left empty, which makes font() embolden the regular face.
  if (!regular.empty()) out.push_back({regular, bold == regular ? "" : bold});

  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:scalable=true"));
  FcConfigSubstitute(cfg, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res;
  if (FcFontSet* set = FcFontSort(cfg, pat, FcFalse, nullptr, &res)) {
    constexpr size_t MOST = 32;  // plenty to find one that opens
    for (int i = 0; i < set->nfont && out.size() < MOST; ++i) {
      FcChar8* f = nullptr;
      FcBool scalable = FcFalse;
      if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &f) != FcResultMatch || !f) continue;
      // A font is skipped when it says it is not scalable; one that lacks the property is kept.
      if (FcPatternGetBool(set->fonts[i], FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) continue;
      std::string file = reinterpret_cast<const char*>(f);
      bool known = false;
      // The sorted list can name the DejaVu file added above again, or one file several times; a
      // regular path is listed once.
      for (const auto& c : out) known = known || c.regular == file;
      if (!known) out.push_back({file, ""});
    }
    FcFontSetDestroy(set);
  }
  FcPatternDestroy(pat);
  FcConfigDestroy(cfg);
  return out;
}

std::vector<FontFiles> TtfText::fontCandidates(const std::string& programDir) {
  std::vector<FontFiles> out;
  // These paths are not checked here; init() passes over those that do not open.
  for (const std::string& dir : {programDir + "/fonts/", shareDirFor(programDir) + "/fonts/"})
    out.push_back({dir + "DejaVuSans.ttf", dir + "DejaVuSans-Bold.ttf"});
  for (auto& c : fontconfigCandidates()) out.push_back(std::move(c));
  return out;
}

TtfText::TtfText() : TtfText(fontCandidates(programDir())) {}
TtfText::TtfText(const std::vector<FontFiles>& candidates) { init(candidates); }

// Takes the first candidate whose regular face opens. A bold face that fails does not reject its
// candidate: boldPath_ stays empty and bold is emboldened instead. If nothing opens, regularPath_
// stays empty and hasFont() is false.
void TtfText::init(const std::vector<FontFiles>& candidates) {
  if (TTF_Init() != 0) return;
  ttfInit_ = true;
  for (const FontFiles& c : candidates) {
    if (!opens(c.regular)) continue;  // missing or broken: the next one
    regularPath_ = c.regular;
    boldPath_ = opens(c.bold) ? c.bold : "";
    return;
  }
}

TtfText::~TtfText() {
  // Emptied by hand because members are destroyed after this body, and the faces have to be closed
  // before TTF_Quit.
  fonts_.clear();
  if (ttfInit_) TTF_Quit();
}

// Opens a face on first use and keeps it per clamped size and weight until this object is
// destroyed. The pointer returned is owned by the cache and is null when there is no usable font,
// so callers need a fallback.
TtfText::Font* TtfText::font(int pixelSize, bool bold) {
  // Clamped before the key is made, so sizes 0 and 1 share one entry.
  pixelSize = std::clamp(pixelSize, 1, 1000);
  auto key = std::make_pair(pixelSize, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second.get();
  if (!ttfInit_ || regularPath_.empty()) return nullptr;
  auto fnt = std::make_unique<Font>();
  bool fakeBold = bold && boldPath_.empty();
  fnt->f = TTF_OpenFont(bold && !fakeBold ? boldPath_.c_str() : regularPath_.c_str(), pixelSize);
  if (!fnt->f) {
    fonts_[key] = nullptr;  // do not retry every call
    return nullptr;
  }
  if (fakeBold) TTF_SetFontStyle(fnt->f, TTF_STYLE_BOLD);
  fnt->ascent = TTF_FontAscent(fnt->f);
  fnt->lineSkip = TTF_FontLineSkip(fnt->f);
  return (fonts_[key] = std::move(fnt)).get();
}

double TtfText::measure(const std::string& utf8, int pixelSize, bool bold) {
  if (utf8.empty()) return 0;
  Font* f = font(pixelSize, bold);
  int w = 0, h = 0;
  // The estimate takes over both when there is no face and when SDL_ttf cannot size the string.
  if (!f || TTF_SizeUTF8(f->f, utf8.c_str(), &w, &h) != 0) return estimate_.measure(utf8, pixelSize, bold);
  return w;
}

double TtfText::lineHeight(int pixelSize) {
  Font* f = font(pixelSize, false);
  return f ? f->lineSkip : estimate_.lineHeight(pixelSize);
}

int TtfText::ascent(int pixelSize, bool bold) {
  Font* f = font(pixelSize, bold);
  // Without a face the ascent is estimated from the size: 24 gives 22.32, rounded to 22.
  return f ? f->ascent : int(std::lround(pixelSize * 0.93));
}

bool TtfText::hasGlyph(char32_t codepoint) {
  Font* f = font(24, false);
  return f && TTF_GlyphIsProvided32(f->f, Uint32(codepoint)) != 0;
}

// Works in output pixels and in three passes: find each line's baseline, draw every run to its own
// surface while growing the bounding box, then blend the surfaces into one canvas of that box. The
// origin is divided by the scale again at the end, as callers place the picture in field units.
TtfText::Rendered TtfText::render(const Text& field, double scale) {
  Rendered out;
  out.scale = scale = scale > 0 ? scale : 1.0;
  if (!hasFont()) return out;
  const TextLayout& lay = field.layout();
  if (lay.runs.empty()) return out;

  // The baseline of each line: the tallest ascent among its runs, below the line's top.
  std::map<double, int> lineAscent;
  auto px = [&](const PlacedRun& r) { return std::max(1, int(std::lround(r.size * scale))); };
  for (const auto& r : lay.runs) {
    // Lines are keyed by the exact y of their runs, so runs share a baseline when the layout gave
    // them the same value.
    int& a = lineAscent[r.y];
    a = std::max(a, ascent(px(r), r.bold));
  }

  struct Piece {
    SDL_Surface* s;
    int x, y;
  };
  std::vector<Piece> pieces;
  int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
  // Scaled glyphs are not exactly `scale` times as wide, so a run that follows another on
  // its line starts where the previous one really ended, keeping word spacing even.
  const PlacedRun* prev = nullptr;
  int prevEnd = 0;
  for (const auto& r : lay.runs) {
    Font* f = font(px(r), r.bold);
    if (!f) continue;
    int x = int(std::lround(r.x * scale));
    // At scale 1.5 a run at x 33 would start at pixel 50 (49.5 rounded). If the run before it
    // really ended at 51, it starts at 51. The test on x lets a run that does not directly follow
    // keep its own place.
    if (prev && prev->y == r.y && std::abs(prev->x + prev->w - r.x) < 0.01) x = prevEnd;
    int tw = 0, th = 0;
    TTF_SizeUTF8(f->f, r.text.c_str(), &tw, &th);
    // Noted before the drawing can fail, so a run that yields no surface still takes up its width.
    prev = &r;
    prevEnd = x + tw;
    SDL_Color c{Uint8(r.rgb >> 16), Uint8(r.rgb >> 8), Uint8(r.rgb), 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended(f->f, r.text.c_str(), c);
    if (!s) continue;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
      SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(s);
      if (!(s = conv)) continue;
    }
    // Lowers shorter runs to the shared baseline: with ascents 28 and 19 on a line whose top is 0,
    // the smaller run's surface starts at y 9.
    int y = int(std::lround(r.y * scale)) + lineAscent[r.y] - f->ascent;
    pieces.push_back({s, x, y});
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x + s->w);
    maxY = std::max(maxY, y + s->h);
  }
  if (pieces.empty()) return out;

  auto canvas = std::make_shared<Canvas>(maxX - minX, maxY - minY, 0);
  canvas->smoothing = true;
  for (auto& p : pieces) {
    SDL_LockSurface(p.s);
    for (int yy = 0; yy < p.s->h; ++yy) {
      auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(p.s->pixels) + size_t(yy) * p.s->pitch);
      for (int xx = 0; xx < p.s->w; ++xx) {
        uint32_t c = row[xx];
        // Blended rather than copied, because neighbouring surfaces can overlap; fully transparent
        // pixels are skipped.
        if (c >> 24) canvas->blend(p.x - minX + xx, p.y - minY + yy, c);
      }
    }
    SDL_UnlockSurface(p.s);
    SDL_FreeSurface(p.s);
  }
  out.canvas = canvas;
  out.originX = minX / scale;
  out.originY = minY / scale;
  return out;
}

}  // namespace sc
