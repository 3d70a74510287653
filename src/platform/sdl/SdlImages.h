// Reading picture files into canvases and writing canvases as PNG.
// The game, the picture tool and the shot tests share them.
#pragma once
#include <string>

#include "platform/Canvas.h"

namespace sc {

// Decodes a picture file (PNG, or anything SDL_image reads) into an ARGB canvas with
// straight alpha. Null when the file is missing or unreadable.
CanvasPtr loadPng(const std::string& path);

// Writes a canvas as a PNG file; false on failure.
bool savePng(const Canvas& canvas, const std::string& path);

}  // namespace sc
