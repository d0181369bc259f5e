// The car wash's menu bot: from the home screen through the carousel into a wash and back to the selection,
// by the pointer alone, closing any pop-up as a person would.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/vector.h"

namespace sb {
class Object;
}

/// Enabled by the runner's autopilot on "MainScene" or "SelectCar". It stays for the trip (its object
/// survives the loads), starts the wash bot inside "Gameplay" as the autopilot switch would, and goes when it
/// is back at the selection.
class WashMenuBot : public sb::Component {
  SB_COMPONENT(WashMenuBot)
 public:
  /// carousel panels to drag past before tapping (0 washes the vehicle already in the middle)
  int stepsToDrag = 1;
  /// seconds a whole trip may take before the bot gives up
  float patience = 240;

  void onEnable() override;
  void onDisable() override;

  const std::vector<std::string>& steps() const { return steps_; }

 private:
  sb::Co play();
  sb::Co closePopUps();
  sb::Co tap(sb::Vector2 screen);
  sb::Co pressObject(const std::string& path);
  sb::Co dragCarousel(int direction);
  sb::Co waitSeconds(float seconds);
  sb::Co waitForScene(const char* name);
  std::optional<sb::Vector2> screenOf(const sb::Object& o) const;
  bool reachable(sb::Object& o) const;
  bool blocked() const;
  std::string sceneName() const;
  void note(std::string step);

  sb::CoroutineHandle run_;
  std::vector<std::string> steps_;
  double startedAt_ = 0;
};
