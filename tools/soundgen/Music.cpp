#include "Music.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

namespace sc::synth {

namespace {

template <class F>
Mono make(double seconds, F&& f) {
  return render(seconds, std::forward<F>(f));
}

Mono epiano(double hz, double dur, double vel) {
  const double rel = 0.25;
  Osc car, mod, tine;
  return make(dur + rel, [&, dur](double t) {
    double index = 1.2 * std::exp(-t / 0.35) + 0.15 * vel;
    double m = mod.sine(hz) * index;
    double c = std::sin(TAU * car.phase() + m);
    car.sine(hz);
    double bite = 0.12 * tine.sine(hz * 7.0) * std::exp(-t / 0.02);
    return (c + bite) * strike(t, 0.003, 0.9) * releaseGate(t, dur, rel);
  });
}

// Karplus-Strong string: a noise burst circulating in a damped delay line.
Mono pluck(double hz, double dur, double vel, uint32_t seed) {
  const double rel = 0.12;
  Noise nz(seed);
  size_t len = static_cast<size_t>(std::max(2.0, RATE / hz));
  std::vector<double> line(len);
  OnePole shape;
  shape.lowpass(2000 + 4000 * vel);
  for (auto& v : line) v = shape.run(nz.white());
  size_t i = 0;
  double prev = 0;
  DcBlock dc;
  return make(dur + rel, [&, dur](double t) {
    double v = line[i];
    double next = 0.5 * (v + line[(i + 1) % len]) * 0.996;
    line[i] = next;
    i = (i + 1) % len;
    prev = 0.7 * v + 0.3 * prev;
    return dc.run(prev) * 1.6 * strike(t, 0.002, 1.2) * releaseGate(t, dur, rel);
  });
}

Mono musicBox(double hz, double dur, double /*vel*/) {
  Osc a, b, c;
  (void)dur;
  return make(1.6, [&](double t) {
    double v = a.sine(hz) + 0.35 * b.sine(hz * 2.0) * std::exp(-t / 0.15) + 0.15 * c.sine(hz * 5.4) * std::exp(-t / 0.05);
    return v * 0.7 * strike(t, 0.002, 0.55) * releaseGate(t, 1.4, 0.2);
  });
}

Mono pad(double hz, double dur, double /*vel*/, bool strings) {
  const double att = strings ? 0.08 : 0.45, rel = strings ? 0.35 : 0.8;
  Osc o1(0.0), o2(0.31), o3(0.67), sub, lfo;
  Biquad lp;
  const double cents = strings ? 0.004 : 0.006;
  return make(dur + rel, [&, dur](double t) {
    double vib = 1.0 + (strings ? 0.003 * std::min(1.0, t / 0.4) * lfo.sine(5.2) : 0.0);
    double f = hz * vib;
    double v = o1.saw(f) + o2.saw(f * (1 + cents)) + o3.saw(f * (1 - cents)) + 0.5 * sub.sine(f * 0.5);
    lp.lowpass(strings ? std::min(hz * 6, 4000.0) : std::min(hz * 3, 1400.0), 0.6);
    double env = std::min(1.0, t / att);
    env = env * env * (3 - 2 * env);
    return lp.run(v) * 0.3 * env * releaseGate(t, dur, rel);
  });
}

Mono bass(double hz, double dur, double /*vel*/) {
  const double rel = 0.06;
  Osc s, tr;
  return make(dur + rel, [&, dur](double t) {
    double v = 0.8 * s.sine(hz) + 0.35 * tr.tri(hz * 2.0) * std::exp(-t / 0.3);
    return v * strike(t, 0.006, 1.5) * releaseGate(t, dur, rel);
  });
}

Mono sawBass(double hz, double dur, double vel) {
  const double rel = 0.05;
  Osc s1, s2(0.5), sub;
  Biquad lp;
  return make(dur + rel, [&, dur](double t) {
    lp.lowpass(hz * 2 + (900 + 1600 * vel) * std::exp(-t / 0.09), 1.1);
    double v = lp.run(0.5 * (s1.saw(hz) + s2.saw(hz * 1.004))) + 0.5 * sub.sine(hz);
    return v * strike(t, 0.003, 2.0) * releaseGate(t, dur, rel);
  });
}

Mono flute(double hz, double dur, double /*vel*/, uint32_t seed) {
  const double rel = 0.1;
  Osc a, b, c, lfo;
  Noise nz(seed);
  Biquad breath;
  breath.bandpass(hz * 2.0, 2.0);
  return make(dur + rel, [&, dur](double t) {
    double vib = 1.0 + 0.005 * std::clamp((t - 0.2) / 0.3, 0.0, 1.0) * lfo.sine(5.0);
    double f = hz * vib;
    double v = a.sine(f) + 0.18 * b.sine(f * 2.0) + 0.06 * c.sine(f * 3.0) + 0.5 * breath.run(nz.white());
    double env = std::min(1.0, t / 0.04);
    return v * 0.8 * env * releaseGate(t, dur, rel);
  });
}

Mono brass(double hz, double dur, double vel) {
  const double rel = 0.14;
  Osc o1, o2(0.4), lfo;
  Biquad lp1, lp2;
  return make(dur + rel, [&, dur](double t) {
    double open = 1.5 + 5.0 * vel * (1 - std::exp(-t / 0.05)) - 1.5 * (1 - std::exp(-t / 0.4));
    double cutoff = std::min(hz * open, 9000.0);
    lp1.lowpass(cutoff, 0.8);
    lp2.lowpass(cutoff, 0.6);
    double vib = 1.0 + 0.004 * std::clamp((t - 0.25) / 0.3, 0.0, 1.0) * lfo.sine(5.5);
    double v = o1.saw(hz * vib) + o2.saw(hz * vib * 1.003);
    double env = std::min(1.0, t / 0.025);
    return lp2.run(lp1.run(v)) * 0.45 * env * releaseGate(t, dur, rel);
  });
}

Mono bell(double hz, double dur, double /*vel*/) {
  Osc car, mod, p2, p3;
  (void)dur;
  return make(2.4, [&](double t) {
    double m = mod.sine(hz * 3.5) * (2.2 * std::exp(-t / 0.25) + 0.3);
    double c = std::sin(TAU * car.phase() + m);
    car.sine(hz);
    double v = c + 0.3 * p2.sine(hz * 2.76) * std::exp(-t / 0.4) + 0.2 * p3.sine(hz * 5.4) * std::exp(-t / 0.15);
    return v * 0.6 * strike(t, 0.002, 0.8) * releaseGate(t, 2.2, 0.2);
  });
}

Mono drum(Instr instr, double hz, double /*vel*/, uint32_t seed) {
  Noise nz(seed);
  Osc o, o2;
  Biquad f1, f2;
  switch (instr) {
    case Instr::Kick:
      return make(0.45, [&](double t) {
        double f = 45 + 110 * std::exp(-t / 0.035);
        double click = 0.3 * nz.white() * std::min(1.0, t / 0.0004) * std::exp(-t / 0.003);
        return (o.sine(f) * strike(t, 0.001, 0.16) + click) * releaseGate(t, 0.38, 0.07);
      });
    case Instr::Snare:
      f1.highpass(1800, 0.7);
      return make(0.3, [&](double t) {
        double tone = (0.6 * o.sine(190) + 0.3 * o2.sine(330)) * std::exp(-t / 0.05);
        double n = f1.run(nz.white()) * std::exp(-t / 0.09);
        return (tone + 0.9 * n) * strike(t, 0.001, 1.0) * releaseGate(t, 0.24, 0.06);
      });
    case Instr::Hat:
    case Instr::OpenHat: {
      double tau = instr == Instr::Hat ? 0.025 : 0.18;
      f1.highpass(7500, 0.8);
      return make(tau * 6, [&, tau](double t) { return f1.run(nz.white()) * strike(t, 0.0005, tau); });
    }
    case Instr::Shaker:
      f1.bandpass(6500, 1.2);
      return make(0.12, [&](double t) {
        double env = t < 0.012 ? t / 0.012 : std::exp(-(t - 0.012) / 0.03);
        return f1.run(nz.white()) * 1.5 * env;
      });
    case Instr::Crash:
      f1.highpass(3500, 0.7);
      f2.bandpass(5200, 3.0);
      return make(2.2, [&](double t) {
        double n = nz.white();
        return (0.7 * f1.run(n) + 0.6 * f2.run(n)) * strike(t, 0.001, 0.6) * releaseGate(t, 2.0, 0.2);
      });
    case Instr::Tom:
      return make(0.5, [&, hz](double t) {
        double f = hz * (1.0 + 0.5 * std::exp(-t / 0.05));
        return o.sine(f) * strike(t, 0.001, 0.18) * releaseGate(t, 0.44, 0.06);
      });
    case Instr::Timpani:
      f1.lowpass(400, 0.7);
      return make(1.6, [&, hz](double t) {
        double f = hz * (1.0 + 0.04 * std::exp(-t / 0.08));
        double v = o.sine(f) + 0.4 * o2.sine(f * 1.505) * std::exp(-t / 0.3) + 0.5 * f1.run(nz.white()) * std::exp(-t / 0.03);
        return v * strike(t, 0.002, 0.5) * releaseGate(t, 1.45, 0.15);
      });
    default:
      return {};
  }
}

}  // namespace

Mono renderNote(Instr instr, double hz, double seconds, double vel, uint32_t seed) {
  switch (instr) {
    case Instr::EPiano: return epiano(hz, seconds, vel);
    case Instr::Pluck: return pluck(hz, seconds, vel, seed);
    case Instr::MusicBox: return musicBox(hz, seconds, vel);
    case Instr::Pad: return pad(hz, seconds, vel, false);
    case Instr::Strings: return pad(hz, seconds, vel, true);
    case Instr::Bass: return bass(hz, seconds, vel);
    case Instr::SawBass: return sawBass(hz, seconds, vel);
    case Instr::Flute: return flute(hz, seconds, vel, seed);
    case Instr::Brass: return brass(hz, seconds, vel);
    case Instr::Bell: return bell(hz, seconds, vel);
    default: return drum(instr, hz, vel, seed);
  }
}

int noteNumber(const std::string& name) {
  static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2) throw std::runtime_error("bad note " + name);
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') throw std::runtime_error("bad note " + name);
  int n = base[letter - 'A'];
  size_t k = 1;
  if (name[k] == '#') n += 1, ++k;
  else if (name[k] == 'b') n -= 1, ++k;
  int octave = std::stoi(name.substr(k));
  return 12 * (octave + 1) + n;
}

double Song::line(double beat, const std::string& text, double vel, Instr instr, double pan, double legato) {
  std::istringstream in(text);
  std::string tok;
  while (in >> tok) {
    auto colon = tok.find(':');
    if (colon == std::string::npos) throw std::runtime_error("bad token " + tok);
    double len = std::stod(tok.substr(colon + 1));
    std::string pitch = tok.substr(0, colon);
    if (pitch != "r") note(beat, len * legato, noteNumber(pitch), vel, instr, pan);
    beat += len;
  }
  return beat;
}

void Song::chord(double beat, double len, const std::vector<int>& midis, double vel, Instr instr, double spread) {
  for (size_t k = 0; k < midis.size(); ++k) {
    double pan = midis.size() > 1 ? spread * (2.0 * k / (midis.size() - 1) - 1.0) : 0.0;
    note(beat, len, midis[k], vel, instr, pan);
  }
}

void Song::renderAll(Track& out, bool wrap) const {
  uint32_t seed = 7;
  for (const Note& n : notes_) {
    Mono m = renderNote(n.instr, midiHz(n.midi), n.len * secondsPerBeat(), n.vel, seed++);
    long at = frames(n.beat * secondsPerBeat());
    mixPanned(out, m, at, n.vel, n.pan, wrap);
  }
}

Track Song::renderLoop(double reverbWet) const {
  Track t = Track::stereo(static_cast<size_t>(frames(beats() * secondsPerBeat())));
  renderAll(t, true);
  if (reverbWet > 0) addReverb(t, reverbWet, true);
  return t;
}

Track Song::renderOnce(double tail, double reverbWet) const {
  Track t = Track::stereo(static_cast<size_t>(frames(beats() * secondsPerBeat() + tail)));
  renderAll(t, false);
  if (reverbWet > 0) addReverb(t, reverbWet, false);
  return t;
}

}  // namespace sc::synth
