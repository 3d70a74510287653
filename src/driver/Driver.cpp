#include "driver/Driver.h"

#include <cmath>
#include <iostream>
#include <sstream>

#include "app/Game.h"
#include "dungeon/FloorGen.h"
#include "rules/Floors.h"
#include "rules/Items.h"
#include "rules/Monsters.h"
#include "rules/Status.h"
#include "widgets/Num.h"

namespace sc {

Record driverError(const std::string& message) {
  Record r = Record::object();
  r["error"] = message;
  return r;
}

namespace {

Record ok() {
  Record r = Record::object();
  r["ok"] = true;
  return r;
}

std::vector<std::string> splitWords(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

std::optional<double> number(const std::string& s) {
  try {
    size_t used = 0;
    double v = std::stod(s, &used);
    if (used != s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
  } catch (...) {
    return std::nullopt;
  }
}

std::optional<long long> integer(const std::string& s) {
  try {
    size_t used = 0;
    long long v = std::stoll(s, &used);
    if (used != s.size()) return std::nullopt;
    return v;
  } catch (...) {
    return std::nullopt;
  }
}

// Stage coordinates of a node's centre: the middle of what it draws, else its origin.
Point centreOf(const Node& n) {
  if (auto b = n.bounds()) return n.localToGlobal(b->x + b->w / 2, b->y + b->h / 2);
  return n.localToGlobal(0, 0);
}

// The node that reacts: the first one from the hit target upwards with a tap handler.
const Node* taker(const Node* hit) {
  for (const Node* n = hit; n; n = n->parent())
    if (n->hasHandler(PointerType::Tap) || n->hasHandler(PointerType::Press)) return n;
  return hit;
}

bool within(const Node* n, const Node* ancestor) {
  for (; n; n = n->parent())
    if (n == ancestor) return true;
  return false;
}

}  // namespace

Driver::Driver(DriverOptions options) : options_(std::move(options)) { start(); }

Driver::~Driver() {
  game_.reset();
  platform_.reset();
}

void Driver::start() {
  game_.reset();
  platform_.reset();
  HeadlessOptions o;
  o.dataDir = options_.dataDir;
  o.store = options_.store;
  o.assetDir = options_.assetDir;
  o.decode = options_.decode;
  o.soundDir = options_.soundDir;
  o.seed = options_.seed;
  platform_ = std::make_unique<HeadlessPlatform>(o);
  storeFailing_ = false;
  pressing_ = false;
  game_ = std::make_unique<Game>(platform_->bundle());
}

void Driver::step(int frames) {
  for (int i = 0; i < frames; ++i) platform_->clock.tick();
}

Record Driver::pointAt(double sx, double sy, bool release) {
  Stage& st = platform_->stage;
  Node* hit = st.hitTest(sx, sy);
  const Node* took = taker(hit);
  Record r = ok();
  r["hit"] = took ? Record(took->path()) : Record(nullptr);
  st.pointerDown(sx, sy);
  if (release) st.pointerUp(sx, sy);
  return r;
}

Record Driver::tap(const std::string& path) {
  NodePtr n = game_->root()->find(path);
  if (!n) return driverError("no node at " + path);
  if (!n->effectivelyVisible()) return driverError(path + " is not visible");
  Point c = centreOf(*n);
  return pointAt(c.x, c.y);
}

Record Driver::get(const std::string& path) {
  NodePtr n = game_->root()->find(path);
  if (!n) return driverError("no node at " + path);
  Record r = Record::object();
  r["path"] = n->path();
  r["visible"] = n->effectivelyVisible();
  r["alpha"] = n->alpha;
  r["x"] = n->x;
  r["y"] = n->y;
  r["scaleX"] = n->scaleX;
  r["scaleY"] = n->scaleY;
  if (auto* c = dynamic_cast<Clip*>(n.get())) r["frame"] = c->frame();
  else r["frame"] = nullptr;
  if (auto* t = dynamic_cast<Text*>(n.get())) r["text"] = t->text();
  else if (auto* num = dynamic_cast<Num*>(n.get())) r["text"] = num->text();
  else r["text"] = nullptr;
  bool enabled = false;
  if (n->effectivelyVisible()) {
    Point c = centreOf(*n);
    Node* hit = platform_->stage.hitTest(c.x, c.y);
    enabled = hit && within(hit, n.get());
  }
  r["enabled"] = enabled;
  return r;
}

Record Driver::info(const std::vector<std::string>& a) {
  if (a.size() < 3) return driverError("usage: info item|monster ID [LEVEL] | info floor N");
  auto id = integer(a[2]);
  if (!id) return driverError("not a number: " + a[2]);
  long long level = 1;
  if (a.size() > 3) {
    auto l = integer(a[3]);
    if (!l || *l < 1) return driverError("bad level: " + a[3]);
    level = *l;
  }
  if (a[1] == "item") {
    ItemInfo info = getItemInfo(*id, level);
    Record r = info.toJson();
    r["detail"] = getItemDetailStr(info);
    return r;
  }
  if (a[1] == "monster") return getMonsterInfo(*id, level, game_->player).toJson();
  if (a[1] == "floor") {
    if (*id < 1) return driverError("floors start at 1");
    int64_t dungeonLevel = 1;
    Record r = getDungeonData(*id, &dungeonLevel);
    r["level"] = dungeonLevel;
    return r;
  }
  return driverError("unknown catalogue: " + a[1]);
}

Record Driver::gen(const std::vector<std::string>& a) {
  auto floor = a.size() >= 2 && a.size() <= 3 ? integer(a[1]) : std::nullopt;
  if (!floor || *floor < 1) return driverError("usage: gen FLOOR [entrance]");
  bool entrance = a.size() == 3 && a[2] == "entrance";
  if (a.size() == 3 && !entrance) return driverError("usage: gen FLOOR [entrance]");
  Record copy = cloneRecord(game_->player);
  copy["floor"] = *floor;
  FloorGrid grid = resetFloor(copy, platform_->random, entrance);
  Record r = gridToDriverJson(grid);
  r["x"] = copy["x"];
  r["y"] = copy["y"];
  r["last_floor"] = copy["last_floor"];
  return r;
}
Record Driver::grid() { return driverError("there is no dungeon floor yet"); }

Record Driver::execute(const std::string& line, bool& stop) {
  stop = false;
  auto w = splitWords(line);
  if (w.empty()) return driverError("empty command");
  const std::string& cmd = w[0];
  Record r;
  if (cmd == "wait") {
    auto s = w.size() > 1 ? number(w[1]) : std::nullopt;
    if (!s || *s < 0) return driverError("usage: wait SECONDS");
    step(int(std::llround(std::ceil(*s * Clock::FPS - 1e-6))));
    r = ok();
    r["time"] = platform_->clock.time();
  } else if (cmd == "tap") {
    if (w.size() != 2) return driverError("usage: tap PATH");
    r = tap(w[1]);
  } else if (cmd == "tapat") {
    auto x = w.size() == 3 ? number(w[1]) : std::nullopt;
    auto y = w.size() == 3 ? number(w[2]) : std::nullopt;
    if (!x || !y) return driverError("usage: tapat X Y");
    r = pointAt(*x + Stage::WIDTH / 2, *y + Stage::HEIGHT / 2);
  } else if (cmd == "press") {
    if (w.size() != 2) return driverError("usage: press PATH");
    NodePtr n = game_->root()->find(w[1]);
    if (!n) return driverError("no node at " + w[1]);
    if (!n->effectivelyVisible()) return driverError(w[1] + " is not visible");
    Point c = centreOf(*n);
    r = pointAt(c.x, c.y, false);
    pressing_ = true;
    pressX_ = c.x;
    pressY_ = c.y;
  } else if (cmd == "release") {
    if (!pressing_) return driverError("nothing is pressed");
    platform_->stage.pointerUp(pressX_, pressY_);
    pressing_ = false;
    r = ok();
  } else if (cmd == "flick") {
    auto dx = w.size() == 3 ? number(w[1]) : std::nullopt;
    auto dy = w.size() == 3 ? number(w[2]) : std::nullopt;
    if (!dx || !dy) return driverError("usage: flick DX DY");
    NodePtr surface = game_->root()->find("Dungeon/Flick");
    Point c = surface && surface->effectivelyVisible() ? centreOf(*surface) : Point{Stage::WIDTH / 2, Stage::HEIGHT / 2};
    Stage& st = platform_->stage;
    st.pointerDown(c.x, c.y);
    const int steps = 6;
    for (int i = 1; i <= steps; ++i) {
      step();
      st.pointerMove(c.x + *dx * i / steps, c.y + *dy * i / steps);
    }
    st.pointerUp(c.x + *dx, c.y + *dy);
    r = ok();
  } else if (cmd == "key") {
    static const std::map<std::string, Key> keys = {
        {"left", Key::Left}, {"up", Key::Up}, {"right", Key::Right}, {"down", Key::Down}, {"back", Key::Back}};
    auto it = w.size() == 2 ? keys.find(w[1]) : keys.end();
    if (it == keys.end()) return driverError("usage: key left|up|right|down|back");
    platform_->stage.keyDown(it->second);
    r = ok();
  } else if (cmd == "get") {
    if (w.size() != 2) return driverError("usage: get PATH");
    r = get(w[1]);
  } else if (cmd == "record") {
    r = game_->player;
  } else if (cmd == "grid") {
    r = grid();
  } else if (cmd == "sounds") {
    r = Record::array();
    for (auto& s : game_->takeSoundLog()) {
      Record e = Record::object();
      e["name"] = s.name;
      e["vol"] = s.vol;
      e["loop"] = s.loop;
      e["fade"] = s.fade;
      r.push_back(e);
    }
  } else if (cmd == "events") {
    r = Record::array();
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
      r.push_back(e);
    }
    platform_->analytics.reports.clear();
  } else if (cmd == "set") {
    size_t keyStart = line.find(w[0]) + w[0].size();
    if (w.size() < 3) return driverError("usage: set KEY JSON");
    size_t keyPos = line.find(w[1], keyStart);
    std::string json = line.substr(keyPos + w[1].size());
    Record v = Record::parse(json, nullptr, false);
    if (v.is_discarded()) return driverError("not JSON: " + json);
    game_->player[w[1]] = v;
    r = ok();
  } else if (cmd == "save") {
    bool saved = game_->saveData("player", game_->player);
    r = ok();
    r["saved"] = saved;
  } else if (cmd == "random") {
    std::vector<double> values;
    for (size_t i = 1; i < w.size(); ++i) {
      auto v = number(w[i]);
      if (!v || *v < 0 || *v >= 1) return driverError("random values lie in [0, 1): " + w[i]);
      values.push_back(*v);
    }
    platform_->random.queue(values);
    r = ok();
  } else if (cmd == "store") {
    if (w.size() != 2 || (w[1] != "fail" && w[1] != "ok")) return driverError("usage: store fail|ok");
    platform_->store->failing = w[1] == "fail";
    r = ok();
  } else if (cmd == "restart") {
    start();
    r = ok();
  } else if (cmd == "info") {
    r = info(w);
  } else if (cmd == "gen") {
    r = gen(w);
  } else if (cmd == "shot") {
    if (w.size() != 2) return driverError("usage: shot FILE.png");
    if (!options_.screenshot) return driverError("no renderer in this build");
    if (!options_.screenshot(*game_->root(), w[1])) return driverError("could not write " + w[1]);
    r = ok();
  } else if (cmd == "quit") {
    stop = true;
    r = ok();
  } else {
    return driverError("unknown command: " + cmd);
  }
  return r;
}

int Driver::run(std::istream& in, std::ostream& out) {
  std::string line;
  while (std::getline(in, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    bool stop = false;
    Record r;
    try {
      r = execute(line, stop);
    } catch (const std::exception& e) {
      r = driverError(std::string("failed: ") + e.what());
    }
    out << r.dump() << "\n" << std::flush;
    if (platform_->lifecycle.exited) {
      out << "{\"exit\": true}\n" << std::flush;
      return 0;
    }
    if (stop) return 0;
  }
  return 0;
}

}  // namespace sc
