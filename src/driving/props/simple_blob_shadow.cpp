// Finds the ground under the bone with a ray and places and sizes the shadow there.
#include "driving/props/simple_blob_shadow.h"

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"

void SimpleBlobShadow::update() {
  sb::Object* bone = FollowBone.get();
  if (!bone) return;
  const sb::Vector3 from = bone->transform().position();
  auto hit = engine().service<sb::PhysicsWorld>().raycast(from, sb::Vector3::down(), kRayLength, GroundLayerMask);
  if (!hit) return;
  transform().setPosition(hit->point + sb::Vector3::up() * Yoffset);
  const float height = from.y - hit->point.y;
  const float size = BlobShadowSize + (DistanceScale > 0 ? height / DistanceScale : 0.f);
  transform().setLocalScale({size, size, size});
}
