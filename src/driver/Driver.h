#pragma once
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "model/RecordType.h"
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
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;
  // Runs one command. `stop` turns true when the driver should end.
  Record execute(const std::string& line, bool& stop);
  int run(std::istream& in, std::ostream& out);
  Game& game() { return *game_; }
  HeadlessPlatform& platform() { return *platform_; }
  void start();

  // One command of the language: its name, how it is written, and what it does with the
  // words after its name (and, for the few that take JSON, the rest of the line).
  struct Command {
    const char* name;
    const char* usage;
    std::function<Record(Driver&, const std::vector<std::string>& args, const std::string& rest, bool& stop)> run;
  };
  static const std::vector<Command>& commands();

 private:
  Record tap(const std::string& path, bool hold);
  Record get(const std::string& path);
  Record tree(const Node& n);
  Record info(const std::vector<std::string>& args);
  Record gen(const std::vector<std::string>& args);
  Record grid();
  Record sounds();
  Record events();
  Record services();
  Record flick(double dx, double dy);
  Record shot(const std::string& file);
  void step(long long frames = 1);
  DriverOptions options_;
  std::unique_ptr<HeadlessPlatform> platform_;
  std::unique_ptr<Game> game_;
  HeadlessOptions::Services servicesMode_ = HeadlessOptions::Services::Off;
  bool pressing_ = false;
  double pressX_ = 0, pressY_ = 0;
};

// Error answer of the driver.
Record driverError(const std::string& message);

}  // namespace sc
