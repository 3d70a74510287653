#pragma once
#include "platform/Node.h"

namespace sc::art {

// The ranking panel's frame: Panel, TitleField, ScoresLabel, Scores (the inset the best
// coin results are listed on), AchievementsLabel, Achievements (their inset), CloseBtn.
// The rows are the screen's own and are put in by it.
NodePtr buildRankingLayout();

namespace ranking {
constexpr double SCORES_TOP = -362, SCORE_STEP = 36;       // the first result's row, and the next
constexpr double ACHIEVEMENTS_TOP = 62, ACHIEVEMENT_STEP = 44;
constexpr double LEFT = -262, RIGHT = 262;                 // where the rows' text starts and ends
}  // namespace ranking

// A reached achievement's tick and a locked one's padlock, centred on their origins.
NodePtr makeTick(const std::string& name);
NodePtr makeLock(const std::string& name);

}  // namespace sc::art
