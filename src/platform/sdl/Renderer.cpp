// Drawing the display tree with SDL's renderer: textures from canvases, transforms, colour
// transforms, clips and text.
#include "platform/sdl/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/Node.h"
#include "platform/Stage.h"
#include "platform/TextLayout.h"
#include "platform/sdl/SdlImages.h"
#include "platform/sdl/TtfText.h"

namespace sc {

Viewport Viewport::letterbox(int outW, int outH) {
  Viewport v;
  v.outW = std::max(1, outW);
  v.outH = std::max(1, outH);
  v.scale = std::min(v.outW / Stage::WIDTH, v.outH / Stage::HEIGHT);
  // Whole-pixel offsets keep unscaled art on the pixel grid.
  v.offsetX = std::round((v.outW - Stage::WIDTH * v.scale) / 2);
  v.offsetY = std::round((v.outH - Stage::HEIGHT * v.scale) / 2);
  return v;
}

namespace {

// Rounded to the nearest step and clamped (NaN as 0), without a call into libm: every
// quad takes four of these.
Uint8 channel(double v) {
  if (!(v > 0)) return 0;
  if (v >= 255) return 255;
  return Uint8(v + 0.5);
}

// Fully transparent pixels take the mean colour of their visible neighbours, so linear
// filtering does not pull dark fringes in from transparent black.
std::vector<uint32_t> bleedEdges(const Canvas& c) {
  std::vector<uint32_t> out = c.pixels;
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      if (c.pixels[size_t(y) * c.width + x] >> 24) continue;
      unsigned r = 0, g = 0, b = 0, n = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          uint32_t p = c.get(x + dx, y + dy);
          if (!(p >> 24)) continue;
          r += (p >> 16) & 255;
          g += (p >> 8) & 255;
          b += p & 255;
          ++n;
        }
      if (n) out[size_t(y) * c.width + x] = ((r / n) << 16) | ((g / n) << 8) | (b / n);
    }
  }
  return out;
}

}  // namespace

struct Renderer::Impl {
  SDL_Renderer* r;
  TtfText& ttf;
  bool software = false;
  int quads = 0;
  long frame = 0;

  struct CanvasTex {
    std::weak_ptr<Canvas> owner;
    uint64_t version = 0;
    SDL_Texture* tex = nullptr;
    SDL_Texture* white = nullptr;  // same alpha, white colour: carries colour offsets
    bool smoothing = true;
    bool texAdd = false;             // blend mode each texture was last given
    bool whiteAdd = true;
    void release() {
      if (tex) SDL_DestroyTexture(tex);
      if (white) SDL_DestroyTexture(white);
      tex = white = nullptr;
    }
  };
  std::unordered_map<const Canvas*, CanvasTex> canvases;

  // The last entries found, by address: most quads find theirs here without hashing. The
  // map's entries stay put until the sweep, which empties this too.
  template <class K, class V>
  struct Recent {
    static constexpr size_t N = 64;
    std::pair<const K*, V*> slots[N] = {};
    static size_t at(const K* k) { return (reinterpret_cast<uintptr_t>(k) >> 4) % N; }
    V* find(const K* k) const {
      auto& s = slots[at(k)];
      return s.first == k ? s.second : nullptr;
    }
    void put(const K* k, V* v) { slots[at(k)] = {k, v}; }
    void clear() {
      for (auto& s : slots) s = {};
    }
  };
  Recent<Canvas, CanvasTex> recentCanvases;

  struct TextTex {
    std::weak_ptr<const Node> owner;
    uint64_t version = 0;
    double leading = 0, scale = 0;
    const TextLayoutEngine* engine = nullptr;
    TtfText::Rendered pic;
  };
  std::unordered_map<const Text*, TextTex> texts;
  Recent<Text, TextTex> recentTexts;

  Impl(SDL_Renderer* rr, TtfText& t) : r(rr), ttf(t) {
    SDL_RendererInfo info;
    software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  }
  ~Impl() {
    for (auto& [k, e] : canvases) e.release();
  }

  SDL_Texture* upload(const Canvas& c, const uint32_t* pixels) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, c.width, c.height);
    if (!t) {
      SDL_Log("SDL_CreateTexture %dx%d failed: %s", c.width, c.height, SDL_GetError());
      return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, pixels, c.width * 4);
    SDL_SetTextureScaleMode(t, c.smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
  }

  CanvasTex* entry(const CanvasPtr& c) {
    if (!c || c->width <= 0 || c->height <= 0 || c->pixels.size() < size_t(c->width) * c->height) return nullptr;
    CanvasTex* found = recentCanvases.find(c.get());
    if (!found) {
      found = &canvases[c.get()];
      recentCanvases.put(c.get(), found);
    }
    CanvasTex& e = *found;
    // An expired owner means a new entry, or a new canvas at a dead one's address.
    if (e.owner.expired() || e.version != c->version) {
      e.release();
      e.owner = c;
      e.version = c->version;
      e.smoothing = c->smoothing;
      e.texAdd = false;
      e.whiteAdd = true;
      if (c->smoothing) {
        auto bled = bleedEdges(*c);
        e.tex = upload(*c, bled.data());
      } else {
        e.tex = upload(*c, c->pixels.data());
      }
    }
    if (!e.tex) return nullptr;  // failed for this version: not retried every frame
    if (e.smoothing != c->smoothing) {
      e.smoothing = c->smoothing;
      auto mode = c->smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
      SDL_SetTextureScaleMode(e.tex, mode);
      if (e.white) SDL_SetTextureScaleMode(e.white, mode);
    }
    return &e;
  }

  SDL_Texture* silhouette(CanvasTex& e, const Canvas& c) {
    if (!e.white) {
      std::vector<uint32_t> px(c.pixels.size());
      for (size_t i = 0; i < px.size(); ++i) px[i] = (c.pixels[i] & 0xFF000000u) | 0x00FFFFFFu;
      e.white = upload(c, px.data());
      if (e.white) SDL_SetTextureBlendMode(e.white, SDL_BLENDMODE_ADD);
    }
    return e.white;
  }

  // The software renderer samples rotated geometry without filtering; its rotated copy
  // filters, and covers every rotation with a scale along the picture's own axes.
  bool rotatedCopy(SDL_Texture* t, const Rect& local, const Matrix& m, SDL_Color col) {
    if (std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9) return false;
    double sx = std::hypot(m.a, m.b), th = std::atan2(m.b, m.a);
    double sy = -m.c * std::sin(th) + m.d * std::cos(th);
    if (sx < 1e-9 || std::abs(std::abs(sy) - std::hypot(m.c, m.d)) > 1e-6 * (1 + std::abs(sy))) return false;
    Point c = m.apply(local.x + local.w / 2, local.y + local.h / 2);
    float w = float(local.w * sx), h = float(local.h * std::abs(sy));
    SDL_FRect dst{float(c.x) - w / 2, float(c.y) - h / 2, w, h};
    SDL_SetTextureColorMod(t, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(t, col.a);
    SDL_RenderCopyExF(r, t, nullptr, &dst, th * 180 / M_PI, nullptr, sy < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    return true;
  }

  // `mode` is the blend mode the texture has now: it is set only when it changes.
  void quad(SDL_Texture* t, const Rect& local, const Matrix& m, SDL_Color col, bool add, bool& mode) {
    if (!t || col.a == 0) return;
    if (mode != add) {
      SDL_SetTextureBlendMode(t, add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
      mode = add;
    }
    if (software && rotatedCopy(t, local, m, col)) {
      ++quads;
      return;
    }
    Point p[4] = {m.apply(local.x, local.y), m.apply(local.x + local.w, local.y),
                  m.apply(local.x + local.w, local.y + local.h), m.apply(local.x, local.y + local.h)};
    static const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{float(p[i].x), float(p[i].y)}, col, uv[i]};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, t, v, 4, idx, 6);
    ++quads;
  }

  // Multipliers modulate the picture; positive offsets add a white silhouette tinted by
  // the offset on top, which together give picture * multiplier + offset.
  void drawCanvas(const CanvasPtr& c, const Rect& local, const Matrix& m, double alpha, const ColorTransform& ct,
                  bool add) {
    CanvasTex* e = entry(c);
    if (!e) return;
    Uint8 a = channel(alpha * ct.am * 255);
    if (a == 0) return;
    quad(e->tex, local, m, {channel(ct.rm * 255), channel(ct.gm * 255), channel(ct.bm * 255), a}, add, e->texAdd);
    if (ct.ro > 0 || ct.go > 0 || ct.bo > 0)
      quad(silhouette(*e, *c), local, m, {channel(ct.ro), channel(ct.go), channel(ct.bo), a}, true, e->whiteAdd);
  }

  void drawText(const Text& t, const Matrix& m, double alpha, const ColorTransform& ct, bool add, double scale) {
    TextTex* found = recentTexts.find(&t);
    if (!found) {
      found = &texts[&t];
      recentTexts.put(&t, found);
    }
    TextTex& e = *found;
    const TextLayoutEngine* engine = Text::layoutEngine();
    if (e.owner.expired() || e.version != t.version() || e.leading != t.leading || e.engine != engine ||
        e.scale != scale) {
      e.owner = t.weak_from_this();
      e.version = t.version();
      e.leading = t.leading;
      e.engine = engine;
      e.scale = scale;
      e.pic = ttf.render(t, scale);
    }
    if (!e.pic.canvas) return;
    Rect local{e.pic.originX, e.pic.originY, e.pic.canvas->width / e.pic.scale, e.pic.canvas->height / e.pic.scale};
    drawCanvas(e.pic.canvas, local, m, alpha, ct, add);
  }

  void drawNode(const Node& n, const Matrix& parent, double alpha, const ColorTransform& parentCt, bool additive,
                const SDL_Rect& clip, double textScale) {
    if (!n.visible || n.alpha <= 0) return;
    double a = alpha * n.alpha;
    const ColorTransform& nc = n.color;
    const bool plainColor = nc.rm == 1 && nc.gm == 1 && nc.bm == 1 && nc.am == 1 && nc.ro == 0 && nc.go == 0 &&
                            nc.bo == 0 && nc.ao == 0;
    ColorTransform ct = plainColor ? parentCt : parentCt.concat(nc);
    if (a * ct.am <= 0) return;
    // Most nodes are not turned, many not even moved: no sine and cosine, or no product.
    Matrix m;
    if (n.rotation != 0) m = parent * n.localMatrix();
    else if (n.scaleX == 1 && n.scaleY == 1 && n.x == 0 && n.y == 0) m = parent;
    else m = parent * Matrix{n.scaleX, 0, 0, n.scaleY, n.x, n.y};
    bool add = additive || n.additive;

    SDL_Rect inner = clip;
    if (n.mask) {
      Rect b = m.mapRect(*n.mask);
      int l = int(std::lround(b.x)), t = int(std::lround(b.y));
      SDL_Rect mr{l, t, int(std::lround(b.x + b.w)) - l, int(std::lround(b.y + b.h)) - t};
      if (!SDL_IntersectRect(&clip, &mr, &inner)) return;
      SDL_RenderSetClipRect(r, &inner);
    }

    const auto [pic, text] = drawnAs(n);
    if (pic && pic->canvas)
      drawCanvas(pic->canvas, {pic->originX, pic->originY, double(pic->canvas->width), double(pic->canvas->height)}, m, a,
                 ct, add);
    else if (text)
      drawText(*text, m, a, ct, add, textScale);
    // Only a clip (or a type of its own) shows a frame of its own below its children.
    const bool plainType = pic || text || typeid(n) == typeid(Node);
    if (!plainType)
      if (Node* content = n.contentNode()) drawNode(*content, m, a, ct, add, inner, textScale);
    // Nodes lie all over the heap: asking for the next ones early hides most of the wait.
    const auto& kids = n.children();
    for (size_t i = 0; i < kids.size(); ++i) {
      if (i + 2 < kids.size()) {
        const char* next = reinterpret_cast<const char*>(kids[i + 2].get());
        for (int line = 0; line < 4; ++line) __builtin_prefetch(next + line * 64);
      }
      drawNode(*kids[i], m, a, ct, add, inner, textScale);
    }

    if (n.mask) SDL_RenderSetClipRect(r, &clip);
  }

  void sweep() {
    recentCanvases.clear();
    recentTexts.clear();
    // Texts first: a dropped text field frees its picture for the canvas pass below.
    for (auto it = texts.begin(); it != texts.end();) {
      if (it->second.owner.expired())
        it = texts.erase(it);
      else
        ++it;
    }
    for (auto it = canvases.begin(); it != canvases.end();) {
      if (it->second.owner.expired()) {
        it->second.release();
        it = canvases.erase(it);
      } else {
        ++it;
      }
    }
  }
};

Renderer::Renderer(SDL_Renderer* renderer, TtfText& text) : impl_(std::make_unique<Impl>(renderer, text)) {}
Renderer::~Renderer() = default;

void Renderer::draw(const Node& root, const Viewport& vp) {
  Impl& I = *impl_;
  I.quads = 0;
  if (++I.frame % 30 == 0) I.sweep();
  SDL_RenderSetClipRect(I.r, nullptr);
  SDL_SetRenderDrawColor(I.r, 0, 0, 0, 255);
  SDL_RenderClear(I.r);
  SDL_Rect stage{int(vp.offsetX), int(vp.offsetY), int(std::lround(Stage::WIDTH * vp.scale)),
                 int(std::lround(Stage::HEIGHT * vp.scale))};
  SDL_RenderSetClipRect(I.r, &stage);
  // Glyphs are drawn at output resolution; rounding keeps a window drag from re-rendering
  // on every pixel of change.
  double textScale = std::max(0.25, std::round(vp.scale * 20) / 20);
  I.drawNode(root, vp.matrix(), 1.0, ColorTransform{}, false, stage, textScale);
  SDL_RenderSetClipRect(I.r, nullptr);
}

size_t Renderer::textureCount() const {
  size_t n = 0;
  for (auto& [k, e] : impl_->canvases) n += (e.tex ? 1 : 0) + (e.white ? 1 : 0);
  return n;
}

int Renderer::lastQuads() const { return impl_->quads; }

OffscreenRenderer::OffscreenRenderer(TtfText& text) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, int(Stage::WIDTH), int(Stage::HEIGHT), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
  if (!s) return;
  surface_ = s;
  sdl_ = SDL_CreateSoftwareRenderer(s);
  if (!sdl_) {
    SDL_Log("SDL_CreateSoftwareRenderer failed: %s", SDL_GetError());
    return;
  }
  renderer_ = std::make_unique<Renderer>(sdl_, text);
}

OffscreenRenderer::~OffscreenRenderer() {
  renderer_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (surface_) SDL_FreeSurface(surface_);
}

CanvasPtr OffscreenRenderer::draw(const Node& root) {
  if (!renderer_) return nullptr;
  auto* s = surface_;
  renderer_->draw(root, Viewport::letterbox(s->w, s->h));
  SDL_RenderPresent(sdl_);
  auto c = std::make_shared<Canvas>(s->w, s->h, 0);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&c->pixels[size_t(y) * s->w], static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch,
                size_t(s->w) * 4);
  SDL_UnlockSurface(s);
  return c;
}

bool OffscreenRenderer::drawToPng(const Node& root, const std::string& path) {
  CanvasPtr c = draw(root);
  if (!c) return false;
  if (savePng(*c, path)) return true;
  SDL_Log("Saving %s failed: %s", path.c_str(), IMG_GetError());
  return false;
}

CanvasPtr renderToCanvas(const Node& root, TtfText& text) { return OffscreenRenderer(text).draw(root); }

bool saveScreenshot(const Node& root, const std::string& pngPath, TtfText& text) {
  return OffscreenRenderer(text).drawToPng(root, pngPath);
}

}  // namespace sc
