// The SDL renderer of the display tree, and where the stage lands in the window.
// The stage is scaled to fit the window and centred in it.
#pragma once
#include <memory>
#include <string>

#include "platform/Canvas.h"
#include "platform/Geometry.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace sc {

class Node;
class TtfText;

// Where the 640 x 1136 stage lands in an output of outW x outH pixels: scaled to fit,
// centred, black bars on the rest.
struct Viewport {
  double scale = 1, offsetX = 0, offsetY = 0;
  int outW = 640, outH = 1136;
  static Viewport letterbox(int outW, int outH);
  Matrix matrix() const { return {scale, 0, 0, scale, offsetX, offsetY}; }
  Point toStage(double px, double py) const { return {(px - offsetX) / scale, (py - offsetY) / scale}; }
};

// Draws a display tree onto an SDL renderer (not owned). Textures are made once per canvas
// (rebuilt when its version changes) and once per text change, and released after their
// canvas or text field is gone.
class Renderer {
 public:
  Renderer(SDL_Renderer* renderer, TtfText& text);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Clears the output to black and draws the tree; the caller presents.
  void draw(const Node& root, const Viewport& vp);

  size_t textureCount() const;  // live textures, for tests and the frame benchmark
  int lastQuads() const;        // quads drawn by the last draw()

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A 640 x 1136 off-screen software renderer (no window or display needed). Keeping one
// keeps its textures between pictures.
class OffscreenRenderer {
 public:
  explicit OffscreenRenderer(TtfText& text);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;
  bool ok() const { return renderer_ != nullptr; }
  CanvasPtr draw(const Node& root);                           // null on failure
  bool drawToPng(const Node& root, const std::string& path);  // false on failure
  Renderer* renderer() { return renderer_.get(); }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
};

// The tree drawn once into a fresh off-screen renderer.
CanvasPtr renderToCanvas(const Node& root, TtfText& text);
// The same picture written as a PNG file; false on failure.
bool saveScreenshot(const Node& root, const std::string& pngPath, TtfText& text);

}  // namespace sc
