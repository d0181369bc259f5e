// AICharacterControl: wandering on the walking surface, and the fall into a ragdoll when hit.
#include "driving/ai_character_control.h"

#include <algorithm>
#include <tuple>

#include "driving/third_person_character.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_builder.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

void AICharacterControl::start() {
  agent = object().getComponentInChildren<sb::NavAgent>();
  character = getComponent<ThirdPersonCharacter>();
  if (agent) agent->updateRotation = false;
}

void AICharacterControl::update() {
  sb::NavAgent* a = agent.get();
  if (!a || !character || !a->isOnNavMesh()) return;
  if (a->enabled()) {
    if (a->pathPending()) return;
    MuckAbout();
  }
  if (a->remainingDistance() > a->stoppingDistance)
    character->Move(a->desiredVelocity() * 0.5f, false, false);
  else
    character->Move({}, false, false);
}

void AICharacterControl::MuckAbout() {
  if (agent && agent->desiredVelocity().magnitude() < 0.1f) agent->setDestination(GetRandomTargetPoint());
}

sb::Vector3 AICharacterControl::GetRandomTargetPoint() {
  auto* nav = engine().findService<sb::NavBuilder>();
  if (!nav || !nav->surface().valid()) return transform().position();
  if (boundsSize < 0) {
    const auto box = nav->surface().bounds();
    if (!box) return transform().position();
    std::tie(minBoundsPoint, maxBoundsPoint) = *box;
    boundsSize = sb::distance(minBoundsPoint, maxBoundsPoint);
  }
  const sb::Vector3 p{random().range(minBoundsPoint.x, maxBoundsPoint.x),
                      random().range(minBoundsPoint.y, maxBoundsPoint.y),
                      random().range(minBoundsPoint.z, maxBoundsPoint.z)};
  // Nothing near the point: the pedestrian stays where it is and draws again on a later frame.
  const auto hit = nav->surface().samplePosition(p, boundsSize / 100, 1);
  return hit ? hit->position : transform().position();
}

void AICharacterControl::onCollisionEnter(const sb::Collision& collision) {
  const sb::Object* other = collision.object.get();
  const sb::Rigidbody* body = collision.rigidbody.get();
  // Fallen already: several of a vehicle's colliders may report the same hit within one step.
  if (!other || !body || destroyed()) return;
  const auto hitter = [](const sb::Object& o) { return o.compareTag("Vehicle") || o.compareTag("Player"); };
  if (!hitter(*other) && !hitter(body->object())) return;
  if (const float speed = body->velocity().magnitude(); speed > kFallSpeed) fall(collision, speed);
}

void AICharacterControl::fall(const sb::Collision& collision, float hitterSpeed) {
  auto* rb = getComponent<sb::Rigidbody>();
  if (rb) rb->setIsKinematic(true);
  if (auto* c = getComponent<sb::Collider>()) c->setIsTrigger(true);
  if (auto* anim = object().getComponentInChildren<sb::Animator>()) anim->setEnabled(false);
  const sb::Vector3 from = collision.contacts.empty() ? collision.object->transform().position()
                                                      : collision.contacts.front().point;
  const sb::Vector3 push = (transform().position() - from).normalized() * hitterSpeed * kPushPerSpeed;
  DisableRagdoll(true);
  // The pedestrian's own body is kinematic by now and would take no push: the bones take it instead,
  // each its share by mass, so the whole ragdoll flies as one.
  std::vector<sb::Rigidbody*> bones =
      playerRoot ? playerRoot->getComponentsInChildren<sb::Rigidbody>(true) : std::vector<sb::Rigidbody*>{};
  float total = 0;
  for (sb::Rigidbody* b : bones) total += b->mass();
  for (sb::Rigidbody* b : bones) b->addForce(push * (b->mass() / total));
  if (agent) engine().destroy(*agent);
  engine().destroy(*this);
  if (character) character->setEnabled(false);
  if (!deathSoundClips.empty())
    if (auto* voice = getComponent<sb::AudioSource>()) {
      voice->clip = deathSoundClips[static_cast<std::size_t>(random().range(0, static_cast<int>(deathSoundClips.size())))];
      voice->play();
    }
  engine().destroy(object(), kLieSeconds);
}

void AICharacterControl::DisableRagdoll(bool active) {
  if (!playerRoot) {
    log().warning("AICharacterControl on " + object().path() + ": no ragdoll root; nothing to switch");
    return;
  }
  // A carried bone with its collider off meets nothing: it also stays out of the physics world until it
  // is let go, so eight walkers cost the world no bodies.
  for (sb::Rigidbody* b : playerRoot->getComponentsInChildren<sb::Rigidbody>(true)) {
    b->setIsKinematic(!active);
    b->setEnabled(active);
  }
  for (sb::Collider* c : playerRoot->getComponentsInChildren<sb::Collider>(true)) c->setEnabled(active);
}
