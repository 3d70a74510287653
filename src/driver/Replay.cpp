/*
 * Turns a running session into lines of the driver's command language and plays such lines back
 * through `Driver::execute`. The writer starts with the seeds and the stored entries, then takes
 * inputs, commands and store failures with their frame numbers, which `reach()` turns into waits
 * between the lines. `finish()` adds the closing state as notes, and `playReplay()` compares those
 * texts with the state its own game ends in. The two sides share the note prefixes and `dumped()`,
 * so a change to either must suit both. The functions at the end empty a folder for playing in and
 * choose the path for a new replay.
 */
#include "driver/Replay.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/Game.h"
#include "driver/Driver.h"
#include "dungeon/Dungeon.h"
#include "dungeon/FloorGen.h"
#include "model/Record.h"
#include "platform/Clock.h"
#include "platform/SqliteStore.h"
#include "platform/headless/HeadlessPlatform.h"

namespace sc {

namespace {

namespace fs = std::filesystem;

// `create()` compares the start of an existing file with this text, so after a change to it files
// with the old wording are refused.
const char* const HEADER = "# Spirecrawl replay. Play it back with: spirecrawl --headless --replay FILE --data DIR";
const char* const END_NOTE = "# The session ended here, in this record and floor grid:";
const std::string RECORD_NOTE = "# record ", GRID_NOTE = "# grid ";
// Far longer than any line a session writes (the largest is a save's `put`).
constexpr size_t MAX_LINE = size_t(16) << 20;
// Beside the save in a folder a replay has played in: its save may be emptied again.
const char* const REPLAY_FOLDER_MARK = "replay-folder";
// Lines skipped are each named up to here, then only counted.
constexpr int SKIPS_NAMED = 10;

struct KeyWord {
  Key key;
  const char* name;
};
// Read in both directions, by `keyName()` when writing and by `keyNamed()` for a word.
constexpr KeyWord KEY_WORDS[] = {{Key::Left, "left"},   {Key::Up, "up"},     {Key::Right, "right"}, {Key::Down, "down"},
                                 {Key::Back, "back"},   {Key::Enter, "enter"}, {Key::Space, "space"}, {Key::Other, "other"}};

// A coordinate as short as it reads back exactly.
std::string number(double v) {
  // 12.0 becomes `12`, while 0.5 takes the JSON path below. The bound keeps the cast within the
  // range of long long.
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  return Record(v).dump();
}

// Positions are written relative to the middle of the stage, so a press at exactly half its width
// and height becomes `pressat 0 0`.
std::string inputLine(const Input& in) {
  auto at = [&](const char* command) {
    return std::string(command) + " " + number(in.x - Stage::WIDTH / 2) + " " + number(in.y - Stage::HEIGHT / 2);
  };
  switch (in.kind) {
    case Input::Kind::Press: return at("pressat");
    case Input::Kind::Move: return at("hover");
    case Input::Kind::Release: return at("releaseat");
    case Input::Kind::KeyDown: return std::string("keydown ") + keyName(in.key);
    case Input::Kind::KeyUp: return std::string("keyup ") + keyName(in.key);
    case Input::Kind::FocusLost: return "focus off";
    case Input::Kind::FocusGained: return "focus on";
  }
  // Reached only by a kind without a case above. Playback passes over the blank line this would
  // give.
  return "";
}

// Compact output keeps a value on one line, as breaks inside strings are escaped. Invalid UTF-8 is
// replaced, where the default handler would throw.
std::string dumped(const Record& r) { return r.dump(-1, ' ', false, Record::error_handler_t::replace); }

// A store key the command language can carry: one printable word.
bool plainWord(const std::string& k) {
  return !k.empty() && std::all_of(k.begin(), k.end(), [](char c) { return c > ' ' && c != 0x7f; });
}

enum class Got { Line, TooLong, CutOff, End };

// One line without its break. A last line that ends without one was cut off.
Got readLine(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf* buf = in.rdbuf();
  bool any = false;
  for (;;) {
    const int c = buf ? buf->sbumpc() : EOF;
    if (c == EOF) return any ? Got::CutOff : Got::End;
    any = true;
    // A line may hold exactly MAX_LINE bytes. One byte more is kept as the sign of excess and the
    // rest is read but dropped, so the next call starts on the next line.
    if (c == '\n') return line.size() > MAX_LINE ? Got::TooLong : Got::Line;
    if (line.size() <= MAX_LINE) line.push_back(char(c));
  }
}

// The keys at the top of two records whose values differ, for saying where a replay went apart.
std::string differingKeys(const Record& a, const Record& b) {
  if (!a.is_object() || !b.is_object()) return "";
  std::vector<std::string> keys;
  // The `contains` test must come first: `[]` on a const record is undefined for a missing key.
  for (auto& [k, v] : a.items())
    if (!b.contains(k) || b[k] != v) keys.push_back(k);
  // Only keys missing from `a` are added here, so no key is named twice.
  for (auto& [k, v] : b.items())
    if (!a.contains(k)) keys.push_back(k);
  std::string out;
  for (size_t i = 0; i < keys.size() && i < 8; ++i) out += (i ? ", " : "") + keys[i];
  if (keys.size() > 8) out += ", ...";
  return out;
}

}  // namespace

const char* keyName(Key k) {
  for (auto& w : KEY_WORDS)
    if (w.key == k) return w.name;
  // A key without a row is written as `other` and so reads back as Key::Other.
  return "other";
}

std::optional<Key> keyNamed(const std::string& name) {
  for (auto& w : KEY_WORDS)
    if (name == w.name) return w.key;
  return std::nullopt;
}

Record floorGridOf(const Game& game) {
  const FloorGrid* g = game.dungeon ? game.dungeon->currentGrid() : nullptr;
  // Without a floor this is null, which dumps as `null` and can still be compared as text.
  return g ? gridToDriverJson(*g) : Record(nullptr);
}

// ---------------------------------------------------------------- writing

std::unique_ptr<ReplayWriter> ReplayWriter::create(const std::string& path, std::string& error) {
  // Without waiting on a pipe, and never over a file that holds something else (a save).
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = std::strerror(errno);
    return nullptr;
  }
  struct stat st {};
  std::string head(std::strlen(HEADER), '\0');
  const bool plain = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  // A file that O_CREAT has just made is empty and passes. One shorter than the header gives a
  // short read and is refused. Nothing is truncated before this test.
  const bool ours = plain && (st.st_size == 0 || (::read(fd, head.data(), head.size()) == ssize_t(head.size()) &&
                                                   head == HEADER));
  if (!ours) {
    ::close(fd);
    error = plain ? "it exists and is not a replay; it was left alone" : "not a plain file";
    return nullptr;
  }
  // Reading the header moved the offset, so without the seek the first write would leave a gap of
  // zero bytes at the start.
  if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) {
    // Taken before `close`, which may change errno.
    error = std::strerror(errno);
    ::close(fd);
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // From here the writer owns the descriptor, and closes it on a failed write or in its
  // destructor.
  return std::unique_ptr<ReplayWriter>(new ReplayWriter(fd, path));
}

ReplayWriter::~ReplayWriter() {
  if (fd_ >= 0) ::close(fd_);
}

bool ReplayWriter::writeOut(const std::string& text) {
  // After a failure `fd_` is -1, so later lines are dropped here and the message is printed only
  // once.
  if (fd_ < 0) return false;
  size_t done = 0;
  while (done < text.size()) {
    // A write may take only part of the text, so the loop goes on from `done`. An interrupted call
    // is repeated.
    ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      std::cerr << "spirecrawl: the replay " << path_ << " could not be written (" << std::strerror(errno)
                << "); the game goes on without it\n";
      ::close(fd_);
      fd_ = -1;
      return false;
    }
    done += size_t(n);
  }
  // `size_` is the offset where the next line starts; `storeAnswered()` truncates to offsets taken
  // from it.
  size_ += off_t(text.size());
  return true;
}

void ReplayWriter::put(const std::string& line) { writeOut(line + "\n"); }

void ReplayWriter::reach(long long frame) {
  // With `frame_` at 10, frame 25 gives `wait 15 frames`. An equal or earlier frame writes
  // nothing, and `frame_` does not go back.
  if (frame > frame_) put("wait " + std::to_string(frame - frame_) + " frames");
  frame_ = std::max(frame_, frame);
}

void ReplayWriter::begin(const std::string& version, uint64_t rulesSeed, uint64_t cosmeticSeed, Store& store) {
  put(HEADER);
  put("version " + version);
  put("seed " + std::to_string(rulesSeed) + " " + std::to_string(cosmeticSeed));
  for (const std::string& key : store.keys()) {
    if (!plainWord(key)) {
      note("a stored entry whose name is not one word is left out");
      continue;
    }
    std::optional<std::string> raw = store.read(key);
    // An entry that gives no text now is left out without a note.
    if (!raw) continue;
    Record v = parseRecord(*raw);
    if (v.is_discarded()) {
      // Unreadable either way: the game treats a text where it wants a record as damage too.
      note(key + " holds no JSON; a text stands in for it");
      v = "unreadable";
    }
    // Parsing and dumping again brings JSON that was stored over several lines onto one.
    put("put " + key + " " + dumped(v));
  }
  // Comes after the `put` lines, so the store is filled before the game restarts on it. Later
  // waits count from frame 0 here.
  put("restart");
  frame_ = 0;
}

void ReplayWriter::arriving(const Input& in, long long frame) {
  reach(frame);
  inputLine_ = inputLine(in);
  // Taken after `reach()`, so cutting back to this offset removes the input's line but keeps the
  // wait before it.
  inputAt_ = size_;
  handling_ = true;
  put(inputLine_);
}

// From now on a change in the store's answers is appended at the end, no longer put before an
// input.
void ReplayWriter::handled() { handling_ = false; }

void ReplayWriter::command(const std::string& line, long long frame) {
  reach(frame);
  put(line);
}

void ReplayWriter::note(const std::string& text) {
  std::string line = "# " + text;
  // A break inside the text would start a new line that playback takes for a command.
  std::replace(line.begin(), line.end(), '\n', ' ');
  put(line);
}

void ReplayWriter::storeAnswered(bool ok, long long frame, bool ticking) {
  // The flag means the opposite of `ok`, so unequal values mean no change. If `storeFailing_` is
  // false, the answers ok, fail, fail, ok write one `store fail` and one `store ok`.
  if (ok != storeFailing_) return;  // as the replay's store will answer anyway
  storeFailing_ = !ok;
  const std::string line = storeFailing_ ? "store fail" : "store ok";
  if (handling_ && fd_ >= 0) {
    // The input being handled wrote: the switch goes in front of its line.
    if (::ftruncate(fd_, inputAt_) != 0 || ::lseek(fd_, inputAt_, SEEK_SET) != inputAt_) return;
    size_ = inputAt_;
    put(line);
    // Moves past the switch: an input line at offset 100 now starts at 111, after the 11 bytes of
    // `store fail` and its break.
    inputAt_ = size_;
    put(inputLine_);
    return;
  }
  // Inside a frame: before that frame, which `frames()` already counts.
  reach(ticking ? frame - 1 : frame);
  put(line);
}

void ReplayWriter::finish(long long frame, const Record& player, const Record& grid) {
  // Writes the frames that ran after the last line, so playback reaches the same frame before it
  // compares.
  reach(frame);
  put(END_NOTE);
  put(RECORD_NOTE + dumped(player));
  put(GRID_NOTE + dumped(grid));
}

InputGate::Listener ReplayWriter::listener(const Clock& clock) {
  // Both callbacks keep `this` and a reference to the clock, so the writer and the clock must
  // outlive the listener.
  return {[this, &clock](const Input& in) { arriving(in, clock.frames()); }, [this] { handled(); }};
}

std::function<void(bool)> ReplayWriter::storeWatcher(ReplayWriter* writer, const Clock& clock) {
  return [writer, &clock](bool ok) {
    // The writer may be null, when nothing is recorded. The clock is held by reference and read at
    // each answer.
    if (writer) writer->storeAnswered(ok, clock.frames(), clock.ticking());
  };
}

// ---------------------------------------------------------------- playing

ReplayOutcome playReplay(Driver& d, std::istream& in, std::ostream& say, const std::string& version) {
  ReplayOutcome out;
  const std::string tag = "spirecrawl: replay: ";
  std::optional<std::string> endRecord, endGrid;
  bool sawVersion = false;
  std::string line;
  for (int n = 1;; ++n) {
    const Got got = readLine(in, line);
    if (got == Got::End) break;
    // Half a line could still be a valid command: `wait 15 frames` cut after the 1 would wait for
    // another time, so it is not run.
    if (got == Got::CutOff) {
      out.cutOff = true;
      say << tag << "line " << n << " is cut off (the session ended while writing it); played up to the line before\n";
      break;
    }
    auto skip = [&](const std::string& why) {
      // The count goes up for unnamed skips too, as the total is reported at the end.
      if (++out.skipped <= SKIPS_NAMED) say << tag << "line " << n << ": " << why << "; skipped\n";
    };
    if (got == Got::TooLong) {
      skip("longer than any line of a replay");
      continue;
    }
    // Accepts files with CRLF breaks. A leftover `\r` would also make the closing texts below
    // differ.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    if (line[0] == '#') {
      // If such a note appears more than once, the last one counts.
      if (line.compare(0, RECORD_NOTE.size(), RECORD_NOTE) == 0) endRecord = line.substr(RECORD_NOTE.size());
      if (line.compare(0, GRID_NOTE.size(), GRID_NOTE) == 0) endGrid = line.substr(GRID_NOTE.size());
      continue;
    }
    std::istringstream words(line);
    std::string name, recorded;
    words >> name;
    const Driver::Command* command = nullptr;
    for (auto& c : Driver::commands())
      if (name == c.name) command = &c;
    if (!command || command->inReplay == Driver::InReplay::Looks || command->inReplay == Driver::InReplay::Refused) {
      skip(command ? "'" + name + "' is not part of a replay" : "not a command of the driver");
      continue;
    }
    if (name == "version") {
      // Only the first `version` line is compared, and a difference only warns. The line is still
      // executed below like the others.
      words >> recorded;
      if (!sawVersion && recorded != version)
        say << tag << "made by spirecrawl " << (recorded.empty() ? "of no version named" : recorded) << ", this is "
            << version << "; it may play differently\n";
      sawVersion = true;
    }
    bool stop = false;
    Record answer;
    try {
      // An exception becomes an error answer, so one failing command does not end the playback.
      answer = d.execute(line, stop);
    } catch (const std::exception& e) {
      answer = driverError(std::string("failed: ") + e.what());
    }
    // Counts each line handed to the driver, waits and failed commands included.
    ++out.inputs;
    if (answer.is_object() && answer.contains("error"))
      say << tag << "line " << n << ": " << dumped(answer["error"]) << "\n";
    // What the session still sent after the exit (the rest of a key press) plays on.
    if (!out.exited && d.platform().lifecycle.exited) {
      out.exited = true;
      say << tag << "the game exited at line " << n << "\n";
    }
  }
  if (out.skipped > SKIPS_NAMED) say << tag << out.skipped << " lines skipped in all\n";
  if (!sawVersion) say << tag << "names no version; it may have been made by another one\n";
  if (!endRecord && !out.cutOff && out.inputs > 0)
    say << tag << "the session's end is not in it (the game was killed or crashed); played up to its last line\n";
  // Without both notes, or after a cut-off line, `sameEnd` is not set here, which differs from
  // false.
  if (endRecord && endGrid && !out.cutOff) {
    const Record player = d.game().player();
    const Record grid = floorGridOf(d.game());
    // The comparison is between texts, so the format of `dumped()` matters as much as the values.
    const bool sameRecord = dumped(player) == *endRecord, sameGrid = dumped(grid) == *endGrid;
    out.sameEnd = sameRecord && sameGrid;
    if (*out.sameEnd) {
      say << tag << "ends in the session's own record and floor grid\n";
    } else {
      std::string where = sameRecord ? "" : "the record";
      if (!sameRecord) {
        const std::string keys = differingKeys(parseRecord(*endRecord), player);
        // The keys are empty when the recorded text is not a JSON object; then only `the record`
        // is named.
        if (!keys.empty()) where += " (" + keys + ")";
      }
      if (!sameGrid) where += std::string(where.empty() ? "" : " and ") + "the floor grid";
      say << tag << "ends apart from the session: " << where << " differ\n";
    }
  }
  return out;
}

// ---------------------------------------------------------------- files

bool claimReplayFolder(const std::string& dir, std::string& error) {
  if (!makePrivateDir(dir)) {
    error = "cannot make the folder";
    return false;
  }
  SqliteStore store(HeadlessPlatform::storePath(dir));
  if (!store.ok()) {
    error = "cannot open its save (is the game running on it?)";
    return false;
  }
  const std::string mark = dir + "/" + REPLAY_FOLDER_MARK;
  std::error_code ec;
  // An unmarked folder is accepted only while its save is empty.
  if (!store.keys().empty() && !fs::exists(mark, ec)) {
    error = "it holds a save no replay put there; give a folder of its own";
    return false;
  }
  if (!fs::exists(mark, ec)) {
    // The mark is made before anything is erased, so if the emptying stops halfway a later call
    // may still finish it. O_NOFOLLOW refuses a symbolic link in its place.
    const int fd = ::open(mark.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      error = std::string("cannot mark it as a replay's: ") + std::strerror(errno);
      return false;
    }
    ::close(fd);
  }
  bool all = true;
  // `erase` stands before `all` so that each key is tried even after one has failed.
  for (const std::string& key : store.keys()) all = store.erase(key) && all;
  if (!all || !store.keys().empty()) error = "cannot empty its save";
  return all && store.keys().empty();
}

std::string keptReplayPath(const std::string& dir, int keep) {
  if (!makePrivateDir(dir)) return "";
  std::vector<fs::directory_entry> kept;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    // Only regular files with this prefix and extension count towards the limit and can be
    // removed.
    if (e.is_regular_file(ec) && name.rfind("replay-", 0) == 0 && e.path().extension() == ".txt") kept.push_back(e);
  }
  std::sort(kept.begin(), kept.end(), [](const fs::directory_entry& a, const fs::directory_entry& b) {
    std::error_code e1, e2;
    auto ta = a.last_write_time(e1), tb = b.last_write_time(e2);
    // Oldest first; names settle equal times.
    return ta != tb ? ta < tb : a.path().filename() < b.path().filename();
  });
  // Leaves room for the new file: with `keep` 5 and 7 files, the 3 oldest go and 4 stay. A `keep`
  // of 1 or less removes them all.
  for (size_t i = 0; i + size_t(std::max(keep - 1, 0)) < kept.size(); ++i) fs::remove(kept[i].path(), ec);
  char stamp[32];
  std::time_t t = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&t));
  std::string path = dir + "/replay-" + stamp + ".txt";
  // A second replay within the same second gets `-2`, the next `-3`. The path is only chosen here;
  // no file is made.
  for (int i = 2; fs::exists(path, ec); ++i) path = dir + "/replay-" + stamp + "-" + std::to_string(i) + ".txt";
  return path;
}

}  // namespace sc
