#include "platform/sdl/SdlImages.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace sc {

CanvasPtr loadPng(const std::string& path) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return nullptr;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return nullptr;
  auto canvas = std::make_shared<Canvas>(s->w, s->h, 0);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&canvas->pixels[size_t(y) * s->w], static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch,
                size_t(s->w) * 4);
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return canvas;
}

bool savePng(const Canvas& canvas, const std::string& path) {
  if (canvas.width <= 0 || canvas.height <= 0) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(canvas.pixels.data()), canvas.width,
                                                      canvas.height, 32, canvas.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace sc
