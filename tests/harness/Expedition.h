#pragma once
// Hand-made floors and saved expeditions, for the scenario tests that start in the dungeon.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "GameHarness.h"
#include "dungeon/Room.h"

namespace sc::test {

using C = RoomConstants;

// A 4 x 4 floor whose passages and rooms are laid by hand; distances and parents follow from
// the start room as generation would compute them.
struct Floor {
  FloorGrid g{4, 4};
  Floor() {
    for (auto& row : g.rooms)
      for (auto& r : row) r.idx = -1;
  }
  Floor& link(int x1, int y1, int x2, int y2, GateType gate = C::GATE_TYPE_NONE) {
    for (Dir d : DIRS)
      if (x1 + dxOf(d) == x2 && y1 + dyOf(d) == y2) {
        g.at(y1, x1).gates[d] = gate;
        g.at(y2, x2).gates[opposite(d)] = gate;
      }
    return *this;
  }
  Floor& room(int x, int y, RoomType type, int64_t item = 0, int64_t monster = 0) {
    RoomInfo& r = g.at(y, x);
    r.type = type;
    r.item_id = item;
    r.monster_id = monster;
    return *this;
  }
  Floor& visit(int x, int y) {
    g.at(y, x).visited = true;
    return *this;
  }
  Floor& from(int x, int y) {
    for (auto& row : g.rooms)
      for (auto& r : row) {
        r.distance = -1;
        r.prev_info = nullptr;
      }
    setDistance(y, x, 0, nullptr, g);
    return visit(x, y);
  }
  // Reading order back and forth: (0,0) (1,0) (2,0) (3,0) (3,1) (2,1) ... every room in a row.
  static Floor snake() {
    Floor f;
    std::vector<std::pair<int, int>> order;
    for (int y = 0; y < 4; ++y)
      for (int i = 0; i < 4; ++i) order.push_back({y % 2 == 0 ? i : 3 - i, y});
    for (size_t i = 0; i + 1 < order.size(); ++i) f.link(order[i].first, order[i].second, order[i + 1].first, order[i + 1].second);
    return f;
  }
  // Room (1,1) opens on all four sides; the rest hangs off it.
  static Floor plus() {
    Floor f;
    f.link(1, 1, 0, 1).link(1, 1, 2, 1).link(1, 1, 1, 0).link(1, 1, 1, 2);
    f.link(0, 0, 0, 1).link(2, 0, 2, 1).link(3, 0, 3, 1).link(2, 1, 3, 1).link(1, 2, 1, 3);
    f.link(0, 2, 0, 3).link(0, 2, 1, 2).link(2, 2, 2, 3).link(2, 2, 3, 2).link(3, 2, 3, 3).link(2, 1, 2, 2);
    return f;
  }
};

// Writes into `store` the save of an expedition under way at (x, y) on `floor` (the floor's
// start room): the record `p` as home prepares it, then `edit`ed.
inline void storeExpedition(MemoryStore& store, Record p, Floor& floor, int x, int y,
                            const std::function<void(Record&)>& edit = nullptr) {
  p["playing"] = true;
  p["x"] = x;
  p["y"] = y;
  p["gear_playing"] = p["gear"];
  p["accessory_playing"] = p["accessory"];
  if (edit) edit(p);
  store.data["player"] = p.dump();
  store.data["room_info"] = gridToRecord(floor.from(x, y).g).dump();
}

// A whole game with a saved expedition under way, resumed as after a restart.
struct Expedition : GameHarness {
  void begin(Floor floor, int x, int y, const std::function<void(Record&)>& edit = nullptr) {
    storeExpedition(store, schema::toJson(player()), floor, x, y, edit);
    restart();
    enterDungeon();
  }
  // Home plays its short start before it steps aside for the expedition under way.
  void enterDungeon() {
    for (int i = 0; i < 10 * 60 && !(game->dungeon && game->dungeon->visible); ++i) wait(1.0 / 60);
    wait(1.4);  // the fade-in, then the room's own event (a question is ready for answers)
  }
  const FloorGrid& grid() { return *dungeon().currentGrid(); }
  int64_t turn() { return player().turn; }
  std::pair<int64_t, int64_t> at() { return {player().x, player().y}; }
  Record stored(const std::string& key) { return Record::parse(store.data.at(key)); }

  // A drag on the screen from its centre, in stage units, released where it ends.
  void drag(double dx, double dy) {
    Stage& st = platform->stage;
    const double cx = Stage::WIDTH / 2, cy = Stage::HEIGHT / 2;
    st.pointerDown(cx, cy);
    for (int i = 1; i <= 5; ++i) {
      wait(1.0 / 60);
      st.pointerMove(cx + dx * i / 5, cy + dy * i / 5);
    }
    st.pointerUp(cx + dx, cy + dy);
  }
  void key(Key k) {
    platform->stage.keyDown(k);
    platform->stage.keyUp(k);
  }
  // Moves and lets the room's event begin.
  void walk(Key k, double settle = 0.6) {
    key(k);
    wait(settle);
  }
  // Taps a node's centre (which may sit behind the screen's flick surface, like a chest).
  void tapAt(const std::string& path) {
    auto n = node(path);
    ASSERT_TRUE(n) << path;
    Point c = pointer::centreOf(*n);
    pointer::at(platform->stage, c.x, c.y);
  }
};

}  // namespace sc::test
