// Mode choice: "Mode" as text, "SelectedMode" as its index.
#include "screens/mode_selection.h"

#include <string_view>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/store/prefs.h"
#include "state/global_value.h"

namespace {
/// "SelectedMode" is the index in this list.
constexpr std::string_view kModes[] = {"City_Day", "City_Night", "offRoad", "parkingMode", "carWash", "rampMode"};
}  // namespace

// Maps the mode screen's buttons to prefs keys and scene loads: a mode button stores its text and
// index, then opens level selection, while car wash goes to its own scene and back steps one scene
// down.
void ModeSelection::declareOperations(sb::OperationBuilder<ModeSelection>& ops) {
  ops.add("Mode_button", &ModeSelection::Mode_button)
      .add("BackBtn", &ModeSelection::BackBtn)
      .add("PlayCarWash", &ModeSelection::PlayCarWash);
}

void ModeSelection::start() {
  if (sb::AudioSource* source = music.get()) source->setVolume(engine().prefs().getFloat("GlobleSound", 0.5f));
}

void ModeSelection::Mode_button(std::string val) {
  sb::Prefs& prefs = engine().prefs();
  prefs.setString("Mode", val);
  // A text outside the list still becomes "Mode" but leaves the old index in place; "parkingMode"
  // stores 3.
  for (std::size_t i = 0; i < std::size(kModes); ++i)
    if (val == kModes[i]) GlobalValue::SetSelectedMode(prefs, static_cast<int>(i));
  engine().scenes().loadScene("LevelSelection");
}

// Relies on the build order placing the previous screen just before this one.
void ModeSelection::BackBtn() { engine().scenes().loadScene(object().scene()->buildIndex() - 1); }

void ModeSelection::PlayCarWash() {
  engine().scenes().loadScene("Splash");
  engine().prefs().setString("carWash", "CarWashMode");
}
