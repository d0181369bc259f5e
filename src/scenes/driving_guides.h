// What guides a newcomer round a level: the direction arrow over the bus, and beacons that make stops and
// checkpoints visible from far away.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/color.h"
#include "scenes/driving_props.h"

class Checkpoint;

namespace sb {
class Engine;
class Object;
}  // namespace sb

namespace game {

/// Beacon colours: the pick-up stop, the drop point.
inline const sb::Color kStopBeacon{1, 0.8f, 0.05f, 0.6f};
inline const sb::Color kDropBeacon{0.15f, 0.5f, 1, 0.6f};

/// The arrow object ("Arrow"): a LookAT turned by a RouteGuide that keeps it over the bus in play.
sb::Object& buildGuideArrow(sb::Engine& engine, PropKit& kit);

/// Two tall translucent beams at the sides of a zone `width` metres wide and a marker floating over its
/// middle. With a checkpoint, the beams take its active or inactive colour as the route moves on.
void addBeacon(PropKit& kit, sb::Engine& engine, sb::Object& zone, float width, sb::Color color,
               Checkpoint* checkpoint = nullptr);

/// On a beacon beam: shows the checkpoint's current colour (its first effect's), kept translucent.
class BeaconTint : public sb::Component {
  SB_COMPONENT(BeaconTint)
 public:
  sb::Ref<Checkpoint> checkpoint;
  float alpha = 0.3f;  ///< opacity of the beam, 0..1

  void update() override;
};

}  // namespace game
