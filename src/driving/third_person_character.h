// A pedestrian's walking body: turns towards and walks with a desired velocity, checks the ground, feeds the
// animator and plays footsteps.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/physics/physics_types.h"
#include "platform/core/handle.h"
#include "platform/math/vector.h"

namespace sb {
class Animator;
class AudioClip;
class AudioSource;
class Rigidbody;
}  // namespace sb

class ThirdPersonCharacter : public sb::Component {
  SB_COMPONENT(ThirdPersonCharacter)
 public:
  float m_MovingTurnSpeed = 360;      ///< degrees per second at full forward amount
  float m_StationaryTurnSpeed = 180;  ///< degrees per second standing
  float m_JumpPower = 12;             ///< m/s upwards at take-off
  float m_GravityMultiplier = 2;      ///< times gravity while airborne
  float m_RunCycleLegOffset = 0.2f;   ///< of a walk cycle, where the leading leg changes
  float m_MoveSpeedMultiplier = 1;
  float m_AnimSpeedMultiplier = 1;
  float m_GroundCheckDistance = 0.1f;  ///< units below the check's start at 0.1 above the feet
  /// m/s the walk clip carries the body at forward amount 1 (what the animation's own motion would give).
  float m_ClipWalkSpeed = 1.4f;
  // Footsteps.
  bool m_UseFootsteps = true;
  float m_StepInterval = 0.7f;  ///< units walked between steps
  std::vector<std::shared_ptr<sb::AudioClip>> m_FootstepSounds;
  sb::Ref<sb::AudioSource> m_AudioSource;

  sb::Ref<sb::Rigidbody> m_Rigidbody;
  sb::Ref<sb::Animator> m_Animator;

  void start() override;
  void fixedUpdate() override;
  void lateUpdate() override;

  /// A desired velocity (clamped to length 1), with crouch and jump wishes.
  void Move(sb::Vector3 move, bool crouch, bool jump);

  bool isGrounded() const { return m_IsGrounded; }
  float turnAmount() const { return m_TurnAmount; }
  float forwardAmount() const { return m_ForwardAmount; }
  sb::Vector3 groundNormal() const { return m_GroundNormal; }
  /// Footsteps played so far.
  int footstepsPlayed() const { return footsteps_; }

 private:
  /// Kept between frames: the ground check allocates nothing.
  std::vector<sb::RaycastHit> groundHits_;
  void CheckGroundStatus();
  void ApplyExtraTurnRotation();
  void HandleGroundedMovement(bool crouch, bool jump);
  void HandleAirborneMovement();
  void UpdateAnimator(sb::Vector3 move, bool crouch);
  void OnAnimatorMove();
  void ProgressStepCycle(float speed);
  void PlayFootStepAudio();

  bool m_IsGrounded = false;
  bool m_Crouching = false;
  float m_OrigGroundCheckDistance = 0.1f;
  float m_TurnAmount = 0;
  float m_ForwardAmount = 0;
  sb::Vector3 m_GroundNormal{0, 1, 0};
  float m_StepCycle = 0;
  float m_NextStep = 0;
  int footsteps_ = 0;
};
