// One button of the level list: shows its level's lock, stars or current-level marker and starts the level.
#pragma once

#include <vector>

#include "platform/core/component.h"

namespace sb {
class Button;
class Text;
}  // namespace sb
class LevelManger;

/// The level number is the object's name.
class Levels : public sb::Component {
  SB_COMPONENT(Levels)
  SB_OPERATIONS(Levels)
 public:
  bool Unlock = false;
  sb::Ref<sb::Button> btn;
  sb::Ref<sb::Text> LevelNo;
  sb::Ref<sb::Text> LevlNoInLocked;
  /// Shown from the first, as many as the level's stars.
  std::vector<sb::Ref<sb::Object>> Stars;
  sb::Ref<sb::Object> CurrentLevel;
  sb::Ref<sb::Object> LockIcon;

  static void declareOperations(sb::OperationBuilder<Levels>& ops);

  void start() override;

  void Play();

 private:
  /// The list style; the picture style also sets the button's picture and leaves the scroll view alone.
  void applyStyle(LevelManger& store, bool picture);
  /// The name as a level number; 0 (logged) when it is not one.
  int number() const;
};
