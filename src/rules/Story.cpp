/*
 * Moves the tower's story from scene to scene and picks the notice board text for the current one.
 * Clearing and adding floors take turns: sceneAfterClear turns SCENE_BOSS3 into SCENE_ADD4, and
 * sceneAfterAdd turns that into SCENE_BOSS4. Nothing is stored here, so the caller has to keep the
 * returned scene and pass it in next time.
 */
#include "rules/Story.h"

#include "model/Constants.h"

namespace sc::story {

namespace {
using C = GameConstants;
}

// A scene without a step of its own comes back unchanged, so a clear during an "add" scene does
// not skip the purchase. SCENE_SETTING and SCENE_BOSS2 both lead to SCENE_ADD3.
int sceneAfterClear(int64_t scene) {
  switch (scene) {
    case C::SCENE_BEGIN: return C::SCENE_ADD2;
    case C::SCENE_SETTING:
    case C::SCENE_BOSS2: return C::SCENE_ADD3;
    case C::SCENE_BOSS3: return C::SCENE_ADD4;
    case C::SCENE_BOSS4: return C::SCENE_ADD5;
    case C::SCENE_BOSS5: return C::SCENE_ADD6;
    case C::SCENE_BOSS6: return C::SCENE_ADD7;
    case C::SCENE_BOSS7: return C::SCENE_DARK;
    case C::SCENE_FINAL: return C::SCENE_ENDING;
    default: return int(scene);
  }
}

// Only the "add" scenes move on; in any other scene a purchase leaves the story where it is.
int sceneAfterAdd(int64_t scene) {
  switch (scene) {
    case C::SCENE_ADD2: return C::SCENE_SETTING;
    case C::SCENE_ADD3: return C::SCENE_BOSS3;
    case C::SCENE_ADD4: return C::SCENE_BOSS4;
    case C::SCENE_ADD5: return C::SCENE_BOSS5;
    case C::SCENE_ADD6: return C::SCENE_BOSS6;
    case C::SCENE_ADD7: return C::SCENE_BOSS7;
    default: return int(scene);
  }
}

std::string boardText(int64_t scene, int64_t floorMax) {
  // floorMax is the highest floor so far, so the range offered starts one above it; the boss text
  // below names floorMax itself.
  const std::string add = "Please add floors " + std::to_string(floorMax + 1) + "-" +
                          std::to_string(floorMax + C::FLOOR_SEP) + ".<br>";
  const std::string boss = "Please defeat the " + std::to_string(floorMax) + "<font size='-8'>F</font> boss. ";
  switch (scene) {
    case C::SCENE_BEGIN: return "Please explore me.";
    case C::SCENE_ADD2: return add;
    case C::SCENE_SETTING: return "Check your equipment before you go exploring.";
    case C::SCENE_BOSS2: return boss + "You're better off starting from 1<font size='-8'>F</font>.";
    case C::SCENE_ADD3: return add + "I'm even taller now.";
    case C::SCENE_BOSS3: return boss + "Try using HP Drafts.";
    case C::SCENE_ADD4: return add + "You'll need a lot of coins though.";
    case C::SCENE_BOSS4: return boss + "You can find Door Keys along the way.";
    case C::SCENE_ADD5: return add + "I can become even more tower-y!";
    case C::SCENE_BOSS5: return boss + "Don't forget to unlock accessory slots.";
    case C::SCENE_ADD6: return add + "Sorry to be so needy.";
    case C::SCENE_BOSS6: return boss + "It'll get tougher from here on.";
    case C::SCENE_ADD7: return add + "You're approaching the endgame.";
    case C::SCENE_BOSS7: return boss + "I have a bad feeling about this.";
    case C::SCENE_DARK: return "......!";
    case C::SCENE_FINAL:
      return boss + "There are no entrances from " + std::to_string(C::FLOOR_ADDABLE + 1) +
             "<font size='-10'>F</font> onward.";
    case C::SCENE_ENDING: return "......!";
    case C::SCENE_EXTRA:
      return "Thank you for restoring me to my true form.<br><font size='-2'>(You can go on to " +
             std::to_string(C::FLOOR_MAX) + "<font size='-10'>F</font> and beyond.)</font>";
    // An unlisted scene number still gets a text, so the board is never blank.
    default: return "...";
  }
}

}  // namespace sc::story
