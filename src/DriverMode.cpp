// The driver with the window program's fonts, decoder and off-screen renderer.
#include "DriverMode.h"

#include <iostream>

#include "driver/Driver.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlImages.h"
#include "platform/sdl/TtfText.h"

namespace sc {

int runDriverMode(const std::string& dataDir, const std::string& assets, uint64_t seed) {
  TtfText ttf;
  Text::setLayoutEngine(&ttf);
  OffscreenRenderer offscreen(ttf);
  DriverOptions o;
  o.dataDir = dataDir;
  o.assetDir = assets;
  o.seed = seed;
  o.decode = loadPng;
  o.soundDir = assets + "/sound";
  o.screenshot = [&](const Node& root, const std::string& path) { return offscreen.drawToPng(root, path); };
  Driver driver(o);
  return driver.run(std::cin, std::cout);
}

}  // namespace sc
