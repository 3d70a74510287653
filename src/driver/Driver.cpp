// The driver's command language: each line read, done on the headless game and answered in
// JSON, from taps and waits to screenshots and the save.
#include "driver/Driver.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "app/Game.h"
#include "app/SaveSchema.h"
#include "driver/CommandText.h"
#include "driver/Replay.h"
#include "dungeon/Dungeon.h"
#include "dungeon/FloorGen.h"
#include "model/Constants.h"
#include "platform/SqliteStore.h"
#include "ui/Pointer.h"
#include "rules/Floors.h"
#include "rules/Items.h"
#include "rules/Monsters.h"
#include "rules/Status.h"
#include "widgets/Num.h"

namespace sc {

// Callers recognise a refusal by the "error" key alone, as tapat does before it sends its release,
// so no successful answer should use that key.
Record driverError(const std::string& message) {
  Record r = Record::object();
  r["error"] = message;
  return r;
}

namespace {

// The longest wait one command may ask for: a day of game time.
constexpr double MAX_WAIT = 24 * 60 * 60;

Record ok() {
  Record r = Record::object();
  r["ok"] = true;
  return r;
}

// Keys of the record that hold a floor or a level: the rules are never asked beyond their bounds.
std::optional<int64_t> boundOf(const std::string& key) {
  // For example, last_floor gives FLOOR_LIMIT and old_level gives LEVEL_LIMIT, while a key outside
  // these lists has no bound and `set` passes its value on unchecked.
  for (const char* k : {"floor", "floor_max", "record_floor", "record_floor_clear", "last_floor"})
    if (key == k) return GameConstants::FLOOR_LIMIT;
  if (key == "level" || key == "old_level") return GameConstants::LEVEL_LIMIT;
  return std::nullopt;
}

using Args = std::vector<std::string>;

}  // namespace

Driver::Driver(DriverOptions options) : options_(std::move(options)) { start(); }

// The game goes first because it was built on the platform's bundle and must not outlive it.
Driver::~Driver() {
  game_.reset();
  platform_.reset();
}

// Serves both the constructor and `restart`. The platform and game are made anew, while options_,
// servicesMode_ and recordingBegun_ carry over, which is how a changed seed or services mode takes
// effect at the next restart.
void Driver::start() {
  // The old pair is torn down, game before platform, before the new platform is made, so two
  // platforms are not alive on the same data directory at once.
  game_.reset();
  platform_.reset();
  HeadlessOptions o;
  o.dataDir = options_.dataDir;
  o.store = options_.store;
  o.assetDir = options_.assetDir;
  o.decode = options_.decode;
  o.soundDir = options_.soundDir;
  o.seed = options_.seed;
  o.cosmeticSeed = options_.cosmeticSeed;
  o.services = servicesMode_;
  platform_ = std::make_unique<HeadlessPlatform>(o);
  // The new platform has a new input gate, so a press held before the restart has nothing left to
  // release.
  pressing_ = false;
  if (ReplayWriter* w = options_.record) {
    // The save as the first game finds it; a restart's is what the session itself left.
    if (!std::exchange(recordingBegun_, true))
      w->begin(options_.version, options_.seed, options_.cosmeticSeed.value_or(cosmeticSeedFor(options_.seed)),
               *platform_->store);
    else
      w->restarted();
    // The gate and the clock belong to the platform just made, so the listener has to be attached
    // again at each start. It is in place before the game exists, so no input to the game goes by
    // unheard.
    platform_->input.listen(w->listener(platform_->clock));
  }
  game_ = std::make_unique<Game>(platform_->bundle());
}

// The closing entry holds the frame count, the player and the floor grid, so it must be taken
// while the game still exists. Clearing the pointer makes a second call do nothing and stops
// execute from recording further commands.
void Driver::finishRecording() {
  if (options_.record) options_.record->finish(platform_->clock.frames(), schema::toJson(game_->player()), floorGridOf(*game_));
  options_.record = nullptr;
}

// Time moves one tick per frame rather than in one jump, so whatever hangs on the clock sees each
// frame in between. A count of zero does nothing.
void Driver::step(long long frames) {
  for (long long i = 0; i < frames; ++i) platform_->clock.tick();
}

// Shared by `tap` and `press`. The node only supplies the point to touch; the pointer events then
// go through the input gate by position, so another node may take them. The "hit" in the answer
// names the taker, or is null if there was none.
Record Driver::tap(const std::string& path, bool hold) {
  NodePtr n = game_->root()->find(path);
  if (!n) return driverError("no node at " + path);
  if (!n->effectivelyVisible()) return driverError(path + " is not visible");
  const Point c{InputGate::onGrid(pointer::centreOf(*n).x), InputGate::onGrid(pointer::centreOf(*n).y)};
  // Aimed before the press is sent, because the press may change the scene and the answer should
  // name what was there to be hit.
  auto hit = pointer::aim(platform_->stage, c.x, c.y);
  platform_->input.pointerDown(c.x, c.y);
  if (!hold) platform_->input.pointerUp(c.x, c.y);
  // The point is kept for a later `release`, which takes no arguments and lets go where the press
  // was made.
  if (hold) {
    pressing_ = true;
    pressX_ = c.x;
    pressY_ = c.y;
  }
  Record r = ok();
  r["hit"] = hit.took ? Record(hit.took->path()) : Record(nullptr);
  return r;
}

Record Driver::get(const std::string& path) {
  NodePtr n = game_->root()->find(path);
  if (!n) return driverError("no node at " + path);
  Record r = cmd::describe(*n, platform_->stage);
  // The name is dropped since the answer already carries the path; tree does the reverse, because
  // nesting shows where a node stands.
  r.erase("name");
  return r;
}

// Calls itself for each listed child, so the answer nests as deep as the scene below the node.
Record Driver::tree(const Node& n) {
  Record r = cmd::describe(n, platform_->stage);
  r.erase("path");
  Record kids = Record::array();
  // A pathless group's children are listed as its parent's, where the group stands.
  std::function<void(const Node&)> list = [&](const Node& parent) {
    for (auto& c : parent.children()) {
      if (c->pathless) list(*c);
      else kids.push_back(tree(*c));
    }
  };
  list(n);
  r["children"] = std::move(kids);
  return r;
}

// The count is checked first because a[0] and a[1] are read straight after. The level is optional,
// is 1 when left out, and applies to items and monsters only.
Record Driver::info(const Args& a) {
  if (a.size() < 2 || a.size() > 3) return driverError("usage: info item|monster ID [LEVEL] | info floor N");
  auto id = cmd::integer(a[1]);
  if (!id) return driverError("not a number: " + a[1]);
  long long level = 1;
  if (a.size() == 3) {
    if (a[0] == "floor") return driverError("usage: info floor N");
    auto l = cmd::integer(a[2]);
    if (!l || *l < 1 || *l > GameConstants::LEVEL_LIMIT)
      return driverError("levels run from 1 to " + std::to_string(GameConstants::LEVEL_LIMIT) + ": " + a[2]);
    level = *l;
  }
  if (a[0] == "item") {
    ItemInfo item = getItemInfo(*id, level);
    Record r = item.toJson();
    r["detail"] = getItemDetailStr(item);
    return r;
  }
  // A monster's figures are worked out against the current player, so the same ID and level may
  // answer differently as the game goes on.
  if (a[0] == "monster") return getMonsterInfo(*id, level, game_->player()).toJson();
  if (a[0] == "floor") {
    if (*id < 1 || *id > GameConstants::FLOOR_LIMIT)
      return driverError("floors run from 1 to " + std::to_string(GameConstants::FLOOR_LIMIT));
    int64_t dungeonLevel = 1;
    // The floor's level comes back through the pointer, apart from the record, and is added to the
    // answer below.
    Record r = getDungeonData(*id, &dungeonLevel);
    r["level"] = dungeonLevel;
    return r;
  }
  return driverError("unknown catalogue: " + a[0]);
}

// The floor is generated for a copy of the player, so the running game keeps its own floor and
// position. The random source is the game's own, though, and drawing from it shifts later rolls; a
// replay must therefore repeat this command, and the table marks it Written.
Record Driver::gen(const Args& a) {
  const Record usage = driverError("usage: gen FLOOR [entrance]");
  if (a.empty() || a.size() > 2) return usage;
  const std::optional<long long> floor = cmd::integer(a[0]);
  const bool entrance = a.size() == 2 && a[1] == "entrance";
  // Any second word other than "entrance" is refused: `gen 5 entrance` passes, `gen 5 door` gets
  // the usage.
  if (!floor || *floor < 1 || (a.size() == 2 && !entrance)) return usage;
  if (*floor > GameConstants::FLOOR_LIMIT)
    return driverError("floors run from 1 to " + std::to_string(GameConstants::FLOOR_LIMIT));
  Player copy = game_->player();
  copy.floor = *floor;
  FloorGrid g = resetFloor(copy, platform_->random, entrance);
  Record r = gridToDriverJson(g);
  r["x"] = copy.x;
  r["y"] = copy.y;
  r["last_floor"] = copy.last_floor;
  return r;
}

Record Driver::grid() {
  Record g = floorGridOf(*game_);
  return g.is_null() ? driverError("there is no dungeon floor yet") : g;
}

Record Driver::sounds() {
  Record r = Record::array();
  for (auto& s : game_->sounds().takeLog()) {
    Record e = Record::object();
    e["name"] = s.name;
    e["vol"] = s.vol;
    e["loop"] = s.loop;
    e["fade"] = s.fade;
    e["kind"] = s.kind;
    e["t"] = s.t;
    r.push_back(std::move(e));
  }
  return r;
}

Record Driver::events() {
  Record r = Record::array();
  for (auto& rep : platform_->analytics.reports) {
    Record e = Record::object();
    if (rep.kind == "event") {
      e["category"] = rep.event.category;
      e["action"] = rep.event.action;
      e["label"] = rep.event.label ? Record(*rep.event.label) : Record(nullptr);
      e["value"] = rep.event.value ? Record(*rep.event.value) : Record(nullptr);
    } else {
      e["exception"] = rep.description;
      e["fatal"] = rep.fatal;
    }
    r.push_back(std::move(e));
  }
  // Cleared once listed, so each answer holds only the reports made since the one before.
  platform_->analytics.reports.clear();
  return r;
}

// Both pointers may be null, depending on the services mode. The flags then read false and the
// lists come back as empty arrays, so the answer has the same keys in each mode.
Record Driver::services() {
  ServicesSeen* s = platform_->seen();
  GameServices* gs = platform_->bundle().services;
  Record r = Record::object();
  r["supported"] = gs && gs->supported();
  r["signed_in"] = gs && gs->signedIn();
  r["scores"] = s ? Record(s->scores) : Record::array();
  r["achievements"] = s ? Record(s->achievements) : Record::array();
  r["views"] = s ? Record(s->views) : Record::array();
  // What was seen is forgotten after it has been copied into the answer, so the next call shows
  // only what is new.
  if (s) {
    s->scores.clear();
    s->achievements.clear();
    s->views.clear();
  }
  return r;
}

// Plays a drag as a finger would make it: press, six moves with a frame before each, then release.
// With DX 60 the moves land 10, 20, 30, 40, 50 and 60 from the start, and the release comes in the
// same frame as the last one.
Record Driver::flick(double dx, double dy) {
  NodePtr surface = game_->root()->find("Dungeon/Background");
  // The drag starts in the middle of the dungeon's background when that is on show, and otherwise
  // in the middle of the stage.
  Point c = surface && surface->effectivelyVisible() ? pointer::centreOf(*surface)
                                                     : Point{Stage::WIDTH / 2, Stage::HEIGHT / 2};
  InputGate& in = platform_->input;
  in.pointerDown(c.x, c.y);
  const int steps = 6;
  for (int i = 1; i <= steps; ++i) {
    step();
    in.pointerMove(c.x + dx * i / steps, c.y + dy * i / steps);
  }
  in.pointerUp(c.x + dx, c.y + dy);
  return ok();
}

// Serves tapat, pressat, releaseat and hover, which differ only in the kind of input. X and Y
// count from the middle of the stage, so `0 0` is its centre, and half the width and height are
// added to get stage coordinates.
Record Driver::pointAt(const Args& a, Input::Kind kind, const char* usage) {
  auto x = a.size() == 2 ? cmd::number(a[0]) : std::nullopt;
  auto y = a.size() == 2 ? cmd::number(a[1]) : std::nullopt;
  if (!x || !y) return driverError(std::string("usage: ") + usage);
  const double sx = InputGate::onGrid(*x + Stage::WIDTH / 2), sy = InputGate::onGrid(*y + Stage::HEIGHT / 2);
  // Asks the stage and not pressing_, so what counts is whether the pointer is down there. This
  // comes before anything is sent, and a refused release leaves the input untouched.
  if (kind == Input::Kind::Release && !platform_->stage.pointerIsDown()) return driverError("nothing is pressed");
  Record r = ok();
  if (kind == Input::Kind::Press) {
    // As in tap, the taker is looked up before the press goes out and can change the scene.
    auto hit = pointer::aim(platform_->stage, sx, sy);
    r["hit"] = hit.took ? Record(hit.took->path()) : Record(nullptr);
    pressing_ = true;
    pressX_ = sx;
    pressY_ = sy;
  }
  if (kind == Input::Kind::Release) pressing_ = false;
  platform_->input.send({kind, sx, sy});
  // The cursor is worked out after the move has been sent, so it reflects the scene as the move
  // left it. A hover answers with the cursor in place of "ok".
  if (kind == Input::Kind::Move) {
    r = Record::object();
    r["cursor"] = pointer::tapTaker(platform_->stage, sx, sy) ? "hand" : "arrow";
  }
  return r;
}

// The two flags let one function serve three commands: `key` sends down and up with no frame
// between them, while `keydown` and `keyup` send one half each. A name keyNamed does not know gets
// the usage.
Record Driver::keyIn(const Args& a, bool down, bool up, const char* usage) {
  auto k = a.size() == 1 ? keyNamed(a[0]) : std::nullopt;
  if (!k) return driverError(std::string("usage: ") + usage);
  if (down) platform_->input.keyDown(*k);
  if (up) platform_->input.keyUp(*k);
  return ok();
}

Record Driver::shot(const std::string& file) {
  if (!options_.screenshot) return driverError("no renderer in this build");
  if (!cmd::endsWith(file, ".png")) return driverError("screenshots are written to .png files");
  if (!cmd::isPngOrAbsent(file)) return driverError(file + " exists and is not a PNG; it was left alone");
  // Written beside the target and put in its place only once it is whole: a failed write
  // (a full disk) is reported and leaves any earlier picture as it was.
  const std::string part = file + ".partial-" + std::to_string(::getpid());
  // Each step runs only if the one before succeeded. The partial file is checked and synced before
  // the rename, so the final name is not given to data that has yet to reach the disk.
  bool written = options_.screenshot(*game_->root(), part) && cmd::isCompletePng(part) && syncPath(part, O_RDONLY) &&
                 ::rename(part.c_str(), file.c_str()) == 0;
  if (!written) {
    ::unlink(part.c_str());
    return driverError("could not write " + file);
  }
  return ok();
}

// One entry per command: its name, its usage, how a recording treats it, and its handler. Execute
// writes Written lines to the recording as they stand and leaves a note for Refused ones. It
// writes nothing for Played and Looks; pointer and key input reaches the recording through the
// listener set up in start.
const std::vector<Driver::Command>& Driver::commands() {
  static const std::vector<Command> table = {
      {"wait", "wait SECONDS | wait N frames", InReplay::Played,
       [](Driver& d, const Args& a, const std::string&, bool&) {
         // Whole frames as they are (replays count in frames), or seconds in whole frames.
         if (a.size() == 2 && a[1] == "frames") {
           auto n = cmd::integer(a[0]);
           // The same limit as for seconds, counted in frames: 86400 seconds at 60 frames each
           // make 5184000.
           if (!n || *n < 0 || *n > MAX_WAIT * Clock::FPS) return driverError("usage: wait N frames (0 to 5184000)");
           d.step(*n);
           Record r = ok();
           r["time"] = d.platform_->clock.time();
           return r;
         }
         auto s = a.size() == 1 ? cmd::number(a[0]) : std::nullopt;
         if (!s || *s < 0 || *s > MAX_WAIT) return driverError("usage: wait SECONDS (0 to 86400) | wait N frames");
         // Part of a frame counts as a whole one: 0.51 seconds is 30.6 frames and waits 31. The
         // small amount taken off first keeps a product that rounding left just above a whole
         // number from costing an extra frame.
         d.step(std::llround(std::ceil(*s * Clock::FPS - 1e-6)));
         Record r = ok();
         r["time"] = d.platform_->clock.time();
         return r;
       }},
      {"tap", "tap PATH", InReplay::Played,
       [](Driver& d, const Args& a, const std::string&, bool&) {
         if (a.size() != 1) return driverError("usage: tap PATH");
         return d.tap(a[0], false);
       }},
      {"tapat", "tapat X Y", InReplay::Played,
       [](Driver& d, const Args& a, const std::string&, bool&) {
         Record r = d.pointAt(a, Input::Kind::Press, "tapat X Y");
         // The release follows only a press that was accepted, and no frame passes between the
         // two. The answer is the press's, since that one carries the hit.
         if (!r.contains("error")) d.pointAt(a, Input::Kind::Release, "tapat X Y");
         return r;
       }},
      {"hover", "hover X Y", InReplay::Played,
       [](Driver& d, const Args& a, const std::string&, bool&) { return d.pointAt(a, Input::Kind::Move, "hover X Y"); }},
      {"pressat", "pressat X Y", InReplay::Played,
       [](Driver& d, const Args& a, const std::string&, bool&) {
         return d.pointAt(a, Input::Kind::Press, "pressat X Y");
       }},
      {"releaseat", "releaseat X Y", InReplay::Played,
       [](Driver& d, const Args& a, const std::string&, bool&) {
         return d.pointAt(a, Input::Kind::Release, "releaseat X Y");
       }},
      {"press", "press PATH", InReplay::Played,
       [](Driver& d, const Args& a, const std::string&, bool&) {
         if (a.size() != 1) return driverError("usage: press PATH");
         return d.tap(a[0], true);
       }},
      {"release", "release", InReplay::Played,
       [](Driver& d, const Args& a, const std::string&, bool&) {
         if (!a.empty()) return driverError("usage: release");
         // pressing_ is set by `press` and `pressat` and cleared by either kind of release and by
         // a restart, so a second `release` in a row is refused.
         if (!d.pressing_) return driverError("nothing is pressed");
         d.platform_->input.pointerUp(d.pressX_, d.pressY_);
         d.pressing_ = false;
         return ok();
       }},
      {"flick", "flick DX DY", InReplay::Played,
       [](Driver& d, const Args& a, const std::string&, bool&) {
         auto dx = a.size() == 2 ? cmd::number(a[0]) : std::nullopt;
         auto dy = a.size() == 2 ? cmd::number(a[1]) : std::nullopt;
         if (!dx || !dy) return driverError("usage: flick DX DY");
         return d.flick(*dx, *dy);
       }},
      {"key", "key left|up|right|down|back|enter|space", InReplay::Played,
       [](Driver& d, const Args& a, const std::string&, bool&) {
         return d.keyIn(a, true, true, "key left|up|right|down|back|enter|space");
       }},
      {"keydown", "keydown KEY", InReplay::Played,
       [](Driver& d, const Args& a, const std::string&, bool&) {
         return d.keyIn(a, true, false, "keydown left|up|right|down|back|enter|space|other");
       }},
      {"keyup", "keyup KEY", InReplay::Played,
       [](Driver& d, const Args& a, const std::string&, bool&) {
         return d.keyIn(a, false, true, "keyup left|up|right|down|back|enter|space|other");
       }},
      {"focus", "focus off|on", InReplay::Played,
       [](Driver& d, const Args& a, const std::string&, bool&) {
         if (a.size() != 1 || (a[0] != "off" && a[0] != "on")) return driverError("usage: focus off|on");
         d.platform_->input.focus(a[0] == "on");
         return ok();
       }},
      {"get", "get PATH", InReplay::Looks,
       [](Driver& d, const Args& a, const std::string&, bool&) {
         if (a.size() != 1) return driverError("usage: get PATH");
         return d.get(a[0]);
       }},
      {"tree", "tree PATH", InReplay::Looks,
       [](Driver& d, const Args& a, const std::string&, bool&) {
         if (a.size() != 1) return driverError("usage: tree PATH");
         NodePtr n = d.game_->root()->find(a[0]);
         if (!n) return driverError("no node at " + a[0]);
         return d.tree(*n);
       }},
      {"record", "record", InReplay::Looks,
       [](Driver& d, const Args& a, const std::string&, bool&) {
         if (!a.empty()) return driverError("usage: record");
         return schema::toJson(d.game_->player());
       }},
      {"grid", "grid", InReplay::Looks,
       [](Driver& d, const Args& a, const std::string&, bool&) {
         if (!a.empty()) return driverError("usage: grid");
         return d.grid();
       }},
      {"sounds", "sounds", InReplay::Looks,
       [](Driver& d, const Args& a, const std::string&, bool&) {
         if (!a.empty()) return driverError("usage: sounds");
         return d.sounds();
       }},
      {"events", "events", InReplay::Looks,
       [](Driver& d, const Args& a, const std::string&, bool&) {
         if (!a.empty()) return driverError("usage: events");
         return d.events();
       }},
      {"set", "set KEY JSON", InReplay::Refused,
       [](Driver& d, const Args& a, const std::string& rest, bool&) {
         if (a.size() < 2) return driverError("usage: set KEY JSON");
         if (!cmd::isUtf8(a[0])) return driverError("keys are UTF-8 text");
         // The value is cut from the raw line, not joined from the words, so runs of spaces inside
         // a JSON string survive. The key is the first word of the rest, so its first occurrence
         // there is the key itself.
         std::string json = rest.substr(rest.find(a[0]) + a[0].size());
         // One level less than a stored record may have: the value sits inside the record.
         Record v = parseRecord(json, RECORD_MAX_DEPTH - 1);
         if (v.is_discarded()) return driverError("not JSON (or nested too deep): " + json);
         auto bound = boundOf(a[0]);
         // The bound applies only when the value reads as an integer; anything else goes on to
         // setKey as it is.
         auto n = asInt(v);
         if (bound && n && *n > *bound)
           return driverError(a[0] + " goes up to " + std::to_string(*bound));
         schema::setKey(d.game_->player(), a[0], v);
         return ok();
       }},
      {"put", "put KEY JSON", InReplay::Written,
       [](Driver& d, const Args& a, const std::string& rest, bool&) {
         if (a.size() < 2) return driverError("usage: put KEY JSON");
         std::string json = rest.substr(rest.find(a[0]) + a[0].size());
         Record v = parseRecord(json);
         if (v.is_discarded()) return driverError("not JSON (or nested too deep): " + json);
         // The driver shows and takes the floor in its own form, while the store keeps the saved
         // form, so this one key is converted on the way in.
         if (a[0] == "room_info") v = driverJsonToSaved(v);
         Record r = ok();
         // This writes to the store and leaves the running player alone. The "ok" says the command
         // was understood; whether the write succeeded is in "stored".
         r["stored"] = d.platform_->store->write(a[0], v.dump());
         // The stored bytes have just changed without the game's saves taking part, so what they
         // remember of them no longer holds.
         d.game_->saves().forgetSavedBytes();
         return r;
       }},
      {"save", "save", InReplay::Written,
       [](Driver& d, const Args& a, const std::string&, bool&) {
         if (!a.empty()) return driverError("usage: save");
         bool saved = d.game_->saves().savePlayer();
         Record r = ok();
         // A failed save is still an answered command: "ok" stays true and "saved" tells the
         // outcome.
         r["saved"] = saved;
         return r;
       }},
      {"random", "random V1 V2 ...", InReplay::Written,
       [](Driver& d, const Args& a, const std::string&, bool&) {
         std::vector<double> values;
         for (auto& w : a) {
           auto v = cmd::number(w);
           // 0 is allowed and 1 is not. The values are gathered first and queued together after
           // the loop, so one bad word leaves the queue as it was.
           if (!v || *v < 0 || *v >= 1) return driverError("random values lie in [0, 1): " + w);
           values.push_back(*v);
         }
         d.platform_->random.queue(values);
         return ok();
       }},
      {"store", "store fail|ok", InReplay::Written,
       [](Driver& d, const Args& a, const std::string&, bool&) {
         if (a.size() != 1 || (a[0] != "fail" && a[0] != "ok")) return driverError("usage: store fail|ok");
         d.platform_->store->failing = a[0] == "fail";
         return ok();
       }},
      {"seed", "seed RULES [EFFECTS]", InReplay::Written,
       [](Driver& d, const Args& a, const std::string&, bool&) {
         auto whole = [](const std::string& w) -> std::optional<uint64_t> {
           // The first character must be a digit because stoull accepts a sign and would turn "-1"
           // into 18446744073709551615 without complaint.
           if (w.empty() || !std::isdigit(static_cast<unsigned char>(w[0]))) return std::nullopt;
           try {
             size_t used = 0;
             uint64_t v = std::stoull(w, &used);
             return used == w.size() ? std::optional<uint64_t>(v) : std::nullopt;
           } catch (...) {
             return std::nullopt;
           }
         };
         const Record usage = driverError("usage: seed RULES [EFFECTS] (whole numbers)");
         if (a.empty() || a.size() > 2) return usage;
         const std::optional<uint64_t> rules = whole(a[0]);
         if (!rules) return usage;
         // With no second number the effects seed is derived from the rules seed, just as start
         // does for a recording when none is set.
         const std::optional<uint64_t> effects = a.size() == 2 ? whole(a[1]) : cosmeticSeedFor(*rules);
         if (!effects) return usage;
         // The seeds are stored in the options as well as given to the running generators, so a
         // restart begins from them again.
         d.options_.seed = *rules;
         d.options_.cosmeticSeed = *effects;
         d.platform_->random.seed(*rules);
         d.platform_->cosmetic.seed(*effects);
         return ok();
       }},
      {"version", "version [VERSION]", InReplay::Played,
       [](Driver& d, const Args& a, const std::string&, bool&) {
         if (a.size() > 1) return driverError("usage: version [VERSION]");
         Record r = Record::object();
         r["version"] = d.options_.version;
         // "same" appears only when a version was given to compare with; a difference is reported
         // and is not an error.
         if (a.size() == 1) r["same"] = a[0] == d.options_.version;
         return r;
       }},
      {"restart", "restart", InReplay::Written,
       [](Driver& d, const Args& a, const std::string&, bool&) {
         if (!a.empty()) return driverError("usage: restart");
         d.start();
         return ok();
       }},
      {"info", "info item ID [LEVEL] | info monster ID [LEVEL] | info floor N", InReplay::Looks,
       [](Driver& d, const Args& a, const std::string&, bool&) { return d.info(a); }},
      {"gen", "gen FLOOR [entrance]", InReplay::Written, [](Driver& d, const Args& a, const std::string&, bool&) { return d.gen(a); }},
      {"shot", "shot FILE.png", InReplay::Looks,
       [](Driver& d, const Args& a, const std::string&, bool&) {
         if (a.size() != 1) return driverError("usage: shot FILE.png");
         return d.shot(a[0]);
       }},
      {"browser", "browser", InReplay::Looks,
       [](Driver& d, const Args& a, const std::string&, bool&) {
         if (!a.empty()) return driverError("usage: browser");
         // Taking the list leaves an empty one behind, so each page opened is reported once.
         Record r(std::exchange(d.platform_->browser.opened, {}));
         return r.is_null() ? Record::array() : r;
       }},
      {"services", "services [off|on|fail]", InReplay::Written,
       [](Driver& d, const Args& a, const std::string&, bool&) {
         if (a.empty()) return d.services();
         static const std::map<std::string, HeadlessOptions::Services> modes = {
             {"off", HeadlessOptions::Services::Off},
             {"on", HeadlessOptions::Services::On},
             {"fail", HeadlessOptions::Services::Fail}};
         auto it = a.size() == 1 ? modes.find(a[0]) : modes.end();
         if (it == modes.end()) return driverError("usage: services [off|on|fail]");
         d.servicesMode_ = it->second;  // the double is made anew at the next restart
         return ok();
       }},
      {"quit", "quit", InReplay::Looks,
       [](Driver&, const Args& a, const std::string&, bool& stop) {
         if (!a.empty()) return driverError("usage: quit");
         // Only raises the flag; run still prints this answer before it returns.
         stop = true;
         return ok();
       }},
  };
  return table;
}

// Finds the command by its first word and hands the handler the remaining words along with the
// untouched text after the name. Exceptions from a handler pass through to run, which turns them
// into an answer.
Record Driver::execute(const std::string& line, bool& stop) {
  stop = false;
  auto w = cmd::splitWords(line);
  if (w.empty()) return driverError("empty command");
  for (auto& c : commands()) {
    if (w[0] != c.name) continue;
    Args args(w.begin() + 1, w.end());
    // For `set floor 3` the words are "floor" and "3", and the rest is " floor 3" with its spacing
    // kept. Only blanks can stand before the first word, so the search finds the command's name
    // itself.
    std::string rest = line.substr(line.find(w[0]) + w[0].size());
    // Written before it runs: a session that dies in it still has it.
    if (ReplayWriter* rec = options_.record) {
      if (c.inReplay == InReplay::Written) rec->command(line, platform_->clock.frames());
      if (c.inReplay == InReplay::Refused) rec->note("not replayed: " + line);
    }
    return c.run(*this, args, rest, stop);
  }
  return driverError("unknown command: " + w[0]);
}

int Driver::run(std::istream& in, std::ostream& out) {
  // Its destructor closes the recording on each way out of run: end of input, quit, the game's
  // exit or an exception.
  struct Finish {
    Driver& d;
    ~Finish() { d.finishRecording(); }
  } finish{*this};
  std::string line;
  while (std::getline(in, line)) {
    // Blank lines get no answer at all, so a caller that counts answers should not count them.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    // getline leaves the carriage return of a CRLF line in place, and it would otherwise end up in
    // the text handed to `set` and `put` and in the recording.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    bool stop = false;
    std::string answer;
    // A replay that ended in the game's exit leaves the commands after it to look around.
    const bool exitedBefore = platform_->lifecycle.exited;
    try {
      Record r = execute(line, stop);
      // Text that is not UTF-8 (typed in, or echoed back) is answered with its bytes replaced.
      answer = r.dump(-1, ' ', false, Record::error_handler_t::replace);
    } catch (const std::exception& e) {
      // A command that throws still gets its one line of answer, and the session goes on with the
      // next command.
      answer = driverError(std::string("failed: ") + e.what()).dump(-1, ' ', false, Record::error_handler_t::replace);
    }
    // Flushed after each answer, so a program at the other end of a pipe can wait for it before
    // sending its next command.
    out << answer << "\n" << std::flush;
    if (platform_->lifecycle.exited && !exitedBefore) {
      // Comes as an extra line after the answer of the command during which the game exited, and
      // ends the session.
      out << "{\"exit\": true}\n" << std::flush;
      return 0;
    }
    if (stop) return 0;
  }
  return 0;
}

}  // namespace sc
