// Spawns mirrored, scaled copies of a wheel template on every wheel, or restores the bus's own wheels.
#include "garage/wheel_swap.h"

#include <fmt/format.h>

#include "garage/wheel_catalogue.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"
#include "platform/vehicle/vehicle_operations.h"

namespace {

sb::Object* at(const std::vector<sb::Ref<sb::Object>>& list, std::size_t i) {
  return i < list.size() ? list[i].get() : nullptr;
}

void showModel(sb::Object* model, bool on) {
  if (!model) return;
  if (auto* r = model->getComponentInChildren<sb::MeshRenderer>(true)) r->setEnabled(on);
}

void showBrake(const std::vector<sb::Ref<sb::Object>>& brakes, std::size_t i, bool on) {
  if (sb::Object* b = at(brakes, i)) b->setActive(on);
}

}  // namespace

int checkedWheelIndex(sb::Engine& engine, const WheelCatalogue* catalogue, int wheelIndex) {
  if (wheelIndex == 0) return 0;
  const ChangableWheels* set = catalogue ? catalogue->at(wheelIndex) : nullptr;
  if (set && set->wheel) return wheelIndex;
  engine.log().warning(fmt::format("Wheel set {} is not in the catalogue; the bus keeps its own wheels", wheelIndex));
  return 0;
}

void swapWheels(sb::Engine& engine, sb::VehicleController& vehicle, const WheelCatalogue* catalogue, int wheelIndex,
                WheelSwapParts parts) {
  for (const sb::Ref<sb::Object>& w : parts.spawnedWheels)
    if (sb::Object* o = w.get()) {
      // Off the wheel at once, so that its bounds no longer count for the wheel's size.
      o->setParent(nullptr);
      o->setActive(false);
      engine.destroy(*o);
    }
  parts.spawnedWheels.clear();

  std::vector<sb::VehicleWheel>& wheels = sb::VehicleWheels(vehicle);
  const ChangableWheels* set = wheelIndex != 0 && catalogue ? catalogue->at(wheelIndex) : nullptr;
  if (set && set->wheel) {
    for (std::size_t i = 0; i < parts.defaultWheels.size(); ++i) {
      showModel(parts.defaultWheels[i].get(), false);
      showBrake(parts.defaultBreaks, i, false);
    }
    const float s = parts.wheelsScale;
    for (sb::VehicleWheel& wheel : wheels) {
      sb::Object* model = wheel.visual.get();
      if (!model) continue;
      sb::Transform& mt = model->transform();
      sb::Object& copy = engine.instantiate(set->wheel, mt.position(), mt.rotation(), model);
      parts.spawnedWheels.emplace_back(copy);
      sb::Vector3 scale = copy.transform().localScale();
      scale = {scale.x * s, scale.y * s, scale.z * s};
      // Wheels on the right are mirrored so that their face looks outwards.
      if (mt.localPosition().x > 0) scale.x = -scale.x;
      copy.transform().setLocalScale(scale);
      if (parts.applyWheelRedius) wheel.setRadius(sb::LargestHalfExtent(copy));
    }
    return;
  }
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    sb::Object* own = at(parts.defaultWheels, i);
    // Shown before measuring: a hidden model has nothing to measure.
    showModel(own, true);
    showBrake(parts.defaultBreaks, i, true);
    if (own) wheels[i].setRadius(sb::LargestHalfExtent(*own));
  }
}
