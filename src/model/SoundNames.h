// Every sound the game plays, by name and kind, and the repeat count of a loop that runs until
// it is stopped.
#pragma once
#include <array>
#include <string_view>

namespace sc {

// Effects end in silence; jingles are short tunes played once; loops repeat without a seam.
enum class SoundKind { Effect, Jingle, Loop };

struct SoundAsset {
  const char* name;
  SoundKind kind;
};

// Every sound the game plays by name. Each is the file "<name>.ogg" in the sound folder: the
// sound tool renders exactly these, and the tests hold the folder to them.
inline constexpr std::array<SoundAsset, 35> SOUND_ASSETS = {{
    {"bgm_home", SoundKind::Loop},         {"bgm_home2", SoundKind::Loop},
    {"me_clear", SoundKind::Jingle},       {"bgm_dungeon", SoundKind::Loop},
    {"bgm_battle", SoundKind::Loop},       {"se_boss", SoundKind::Effect},
    {"se_encounter", SoundKind::Effect},   {"se_move", SoundKind::Effect},
    {"se_wall", SoundKind::Effect},        {"se_door_close", SoundKind::Effect},
    {"se_door_open", SoundKind::Effect},   {"se_warp1", SoundKind::Effect},
    {"se_warp2", SoundKind::Effect},       {"se_floor", SoundKind::Effect},
    {"se_coins", SoundKind::Effect},       {"se_coin1", SoundKind::Effect},
    {"se_coin2", SoundKind::Effect},       {"se_treasure", SoundKind::Effect},
    {"se_cure", SoundKind::Effect},        {"se_hit1", SoundKind::Effect},
    {"se_hit3", SoundKind::Effect},        {"se_hit2", SoundKind::Effect},
    {"se_sword1", SoundKind::Effect},      {"se_sword2", SoundKind::Effect},
    {"se_dead_normal", SoundKind::Effect}, {"se_dead_boss", SoundKind::Effect},
    {"me_win", SoundKind::Jingle},         {"me_lose", SoundKind::Jingle},
    {"se_levelup", SoundKind::Effect},     {"se_open", SoundKind::Effect},
    {"se_close", SoundKind::Effect},       {"se_click", SoundKind::Effect},
    {"se_yes", SoundKind::Effect},         {"se_no", SoundKind::Effect},
    {"se_count", SoundKind::Effect},
}};

inline constexpr std::string_view SOUND_FILE_EXT = ".ogg";

// The repeat count that means "until stopped": music and held-button sounds.
inline constexpr int LOOP_ENDLESS = 99999999;

inline constexpr bool isGameSound(std::string_view name) {
  for (const auto& s : SOUND_ASSETS)
    if (name == s.name) return true;
  return false;
}

}  // namespace sc
