// ThirdPersonCharacter: ground check, turning, animator parameters, the walk clip's motion and footsteps.
#include "driving/third_person_character.h"

#include <cmath>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace {
constexpr float kCheckLift = 0.1f;   ///< units above the feet the ground check starts
constexpr float kDampTime = 0.1f;    ///< seconds "Forward" and "Turn" ease over
constexpr float kAirborneCheck = 0.01f;  ///< units checked while rising, so a take-off is not undone
/// Units added to the check: a ray that ends exactly on the floor a resting body stands on misses it.
constexpr float kContactSlop = 0.01f;
}  // namespace

void ThirdPersonCharacter::start() {
  if (!m_Rigidbody) m_Rigidbody = getComponent<sb::Rigidbody>();
  if (!m_Animator) m_Animator = object().getComponentInChildren<sb::Animator>();
  if (!m_AudioSource) m_AudioSource = getComponent<sb::AudioSource>();
  // The body stays upright: only the turn amount turns it.
  if (m_Rigidbody) m_Rigidbody->setConstraints(sb::RigidbodyConstraints::FreezeRotation);
  m_OrigGroundCheckDistance = m_GroundCheckDistance;
}

void ThirdPersonCharacter::Move(sb::Vector3 move, bool crouch, bool jump) {
  if (move.magnitude() > 1) move = move.normalized();
  move = transform().rotation().inverse() * move;
  CheckGroundStatus();
  move = sb::projectOnPlane(move, m_GroundNormal);
  m_TurnAmount = std::atan2(move.x, move.z);
  m_ForwardAmount = move.z;
  ApplyExtraTurnRotation();
  if (m_IsGrounded)
    HandleGroundedMovement(crouch, jump);
  else
    HandleAirborneMovement();
  m_Crouching = crouch && m_IsGrounded;
  UpdateAnimator(move, m_Crouching);
}

void ThirdPersonCharacter::CheckGroundStatus() {
  const sb::Vector3 from = transform().position() + sb::Vector3{0, kCheckLift, 0};
  auto& physics = engine().service<sb::PhysicsWorld>();
  // The body's own capsule and sensor sit on the ray: the nearest hit of anything else counts.
  physics.raycastAll(groundHits_, from, {0, -1, 0}, m_GroundCheckDistance + kContactSlop, sb::kAllLayers,
                     sb::QueryTriggerInteraction::Ignore, m_Rigidbody.get());
  for (const sb::RaycastHit& hit : groundHits_) {
    const sb::Collider* c = hit.collider.get();
    if (!c || (m_Rigidbody && c->attachedRigidbody() == m_Rigidbody.get())) continue;
    m_GroundNormal = hit.normal;
    m_IsGrounded = true;
    return;
  }
  m_IsGrounded = false;
  m_GroundNormal = {0, 1, 0};
}

void ThirdPersonCharacter::ApplyExtraTurnRotation() {
  const float turnSpeed = sb::lerp(m_StationaryTurnSpeed, m_MovingTurnSpeed, m_ForwardAmount);
  transform().rotate({0, m_TurnAmount * turnSpeed * time().deltaTime(), 0});
}

void ThirdPersonCharacter::HandleGroundedMovement(bool crouch, bool jump) {
  if (!jump || crouch || !m_Animator || !m_Animator->getCurrentAnimatorStateInfo(0).isName("Grounded")) return;
  if (m_Rigidbody) {
    sb::Vector3 v = m_Rigidbody->velocity();
    m_Rigidbody->setVelocity({v.x, m_JumpPower, v.z});
  }
  m_IsGrounded = false;
  m_GroundCheckDistance = kAirborneCheck;
}

void ThirdPersonCharacter::HandleAirborneMovement() {
  if (m_Rigidbody && m_Rigidbody->useGravity() && !m_Rigidbody->isKinematic()) {
    const sb::Vector3 extra = engine().service<sb::PhysicsWorld>().gravity() * m_GravityMultiplier -
                              engine().service<sb::PhysicsWorld>().gravity();
    m_Rigidbody->addForce(extra, sb::ForceMode::Acceleration);
  }
  const float vy = m_Rigidbody ? m_Rigidbody->velocity().y : 0;
  m_GroundCheckDistance = vy < 0 ? m_OrigGroundCheckDistance : kAirborneCheck;
}

void ThirdPersonCharacter::UpdateAnimator(sb::Vector3 move, bool crouch) {
  sb::Animator* a = m_Animator.get();
  if (!a || !a->isActiveAndEnabled()) return;
  const float dt = time().deltaTime();
  a->setFloat("Forward", m_ForwardAmount, kDampTime, dt);
  a->setFloat("Turn", m_TurnAmount, kDampTime, dt);
  a->setBool("Crouch", crouch);
  a->setBool("OnGround", m_IsGrounded);
  if (!m_IsGrounded && m_Rigidbody) a->setFloat("Jump", m_Rigidbody->velocity().y);
  // Which leg leads in the walk cycle, so a jump would start from it.
  const float runCycle = sb::repeat(a->currentNormalizedTime(0) + m_RunCycleLegOffset, 1);
  const float jumpLeg = (runCycle < 0.5f ? 1.f : -1.f) * m_ForwardAmount;
  if (m_IsGrounded) a->setFloat("JumpLeg", jumpLeg);
  a->speed = m_IsGrounded && move.magnitude() > 0 ? m_AnimSpeedMultiplier : 1;
}

void ThirdPersonCharacter::lateUpdate() { OnAnimatorMove(); }

void ThirdPersonCharacter::OnAnimatorMove() {
  // After the animator has advanced: the walk clip carries the body forward by its own motion.
  const float dt = time().deltaTime();
  if (!m_IsGrounded || !(dt > 0) || !m_Rigidbody || m_Rigidbody->isKinematic()) return;
  if (!m_Animator || !m_Animator->isActiveAndEnabled()) return;
  const sb::Vector3 delta = transform().forward() * (m_ForwardAmount * m_ClipWalkSpeed * m_MoveSpeedMultiplier * dt);
  sb::Vector3 v = delta * (1 / dt);
  v.y = m_Rigidbody->velocity().y;
  m_Rigidbody->setVelocity(v);
}

void ThirdPersonCharacter::fixedUpdate() {
  if (!m_Rigidbody) return;
  const sb::Vector3 v = m_Rigidbody->velocity();
  ProgressStepCycle(sb::Vector3{v.x, 0, v.z}.magnitude());
}

void ThirdPersonCharacter::ProgressStepCycle(float speed) {
  if (!(speed > 0)) return;
  m_StepCycle += speed * time().fixedDeltaTime();
  if (m_StepCycle <= m_NextStep) return;
  m_NextStep = m_StepCycle + m_StepInterval;
  PlayFootStepAudio();
}

void ThirdPersonCharacter::PlayFootStepAudio() {
  if (!m_UseFootsteps || !m_IsGrounded || !m_AudioSource) return;
  const int n = static_cast<int>(m_FootstepSounds.size());
  // One clip cannot avoid repeating itself: it plays every step; none plays nothing.
  if (n == 0) return;
  const int pick = n == 1 ? 0 : random().range(1, n);
  auto& clips = m_FootstepSounds;
  m_AudioSource->clip = clips[static_cast<std::size_t>(pick)];
  m_AudioSource->playOneShot(m_AudioSource->clip);
  std::swap(clips[static_cast<std::size_t>(pick)], clips[0]);
  ++footsteps_;
}
