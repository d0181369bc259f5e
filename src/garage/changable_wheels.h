// One wheel set of the catalogue: its item data, the template of one wheel and its button picture.
#pragma once

#include <memory>

#include "garage/item.h"
#include "platform/core/engine.h"
#include "platform/render/texture.h"

class ChangableWheels : public Item {
 public:
  Item item;
  /// Builds one wheel, centred on its hub, axle along x.
  sb::Prefab wheel;
  std::shared_ptr<sb::Sprite> icon;
};
