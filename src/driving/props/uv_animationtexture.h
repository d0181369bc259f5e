// Scrolls the main texture of its object's first material (water, belts, flowing signs).
#pragma once

#include "platform/core/component.h"
#include "platform/math/vector.h"

class UVAnimationtexture : public sb::Component {
  SB_COMPONENT(UVAnimationtexture)
 public:
  /// Texture widths per second, per axis.
  sb::Vector2 Animationspeed{-0.5f, 0};

  void lateUpdate() override;

 private:
  sb::Vector2 offset_;
};
