// The test drive's scenery: the background pieces, the bushes and the clouds that scroll past.
#pragma once

#include <array>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/vector.h"

namespace sb {
class Object;
struct Sprite;
}  // namespace sb

class ScrollBackground : public sb::Component {
  SB_COMPONENT(ScrollBackground)
 public:
  std::array<sb::Ref<sb::Object>, 4> BG;
  std::array<std::shared_ptr<sb::Sprite>, 3> spritesTestDriveBG;
  sb::Ref<sb::Object> Bushes;
  /// metres per second
  float speed = 5;
  sb::Vector3 leftLimit;
  sb::Vector3 offset;
  sb::Vector3 move;

  void awake() override;
  void start() override;
  void update() override;
};

class Bush : public sb::Component {
  SB_COMPONENT(Bush)
 public:
  void update() override;
};

class Cloud : public sb::Component {
  SB_COMPONENT(Cloud)
 public:
  /// metres per second
  float speed = 1;
  void awake() override;
  void update() override;
};
