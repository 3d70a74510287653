#pragma once
// Instruments and a small sequencer for the music loops and jingles.
#include <string>
#include <vector>

#include "Synth.h"

namespace sc::synth {

enum class Instr {
  EPiano, Pluck, MusicBox, Pad, Strings, Bass, SawBass, Flute, Brass, Bell,
  Kick, Snare, Hat, OpenHat, Shaker, Crash, Tom, Timpani
};

// One note, with its release tail; `hz` is ignored by the untuned drums.
Mono renderNote(Instr instr, double hz, double seconds, double velocity, uint32_t seed);

struct Note {
  double beat;  // start, in beats from the song's start
  double len;   // held length in beats
  int midi;
  double vel;
  Instr instr;
  double pan;
};

class Song {
 public:
  Song(double bpm, int bars, int beatsPerBar = 4) : bpm_(bpm), bars_(bars), beatsPerBar_(beatsPerBar) {}
  void note(double beat, double len, int midi, double vel, Instr instr, double pan = 0) {
    notes_.push_back({beat, len, midi, vel, instr, pan});
  }
  // A line of notes written as "A5:1 C6:.5 r:.5 ..." (name and octave, or r for a rest, then
  // the length in beats); `legato` is the held share of each length. Returns the end beat.
  double line(double beat, const std::string& text, double vel, Instr instr, double pan = 0, double legato = 0.95);
  void chord(double beat, double len, const std::vector<int>& midis, double vel, Instr instr, double spread = 0.4);
  double secondsPerBeat() const { return 60.0 / bpm_; }
  double beats() const { return bars_ * beatsPerBar_; }
  int beatsPerBar() const { return beatsPerBar_; }

  // Exactly the song's length; notes that ring past the end re-enter at the start, so the
  // file loops without a seam.
  Track renderLoop(double reverbWet) const;
  // The song followed by `tail` seconds in which the last notes die away.
  Track renderOnce(double tail, double reverbWet) const;

 private:
  void renderAll(Track& out, bool wrap) const;
  double bpm_;
  int bars_, beatsPerBar_;
  std::vector<Note> notes_;
};

// "C4" -> 60, "F#5" -> 78, "Bb3" -> 58.
int noteNumber(const std::string& name);

}  // namespace sc::synth
