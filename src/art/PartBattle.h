#pragma once
#include <memory>
#include <string>

#include "platform/Node.h"

namespace sc::art {

// ---- Banner lettering: thick strokes with an outline, a gradient face and a soft halo, in the
// style of the number glyphs. Capitals, digits, space and "!+-." only.
struct Lettering {
  double height = 60;       // cap height, pixels
  double stroke = 7;        // half width of a stroke
  double outline = 5;       // dark rim around the strokes (0: none)
  double spacing = 0.12;    // extra gap between letters, in cap heights
  double slant = 0.12;      // lean to the right, in cap heights over the cap height
  uint32_t top = 0xFFFFFFFF, bottom = 0xFFD0D0D0, rim = 0xFF2A1A10;
  uint32_t glow = 0;        // ARGB halo; alpha 0 for none
  double glowRadius = 0;
  double shadow = 4;        // drop shadow offset (0: none)
};
// The word drawn once per process and shared; its origin is the centre of the letters.
std::shared_ptr<Picture> makeLettering(const std::string& name, const std::string& text, const Lettering& style);

// ---- Gauges. Enemy gauges stack BAR_SEGMENTS full-width strips B0 (bottom) .. B3 (top) in
// their own colours, so the strip in view tells how many layers are left; the hero's HP uses
// BP and the experience gauge B1. Every strip starts at the left inner edge and fills by its
// horizontal scale. Children: Frame, B0 .. B3, BP, Gloss.
constexpr int BAR_SEGMENTS = 4;
NodePtr buildPartBar(int type);
// Inner (fill) size of a gauge kind, in its own units (the experience gauge draws its art at
// EXP_ART_SCALE).
constexpr double EXP_ART_SCALE = 0.8;
double barInnerWidth(int type);
double barInnerHeight(int type);

// ---- Effects (all centred on their origin).
// Hit burst, 3 frames, drawn for additive blending.
std::shared_ptr<Clip> buildPartDamage();
// Six single slashes of 5 frames each.
std::shared_ptr<Clip> buildPartAttackOne();
// Three combo slashes of 5 frames (1 to 15), then the closing sweep (16 to 30).
std::shared_ptr<Clip> buildPartAttackCombo();
// Death burst, 24 frames: a gathering glow (1 to 6, loops cleanly), then the blast.
std::shared_ptr<Clip> buildPartDead();
// "LEVEL UP!" in light, for additive blending.
NodePtr buildPartLevelUp();
// The combo banner's word; the hit count above it is a number display of the effect.
NodePtr buildPartCombo();
NodePtr buildPartPreemptive();

// ---- Pieces of the battle on the dungeon screen.
// `Result` with `Win`, `Lose` and `Sub` (5 frames: defeat, defeat by a boss, +1, +2, +3 turns).
NodePtr buildPartResult();
// The boss banner.
NodePtr buildPartBoss();
// The level panel's art: Panel and the "LV" and "EXP" labels; the level number and the
// experience gauge are placed on it by the dungeon, on the rows given here.
constexpr double LEVEL_PANEL_W = 420, LEVEL_PANEL_H = 150;
constexpr double LEVEL_ROW_Y = -42, EXP_ROW_Y = 4, EXP_GAUGE_Y = 40;
NodePtr buildPartLevel();
// The fight button and the potion button (a flask), both tap targets.
NodePtr buildFightBtn();
NodePtr buildCureBtn();
// A soft dark band behind the monster's name and gauges.
NodePtr buildNameBand();

}  // namespace sc::art
