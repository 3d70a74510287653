// The sound effects, each a short recipe over the building blocks.
#include <algorithm>

#include "Music.h"
#include "Sounds.h"

namespace sc::synth {

namespace {

// A struck metal or glass tone: inharmonic partials, the higher ones dying sooner.
Mono chime(double hz, double seconds, double tau, const std::vector<std::pair<double, double>>& partials) {
  std::vector<Osc> osc(partials.size());
  return render(seconds, [&](double t) {
    double v = 0;
    for (size_t k = 0; k < partials.size(); ++k)
      if (hz * partials[k].first < 18000)  // above that a partial would fold back as a whistle
        v += partials[k].second * osc[k].sine(hz * partials[k].first) * std::exp(-t * partials[k].first / tau);
    return v * strike(t, 0.001, 10.0) * releaseGate(t, seconds - 0.03, 0.03);
  });
}

// Noise through a band-pass whose centre follows `centre(t)`, shaped by `env(t)`.
template <class C, class E>
Mono sweptNoise(double seconds, uint32_t seed, double q, C centre, E env) {
  Noise nz(seed);
  Biquad bp;
  return render(seconds, [&](double t) {
    bp.bandpass(centre(t), q);
    return bp.run(nz.white()) * env(t);
  });
}

// A low body blow: a sine falling in pitch.
Mono thump(double fromHz, double toHz, double seconds, double tau) {
  Osc o;
  return render(seconds, [&](double t) {
    double f = toHz + (fromHz - toHz) * std::exp(-t / 0.03);
    return o.sine(f) * strike(t, 0.002, tau) * releaseGate(t, seconds - 0.02, 0.02);
  });
}

Mono mix(std::initializer_list<std::pair<const Mono*, double>> parts, std::initializer_list<double> at = {}) {
  size_t n = 0;
  std::vector<double> starts(at);
  starts.resize(parts.size(), 0.0);
  size_t k = 0;
  for (auto& p : parts) n = std::max(n, p.first->size() + frames(starts[k++]));
  Mono out(n, 0.f);
  k = 0;
  for (auto& p : parts) mixInto(out, *p.first, frames(starts[k++]), p.second, false);
  return out;
}

double softClip(double x) { return std::tanh(x); }

// Adds `src` at `at` seconds, growing `out` so no tail is cut off.
void add(Mono& out, const Mono& src, double at, double gain) {
  size_t need = frames(at) + src.size();
  if (out.size() < need) out.resize(need, 0.f);
  mixInto(out, src, frames(at), gain, false);
}

Mono bellTone(double hz, double seconds) { return chime(hz, seconds, 0.35, {{1, 1}, {2.76, 0.4}, {5.4, 0.2}}); }

}  // namespace

Track seClick() {
  Osc o;
  Noise nz(3);
  Biquad hp;
  hp.highpass(3000);
  return Track::of(render(0.06, [&](double t) {
    return 0.7 * o.sine(1700 - 500 * t / 0.06) * strike(t, 0.0008, 0.007) + 0.4 * hp.run(nz.white()) * strike(t, 0.0003, 0.0015);
  }));
}

Track seCount() {
  Osc a, b;
  return Track::of(render(0.06, [&](double t) {
    return (a.sine(1320) + 0.3 * b.sine(2640)) * strike(t, 0.001, 0.009);
  }));
}

Track seYes() {
  Mono a = chime(1046.5, 0.3, 0.25, {{1, 1}, {2, 0.3}, {3, 0.1}});
  Mono b = chime(1568.0, 0.45, 0.3, {{1, 1}, {2, 0.3}, {3, 0.1}});
  return Track::of(mix({{&a, 0.6}, {&b, 0.7}}, {0, 0.075}));
}

Track seNo() {
  auto blip = [](double hz, double seconds) {
    Osc o;
    OnePole lp;
    lp.lowpass(1800);
    return render(seconds, [&](double t) { return lp.run(o.square(hz, 0.35)) * strike(t, 0.003, 0.07); });
  };
  Mono a = blip(392.0, 0.2), b = blip(277.2, 0.3);
  return Track::of(mix({{&a, 0.6}, {&b, 0.6}}, {0, 0.09}));
}

Track seOpen() {
  Osc o;
  Mono tone = render(0.2, [&](double t) { return o.sine(520 + 700 * (t / 0.2)) * strike(t, 0.004, 0.05); });
  Mono air = sweptNoise(0.2, 11, 2.0, [](double t) { return 1500 + 4000 * t / 0.2; },
                        [](double t) { return strike(t, 0.03, 0.05); });
  return Track::of(mix({{&tone, 0.6}, {&air, 0.35}}));
}

Track seClose() {
  Osc o;
  Mono tone = render(0.2, [&](double t) { return o.sine(1150 - 650 * (t / 0.2)) * strike(t, 0.004, 0.05); });
  Mono air = sweptNoise(0.2, 12, 2.0, [](double t) { return 5000 - 3500 * t / 0.2; },
                        [](double t) { return strike(t, 0.02, 0.05); });
  return Track::of(mix({{&tone, 0.6}, {&air, 0.35}}));
}

Track seMove() {
  Mono air = sweptNoise(0.3, 21, 1.2, [](double t) { return 700 + 1800 * t / 0.3; },
                        [](double t) { return attackRelease(t, 0.07, 0.02, 0.2); });
  Mono step = thump(140, 90, 0.12, 0.03);
  return Track::of(mix({{&air, 0.8}, {&step, 0.35}}));
}

Track seWall() {
  Mono body = thump(130, 70, 0.25, 0.06);
  Noise nz(31);
  Biquad lp;
  lp.lowpass(700, 0.9);
  Mono dust = render(0.15, [&](double t) { return lp.run(nz.white()) * strike(t, 0.001, 0.03); });
  return Track::of(mix({{&body, 0.9}, {&dust, 0.7}}));
}

// A locked door: the handle rattles and the bolt knocks against its catch.
Track seDoorClose() {
  Mono out(frames(0.5), 0.f);
  const double hits[] = {0.0, 0.075, 0.14, 0.2};
  const double gains[] = {1.0, 0.7, 0.85, 0.5};
  for (int k = 0; k < 4; ++k) {
    Mono metal = chime(410 + 23 * k, 0.15, 0.05, {{1, 0.5}, {2.71, 0.4}, {4.13, 0.3}, {6.4, 0.15}});
    Mono knock = thump(180, 110, 0.1, 0.025);
    Noise nz(40 + k);
    Biquad bp;
    bp.bandpass(1200, 2);
    Mono click = render(0.03, [&](double t) { return bp.run(nz.white()) * strike(t, 0.0005, 0.006); });
    add(out, metal, hits[k], 0.5 * gains[k]);
    add(out, knock, hits[k], 0.7 * gains[k]);
    add(out, click, hits[k], 0.6 * gains[k]);
  }
  return Track::of(out);
}

// A heavy door dragged open over stone: rough friction, a creak, a stop.
Track seDoorOpen() {
  const double len = 0.8;
  Noise nz(51), jitter(52);
  Biquad bp1, bp2;
  Osc creak;
  double rough = 0;
  Mono grind = render(len, [&](double t) {
    rough = 0.97 * rough + 0.03 * jitter.white() * 6;
    double stutter = 0.6 + 0.4 * std::sin(TAU * 31 * t + rough);
    bp1.bandpass(260 + 120 * t, 1.3);
    bp2.bandpass(900 + 200 * std::sin(TAU * 2 * t), 4);
    double n = nz.white();
    double c = creak.saw(118 + 25 * std::sin(TAU * 1.5 * t) + 6 * rough);
    double env = attackRelease(t, 0.08, len - 0.25, 0.15);
    return (bp1.run(n) * 1.2 + bp2.run(c) * 0.6) * stutter * env;
  });
  Mono stop = thump(120, 60, 0.3, 0.07);
  Mono out = mix({{&grind, 0.9}, {&stop, 0.8}}, {0, len - 0.12});
  addReverbMono(out, 0.25, 0.3, 0.7);
  return Track::of(out);
}

// The exit circle lights up: a rising shimmer of detuned partials.
Track seWarp1() {
  const double len = 1.3;
  Osc o1, o2, o3, trem;
  Mono glow = render(len, [&](double t) {
    double f = 330 * std::pow(2.0, 1.5 * std::min(t / 0.8, 1.0));
    double v = o1.sine(f) + 0.6 * o2.sine(f * 1.5 * 1.003) + 0.4 * o3.sine(f * 2.0 * 0.997);
    return v * (0.75 + 0.25 * trem.sine(11)) * attackRelease(t, 0.15, 0.5, len - 0.65);
  });
  Mono out = glow;
  for (auto& v : out) v *= 0.35f;
  const char* sparkle[] = {"E6", "B6", "G#6", "E7", "B6", "E7"};
  for (int k = 0; k < 6; ++k) {
    Mono b = bellTone(midiHz(noteNumber(sparkle[k])), 0.5);
    add(out, b, 0.12 * k + 0.1, 0.12);
  }
  addReverbMono(out, 0.5, 0.6, 0.8);
  return Track::of(out);
}

// Carried up to the next floor: a swelling whoosh that rises in pitch.
Track seWarp2() {
  const double len = 1.2;
  Mono air = sweptNoise(len, 61, 3.0, [len](double t) { return 300 * std::pow(14.0, t / len); },
                        [len](double t) { return attackRelease(t, 0.5, 0.3, len - 0.8); });
  Osc o, lfo;
  Mono tone = render(len, [&](double t) {
    double f = 180 * std::pow(8.0, t / len) * (1 + 0.02 * lfo.sine(7));
    return o.tri(f) * attackRelease(t, 0.4, 0.35, len - 0.75);
  });
  Mono out = mix({{&air, 1.2}, {&tone, 0.3}});
  addReverbMono(out, 0.4, 0.5, 0.8);
  return Track::of(out);
}

// A stone block lands on the tower.
Track seFloor() {
  Mono boom = thump(110, 48, 0.5, 0.12);
  Noise nz(71);
  Biquad lp;
  lp.lowpass(900, 0.8);
  Mono crunch = render(0.25, [&](double t) { return lp.run(nz.white()) * strike(t, 0.001, 0.05); });
  Mono out = mix({{&boom, 0.9}, {&crunch, 0.8}});
  Noise grain(72);
  for (int k = 0; k < 6; ++k) {
    Mono pebble = chime(700 + 900 * grain.uniform(), 0.06, 0.02, {{1, 1}, {2.3, 0.5}});
    add(out, pebble, 0.06 + 0.05 * k + 0.03 * grain.uniform(), 0.12 * (1 - k / 7.0));
  }
  return Track::of(out);
}

namespace {
Mono coinTone(double hz, double seconds) {
  return chime(hz, seconds, 0.5, {{1, 1}, {2.76, 0.45}, {5.4, 0.25}, {8.93, 0.1}});
}
}  // namespace

// Coins spill on the floor: a cascade of clinks, thinning out.
Track seCoins() {
  Mono out(frames(1.0), 0.f);
  Noise rnd(81);
  double at = 0;
  for (int k = 0; k < 12; ++k) {
    Mono c = coinTone(2200 + 1400 * rnd.uniform(), 0.25);
    add(out, c, at, 0.35 * (1.0 - k / 14.0));
    at += 0.03 + 0.05 * rnd.uniform() + 0.006 * k;
  }
  return Track::of(out);
}

// A coin reaches the counter: two quick strikes, the second higher and ringing.
Track seCoin1() {
  Mono a = coinTone(1760, 0.12), b = coinTone(2637, 0.45);
  return Track::of(mix({{&a, 0.45}, {&b, 0.6}}, {0, 0.055}));
}

Track seCoin2() {
  Mono a = coinTone(1976, 0.12), b = coinTone(2960, 0.45);
  return Track::of(mix({{&a, 0.45}, {&b, 0.6}}, {0, 0.05}));
}

// A chest: a short wooden creak, then a bright arpeggio.
Track seTreasure() {
  Osc creak;
  Biquad bp;
  Mono lid = render(0.25, [&](double t) {
    bp.bandpass(700, 3);
    return bp.run(creak.saw(160 + 120 * t)) * attackRelease(t, 0.04, 0.12, 0.09);
  });
  Mono out(frames(1.6), 0.f);
  add(out, lid, 0, 0.8);
  const char* arp[] = {"G5", "B5", "D6", "G6", "B6"};
  for (int k = 0; k < 5; ++k) {
    Mono b = bellTone(midiHz(noteNumber(arp[k])), 0.8);
    add(out, b, 0.2 + 0.06 * k, 0.3);
  }
  Mono glitter = sweptNoise(1.0, 95, 4.0, [](double t) { return 6000 + 3000 * std::sin(TAU * 3 * t); },
                            [](double t) { return strike(t, 0.1, 0.3); });
  add(out, glitter, 0.2, 0.25);
  addReverbMono(out, 0.35, 0.4, 0.75);
  return Track::of(out);
}

// Healing: soft tones rising in thirds, with a breath of air.
Track seCure() {
  Mono out(frames(1.3), 0.f);
  const char* arp[] = {"C5", "E5", "G5", "C6", "E6", "G6"};
  for (int k = 0; k < 6; ++k) {
    Osc a, b;
    double hz = midiHz(noteNumber(arp[k]));
    Mono m = render(0.7, [&](double t) {
      return (a.sine(hz) + 0.3 * b.sine(hz * 2.003)) * strike(t, 0.02, 0.25) * releaseGate(t, 0.6, 0.1);
    });
    add(out, m, 0.07 * k, 0.22);
  }
  Mono air = sweptNoise(0.9, 101, 1.5, [](double t) { return 2000 + 5000 * t; }, [](double t) { return attackRelease(t, 0.3, 0.1, 0.5); });
  add(out, air, 0, 0.12);
  addReverbMono(out, 0.4, 0.5, 0.78);
  return Track::of(out);
}

namespace {
// A blow: a crack on top, a body below; `weight` lowers and lengthens it.
Mono impact(double weight, uint32_t seed, double brightness) {
  Noise nz(seed);
  Biquad bp, lp;
  Osc o;
  double len = 0.2 + 0.1 * weight;
  return render(len, [&](double t) {
    bp.bandpass(brightness * (1 - 0.5 * t / len), 1.0);
    lp.lowpass(400, 0.7);
    double n = nz.white();
    double crack = bp.run(n) * strike(t, 0.0005, 0.025);
    double body = o.sine((150 - 50 * weight) * (1 + 0.8 * std::exp(-t / 0.02))) * strike(t, 0.001, 0.05 + 0.04 * weight);
    double rumble = lp.run(n) * strike(t, 0.001, 0.06);
    return softClip(1.6 * (crack * 1.2 + body + 0.6 * rumble)) * releaseGate(t, len - 0.02, 0.02);
  });
}
}  // namespace

Track seHit1() { return Track::of(impact(0.3, 111, 2200)); }

// The combo hit: two blows in one, brighter and harder.
Track seHit3() {
  Mono a = impact(0.4, 121, 3000), b = impact(0.6, 122, 2000);
  Mono out = mix({{&a, 0.8}, {&b, 0.9}}, {0, 0.035});
  for (auto& v : out) v = static_cast<float>(softClip(1.3 * v));
  return Track::of(out);
}

// The monster's blow lands on the hero: duller and lower.
Track seHit2() { return Track::of(impact(1.0, 131, 900)); }

namespace {
Mono swish(double len, double from, double peak, uint32_t seed) {
  Mono air = sweptNoise(len, seed, 2.5, [=](double t) { return from + (peak - from) * std::sin(PI * t / len); },
                        [=](double t) {
                          double x = t / len;
                          return std::pow(std::sin(PI * std::min(x * 1.3, 1.0)), 2);
                        });
  Mono ring = chime(3520, len, 0.2, {{1, 1}, {1.41, 0.5}});
  return mix({{&air, 1.0}, {&ring, 0.05}}, {0, len * 0.3});
}
}  // namespace

Track seSword1() { return Track::of(swish(0.3, 900, 4500, 141)); }
Track seSword2() { return Track::of(swish(0.19, 1300, 5500, 142)); }

// An ordinary monster dies: a falling tone that dissolves in a puff.
Track seDeadNormal() {
  const double len = 0.6;
  Osc o;
  OnePole lp;
  lp.lowpass(2500);
  Mono fall = render(len, [&](double t) {
    double f = 700 * std::pow(0.12, t / len);
    return lp.run(o.square(f, 0.3)) * attackRelease(t, 0.005, 0.15, len - 0.16);
  });
  Mono puff = sweptNoise(0.45, 151, 0.8, [](double t) { return 3000 - 4000 * t; }, [](double t) { return strike(t, 0.02, 0.12); });
  Mono out = mix({{&fall, 0.5}, {&puff, 0.7}}, {0, 0.08});
  addReverbMono(out, 0.2, 0.3, 0.7);
  return Track::of(out);
}

// A boss dies: a long explosion with a deep boom and crackling debris.
Track seDeadBoss() {
  const double len = 2.2;
  Noise nz(161), pop(162);
  Biquad lp, bp;
  Mono roar = render(len, [&](double t) {
    lp.lowpass(150 + 2500 * std::exp(-t / 0.25), 0.8);
    return lp.run(nz.white()) * strike(t, 0.003, 0.6) * releaseGate(t, len - 0.3, 0.3);
  });
  Mono boom = thump(90, 38, 1.2, 0.35);
  Mono crackle(frames(len), 0.f);
  for (int k = 0; k < 40; ++k) {
    double at = 0.05 + 1.4 * std::pow(pop.uniform(), 1.6);
    bp.bandpass(1500 + 3000 * pop.uniform(), 3);
    Mono c = render(0.02, [&](double t) { return bp.run(nz.white()) * strike(t, 0.0005, 0.004); });
    add(crackle, c, at, 0.6 * (1 - at / 1.6));
  }
  Mono out = mix({{&roar, 1.2}, {&boom, 0.9}, {&crackle, 0.5}});
  for (auto& v : out) v = static_cast<float>(softClip(1.2 * v));
  addReverbMono(out, 0.3, 0.5, 0.8);
  return Track::of(out);
}

// A boss shows itself: a deep blow and a dark, clashing brass chord that hangs and fades.
Track seBoss() {
  const double len = 2.0;
  Mono out(frames(len), 0.f);
  const char* cluster[] = {"D2", "Ab2", "D3", "Eb3", "A3"};
  for (int k = 0; k < 5; ++k) {
    Mono b = renderNote(Instr::Brass, midiHz(noteNumber(cluster[k])), 1.2, 0.5, 170 + k);
    for (size_t i = 0; i < b.size(); ++i) b[i] *= static_cast<float>(std::exp(-static_cast<double>(i) / RATE / 0.7));
    add(out, b, 0.02, 0.6);
  }
  Mono boom = thump(80, 36, 1.4, 0.4);
  Mono hit = renderNote(Instr::Timpani, midiHz(noteNumber("D2")), 0.5, 0.8, 177);
  add(out, boom, 0, 0.8);
  add(out, hit, 0, 0.6);
  Noise nz(178);
  Biquad lp;
  lp.lowpass(180, 0.7);
  Mono rumble = render(len, [&](double t) { return lp.run(nz.white()) * strike(t, 0.2, 0.6); });
  add(out, rumble, 0, 0.7);
  addReverbMono(out, 0.45, 0.8, 0.85);
  return Track::of(out);
}

// A monster appears: a quick rush of air up into a sharp, tense stab.
Track seEncounter() {
  Mono rush = sweptNoise(0.16, 181, 2.0, [](double t) { return 600 + 5000 * t / 0.16; }, [](double t) { return std::pow(t / 0.16, 2); });
  Mono out(frames(0.8), 0.f);
  add(out, rush, 0, 0.6);
  const char* stab[] = {"E4", "F4", "B4", "E5"};
  for (int k = 0; k < 4; ++k) {
    Mono b = renderNote(Instr::Brass, midiHz(noteNumber(stab[k])), 0.12, 1.0, 185 + k);
    add(out, b, 0.15, 0.3);
  }
  Mono hit = impact(0.5, 189, 2500);
  add(out, hit, 0.15, 0.5);
  addReverbMono(out, 0.35, 0.4, 0.75);
  return Track::of(out);
}

// Level up: a quick bright run up the major chord with a glittering top.
Track seLevelup() {
  Mono out(frames(1.0), 0.f);
  const char* run[] = {"C5", "E5", "G5", "C6", "E6", "G6"};
  for (int k = 0; k < 6; ++k) {
    Osc sq, s;
    OnePole lp;
    lp.lowpass(3500);
    double hz = midiHz(noteNumber(run[k]));
    double ring = k == 5 ? 0.35 : 0.08;
    Mono m = render(k == 5 ? 0.6 : 0.15, [&](double t) {
      return (0.5 * lp.run(sq.square(hz, 0.25)) + 0.6 * s.sine(hz)) * strike(t, 0.002, ring);
    });
    add(out, m, 0.055 * k, 0.4);
  }
  Mono b = bellTone(midiHz(noteNumber("C7")), 0.6);
  add(out, b, 0.3, 0.12);
  addReverbMono(out, 0.25, 0.3, 0.7);
  return Track::of(out);
}

}  // namespace sc::synth
