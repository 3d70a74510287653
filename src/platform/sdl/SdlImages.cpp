/*
 * Moves pictures between files and canvases. Loading goes through SDL_image and a conversion to
 * one 32-bit format; saving feeds libpng one row at a time. Both directions treat a pixel as a
 * number with alpha in the top byte, then red, green and blue, and report failure through the
 * return value.
 */
#include "platform/sdl/SdlImages.h"

#include <SDL.h>
#include <SDL_image.h>

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace sc {

CanvasPtr loadPng(const std::string& path) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return nullptr;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return nullptr;
  auto canvas = std::make_shared<Canvas>(s->w, s->h, 0);
  SDL_LockSurface(s);
  // Copied row by row because the surface's pitch may be wider than four bytes per pixel, while
  // the canvas has no padding.
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&canvas->pixels[size_t(y) * s->w], static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch,
                size_t(s->w) * 4);
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return canvas;
}

bool savePng(const Canvas& canvas, const std::string& path) {
  if (canvas.width <= 0 || canvas.height <= 0) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  std::vector<uint8_t> row(size_t(canvas.width) * 4);
  // libpng reports an error by jumping back here; the block is then skipped and ok is still false.
  if (info && !setjmp(png_jmpbuf(png))) {
    png_init_io(png, f);
    // Screenshots and pictures are written often by the tests and tools: a light deflate
    // keeps them small enough at a fraction of the default's time.
    png_set_compression_level(png, 2);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, png_uint_32(canvas.width), png_uint_32(canvas.height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < canvas.height; ++y) {
      const uint32_t* px = &canvas.pixels[size_t(y) * size_t(canvas.width)];
      for (int x = 0; x < canvas.width; ++x) {
        uint32_t p = px[x];
        uint8_t* o = &row[size_t(x) * 4];
        // PNG wants the bytes as red, green, blue, alpha: 0x80FF0000 is written as FF 00 00 80.
        o[0] = uint8_t(p >> 16);
        o[1] = uint8_t(p >> 8);
        o[2] = uint8_t(p);
        o[3] = uint8_t(p >> 24);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, info ? &info : nullptr);
  // The close comes first in the expression so that it runs after an error too; a failed final
  // flush also counts as failure, and the partial file is removed.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) std::remove(path.c_str());
  return ok;
}

}  // namespace sc
