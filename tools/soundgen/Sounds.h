#pragma once
#include <string>
#include <vector>

#include "Synth.h"
#include "model/SoundNames.h"

namespace sc::synth {

using Kind = SoundKind;  // each sound's kind is the game's list's

// The recipe of one sound of the game's list.
struct SoundDef {
  const char* name;
  double loudnessDb;  // target level: loudest 100 ms for effects and jingles, whole file for loops
  Track (*render)();
  double length = 0;  // when set, the exact length after the lead (a looped tick keeps its pace)
};

const std::vector<SoundDef>& soundTable();

// The game always starts a sound this far in, so every file carries a lead of this length:
// silence before an effect or jingle, and the loop's own last frames before a loop.
constexpr int LEAD_FRAMES = RATE / 20;
// No sample goes above this (-1.5 dBFS).
constexpr double PEAK_CAP = 0.8414;

struct Finished {
  Track track;
  double peakDb, levelDb;
};
Finished finish(Track t, const SoundDef& def, Kind kind);

// Renderers, one per sound.
Track bgmHome();
Track bgmHome2();
Track bgmDungeon();
Track bgmBattle();
Track meClear();
Track meWin();
Track meLose();
Track seBoss();
Track seEncounter();
Track seMove();
Track seWall();
Track seDoorClose();
Track seDoorOpen();
Track seWarp1();
Track seWarp2();
Track seFloor();
Track seCoins();
Track seCoin1();
Track seCoin2();
Track seTreasure();
Track seCure();
Track seHit1();
Track seHit2();
Track seHit3();
Track seSword1();
Track seSword2();
Track seDeadNormal();
Track seDeadBoss();
Track seLevelup();
Track seOpen();
Track seClose();
Track seClick();
Track seYes();
Track seNo();
Track seCount();

}  // namespace sc::synth
