#include "Sounds.h"

#include <algorithm>
#include <cmath>

namespace sc::synth {

const std::vector<SoundDef>& soundTable() {
  static const std::vector<SoundDef> table = {
      {"bgm_home", -19, bgmHome},
      {"bgm_home2", -21, bgmHome2},
      {"me_clear", -13, meClear},
      {"bgm_dungeon", -19, bgmDungeon},
      {"bgm_battle", -17, bgmBattle},
      {"se_boss", -13, seBoss},
      {"se_encounter", -14, seEncounter},
      {"se_move", -16, seMove},
      {"se_wall", -14, seWall},
      {"se_door_close", -14, seDoorClose},
      {"se_door_open", -15, seDoorOpen},
      {"se_warp1", -15, seWarp1},
      {"se_warp2", -15, seWarp2},
      {"se_floor", -13, seFloor},
      {"se_coins", -15, seCoins},
      {"se_coin1", -16, seCoin1},
      {"se_coin2", -16, seCoin2},
      {"se_treasure", -14, seTreasure},
      {"se_cure", -15, seCure},
      {"se_hit1", -12, seHit1},
      {"se_hit3", -12, seHit3},
      {"se_hit2", -12, seHit2},
      {"se_sword1", -13, seSword1},
      {"se_sword2", -13, seSword2},
      {"se_dead_normal", -13, seDeadNormal},
      {"se_dead_boss", -12, seDeadBoss},
      {"me_win", -13, meWin},
      {"me_lose", -14, meLose},
      {"se_levelup", -13, seLevelup},
      {"se_open", -16, seOpen},
      {"se_close", -16, seClose},
      {"se_click", -17, seClick},
      {"se_yes", -15, seYes},
      {"se_no", -15, seNo},
      // Held buttons step every 0.06 s and loop this tick: one tick per step.
      {"se_count", -16, seCount, 0.06},
  };
  return table;
}

namespace {

double peakOf(const Track& t) {
  float p = 0;
  for (float v : t.l) p = std::max(p, std::fabs(v));
  for (float v : t.r) p = std::max(p, std::fabs(v));
  return p;
}

double power(const Track& t, size_t from, size_t to) {
  double s = 0;
  for (size_t i = from; i < to; ++i) {
    s += t.l[i] * t.l[i];
    if (!t.mono()) s += t.r[i] * t.r[i];
  }
  return s / ((to - from) * (t.mono() ? 1 : 2));
}

// Loops are measured as a whole; an effect by its loudest 100 ms, so a short click and a
// long rumble come out equally present.
double level(const Track& t, Kind kind) {
  if (kind == Kind::Loop || t.size() <= static_cast<size_t>(frames(0.1))) return std::sqrt(power(t, 0, t.size()));
  size_t win = frames(0.1), hop = frames(0.01);
  double best = 0;
  for (size_t i = 0; i + win <= t.size(); i += hop) best = std::max(best, power(t, i, i + win));
  return std::sqrt(best);
}

void scale(Track& t, double g) {
  for (auto& v : t.l) v = static_cast<float>(v * g);
  for (auto& v : t.r) v = static_cast<float>(v * g);
}

double toDb(double x) { return 20.0 * std::log10(std::max(x, 1e-12)); }

}  // namespace

Finished finish(Track t, const SoundDef& def, Kind kind) {
  if (kind != Kind::Loop) {
    // End where the tail has died away (-60 dB), then close it with a short fade to zero.
    double thr = peakOf(t) * 1e-3;
    size_t last = 0;
    for (size_t i = 0; i < t.size(); ++i)
      if (std::fabs(t.l[i]) > thr || (!t.mono() && std::fabs(t.r[i]) > thr)) last = i;
    size_t end = def.length > 0 ? frames(def.length) : std::min(t.size(), last + frames(0.02));
    t.l.resize(end, 0.f);
    if (!t.mono()) t.r.resize(end, 0.f);
    size_t fade = std::min<size_t>(frames(0.015), end / 4), in = std::min<size_t>(frames(0.001), end / 4);
    for (size_t k = 0; k < fade; ++k) {
      double g = 0.5 - 0.5 * std::cos(PI * k / fade);
      t.l[end - 1 - k] = static_cast<float>(t.l[end - 1 - k] * g);
      if (!t.mono()) t.r[end - 1 - k] = static_cast<float>(t.r[end - 1 - k] * g);
    }
    for (size_t k = 0; k < in; ++k) {
      double g = static_cast<double>(k) / in;
      t.l[k] = static_cast<float>(t.l[k] * g);
      if (!t.mono()) t.r[k] = static_cast<float>(t.r[k] * g);
    }
  }
  double g = dbGain(def.loudnessDb) / std::max(level(t, kind), 1e-9);
  g = std::min(g, PEAK_CAP / std::max(peakOf(t), 1e-9));
  scale(t, g);

  auto lead = [&](Mono& ch) {
    Mono head = kind == Kind::Loop ? Mono(ch.end() - LEAD_FRAMES, ch.end()) : Mono(LEAD_FRAMES, 0.f);
    ch.insert(ch.begin(), head.begin(), head.end());
  };
  lead(t.l);
  if (!t.mono()) lead(t.r);
  double lv = toDb(level(t, kind)), pk = toDb(peakOf(t));
  return {std::move(t), pk, lv};
}

}  // namespace sc::synth
