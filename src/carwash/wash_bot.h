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
  /// seconds the bot waits for the help hand to point before it taps on its own
  float handPatience = 4;

  void onEnable() override;
  void onDisable() override;

  /// Steps taken, for logs and tests ("tool 03 done").
  const std::vector<std::string>& steps() const { return steps_; }

 private:
  sb::Co play();
  sb::Co washHalf(_2DGameplay& flow, int from, int to);
  /// Taps the middle of `o` once it can be reached.
  sb::Co clickObject(sb::Object& o);
  /// On a first wash, waits a while for the help hand to point at `o` and taps where its finger points, as a
  /// newcomer would; otherwise, or when the hand points elsewhere, taps `o` itself.
  sb::Co tapFollowingHand(sb::Object& o);
  sb::Co tapAt(sb::Vector2 screen);
  sb::Co waitReachable(sb::Ref<sb::Object> o);
  sb::Co useTool(_2DGameplay& flow, int id);
  /// Takes hold of the tool and moves the finger from target to target, holding it on each while it is
  /// pending, then keeps holding for `holdSeconds` and lets go.
  sb::Co chase(sb::Object& tool, std::vector<BotTarget> targets, float holdSeconds = 0);
  /// One frame's move of the finger towards `screen`, no further than the drag speed.
  sb::Co stepTowards(sb::Vector2 screen);
  sb::Co sprayAt(sb::Object& nozzle, const char* jetPath, const char* spotsPath, bool gun);
  sb::Co rubWax(sb::Object& tool, const std::string* (*left)(sb::Object&));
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
  /// Whether a tap at `screen` lands on `o` (or a child of it).
  bool lands(sb::Vector2 screen, sb::Object& o) const;
  void press(bool down);
  void note(std::string step);

  sb::CoroutineHandle run_;
  std::vector<std::string> steps_;
  sb::Vector2 pointer_;
};
