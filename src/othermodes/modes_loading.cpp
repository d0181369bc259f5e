// ModesLoading: the stunt levels run in the ramp scene, which is picked by "Mode" and "CurrentLevel".
#include "othermodes/modes_loading.h"

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/global_value.h"

namespace {
/// "P_Type" of the driving lesson.
constexpr int kTutorialType = 2;
/// "World" of the stunt levels.
constexpr int kStuntWorld = 1;
/// "SelectedMode" of the ramp stunt levels, for the level list the ramp's Continue opens.
constexpr int kRampModeIndex = 5;
}  // namespace

// Tests the keys in a fixed order: free drive, then the lesson, then the stunt world. A "World" of
// 1 left from an earlier choice therefore has no effect while "FreeMode" is 1 or "P_Type" is 2.
std::string ModesLoading::route(sb::Prefs& prefs, std::string& what) {
  if (prefs.getInt("FreeMode") == 1) {
    what = "Free drive";
    prefs.setInt("LevelIndex", 0);
    return "FreeMode";
  }
  if (prefs.getInt("P_Type") == kTutorialType) {
    what = "Driving lesson";
    prefs.setInt("LevelIndex", prefs.getInt("P_Level"));
    return "FreeMode";
  }
  if (prefs.getInt("World") == kStuntWorld) {
    // A negative "P_Level" counts as the first level. With "P_Level" 1 the label reads "Stunt
    // level 2", "CurrentLevel" becomes 2 and "LevelIndex" stays counted from 0, as 1.
    const int level = std::max(0, prefs.getInt("P_Level"));
    what = fmt::format("Stunt level {}", level + 1);
    prefs.setString("Mode", "rampMode");
    GlobalValue::SetSelectedMode(prefs, kRampModeIndex);
    prefs.setInt("CurrentLevel", level + 1);
    prefs.setInt("LevelIndex", level);
    return "MainScene_RampCar";
  }
  what.clear();
  return "MainMenu";
}

void ModesLoading::start() {
  std::string what;
  std::string scene = route(engine().prefs(), what);
  if (what.empty())
    log().warning(fmt::format("ModesLoading: FreeMode {}, P_Type {}, World {} name no level; opening MainMenu",
                              engine().prefs().getInt("FreeMode"), engine().prefs().getInt("P_Type"),
                              engine().prefs().getInt("World")));
  if (engine().scenes().buildIndexOf(scene) < 0) {
    log().warning("ModesLoading: '" + scene + "' is not in this build; opening MainMenu");
    scene = "MainMenu";
    // Emptied so that the label names the main menu, not the level that will not open.
    what.clear();
  }
  if (what.empty()) what = "Main menu";
  if (sb::Text* t = status.get()) t->text = what;
  startCoroutine(Load(scene));
}

// Takes the name by value: the coroutine outlives `start`, whose local string a reference would
// leave dangling.
sb::Co ModesLoading::Load(std::string scene) {
  // With `seconds` at 0 the loop is skipped, so the division below never sees a zero.
  for (float t = 0; t < seconds; t += time().deltaTime()) {
    if (sb::Image* b = bar.get()) b->fillAmount = t / seconds;
    co_await sb::NextFrame{};
  }
  if (sb::Image* b = bar.get()) b->fillAmount = 1;
  engine().scenes().loadScene(scene);
}
