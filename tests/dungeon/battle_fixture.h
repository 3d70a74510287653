#pragma once
// A saved expedition that steps into a monster's room, for the battle's scenario tests: the
// hero's base stats set by hand, the rules' draws queued, strikes read from the sounds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dungeon_fixture.h"
#include "rules/Monsters.h"
#include "rules/Status.h"
#include "widgets/Bar.h"
#include "widgets/Num.h"

namespace sc::test {

// Two monsters the battle tests meet again and again.
constexpr int64_t MUSHY = 101;   // 400 HP, defence 50, speed 10, luck 5, never first; 100 EXP, 120 coins
constexpr int64_t STURDY = 301;  // 2200 HP, defence 1710 (a plain hero's blows only add their bonus), speed 250,
                                 // luck 180; 2800 EXP

struct Battle : Expedition {
  std::string strikes;  // P for the hero, M for the monster, in the order they landed
  std::vector<SoundLogEntry> log;

  // The record's base stats (each at least 1); gear adds its own on top (+100 attack and
  // defence, +5 speed).
  struct Hero {
    int64_t hp = 1000, offense = 10, defense = 10, speed = 5, luck = 1;
  };
  static void setHero(Record& p, const Hero& h) {
    p["hp"] = h.hp;
    p["offense"] = h.offense;
    p["defense"] = h.defense;
    p["speed"] = h.speed;
    p["luck"] = h.luck;
  }

  // From the start room (0, 0) east into the monster's room (1, 0), up to its stand-by.
  void enter(int type, int64_t monster, const std::function<void(Record&)>& edit = nullptr, Floor f = Floor::snake(),
             int64_t item = 0) {
    begin(f.room(1, 0, type, item, monster), 0, 0, edit);
    walk(Key::Right, 0.4);
    standby();
  }
  // Waits until the fight can start.
  void standby() {
    for (int i = 0; i < 5 * 60 && !(fightBtnInPlace() && dungeon().isClickable()); ++i) wait(1.0 / 60);
    ASSERT_TRUE(dungeon().isClickable()) << "stand-by never ended";
  }
  bool fightBtnInPlace() {
    auto b = node("Dungeon/FightBtn");
    return b && b->visible && b->y < 400;
  }
  void queue(std::vector<double> v) { platform->random.queue(v); }
  void queue(double v, int n) { queue(std::vector<double>(size_t(n), v)); }

  // Frames until `n` strikes more have landed (or `limit` seconds pass).
  void play(size_t n, double limit = 30) {
    const size_t want = strikes.size() + n;
    for (int i = 0; i < int(limit * 60) && strikes.size() < want; ++i) step();
  }
  // Frames until `done` holds.
  bool until(const std::function<bool()>& done, double limit = 30) {
    for (int i = 0; i < int(limit * 60); ++i) {
      if (done()) return true;
      step();
    }
    return done();
  }
  void step() {
    wait(1.0 / 60);
    collect();
  }
  void collect() {
    for (auto& s : game->sounds().takeLog()) {
      if (s.kind == "play" && (s.name == "se_hit1" || s.name == "se_hit3")) strikes += 'P';
      if (s.kind == "play" && s.name == "se_hit2") strikes += 'M';
      log.push_back(s);
    }
  }
  int played(const std::string& name, int vol = -1) {
    collect();
    int n = 0;
    for (auto& s : log) n += s.kind == "play" && s.name == name && (vol < 0 || s.vol == vol);
    return n;
  }
  bool stopped(const std::string& name) {
    collect();
    for (auto& s : log)
      if (s.kind == "stop" && s.name == name) return true;
    return false;
  }
  // Whatever came before is not this battle's.
  void forget() {
    game->sounds().takeLog();
    log.clear();
    strikes.clear();
  }

  std::shared_ptr<Bar> bar(const std::string& path) { return game->root()->childAs<Bar>("Dungeon/" + path); }
  std::string num(const std::string& path) { return game->root()->childAs<Num>("Dungeon/" + path)->text(); }
  bool shown(const std::string& path) {
    auto n = node(path);
    return n && n->effectivelyVisible();
  }
  bool reaches(const std::string& path) {
    auto n = node(path);
    return n && pointer::reaches(platform->stage, *n);
  }
  MonsterInfo monsterInfo(int64_t id) { return getMonsterInfo(id, dungeon().dungeonLevel, player()); }
  int64_t heroHp() { return int64_t(getRealNum(player(), "hp")); }
  bool resultShown() { return shown("Dungeon/Result/Win") || shown("Dungeon/Result/Lose"); }
  bool messageUp() { return boxShown() && game->textbox->isClickable(); }
};

}  // namespace sc::test
