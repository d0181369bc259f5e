// One vehicle of the showroom: what it costs, whether it is owned, its paint and its performance bars.
#pragma once

#include <memory>

#include "platform/core/handle.h"
#include "platform/math/color.h"

namespace sb {
class Material;
class Object;
class Texture;
}  // namespace sb

struct CarsInfo {
  /// Shown on the turntable; its parent carries the turntable's vRotateObject.
  sb::Ref<sb::Object> Vehicles;
  /// Coins.
  int Coin_Price = 0;
  /// Cash.
  int Cash_Price = 0;
  bool isunlock = false;
  /// The bought paint colour, sRGB 0..1.
  sb::Color Vehicle_colour = sb::Color::white();
  /// The body paint, shared by the body's renderer.
  std::shared_ptr<sb::Material> Vehicle_material;
  /// What the custom paint shows where its mask is dark (livery, lettering).
  std::shared_ptr<sb::Texture> Custom_MainTexture;
  /// Red channel 0..1: where the chosen colour shows over the main texture.
  std::shared_ptr<sb::Texture> Custom_PaintTexture;
  /// Bar fills, 0..1.
  float BrakeTorque = 0;
  float Speed = 0;
  float Sensitivity = 0;
  /// Degrees of the camera's field of view while this vehicle is shown.
  float fov = 60;
};
