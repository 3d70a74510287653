#include "Synth.h"

#include <algorithm>

namespace sc::synth {

namespace {
const int COMB_LEN[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
const int ALLPASS_LEN[4] = {556, 441, 341, 225};
const int SPREAD = 23;  // right-channel offset: decorrelates the two sides
}  // namespace

Reverb::Reverb(double room, double damp) : feedback_(static_cast<float>(room)), damp_(static_cast<float>(damp)) {
  for (int k = 0; k < 8; ++k) {
    combL_[k].buf.assign(COMB_LEN[k], 0.f);
    combR_[k].buf.assign(COMB_LEN[k] + SPREAD, 0.f);
  }
  for (int k = 0; k < 4; ++k) {
    apL_[k].buf.assign(ALLPASS_LEN[k], 0.f);
    apR_[k].buf.assign(ALLPASS_LEN[k] + SPREAD, 0.f);
  }
}

void Reverb::run(double in, double& outL, double& outR) {
  auto side = [&](Comb* combs, Allpass* aps) {
    float x = static_cast<float>(in * 0.03);
    float acc = 0;
    for (int k = 0; k < 8; ++k) {
      Comb& c = combs[k];
      float y = c.buf[c.i];
      c.store = y * (1 - damp_) + c.store * damp_;
      c.buf[c.i] = x + c.store * feedback_;
      if (++c.i == c.buf.size()) c.i = 0;
      acc += y;
    }
    for (int k = 0; k < 4; ++k) {
      Allpass& a = aps[k];
      float b = a.buf[a.i];
      a.buf[a.i] = acc + b * 0.5f;
      acc = b - acc;
      if (++a.i == a.buf.size()) a.i = 0;
    }
    return acc;
  };
  outL = side(combL_, apL_);
  outR = side(combR_, apR_);
}

void mixInto(Mono& dst, const Mono& src, long at, double gain, bool wrap) {
  long n = static_cast<long>(dst.size());
  if (n == 0) return;
  for (size_t k = 0; k < src.size(); ++k) {
    long i = at + static_cast<long>(k);
    if (wrap) {
      i %= n;
      if (i < 0) i += n;
    } else if (i < 0 || i >= n) {
      continue;
    }
    dst[i] += static_cast<float>(src[k] * gain);
  }
}

void mixPanned(Track& dst, const Mono& src, long at, double gain, double pan, bool wrap) {
  double a = (std::clamp(pan, -1.0, 1.0) + 1.0) * 0.25 * PI;
  if (dst.mono()) {
    mixInto(dst.l, src, at, gain, wrap);
    return;
  }
  mixInto(dst.l, src, at, gain * std::cos(a) * std::sqrt(2.0), wrap);
  mixInto(dst.r, src, at, gain * std::sin(a) * std::sqrt(2.0), wrap);
}

void addReverb(Track& t, double wet, bool loop, double room, double damp) {
  Reverb rv(room, damp);
  size_t n = t.size();
  if (t.mono()) t.r = t.l;
  Mono wl(n), wr(n);
  for (int pass = 0; pass < (loop ? 2 : 1); ++pass) {
    for (size_t i = 0; i < n; ++i) {
      double l, r;
      rv.run(0.5 * (t.l[i] + t.r[i]), l, r);
      wl[i] = static_cast<float>(l), wr[i] = static_cast<float>(r);
    }
  }
  for (size_t i = 0; i < n; ++i) {
    t.l[i] += static_cast<float>(wet * wl[i]);
    t.r[i] += static_cast<float>(wet * wr[i]);
  }
}

void addReverbMono(Mono& m, double wet, double tail, double room, double damp) {
  m.resize(m.size() + frames(tail), 0.f);
  Reverb rv(room, damp);
  for (auto& v : m) {
    double l, r;
    rv.run(v, l, r);
    v = static_cast<float>(v + wet * 0.5 * (l + r));
  }
}

}  // namespace sc::synth
