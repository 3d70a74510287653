#pragma once
// Building blocks of the sound generator: oscillators, noise, envelopes, filters, reverb.
#include <cmath>
#include <cstdint>
#include <vector>

namespace sc::synth {

constexpr int RATE = 44100;
constexpr double PI = 3.14159265358979323846;
constexpr double TAU = 2.0 * PI;

inline int frames(double seconds) { return static_cast<int>(std::lround(seconds * RATE)); }
inline double midiHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
inline double dbGain(double db) { return std::pow(10.0, db / 20.0); }

using Mono = std::vector<float>;

// One rendered sound; `r` stays empty for a mono sound.
struct Track {
  Mono l, r;
  bool mono() const { return r.empty(); }
  size_t size() const { return l.size(); }
  static Track stereo(size_t n) { return Track{Mono(n, 0.f), Mono(n, 0.f)}; }
  static Track of(Mono m) { return Track{std::move(m), {}}; }
};

// `seconds` of samples from f(t), t in seconds from the start.
template <class F>
Mono render(double seconds, F&& f) {
  Mono m(static_cast<size_t>(frames(seconds) > 1 ? frames(seconds) : 1));
  for (size_t i = 0; i < m.size(); ++i) m[i] = static_cast<float>(f(static_cast<double>(i) / RATE));
  return m;
}

// A fixed-seed generator, so every build writes identical files.
class Noise {
 public:
  explicit Noise(uint32_t seed = 1) : s_(seed ? seed : 1) {}
  double uniform() {  // [0, 1)
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_ / 4294967296.0;
  }
  double white() { return uniform() * 2.0 - 1.0; }

 private:
  uint32_t s_;
};

// Band-limited step correction for saw and square edges.
inline double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Phase accumulator; the phase is in cycles [0, 1).
class Osc {
 public:
  explicit Osc(double phase = 0) : ph_(phase) {}
  double sine(double hz) { return std::sin(TAU * advance(hz)); }
  double tri(double hz) {
    double p = advance(hz);
    return 1.0 - 4.0 * std::fabs(p - 0.5);
  }
  double saw(double hz) {
    double dt = hz / RATE;
    double p = advance(hz);
    return 2.0 * p - 1.0 - polyBlep(p, dt);
  }
  double square(double hz, double width = 0.5) {
    double dt = hz / RATE;
    double p = advance(hz);
    double v = p < width ? 1.0 : -1.0;
    v += polyBlep(p, dt);
    double q = p - width;
    if (q < 0) q += 1.0;
    v -= polyBlep(q, dt);
    return v - (2.0 * width - 1.0);  // a narrow pulse would otherwise carry an offset
  }
  double phase() const { return ph_; }

 private:
  double advance(double hz) {
    double p = ph_;
    ph_ += hz / RATE;
    ph_ -= std::floor(ph_);
    return p;
  }
  double ph_;
};

// RBJ biquad; coefficients may be changed every sample for sweeps.
class Biquad {
 public:
  void lowpass(double hz, double q = 0.707) { set(hz, q, 0); }
  void highpass(double hz, double q = 0.707) { set(hz, q, 1); }
  void bandpass(double hz, double q = 1.0) { set(hz, q, 2); }
  double run(double x) {
    double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }

 private:
  void set(double hz, double q, int kind) {
    hz = std::fmin(std::fmax(hz, 10.0), RATE * 0.45);
    double w = TAU * hz / RATE, cw = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    double a0 = 1.0 + alpha;
    double b0, b1, b2;
    if (kind == 0) {
      b0 = (1.0 - cw) / 2.0, b1 = 1.0 - cw, b2 = b0;
    } else if (kind == 1) {
      b0 = (1.0 + cw) / 2.0, b1 = -(1.0 + cw), b2 = b0;
    } else {
      b0 = alpha, b1 = 0.0, b2 = -alpha;
    }
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0;
    a1_ = -2.0 * cw / a0, a2_ = (1.0 - alpha) / a0;
  }
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

class OnePole {
 public:
  void lowpass(double hz) { a_ = std::exp(-TAU * hz / RATE); }
  double run(double x) { return z_ = x + a_ * (z_ - x); }

 private:
  double a_ = 0, z_ = 0;
};

// Removes any offset the shaping left, so a sound always rests at zero.
class DcBlock {
 public:
  double run(double x) {
    double y = x - x1_ + 0.995 * y1_;
    x1_ = x, y1_ = y;
    return y;
  }

 private:
  double x1_ = 0, y1_ = 0;
};

// Envelopes over seconds since the start.
inline double attackRelease(double t, double attack, double hold, double release) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  if (t < attack + hold) return 1;
  double r = t - attack - hold;
  return r < release ? 1.0 - r / release : 0.0;
}
// A smooth start (no click) followed by an exponential decay.
inline double strike(double t, double attack, double tau) {
  if (t < 0) return 0;
  double a = t < attack ? std::sin(0.5 * PI * t / attack) : 1.0;
  return a * std::exp(-t / tau);
}
// The fall after a note is let go at `gate` seconds.
inline double releaseGate(double t, double gate, double release) {
  if (t <= gate) return 1;
  double r = (t - gate) / release;
  return r >= 1 ? 0 : 0.5 + 0.5 * std::cos(PI * r);
}

// A small stereo reverb of parallel combs and serial allpasses.
class Reverb {
 public:
  explicit Reverb(double room = 0.82, double damp = 0.25);
  void run(double in, double& outL, double& outR);

 private:
  struct Comb {
    std::vector<float> buf;
    size_t i = 0;
    float store = 0;
  };
  struct Allpass {
    std::vector<float> buf;
    size_t i = 0;
  };
  Comb combL_[8], combR_[8];
  Allpass apL_[4], apR_[4];
  float feedback_, damp_;
};

// Adds `src` into `dst` from frame `at`; with `wrap` the part past the end re-enters at the start.
void mixInto(Mono& dst, const Mono& src, long at, double gain, bool wrap);
// Adds a mono source into a stereo track at a pan position in [-1, 1] (constant power).
void mixPanned(Track& dst, const Mono& src, long at, double gain, double pan, bool wrap);
// Reverb over a track; for a loop the reverb runs over it twice and keeps the second pass,
// so the tail of the loop's end is heard again at its start.
void addReverb(Track& t, double wet, bool loop, double room = 0.82, double damp = 0.25);
// The same for a mono sound, which stays mono; `tail` seconds of silence are added first.
void addReverbMono(Mono& m, double wet, double tail, double room = 0.75, double damp = 0.3);

}  // namespace sc::synth
