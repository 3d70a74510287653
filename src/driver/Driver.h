#pragma once
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/RecordType.h"
#include "platform/headless/HeadlessPlatform.h"

namespace sc {

class Game;
class ReplayWriter;

struct DriverOptions {
  std::string dataDir;
  std::string assetDir;
  uint64_t seed = 1;
  std::optional<uint64_t> cosmeticSeed;  // else the one that goes with `seed`
  Store* store = nullptr;  // tests may keep the save in memory
  DeferredImageLoader::Decode decode;
  std::string soundDir;
  // Draws the display tree to a PNG; absent where no renderer is linked.
  std::function<bool(const Node& root, const std::string& path)> screenshot;
  // Where the session is written as a replay (none: not written), and the version it names.
  ReplayWriter* record = nullptr;
  std::string version;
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
  // Ends the replay being written: the frames since its last line and the state the session
  // ended in. `run` does it at the end of its input.
  void finishRecording();

  // What a command is to a replay: played from one (inputs, waits and the version), played
  // and also written into one as typed (what changes the world the game runs in: restarts,
  // the store, the seeds, queued draws), or neither: what only looks (and quits), and `set`,
  // which a replay never runs and a recording only notes.
  enum class InReplay { Played, Written, Looks, Refused };

  // One command of the language: its name, how it is written, what it is to a replay, and
  // what it does with the words after its name (and, for the few that take JSON, the rest
  // of the line).
  struct Command {
    const char* name;
    const char* usage;
    InReplay inReplay;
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
  Record pointAt(const std::vector<std::string>& args, Input::Kind kind, const char* usage);
  Record keyIn(const std::vector<std::string>& args, bool down, bool up, const char* usage);
  Record shot(const std::string& file);
  void step(long long frames = 1);
  DriverOptions options_;
  std::unique_ptr<HeadlessPlatform> platform_;
  std::unique_ptr<Game> game_;
  HeadlessOptions::Services servicesMode_ = HeadlessOptions::Services::Local;
  bool pressing_ = false;
  double pressX_ = 0, pressY_ = 0;
  bool recordingBegun_ = false;
};

// Error answer of the driver.
Record driverError(const std::string& message);

}  // namespace sc
