#pragma once
// Replays: a session written in the driver's command language while it is played (the
// program's version, the seeds, the save it started from as `put` lines, then every input
// with the frames between), and played back on a copy of that save.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "model/RecordType.h"
#include "platform/Input.h"

namespace sc {

class Clock;
class Driver;
class Game;
class Store;

// The driver's names of the keys (`key`, `keydown`, `keyup`).
const char* keyName(Key k);
std::optional<Key> keyNamed(const std::string& name);

// The floor grid as the driver's `grid` prints it, null when there is no floor.
Record floorGridOf(const Game& game);

// Writes a replay as the session goes. Every line goes to the file with one write of its
// own, so whatever ends the process, the file holds every line up to the last input.
class ReplayWriter {
 public:
  // Creates or empties the file; null, with the reason in `error`, when that cannot be done.
  static std::unique_ptr<ReplayWriter> create(const std::string& path, std::string& error);
  ~ReplayWriter();
  ReplayWriter(const ReplayWriter&) = delete;
  ReplayWriter& operator=(const ReplayWriter&) = delete;

  // The start, before the game loads: the version, both seeds and the whole store as it is.
  void begin(const std::string& version, uint64_t rulesSeed, uint64_t cosmeticSeed, Store& store);
  // An input at `frame` (frames since the game started), written before the game gets it;
  // `handled` once the game is done with it.
  void arriving(const Input& in, long long frame);
  void handled();
  // A driver command that changes the world the game runs in (restart, store, random, put,
  // save, seed, ...), as it was typed.
  void command(const std::string& line, long long frame);
  void note(const std::string& text);  // a comment line
  void restarted() { frame_ = 0; }     // a new game: its frames count from 0
  // The store answered a write. When that differs from the last answer the replay must
  // switch its store where the session's did: before the frame or the input that wrote.
  void storeAnswered(bool ok, long long frame, bool ticking);
  // A clean end: the frames since the last line, then the record and the floor grid the
  // session ended in, as comments the replay compares itself with.
  void finish(long long frame, const Record& player, const Record& grid);

  // The gate's listener and the store's watcher for a game on `clock`.
  InputGate::Listener listener(const Clock& clock);
  static std::function<void(bool)> storeWatcher(ReplayWriter* writer, const Clock& clock);

  const std::string& path() const { return path_; }
  bool broken() const { return fd_ < 0; }

 private:
  ReplayWriter(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  void reach(long long frame);
  void put(const std::string& line);
  bool writeOut(const std::string& text);
  int fd_;
  std::string path_;
  long long frame_ = 0;     // the frame the file has reached
  off_t size_ = 0;
  bool handling_ = false;   // an input's line is written and the game is handling it
  off_t inputAt_ = 0;       // where that line starts
  std::string inputLine_;
  bool storeFailing_ = false;
};

// What playing a replay came to.
struct ReplayOutcome {
  int inputs = 0;          // lines played
  int skipped = 0;         // lines that are not part of a replay
  bool cutOff = false;     // the last line ended without its line break
  bool exited = false;     // the game exited (Yes to the exit question)
  std::optional<bool> sameEnd;  // against the session's own end, when the replay has it
};

// Plays a replay through the driver: the lines a replay is made of (inputs, waits, `put`,
// `restart`, the store's answers, the seeds) and nothing else; the rest is skipped and said
// on `say`, as are a version other than `version`, a cut-off last line and how the end
// compares with the session's.
ReplayOutcome playReplay(Driver& driver, std::istream& in, std::ostream& say, const std::string& version);

// Makes `dir` the folder a replay plays in and empties its store: a replay plays on a copy of
// its own save and nothing else. A folder whose save no replay put there (a player's own) is
// refused and left as it is; false with the reason in `error`.
bool claimReplayFolder(const std::string& dir, std::string& error);

// A new file for this session's replay in `dir` (made if needed), keeping `keep` replays in
// all: the oldest beyond them are removed. Empty when the folder cannot be made.
std::string keptReplayPath(const std::string& dir, int keep);

}  // namespace sc
