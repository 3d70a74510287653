// The driver with the window program's fonts, decoder and off-screen renderer.
#include "DriverMode.h"

#include <fstream>
#include <iostream>

#include "BuildConfig.h"
#include "driver/Driver.h"
#include "driver/Replay.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlImages.h"
#include "platform/sdl/TtfText.h"

namespace sc {

int runDriverMode(const DriverMode& mode) {
  std::ifstream replay;
  if (!mode.replay.empty()) {
    replay.open(mode.replay, std::ios::binary);
    if (!replay) {
      std::cerr << "spirecrawl: cannot read the replay " << mode.replay << "\n";
      return 1;
    }
    // The replay brings its own save; whatever an earlier replay left in the folder goes.
    std::string why;
    if (!claimReplayFolder(mode.dataDir, why)) {
      std::cerr << "spirecrawl: cannot play the replay in " << mode.dataDir << ": " << why << "\n";
      return 1;
    }
  }
  std::unique_ptr<ReplayWriter> writer;
  if (!mode.record.empty()) {
    std::string why;
    writer = ReplayWriter::create(mode.record, why);
    if (!writer) {
      std::cerr << "spirecrawl: cannot write the replay " << mode.record << ": " << why << "\n";
      return 1;
    }
  }
  TtfText ttf;
  Text::setLayoutEngine(&ttf);
  OffscreenRenderer offscreen(ttf);
  DriverOptions o;
  o.dataDir = mode.dataDir;
  o.assetDir = mode.assets;
  o.seed = mode.seed;
  o.decode = loadPng;
  o.soundDir = mode.assets + "/sound";
  o.screenshot = [&](const Node& root, const std::string& path) { return offscreen.drawToPng(root, path); };
  o.record = writer.get();
  o.version = config::VERSION;
  Driver driver(o);
  if (replay.is_open()) playReplay(driver, replay, std::cerr, config::VERSION);
  return driver.run(std::cin, std::cout);
}

}  // namespace sc
