#include "platform/sdl/TtfText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "platform/Node.h"

namespace sc {

struct TtfText::Font {
  TTF_Font* f = nullptr;
  int ascent = 0, lineSkip = 0;
  ~Font() {
    if (f) TTF_CloseFont(f);
  }
};

namespace {

bool readable(const std::string& path) {
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    std::fclose(f);
    return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> TtfText::searchDirs() {
  std::vector<std::string> dirs;
  if (char* base = SDL_GetBasePath()) {
    dirs.push_back(std::string(base) + "fonts/");
    SDL_free(base);
  }
  dirs.push_back("fonts/");
  dirs.push_back("/usr/share/fonts/truetype/dejavu/");
  dirs.push_back("/usr/share/fonts/TTF/");
  return dirs;
}

TtfText::TtfText() { init(searchDirs()); }
TtfText::TtfText(std::vector<std::string> dirs) { init(dirs); }

void TtfText::init(const std::vector<std::string>& dirs) {
  if (TTF_Init() != 0) {
    SDL_Log("TTF_Init failed: %s", TTF_GetError());
    return;
  }
  ttfInit_ = true;
  for (std::string dir : dirs) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    if (regularPath_.empty() && readable(dir + "DejaVuSans.ttf")) regularPath_ = dir + "DejaVuSans.ttf";
    if (boldPath_.empty() && readable(dir + "DejaVuSans-Bold.ttf")) boldPath_ = dir + "DejaVuSans-Bold.ttf";
  }
  // A file that exists but does not open counts as no font.
  if (!regularPath_.empty() && !font(24, false)) regularPath_.clear();
  if (regularPath_.empty()) SDL_Log("No DejaVu Sans font found: text is measured, not drawn");
}

TtfText::~TtfText() {
  fonts_.clear();
  if (ttfInit_) TTF_Quit();
}

TtfText::Font* TtfText::font(int pixelSize, bool bold) {
  pixelSize = std::clamp(pixelSize, 1, 1000);
  auto key = std::make_pair(pixelSize, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second.get();
  if (!ttfInit_ || regularPath_.empty()) return nullptr;
  auto fnt = std::make_unique<Font>();
  bool fakeBold = bold && boldPath_.empty();
  fnt->f = TTF_OpenFont(bold && !fakeBold ? boldPath_.c_str() : regularPath_.c_str(), pixelSize);
  if (!fnt->f) {
    SDL_Log("TTF_OpenFont failed: %s", TTF_GetError());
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
  if (!f || TTF_SizeUTF8(f->f, utf8.c_str(), &w, &h) != 0) return estimate_.measure(utf8, pixelSize, bold);
  return w;
}

double TtfText::lineHeight(int pixelSize) {
  Font* f = font(pixelSize, false);
  return f ? f->lineSkip : estimate_.lineHeight(pixelSize);
}

int TtfText::ascent(int pixelSize, bool bold) {
  Font* f = font(pixelSize, bold);
  return f ? f->ascent : int(std::lround(pixelSize * 0.93));
}

bool TtfText::hasGlyph(char32_t codepoint) {
  Font* f = font(24, false);
  return f && TTF_GlyphIsProvided32(f->f, Uint32(codepoint)) != 0;
}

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
    if (prev && prev->y == r.y && std::abs(prev->x + prev->w - r.x) < 0.01) x = prevEnd;
    int tw = 0, th = 0;
    TTF_SizeUTF8(f->f, r.text.c_str(), &tw, &th);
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
