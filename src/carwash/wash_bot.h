// The car-wash bot: plays one wash through the pointer alone, as a person would (tool buttons, drags, Next, pedal).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/vector.h"

namespace sb {
class Object;
}

class _2DGameplay;

/// A piece of work the bot takes a tool to: where to hold the finger, and whether it still waits.
struct BotTarget {
  std::function<std::optional<sb::Vector3>()> aim;
  std::function<bool()> pending;
};

/// Enabled by the runner's autopilot. It reads what is shown (buttons, tools, spots on the vehicle) and
/// writes only the pointer's position and button into Input.
class WashBot : public sb::Component {
  SB_COMPONENT(WashBot)
 public:
  /// pixels the pointer travels per frame while dragging a tool
  float dragPixelsPerFrame = 24;

  void onEnable() override;
  void onDisable() override;

  /// Steps taken, for logs and tests ("tool 03 done").
  const std::vector<std::string>& steps() const { return steps_; }

 private:
  sb::Co play();
  sb::Co washHalf(_2DGameplay& flow, int from, int to);
  sb::Co clickObject(sb::Object& o);
  sb::Co useTool(_2DGameplay& flow, int id);
  sb::Co rubOverVehicle(_2DGameplay& flow, int id, sb::Object& tool);
  sb::Co sprayAt(sb::Object& nozzle, const char* jetPath, const char* spotsPath, bool gun);
  /// Holds the tool on each listed spot under `spotsPath` until the tool's list no longer names it.
  sb::Co workSpots(sb::Object& tool, const char* spotsPath, const std::string* (*left)(sb::Object&));
  /// Takes the pressed tool from target to target, holding the finger on each while it is pending.
  sb::Co chase(sb::Object& tool, std::vector<BotTarget> targets);
  sb::Co blowLeaves(sb::Object& blower);
  sb::Co cutBranches(sb::Object& shears);
  sb::Co scrubWheels(sb::Object& brush);
  sb::Co pumpTyres(sb::Object& pump);
  sb::Co fillTank(sb::Object& pump);
  sb::Co foamVehicle(_2DGameplay& flow, sb::Object& sponge);
  sb::Co pointerTo(sb::Vector2 screen);
  sb::Co waitSeconds(float seconds);
  std::optional<sb::Vector2> screenOf(const sb::Object& o) const;
  std::optional<sb::Vector2> screenOfWorld(sb::Vector3 world) const;
  bool reachable(sb::Object& o) const;
  void press(bool down);
  void note(std::string step);

  sb::CoroutineHandle run_;
  std::vector<std::string> steps_;
  sb::Vector2 pointer_;
};
