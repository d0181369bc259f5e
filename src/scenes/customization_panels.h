// Builds the character customization screen (drivers on a stage, their outfit shop and cart) into a canvas,
// for its own scene or for the panels of another screen.
#pragma once

#include "garage/outfit_records.h"
#include "platform/math/vector.h"

class Charactercustomization;

namespace sb {
class Engine;
class Object;
}  // namespace sb

namespace game {

struct CustomizationMountDef {
  Customization kind = Customization::chracter;
  /// The UI element the screen fills; null makes a full-screen "Customization" area of the canvas.
  sb::Object* panel = nullptr;
  /// A root object to hold the drivers and the screen's component (it outlives the scene); null makes a
  /// root "Characters" at `stage`.
  sb::Object* characters = nullptr;
  /// World position (m) the drivers stand on when `characters` is null.
  sb::Vector3 stage;
  /// The host's panels and camera markers that the screen's navigation shows, hides and moves the camera
  /// to; any may be null. Without `campos` a marker framing the whole driver is made.
  sb::Object* modepnl = nullptr;
  sb::Object* mainmenupnl = nullptr;
  sb::Object* vehiclescript = nullptr;
  sb::Object* campos = nullptr;
  sb::Object* carcampos = nullptr;
};

/// Builds the screen and returns its component (on the drivers' root). The driver panel's Back button is
/// `component.back`; a host adds what else leaving means (loading a scene) as a listener on it.
Charactercustomization& mountCharacterCustomization(sb::Engine& engine, sb::Object& canvas,
                                                    const CustomizationMountDef& def = {});

}  // namespace game
