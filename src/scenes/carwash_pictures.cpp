// Clean pictures of the wash vehicles for the menus.
#include "scenes/carwash_pictures.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/physics/2d/collider2d.h"

namespace game {

namespace {
/// world units the longest picture spans, and layout units to world units at most
constexpr float kPictureLength = 11, kLargestScale = 0.025f;

/// The marks a wash takes off a wheel (mud, a flat tyre, the valve cap), anywhere below `o`.
void hideWashMarks(sb::Object& o) {
  for (sb::Object* child : o.children()) {
    const std::string_view name = child->name();
    if (name.starts_with("WheelDirt") || name == "FlatTire" || name == "Valwe" || name.starts_with("ps"))
      child->setActive(false);
    else
      hideWashMarks(*child);
  }
}

}  // namespace

sb::Prefab washCarouselPicture(WashVehicleDef def) {
  const float scale = std::min(kLargestScale, kPictureLength / std::max(def.length, 1.f));
  return [def, scale, vehicle = washVehiclePrefab(def)](sb::Engine& e) -> sb::Object& {
    sb::Object& root = e.createObject("Picture");
    sb::Object& car = vehicle(e);
    car.setParent(&root, false);
    car.transform().setLocalPosition({0, 0, 0});
    car.transform().setLocalScale({scale, scale, 1});
    // Dirt, water, foam and sparkles belong to the wash; the menus show the vehicle as it leaves it.
    for (sb::Object* part : std::vector<sb::Object*>(car.children())) {
      const std::string_view name = part->name();
      if (name != "Body" && !name.starts_with("Wheel")) part->setActive(false);
    }
    hideWashMarks(car);
    for (auto* collider : root.getComponentsInChildren<sb::Collider2D>(true)) collider->setEnabled(false);
    return root;
  };
}

}  // namespace game
