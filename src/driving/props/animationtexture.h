// Scrolls the main texture of its object's first material; the road-marking twin of UVAnimationtexture.
#pragma once

#include "platform/core/component.h"
#include "platform/math/vector.h"

class Animationtexture : public sb::Component {
  SB_COMPONENT(Animationtexture)
 public:
  /// Texture widths per second, per axis.
  sb::Vector2 Animationspeed{-0.5f, 0};

  void lateUpdate() override;

 private:
  sb::Vector2 offset_;
};
