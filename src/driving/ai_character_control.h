// A city pedestrian: strolls between random points of the walking surface and falls as a ragdoll when a
// vehicle or the bus hits it fast enough.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/vector.h"

namespace sb {
class AudioClip;
class NavAgent;
}  // namespace sb

class ThirdPersonCharacter;

class AICharacterControl : public sb::Component {
  SB_COMPONENT(AICharacterControl)
 public:
  sb::Ref<sb::NavAgent> agent;
  sb::Ref<ThirdPersonCharacter> character;
  sb::Ref<sb::Object> playerRoot;
  std::vector<std::shared_ptr<sb::AudioClip>> deathSoundClips;
  sb::Vector3 minBoundsPoint;
  sb::Vector3 maxBoundsPoint;
  float boundsSize = -sb::kInfinity;  ///< units; below 0 until measured
  bool findTarget = false;

  /// m/s a hitter must exceed to knock the pedestrian down.
  static constexpr float kFallSpeed = 5;
  /// Newtons per (m/s of the hitter) of the push that throws the body away from the hit.
  static constexpr float kPushPerSpeed = 500;
  /// Seconds a fallen pedestrian lies before it is removed.
  static constexpr float kLieSeconds = 10;

  void start() override;
  void update() override;
  void onCollisionEnter(const sb::Collision& collision) override;

  void MuckAbout();
  sb::Vector3 GetRandomTargetPoint();
  void DisableRagdoll(bool active);

 private:
  void fall(const sb::Collision& collision, float hitterSpeed);
};
