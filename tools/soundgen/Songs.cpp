// The music: three loops with a beat, one ambient home layer, three jingles.
#include <array>

#include "Music.h"
#include "Sounds.h"

namespace sc::synth {

namespace {

struct Bar {
  int root;                // bass note
  std::vector<int> chord;  // middle voicing
};

std::vector<int> notes(std::initializer_list<const char*> names) {
  std::vector<int> v;
  for (const char* n : names) v.push_back(noteNumber(n));
  return v;
}

}  // namespace

// Home: warm and unhurried, F major; music box tune over electric piano and a soft pulse.
Track bgmHome() {
  Song s(100, 8);
  const std::array<Bar, 8> bars = {{
      {noteNumber("F2"), notes({"A3", "C4", "F4"})},
      {noteNumber("D2"), notes({"A3", "D4", "F4"})},
      {noteNumber("Bb1"), notes({"Bb3", "D4", "F4"})},
      {noteNumber("C2"), notes({"G3", "C4", "E4"})},
      {noteNumber("F2"), notes({"A3", "C4", "F4"})},
      {noteNumber("A1"), notes({"A3", "C4", "E4"})},
      {noteNumber("Bb1"), notes({"Bb3", "D4", "F4"})},
      {noteNumber("C2"), notes({"G3", "Bb3", "C4", "E4"})},
  }};
  for (int b = 0; b < 8; ++b) {
    double t = b * 4.0;
    int r = bars[b].root;
    s.note(t, 1.4, r, 0.55, Instr::Bass);
    s.note(t + 1.5, 0.45, r + 7, 0.4, Instr::Bass);
    s.note(t + 2, 0.9, r + 12, 0.45, Instr::Bass);
    s.note(t + 3, 0.9, r + 7, 0.4, Instr::Bass);
    s.chord(t, 1.4, bars[b].chord, 0.22, Instr::EPiano);
    s.chord(t + 1.5, 0.4, bars[b].chord, 0.14, Instr::EPiano);
    s.chord(t + 2.5, 1.4, bars[b].chord, 0.18, Instr::EPiano);
    s.chord(t, 4.0, {bars[b].chord.front() - 12, bars[b].chord.back()}, 0.09, Instr::Pad, 0.7);
    for (int e = 0; e < 8; ++e) s.note(t + e * 0.5, 0.1, 0, e % 2 ? 0.16 : 0.09, Instr::Shaker, 0.35);
    s.note(t, 0.2, 0, 0.35, Instr::Kick);
    s.note(t + 2, 0.2, 0, 0.3, Instr::Kick);
  }
  double t = s.line(0, "A5:1 C6:1 A5:.5 G5:.5 F5:1 D5:1.5 F5:.5 A5:2", 0.42, Instr::MusicBox, -0.15);
  t = s.line(t, "Bb5:1 A5:1 G5:1 F5:1 G5:2 A5:.5 G5:.5 E5:1", 0.42, Instr::MusicBox, -0.15);
  t = s.line(t, "A5:1 C6:1 D6:1 C6:1 E6:2 C6:1 A5:1", 0.42, Instr::MusicBox, -0.15);
  s.line(t, "D6:1.5 C6:.5 Bb5:1 A5:1 G5:2 E5:1 C5:1", 0.42, Instr::MusicBox, -0.15);
  // The same tune an octave down on a soft flute, only in the second half.
  s.line(16, "A4:1 C5:1 D5:1 C5:1 E5:2 C5:1 A4:1 D5:1.5 C5:.5 Bb4:1 A4:1 G4:2 E4:1 C4:1", 0.16, Instr::Flute, 0.3);
  return s.renderLoop(0.28);
}

// A second home layer that runs over the first without keeping its time: wind, a drone on
// F and C and pentatonic chimes, all of which fit every chord of the home tune. It breathes
// over its length, quietest (but never silent) at the loop point.
Track bgmHome2() {
  const double L = 20.0;
  const size_t n = static_cast<size_t>(frames(L));
  Track out = Track::stereo(n);
  auto swell = [L](double t) {
    double s = std::sin(PI * t / L);
    return 0.4 + 0.6 * s * s;
  };
  // Drone: frequencies on whole cycles per loop, so every oscillator meets its own start.
  const double droneHz[] = {87.30, 130.80, 174.60, 261.60};
  const double droneGain[] = {0.5, 0.35, 0.25, 0.12};
  for (int k = 0; k < 4; ++k) {
    Osc a, b(0.5);
    Biquad lp;
    Mono m(n);
    for (int pass = 0; pass < 2; ++pass)
      for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / RATE;
        lp.lowpass(500 + 250 * std::sin(TAU * t * (k + 1) / L), 0.7);
        double v = lp.run(a.saw(droneHz[k]) + b.saw(droneHz[k] + 0.1 * (k + 1)));
        if (pass == 1) m[i] = static_cast<float>(v * droneGain[k] * swell(t));
      }
    mixPanned(out, m, 0, 0.5, k % 2 ? 0.35 : -0.35, true);
  }
  // Wind: a loop of white noise filtered around the circle twice, so it has no seam.
  for (int side = 0; side < 2; ++side) {
    Noise nz(91 + side);
    Mono w(n);
    for (auto& v : w) v = static_cast<float>(nz.white());
    Biquad bp;
    Mono m(n);
    for (int pass = 0; pass < 2; ++pass)
      for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / RATE;
        bp.bandpass(450 + 300 * std::sin(TAU * t * 3 / L + side) + 150 * std::sin(TAU * t * 7 / L), 1.5);
        double v = bp.run(w[i]);
        if (pass == 1) m[i] = static_cast<float>(v * 0.22 * swell(t));
      }
    Mono& dst = side ? out.r : out.l;
    mixInto(dst, m, 0, 1.0, true);
  }
  // Chimes and birds, kept away from the loop point.
  const char* chime[] = {"F5", "A5", "C6", "G5", "D6", "F6", "C6", "A5", "G5", "D6", "F5", "C6"};
  Noise place(5);
  for (int k = 0; k < 12; ++k) {
    double at = 1.8 + k * 1.35 + 0.4 * place.uniform();
    Mono m = renderNote(Instr::Bell, midiHz(noteNumber(chime[k])), 1.0, 0.5, 100 + k);
    mixPanned(out, m, frames(at), 0.10 * (0.6 + 0.4 * place.uniform()), place.white() * 0.8, true);
  }
  const double birdAt[] = {3.1, 7.6, 12.4, 15.9};
  for (int b = 0; b < 4; ++b) {
    int calls = 2 + b % 3;
    for (int c = 0; c < calls; ++c) {
      double base = 3200 + 900 * place.uniform();
      Osc o;
      Mono m = render(0.09, [&](double t) {
        double f = base * (1.0 + 0.35 * std::sin(PI * t / 0.09)) * (1.0 - 1.5 * t);
        return o.sine(f) * std::sin(PI * t / 0.09);
      });
      mixPanned(out, m, frames(birdAt[b] + c * 0.13), 0.05, b % 2 ? 0.6 : -0.6, true);
    }
  }
  addReverb(out, 0.4, true, 0.86);
  return out;
}

// Dungeon: A minor, a steady walk with a plucked arpeggio and a lonely flute.
Track bgmDungeon() {
  Song s(112, 8);
  const std::array<Bar, 8> bars = {{
      {noteNumber("A1"), notes({"A3", "C4", "E4", "A4"})},
      {noteNumber("A1"), notes({"A3", "C4", "E4", "A4"})},
      {noteNumber("F1"), notes({"F3", "A3", "C4", "F4"})},
      {noteNumber("G1"), notes({"G3", "B3", "D4", "G4"})},
      {noteNumber("A1"), notes({"A3", "C4", "E4", "A4"})},
      {noteNumber("A1"), notes({"A3", "C4", "E4", "A4"})},
      {noteNumber("D2"), notes({"D3", "F3", "A3", "D4"})},
      {noteNumber("E2"), notes({"E3", "G#3", "B3", "E4"})},
  }};
  const int arp[8] = {0, 1, 2, 3, 2, 1, 2, 1};
  const int octave[8] = {0, 0, 12, 0, 0, 0, 12, 0};
  for (int b = 0; b < 8; ++b) {
    double t = b * 4.0;
    for (int e = 0; e < 8; ++e) {
      s.note(t + e * 0.5, 0.38, bars[b].root + 12 + octave[e], e % 2 ? 0.4 : 0.55, Instr::SawBass);
      s.note(t + e * 0.5, 0.45, bars[b].chord[arp[e]] + 12, e % 2 ? 0.17 : 0.23, Instr::Pluck, e % 2 ? 0.45 : -0.45);
      s.note(t + e * 0.5, 0.1, 0, e % 2 ? 0.1 : 0.06, Instr::Hat, 0.3);
    }
    s.chord(t, 3.9, bars[b].chord, 0.08, Instr::Strings, 0.6);
    s.note(t, 0.2, 0, 0.6, Instr::Kick);
    s.note(t + 2.5, 0.2, 0, 0.45, Instr::Kick);
    s.note(t + 1, 0.2, 0, 0.22, Instr::Snare, 0.1);
    s.note(t + 3, 0.2, 0, 0.22, Instr::Snare, 0.1);
    if (b % 2 == 1) s.note(t + 3.5, 0.2, 0, 0.1, Instr::OpenHat, 0.3);
  }
  double t = s.line(0, "E5:2 D5:1 C5:1 B4:1 C5:1 A4:2", 0.3, Instr::Flute, -0.1);
  t = s.line(t, "A4:1 C5:1 F5:1.5 E5:.5 D5:2 B4:2", 0.3, Instr::Flute, -0.1);
  t = s.line(t, "E5:1 A5:1 G5:1 E5:1 D5:1.5 E5:.5 C5:2", 0.3, Instr::Flute, -0.1);
  s.line(t, "D5:1 F5:1 A5:1 G5:1 G#5:2 E5:1 B4:1", 0.3, Instr::Flute, -0.1);
  return s.renderLoop(0.22);
}

// Boss battle: D minor at a gallop; brass stabs, drums and a string lead.
Track bgmBattle() {
  Song s(150, 8);
  const std::array<Bar, 8> bars = {{
      {noteNumber("D2"), notes({"D4", "F4", "A4"})},
      {noteNumber("D2"), notes({"D4", "F4", "A4"})},
      {noteNumber("Bb1"), notes({"Bb3", "D4", "F4"})},
      {noteNumber("C2"), notes({"C4", "E4", "G4"})},
      {noteNumber("D2"), notes({"D4", "F4", "A4"})},
      {noteNumber("D2"), notes({"D4", "F4", "A4"})},
      {noteNumber("Bb1"), notes({"Bb3", "D4", "F4"})},
      {noteNumber("A1"), notes({"A3", "C#4", "E4"})},
  }};
  const int bassJump[8] = {0, 0, 12, 0, 0, 12, 0, 10};
  for (int b = 0; b < 8; ++b) {
    double t = b * 4.0;
    int r = bars[b].root;
    for (int e = 0; e < 8; ++e) {
      int jump = (b == 7 && e == 7) ? 11 : bassJump[e];
      s.note(t + e * 0.5, 0.4, r + jump, e % 2 ? 0.5 : 0.65, Instr::SawBass);
      s.note(t + e * 0.5, 0.1, 0, e % 2 ? 0.18 : 0.12, Instr::Hat, 0.35);
    }
    s.chord(t, 0.45, bars[b].chord, 0.2, Instr::Brass, 0.5);
    s.chord(t + 1.5, 0.45, bars[b].chord, 0.16, Instr::Brass, 0.5);
    s.chord(t + 3, 0.9, bars[b].chord, 0.18, Instr::Brass, 0.5);
    s.chord(t, 3.9, {bars[b].chord.front() - 12, bars[b].chord.back() - 12}, 0.1, Instr::Strings, 0.7);
    s.note(t, 0.2, 0, 0.7, Instr::Kick);
    s.note(t + 2, 0.2, 0, 0.6, Instr::Kick);
    s.note(t + 2.5, 0.2, 0, 0.5, Instr::Kick);
    s.note(t + 1, 0.2, 0, 0.45, Instr::Snare, 0.1);
    s.note(t + 3, 0.2, 0, 0.45, Instr::Snare, 0.1);
    if (b % 4 == 0) s.note(t, 1.8, 0, 0.2, Instr::Crash, -0.4);
    if (b % 4 == 3) {
      s.note(t + 3.5, 0.2, noteNumber("A2"), 0.35, Instr::Tom, -0.3);
      s.note(t + 3.75, 0.2, noteNumber("E2"), 0.35, Instr::Tom, 0.3);
    }
  }
  double t = s.line(0, "D5:1 A4:.5 D5:.5 F5:1 E5:1 D5:.5 C5:.5 D5:.5 E5:.5 F5:2", 0.3, Instr::Strings, -0.1, 0.9);
  t = s.line(t, "F5:1 G5:1 A5:1 Bb5:1 A5:2 G5:1 E5:1", 0.3, Instr::Strings, -0.1, 0.9);
  t = s.line(t, "D6:1 C6:.5 A5:.5 F5:1 A5:1 G5:.5 F5:.5 E5:.5 F5:.5 D5:2", 0.3, Instr::Strings, -0.1, 0.9);
  s.line(t, "Bb5:1 A5:1 G5:1 F5:1 E5:2 C#5:1 A4:1", 0.3, Instr::Strings, -0.1, 0.9);
  return s.renderLoop(0.18);
}

// A boss beaten: a short rising brass call that lands on a held C major chord.
Track meWin() {
  Song s(150, 2);
  s.line(0, "G4:.5 C5:.5 E5:.5 G5:1.5 E5:.5 F5:.5 G5:.5 C6:3", 0.5, Instr::Brass, 0, 0.92);
  s.chord(1.5, 1.4, notes({"C4", "E4", "G4"}), 0.25, Instr::Brass);
  s.chord(3, 1.4, notes({"G3", "B3", "D4"}), 0.25, Instr::Brass);
  s.chord(4.5, 3, notes({"C3", "G3", "C4", "E4", "G4"}), 0.25, Instr::Brass);
  s.chord(4.5, 3, notes({"C4", "E4", "G4", "C5"}), 0.12, Instr::Strings, 0.7);
  s.note(4.5, 3, noteNumber("C2"), 0.5, Instr::Bass);
  s.note(1.5, 0.5, noteNumber("C2"), 0.45, Instr::Timpani, -0.2);
  s.note(3, 0.5, noteNumber("G1"), 0.45, Instr::Timpani, -0.2);
  s.note(4.5, 0.5, noteNumber("C2"), 0.6, Instr::Timpani, -0.2);
  s.note(4.5, 2, 0, 0.3, Instr::Crash, 0.3);
  s.line(4.5, "C6:.25 E6:.25 G6:.25 C7:.25", 0.14, Instr::Bell, 0.4);
  return s.renderOnce(1.6, 0.3);
}

// A boss battle lost: a slow fall in A minor on electric piano over low strings.
Track meLose() {
  Song s(96, 2);
  s.line(0, "E5:1 D5:1 C5:1 B4:1 A4:3", 0.45, Instr::EPiano, 0.1);
  s.chord(0, 2, notes({"A3", "C4", "E4"}), 0.16, Instr::Strings);
  s.chord(2, 1, notes({"D3", "F3", "A3"}), 0.16, Instr::Strings);
  s.chord(3, 1, notes({"E3", "G#3", "B3"}), 0.16, Instr::Strings);
  s.chord(4, 3, notes({"A2", "E3", "A3", "C4"}), 0.16, Instr::Strings);
  s.note(0, 1.9, noteNumber("A2"), 0.45, Instr::Bass);
  s.note(2, 0.9, noteNumber("D2"), 0.45, Instr::Bass);
  s.note(3, 0.9, noteNumber("E2"), 0.45, Instr::Bass);
  s.note(4, 3, noteNumber("A1"), 0.5, Instr::Bass);
  return s.renderOnce(1.2, 0.3);
}

// The ending: a broad F major fanfare with strings, timpani and a shower of bells.
Track meClear() {
  Song s(112, 3);
  s.line(0, "C5:.5 F5:.5 A5:.5 C6:1.5 Bb5:.5 A5:.5 G5:1 A5:.5 Bb5:.5 C6:4", 0.5, Instr::Brass, 0, 0.93);
  s.chord(0, 3, notes({"F3", "A3", "C4", "F4"}), 0.14, Instr::Strings, 0.7);
  s.chord(3, 1, notes({"Bb3", "D4", "F4"}), 0.14, Instr::Strings, 0.7);
  s.chord(4, 2, notes({"C4", "E4", "G4"}), 0.14, Instr::Strings, 0.7);
  s.chord(6, 4, notes({"F3", "A3", "C4", "F4", "A4"}), 0.14, Instr::Strings, 0.7);
  s.chord(6, 4, notes({"F3", "C4", "F4", "A4"}), 0.2, Instr::Brass, 0.5);
  s.note(0, 2.9, noteNumber("F2"), 0.5, Instr::Bass);
  s.note(3, 0.9, noteNumber("Bb1"), 0.5, Instr::Bass);
  s.note(4, 1.9, noteNumber("C2"), 0.5, Instr::Bass);
  s.note(6, 4, noteNumber("F1"), 0.55, Instr::Bass);
  s.note(0, 0.5, noteNumber("F2"), 0.5, Instr::Timpani, -0.2);
  s.note(4, 0.5, noteNumber("C2"), 0.45, Instr::Timpani, -0.2);
  for (int k = 0; k < 8; ++k) s.note(5 + k * 0.125, 0.1, noteNumber("C2"), 0.12 + 0.04 * k, Instr::Timpani, -0.2);
  s.note(6, 0.5, noteNumber("F2"), 0.6, Instr::Timpani, -0.2);
  s.note(6, 2, 0, 0.35, Instr::Crash, 0.3);
  s.line(6, "F6:.25 A6:.25 C7:.25 F7:.25 C7:.25 A6:.25 F6:.25 C6:.25 F6:.5", 0.12, Instr::Bell, 0.4);
  s.line(6.125, "C6:.5 F6:.5 A6:.5 C7:1", 0.08, Instr::MusicBox, -0.5);
  return s.renderOnce(1.8, 0.32);
}

}  // namespace sc::synth
