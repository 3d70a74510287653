// The battle's effects, painted in light for additive blending: streaks, rings and sparks,
// made into the frames of bursts and slashes, and the banners' words in light.
#include "art/EffectsArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/Draw.h"
#include "art/CommonArt.h"
#include <functional>
#include <string>

#include "art/LetteringArt.h"

namespace sc::art {

using namespace draw;

namespace {

constexpr double PI = 3.14159265358979323846;

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// ---------------------------------------------------------------- light painting

// A crescent of light along a circle arc, thickest towards its head (a1, or a0 when
// `headAtEnd` is false), pointed at both ends. Angles in radians, a1 > a0.
void streak(Canvas& c, double cx, double cy, double R, double a0, double a1, double width, uint32_t core,
            uint32_t glow, double intensity, bool headAtEnd = true) {
  // The angles must come in rising order; an empty or reversed span draws nothing, so callers swap
  // the ends and clear `headAtEnd` instead.
  if (a1 <= a0 || intensity <= 0) return;
  const double span = a1 - a0;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      double r = std::hypot(dx, dy);
      double d = std::abs(r - R);
      // Beyond this distance the glow has faded to almost nothing. Testing it first spares most
      // pixels the costly angle and power steps.
      if (d > width * 3 + 2) continue;
      // atan2 answers in -PI to PI, while the arc may start anywhere. The loops bring the angle
      // into the one turn that begins at a0, so a single comparison with a1 decides whether the
      // pixel is on the arc.
      double ang = std::atan2(dy, dx);
      while (ang < a0) ang += 2 * PI;
      while (ang >= a0 + 2 * PI) ang -= 2 * PI;
      if (ang > a1) continue;
      double u = (ang - a0) / span;
      if (!headAtEnd) u = 1 - u;
      // The inner power skews the sine so its peak sits at about u = 0.68 instead of 0.5, which
      // puts the thickest part nearer the head while both ends still shrink to nothing.
      double taper = std::pow(std::sin(PI * (1 - std::pow(1 - u, 0.6))), 0.8);
      double hw = width * taper;
      if (hw <= 0.05) continue;
      // The added 1.5 keeps some glow around the thin ends and the divisor away from zero.
      double g = std::exp(-(d / (hw + 1.5)) * (d / (hw + 1.5)) * 1.4) * 0.9;
      if (g > 0.01) c.blend(x, y, glow, g * intensity);
      // The core is drawn over the glow and is about hw wide in all, with a soft edge 1.2 pixels
      // across.
      double a = clamp01((hw * 0.5 - d) / 1.2 + 0.5);
      if (a > 0) c.blend(x, y, core, a * intensity);
    }
}

// Soft round light.
void glowDot(Canvas& c, double cx, double cy, double r, uint32_t col, double intensity) {
  if (r <= 0 || intensity <= 0) return;
  // `r` sets the falloff, not the edge: the light passes the 0.004 cut-off at about 1.86 r, so a
  // box of 2.5 r holds all of it. The box is clipped to the canvas, so a dot may lie partly
  // outside.
  int x0 = std::max(0, int(cx - r * 2.5)), x1 = std::min(c.width, int(cx + r * 2.5) + 1);
  int y0 = std::max(0, int(cy - r * 2.5)), y1 = std::min(c.height, int(cy + r * 2.5) + 1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
      double a = std::exp(-d * d * 1.6);
      if (a > 0.004) c.blend(x, y, col, a * intensity);
    }
}

// A ring of light.
void ring(Canvas& c, double cx, double cy, double R, double width, uint32_t core, uint32_t glow, double intensity) {
  // Burst frames fade by lowering the intensity, so one that has reached 0 costs nothing here.
  if (intensity <= 0) return;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      double d = std::abs(std::hypot(x + 0.5 - cx, y + 0.5 - cy) - R);
      if (d > width * 3 + 2) continue;
      double g = std::exp(-(d / (width + 1)) * (d / (width + 1)) * 1.5) * 0.8;
      c.blend(x, y, glow, g * intensity);
      // R is the middle of the band: the bright core reaches 0.45 of the width to each side, and
      // the glow spreads beyond it.
      double a = clamp01((width * 0.45 - d) / 1.2 + 0.5);
      if (a > 0) c.blend(x, y, core, a * intensity);
    }
}

double hash01(int i, int salt);

// Thin rays from the centre: `n` of them, starting at angle `phase`.
void rays(Canvas& c, double cx, double cy, int n, double phase, double r0, double r1, double width, uint32_t col,
          double intensity) {
  if (intensity <= 0 || r1 <= r0) return;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      double r = std::hypot(dx, dy);
      if (r < r0 || r > r1) continue;
      double ang = std::atan2(dy, dx) - phase;
      double sector = 2 * PI / n;
      // The remainder lies within half a sector to either side, so a pixel belongs to its nearest
      // ray and one pass draws all n.
      double off = std::remainder(ang, sector);  // angle to the nearest ray
      // Rays of uneven length, so a burst never looks like a wheel.
      int idx = int(std::lround((ang - off) / sector));
      // Wrapping the index gives a ray one length whichever way its angle was counted: with n = 8,
      // indexes -4 and 4 name the same ray and both become 4. Lengths run from 62% to 100% of r1.
      double reach = r1 * (0.62 + 0.38 * hash01((idx % n + n) % n, n));
      if (r > reach) continue;
      double along = (r - r0) / (reach - r0);
      // The ray narrows towards its tip; the 0.4 left over keeps the division below from meeting
      // zero.
      double hw = width * (1 - along) + 0.4;
      double dist = std::abs(off) * r;
      // Brightness rises from nothing at r0 and is back to nothing at about 87% of the ray's
      // length, so neither end shows a cut.
      double a = std::exp(-(dist / hw) * (dist / hw)) * std::sin(PI * std::min(1.0, along * 1.15));
      if (a > 0.01) c.blend(x, y, col, a * intensity);
    }
}

// A spiky star: `n` points between radius rIn and rOut.
void star(Canvas& c, double cx, double cy, int n, double phase, double rIn, double rOut, uint32_t inner, uint32_t outer,
          double intensity) {
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      double r = std::hypot(dx, dy);
      if (r > rOut + 2) continue;
      double ang = std::atan2(dy, dx) - phase;
      // The absolute cosine peaks n times per turn, for odd n as well, and the sixth power narrows
      // those peaks into spikes with the rIn disc between them.
      double k = std::pow(std::abs(std::cos(ang * n / 2.0)), 6);
      double edge = rIn + (rOut - rIn) * k;
      double a = clamp01((edge - r) / 1.2 + 0.5);
      if (a > 0) c.blend(x, y, lerpColor(inner, outer, r / std::max(1.0, edge)), a * intensity);
    }
}

// A fixed scatter of spark directions and speeds: the same every run.
double hash01(int i, int salt) {
  // Unsigned arithmetic wraps by definition, so the scramble is the same on each run. The low 24
  // bits divided by 2^24 give a value from 0 up to, but not including, 1.
  uint32_t h = uint32_t(i) * 2654435761u ^ uint32_t(salt) * 40503u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return (h & 0xFFFFFF) / double(0x1000000);
}

// Both the frames and the clip refuse the mouse, so an effect playing over the battle does not
// become a tap target itself.
std::shared_ptr<Clip> clipOf(const std::string& name, const std::vector<CanvasPtr>& frames) {
  auto clip = std::make_shared<Clip>(name);
  for (auto& f : frames) clip->addFrame(makePicture("", f, true));
  clip->mouseEnabled = clip->mouseChildren = false;
  return clip;
}

// Frame i is stored under the key plus its index, such as "fx:dead:7". Nothing else goes into the
// key, so what `make` paints may depend only on i and on constants. Each build makes new nodes
// over the same shared canvases.
std::vector<CanvasPtr> cachedFrames(const std::string& key, int n, const std::function<CanvasPtr(int)>& make) {
  std::vector<CanvasPtr> out;
  for (int i = 0; i < n; ++i) out.push_back(cachedCanvas(key + ":" + std::to_string(i), [&] { return make(i); }));
  return out;
}

// ---------------------------------------------------------------- slashes

struct SlashShape {
  double chordAngle;  // degrees, direction of travel
  double bulge;       // +1 or -1: which side the arc bows to
};

// Frame k (0..4) of a slash across the canvas centre.
void slashFrame(Canvas& c, const SlashShape& s, int k, double len, double R, double width, uint32_t core, uint32_t glow) {
  // Tail and head are fractions of the whole arc. The head runs ahead first (0 to 0.42, then 0 to
  // 0.85), the full length shows almost at once, and then the tail catches up (0.48 to 1, 0.8 to
  // 1) while light and thickness fall.
  static const double tail[5] = {0.0, 0.0, 0.12, 0.48, 0.8};
  static const double head[5] = {0.42, 0.85, 1.0, 1.0, 1.0};
  static const double light[5] = {1.0, 1.0, 1.0, 0.75, 0.42};
  static const double thick[5] = {0.75, 1.0, 1.0, 0.8, 0.55};
  const double cx = c.width / 2.0, cy = c.height / 2.0;
  const double th = s.chordAngle * PI / 180;
  const double nx = -std::sin(th) * s.bulge, ny = std::cos(th) * s.bulge;
  // The arc's centre lies off the canvas so the slash is a gentle curve through the middle.
  const double ox = cx + nx * R, oy = cy + ny * R;
  // Half the angle the chord spans seen from the arc's centre: a length of 150 at radius 190 gives
  // asin(0.395), about 23 degrees. The min keeps asin in its domain when the length exceeds the
  // diameter.
  const double half = std::asin(std::min(1.0, len / 2 / R));
  const double mid = std::atan2(cy - oy, cx - ox);
  // Travel along the chord's direction: pick the sense of the angle that moves that way.
  double tx = std::cos(th), ty = std::sin(th);
  // The bracket is the dot product of the arc's rising-angle tangent at the middle with the travel
  // direction. A negative value means the slash must run through falling angles.
  double sense = (-std::sin(mid) * tx + std::cos(mid) * ty) >= 0 ? 1 : -1;
  double from = mid - sense * half, to = mid + sense * half;
  double a0 = from + (to - from) * tail[k], a1 = from + (to - from) * head[k];
  // streak needs its smaller angle first. When the slash runs the other way the ends are swapped
  // and the flag cleared, so the thick end still sits at the moving head.
  if (sense > 0)
    streak(c, ox, oy, R, a0, a1, width * thick[k], core, glow, light[k], true);
  else
    streak(c, ox, oy, R, a1, a0, width * thick[k], core, glow, light[k], false);
  // Sparks thrown off the head while it is bright.
  if (k >= 1 && k <= 3) {
    double ha = a1;
    double hx = ox + R * std::cos(ha), hy = oy + R * std::sin(ha);
    for (int i = 0; i < 5; ++i) {
      double da = (hash01(i, k + int(s.chordAngle)) - 0.5) * 2.4;
      // Sparks start 8 pixels out and may spread by 14 more per frame, up to 50 in frame 3. They
      // trail behind the head and lean to one side of the travel direction.
      double dist = 8 + 14 * hash01(i + 9, k) * k;
      double sx = hx - tx * dist * 0.6 + std::cos(th + da + PI / 2) * dist * 0.5;
      double sy = hy - ty * dist * 0.6 + std::sin(th + da + PI / 2) * dist * 0.5;
      glowDot(c, sx, sy, 2.2, core, light[k] * 0.8);
    }
  }
  // The light painters only blend and do not touch the canvas themselves, so this must follow the
  // last of them.
  c.touch();
}

}  // namespace

// ---------------------------------------------------------------- effects

std::shared_ptr<Clip> buildHitBurst() {
  // Three steps: a white-hot star, a larger and redder star inside a ring, then a fading ring with
  // ten sparks. Within a step the wide glow goes first, so the brighter shapes lie over it.
  auto frames = cachedFrames("fx:damage", 3, [](int f) {
    auto c = std::make_shared<Canvas>(96, 96);
    const double m = 48;
    if (f == 0) {
      glowDot(*c, m, m, 26, 0xFFFF7A20, 0.9);
      star(*c, m, m, 8, 0.2, 9, 34, 0xFFFFFFFF, 0xFFFFC040, 1);
      glowDot(*c, m, m, 9, 0xFFFFFFFF, 1);
    } else if (f == 1) {
      glowDot(*c, m, m, 30, 0xFFFF5010, 0.7);
      star(*c, m, m, 8, 0.6, 6, 44, 0xFFFFF4C0, 0xFFFF9020, 0.9);
      ring(*c, m, m, 26, 2.5, 0xFFFFF0C0, 0xFFFF8030, 0.8);
    } else {
      ring(*c, m, m, 38, 2, 0xFFFFD080, 0xFFFF6010, 0.5);
      for (int i = 0; i < 10; ++i) {
        // The sparks stand at even angles but uneven radii, from 26 to 38, which keeps them within
        // the ring's line.
        double a = i * 2 * PI / 10 + 0.3, r = 26 + 12 * hash01(i, 3);
        glowDot(*c, m + r * std::cos(a), m + r * std::sin(a), 2.6, 0xFFFFE0A0, 0.9);
      }
    }
    c->touch();
    return c;
  });
  auto clip = clipOf("PartDamage", frames);
  // Additive light brightens what is behind it, so dark colours in the frames would hardly show.
  clip->additive = true;
  return clip;
}

std::shared_ptr<Clip> buildSlashes() {
  static const SlashShape shapes[6] = {{35, 1}, {145, -1}, {90, 1}, {-8, -1}, {60, -1}, {-60, 1}};
  // Six slashes of five frames each: i / 5 picks the shape and i % 5 its phase, so i = 17 is phase
  // 2 of shape 3. The count of 30 must stay five times the table's size, or the index runs past
  // its end.
  auto frames = cachedFrames("fx:attack1", 30, [](int i) {
    auto c = std::make_shared<Canvas>(180, 180);
    slashFrame(*c, shapes[i / 5], i % 5, 150, 190, 7, 0xFFFFFFFF, 0xFF58B8FF);
    return c;
  });
  auto clip = clipOf("PartAttackOne", frames);
  clip->additive = true;
  return clip;
}

std::shared_ptr<Clip> buildComboSlashes() {
  static const SlashShape shapes[3] = {{20, 1}, {150, 1}, {-75, -1}};
  // Frames 0 to 14 are three slashes of five frames; frames 15 to 29 are the closing sweep.
  auto frames = cachedFrames("fx:attack2", 30, [](int i) {
    const int S = 180;
    auto c = std::make_shared<Canvas>(S, S);
    const double m = S / 2.0;
    if (i < 15) {
      slashFrame(*c, shapes[i / 5], i % 5, 150, 170, 7.5, 0xFFFFFFF0, 0xFFFFA030);
      return c;
    }
    // The closing sweep: a blade of light swings once round the foe, then bursts outward.
    const int f = i - 15;
    // The head completes its path at f = 7. The tail leaves the start after f = 3 and arrives at f
    // = 10, where the streak is no longer drawn. Until then the tail stays behind the head, as
    // streak requires.
    const double headU = std::min(1.0, (f + 1) / 8.0), tailU = std::max(0.0, (f - 3) / 7.0);
    // The sweep is 92% of a turn. It must stay below a full one, because streak folds each angle
    // into a single turn from its start.
    const double start = -PI * 0.6, sweep = 2 * PI * 0.92;
    if (tailU < 1) {
      double R = 52 + 10 * headU;
      streak(*c, m, m, R, start + sweep * tailU, start + sweep * headU, 9, 0xFFFFFFF0, 0xFFFF9A28, 1 - tailU * 0.3);
    }
    // The burst begins on the frame in which the blade's head arrives. At f = 14, t is 1 and every
    // intensity is 0, so the last frame adds no light.
    if (f >= 7) {
      double t = (f - 7) / 7.0;
      // The ring eases outwards, fast and then slow: halfway through, at t = 0.5, its radius is
      // already 50 + 32 * 0.75 = 74 of the final 82.
      ring(*c, m, m, 50 + 32 * (1 - (1 - t) * (1 - t)), 5 * (1 - t) + 1.5, 0xFFFFF6D0, 0xFFFF8020, 1 - t);
      rays(*c, m, m, 4, PI / 4, 4, 40 + 44 * t, 5, 0xFFFFF8E0, (1 - t) * 1.1);
      glowDot(*c, m, m, 30 * (1 - t) + 4, 0xFFFFC060, 1 - t);
    }
    c->touch();
    return c;
  });
  auto clip = clipOf("PartAttackCombo", frames);
  clip->additive = true;
  return clip;
}

std::shared_ptr<Clip> buildDeathBurst() {
  // Frames 0 to 5 form a loop that can repeat, and frames 6 to 23 are the explosion that follows.
  auto frames = cachedFrames("fx:dead", 24, [](int i) {
    const int S = 256;
    auto c = std::make_shared<Canvas>(S, S);
    const double m = S / 2.0;
    if (i < 6) {
      // Light gathers and throbs; frame 6 leads back into frame 1 for a boss's long death.
      double p = std::sin(2 * PI * i / 6.0);
      glowDot(*c, m, m, 44 + 8 * p, 0xFFFF6A20, 0.55);
      // Over six frames the eight rays turn by one eighth of a circle, so their directions line up
      // again when the loop restarts. Another ray count needs the same number in the phase.
      rays(*c, m, m, 8, (2 * PI / 8) * i / 6.0, 10, 78 + 10 * p, 4.5, 0xFFFFE6A0, 0.75);
      for (int k = 0; k < 10; ++k) {
        // Each spark drifts inwards from radius 70 to 30 and then starts again outside. The hash
        // staggers them, and since i / 6 gains exactly 1 per loop, every spark is back in place at
        // the restart.
        double a = k * 2 * PI / 10 + 0.4, r = 70 - 40 * std::fmod(i / 6.0 + hash01(k, 5), 1.0);
        glowDot(*c, m + r * std::cos(a), m + r * std::sin(a), 2.4, 0xFFFFF0C0, 0.9);
      }
      glowDot(*c, m, m, 16 + 4 * p, 0xFFFFFFFF, 1);
    } else {
      // t runs from 0 at i = 6 to 1 at i = 23, where all intensities are 0 and nothing is painted.
      // The 17 belongs to the frame count of 24 and must change with it.
      double t = (i - 6) / 17.0;
      double e = 1 - (1 - t) * (1 - t);
      // The white flash shrinks and dies within the first six frames of the explosion.
      if (t < 0.35) glowDot(*c, m, m, 46 * (1 - t / 0.35) + 6, 0xFFFFFFFF, 1 - t / 0.35);
      glowDot(*c, m, m, 60 + 30 * e, 0xFFFF5A18, 0.6 * (1 - t));
      ring(*c, m, m, 20 + 96 * e, 10 * (1 - t) + 1.5, 0xFFFFE8B0, 0xFFFF6A20, std::pow(1 - t, 1.2));
      // The second ring waits until i = 9 and stays inside the first, so the two read as separate
      // waves.
      if (t > 0.15) ring(*c, m, m, 10 + 70 * e, 4 * (1 - t) + 1, 0xFFFFD0F0, 0xFFB040FF, 0.7 * (1 - t));
      rays(*c, m, m, 12, 0.13, 8, 40 + 86 * e, 5 * (1 - t) + 1, 0xFFFFF2C8, std::pow(1 - t, 2) * 1.1);
      for (int k = 0; k < 26; ++k) {
        double a = hash01(k, 11) * 2 * PI, sp = 0.5 + 0.5 * hash01(k, 12);
        // Speeds between 0.5 and 1 spread the sparks in depth. The farthest reach is 14 + 112 =
        // 126, just inside the canvas's half width of 128.
        double r = 14 + 112 * sp * e;
        glowDot(*c, m + r * std::cos(a), m + r * std::sin(a), 3.2 * (1 - t) + 1, k % 3 ? 0xFFFFE2A0 : 0xFFFFB0E8, 1 - t);
      }
    }
    c->touch();
    return c;
  });
  auto clip = clipOf("PartDead", frames);
  clip->additive = true;
  return clip;
}

NodePtr buildLevelUpBanner() {
  auto root = std::make_shared<Node>("PartLevelUp");
  root->mouseEnabled = root->mouseChildren = false;
  Lettering s;
  s.height = 36;
  s.stroke = 5;
  // Outline and shadow are both set to 0 here, unlike in the other two banners, which give the
  // outline a width.
  s.outline = 0;
  s.shadow = 0;
  s.top = 0xFFFFFFE0;
  s.bottom = 0xFFFFC030;
  s.glow = 0xC0FF9A10;
  s.glowRadius = 16;
  root->addChild(makeLettering("Label", "LEVEL UP!", s));
  return root;
}

NodePtr buildComboBanner() {
  auto root = std::make_shared<Node>("PartCombo");
  root->mouseEnabled = root->mouseChildren = false;
  Lettering s;
  s.height = 40;
  s.stroke = 5.5;
  s.outline = 4.5;
  s.top = 0xFFFFF0FF;
  s.bottom = 0xFFFF48C8;
  s.rim = 0xFF3A0638;
  s.glow = 0x90FF30C0;
  s.glowRadius = 14;
  auto word = root->addChild(makeLettering("Word", "COMBO!", s));
  // The word hangs 46 off the root's origin, so whoever places or scales the banner does so about
  // a point away from the lettering.
  word->y = 46;
  return root;
}

NodePtr buildPreemptiveBanner() {
  auto root = std::make_shared<Node>("PartPreemptive");
  root->mouseEnabled = root->mouseChildren = false;
  Lettering s;
  s.height = 56;
  s.stroke = 7;
  s.outline = 5.5;
  s.top = 0xFFFFF0C0;
  s.bottom = 0xFFFF6A18;
  s.rim = 0xFF380C02;
  s.glow = 0xA0FF3000;
  s.glowRadius = 18;
  root->addChild(makeLettering("Word", "AMBUSH!", s));
  // The copy takes over the rim, the glow radius and all else not set below. Changing a style
  // value of the main word above can therefore change this line too.
  Lettering sub = s;
  sub.height = 20;
  sub.stroke = 3.2;
  sub.spacing = 0.22;
  sub.outline = 3;
  sub.glow = 0;
  sub.top = 0xFFFFFFFF;
  sub.bottom = 0xFFFFC090;
  auto line = root->addChild(makeLettering("Sub", "THE FOE STRIKES FIRST", sub));
  line->y = 58;
  return root;
}

}  // namespace sc::art
