// CreateAI: the spawn timer and the spawn attempt on the walking surface's "NPC" area.
#include "driving/create_ai.h"

#include "driving/ai_contoller.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/nav/nav_builder.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

// Counts a timer down while spawning is on and, at zero, tries to place one randomly chosen
// pedestrian near this object. The timer restarts whether or not the attempt succeeds. The manager
// is taken once here, so it must already be set, or update() returns at its first check. The
// manager also holds the live count, which is raised here and lowered by DespawnWhenFar.
void CreateAI::awake() { AICScript = AIContoller::manager; }

void CreateAI::update() {
  AIContoller* ai = AICScript.get();
  if (!createHumans || !ai || ai->humansPrefabs.empty()) return;
  // The exact comparison works because moveTowards stops on its target instead of passing it.
  if (humanTimer == 0) {
    const auto& list = ai->humansPrefabs;
    CeateAIHuman(list[static_cast<std::size_t>(random().range(0, static_cast<int>(list.size())))]);
    humanTimer = InstantiateTimeHuman;
  } else {
    humanTimer = sb::moveTowards(humanTimer, 0.f, time().deltaTime());
  }
}

void CreateAI::CeateAIHuman(const sb::Prefab& humanPrefab) {
  AIContoller* ai = AICScript.get();
  if (!ai || !humanPrefab) return;
  const sb::Vector3 candidate = transform().position() + random().insideUnitSphere() * kSpawnRadius;
  auto* nav = engine().findService<sb::NavBuilder>();
  const int npc = nav ? nav->getAreaFromName("NPC") : -1;
  if (npc < 0) return;  // no sidewalks on this walking surface
  // The mask admits the "NPC" area alone. The candidate may lie 50 units away and the hit another
  // 50 from it, so a pedestrian can appear up to 100 units from the spawner.
  const auto hit = nav->surface().samplePosition(candidate, kSpawnRadius, 1 << npc);
  if (!hit) return;
  engine().service<sb::PhysicsWorld>().overlapSphere(nearby_, hit->position, kClearance, sb::kAllLayers,
                                                     sb::QueryTriggerInteraction::UseGlobal);
  for (sb::Collider* c : nearby_)
    if (c->object().compareTag("Human") || c->object().compareTag("Vehicle")) return;
  // The cap is tested before the count is raised, so at maxHumans nothing is built or counted.
  if (ai->currentHumans >= ai->maxHumans) return;
  ai->currentHumans += 1;
  engine().instantiate(humanPrefab, hit->position, sb::Quaternion::identity());
}
