// Builds the direction arrow and the stop and checkpoint beacons.
#include "scenes/driving_guides.h"

#include "driving/checkpoint.h"
#include "driving/look_at.h"
#include "driving/route_guide.h"
#include "platform/core/engine.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_world.h"
#include "platform/render/renderer.h"

namespace game {

namespace {
constexpr float kBeamHeight = 45;                     ///< m: above the roofs, so a beacon shows over the town
constexpr float kBeamDiameter = 1.6f;                 ///< m
constexpr float kArrowPitch = 30;                     ///< degrees the arrow's tip is raised
constexpr float kMarkerHeight = 7;                    ///< m above the zone of the floating marker's centre
constexpr float kMarkerSize = 1.6f;                   ///< m, edge of the marker's cube
constexpr float kMarkerAlpha = 0.8f;                  ///< opacity of the marker, 0..1
const sb::Color kArrowColour{0.1f, 0.95f, 0.35f, 1};  // green: it stands out on a yellow bus

void arrowPart(PropKit& kit, sb::Engine& e, sb::Object& parent, const char* name, sb::Vector3 at, float yaw,
               sb::Vector3 size) {
  auto part =
      kit.shape(e, name, &parent, sb::PrimitiveType::Box, kArrowColour, at, size).rotated({0, yaw, 0});
  // Unlit, so the arrow reads the same by day, at night and in the shade.
  part->getComponent<sb::MeshRenderer>()->setSharedMaterial(kit.material(kArrowColour, true));
}
}  // namespace

sb::Object& buildGuideArrow(sb::Engine& engine, PropKit& kit) {
  auto arrow = sb::build::object(engine, "Arrow");
  auto& guide = arrow.add<RouteGuide>();
  arrow.add<LookAT>();
  // Points along +z, the way LookAT turns its object's forward; its tip is raised so that the chase camera,
  // behind and only a little above, sees its face rather than its edge.
  auto shape = sb::build::object(engine, "Shape", &arrow.object()).rotated({-kArrowPitch, 0, 0});
  arrowPart(kit, engine, shape, "Shaft", {0, 0, -0.8f}, 0, {0.6f, 0.3f, 2.4f});
  arrowPart(kit, engine, shape, "HeadL", {-0.55f, 0, 0.7f}, 40, {0.6f, 0.3f, 1.9f});
  arrowPart(kit, engine, shape, "HeadR", {0.55f, 0, 0.7f}, -40, {0.6f, 0.3f, 1.9f});
  shape.active(false);
  guide.visual = &shape.object();
  return arrow;
}

void addBeacon(PropKit& kit, sb::Engine& engine, sb::Object& zone, float width, sb::Color color,
               Checkpoint* checkpoint) {
  for (int side = -1; side <= 1; side += 2) {
    auto beam =
        kit.shape(engine, side < 0 ? "BeaconL" : "BeaconR", &zone, sb::PrimitiveType::Cylinder, color,
                  {side * width / 2, kBeamHeight / 2, 0}, {kBeamDiameter, kBeamHeight / 2, kBeamDiameter});
    beam->getComponent<sb::MeshRenderer>()->setSharedMaterial(kit.material(color, true));
    if (checkpoint) {
      auto& tint = beam.add<BeaconTint>();
      tint.checkpoint = checkpoint;
      tint.alpha = color.a;
    }
  }
  auto marker = kit.shape(engine, "Marker", &zone, sb::PrimitiveType::Box, color, {0, kMarkerHeight, 0},
                          {kMarkerSize, kMarkerSize, kMarkerSize});
  marker.rotated({45, 0, 45});
  sb::Color solid = color;
  solid.a = kMarkerAlpha;
  marker->getComponent<sb::MeshRenderer>()->setSharedMaterial(kit.material(solid, true));
  if (checkpoint) {
    auto& tint = marker.add<BeaconTint>();
    tint.checkpoint = checkpoint;
    tint.alpha = kMarkerAlpha;
  }
}

void BeaconTint::update() {
  if (!checkpoint || checkpoint->mats.empty() || !checkpoint->mats.front().ps) return;
  auto* renderer = getComponent<sb::MeshRenderer>();
  if (!renderer) return;
  sb::Color c = checkpoint->mats.front().ps->startColor;
  c.a = alpha;
  if (renderer->sharedMaterial() && renderer->sharedMaterial()->color == c) return;
  // Its own copy: the kit's material is shared by every beam of that colour.
  renderer->material()->color = c;
}

}  // namespace game
