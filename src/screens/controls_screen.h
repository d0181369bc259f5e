// The controls screen: every action's keys and pad buttons, rebinding by the next press, the on-screen
// controls' size and side, and the accessibility settings.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/key_bindings.h"

namespace sb {
class Image;
class Text;
}  // namespace sb

/// Float: the on-screen driving controls' size, 1 is the designed size.
inline constexpr const char* kOnScreenControlsScaleKey = "onScreenControlsScale";
/// Whole number, 1: the on-screen driving controls are mirrored for the left hand (pedals on the left).
inline constexpr const char* kOnScreenControlsLeftHandedKey = "onScreenControlsLeftHanded";

class ControlsScreen : public sb::Component {
  SB_COMPONENT(ControlsScreen)
 public:
  struct Cell {
    sb::Slot slot;
    sb::Ref<sb::Text> text;
    sb::Ref<sb::Image> back;
  };
  /// One button of a setting: pressing it writes `value` to `key`.
  struct Choice {
    std::string key;
    float value = 0;
    bool isFloat = false;
    sb::Ref<sb::Image> back;
  };
  std::vector<Cell> cells;
  std::vector<Choice> choices;
  sb::Ref<sb::Text> status;
  sb::Ref<sb::Object> keysPage, optionsPage;
  /// The page buttons: the shown page's is marked.
  sb::Ref<sb::Image> keysTab, optionsTab;

  void capture(sb::Slot slot);
  void restoreDefaults();
  void choose(std::size_t choice);
  void showOptions(bool options);

  void start() override;
  void update() override;
  void onDisable() override;

 private:
  sb::KeyBindings& bindings();
};
