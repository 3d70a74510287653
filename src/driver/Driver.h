#pragma once
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/Record.h"
#include "platform/headless/HeadlessPlatform.h"

namespace sc {

class Game;

struct DriverOptions {
  std::string dataDir;
  std::string assetDir;
  uint64_t seed = 1;
  Store* store = nullptr;  // tests may keep the save in memory
  DeferredImageLoader::Decode decode;
  std::string soundDir;
  // Draws the display tree to a PNG; absent where no renderer is linked.
  std::function<bool(const Node& root, const std::string& path)> screenshot;
};

// The headless game with its line-by-line command language, one JSON answer per command.
class Driver {
 public:
  explicit Driver(DriverOptions options);
  ~Driver();
  // Runs one command. `stop` turns true when the driver should end.
  Record execute(const std::string& line, bool& stop);
  int run(std::istream& in, std::ostream& out);
  Game& game() { return *game_; }
  HeadlessPlatform& platform() { return *platform_; }
  void start();

 private:
  Record tap(const std::string& path);
  // Presses at a stage point (and releases, for a tap); answers what took it.
  Record pointAt(double sx, double sy, bool release = true);
  Record get(const std::string& path);
  Record info(const std::vector<std::string>& args);
  Record gen(const std::vector<std::string>& args);
  Record grid();
  void step(int frames = 1);
  DriverOptions options_;
  std::unique_ptr<HeadlessPlatform> platform_;
  std::unique_ptr<Game> game_;
  bool storeFailing_ = false;
  bool pressing_ = false;
  double pressX_ = 0, pressY_ = 0;
};

// Error answer of the driver.
Record driverError(const std::string& message);

}  // namespace sc
