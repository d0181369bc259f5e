// Removes a spawned pedestrian or vehicle that is far from the player and seen by no camera.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sb {
class Renderer;
}

class DespawnWhenFar : public sb::Component {
  SB_COMPONENT(DespawnWhenFar)
 public:
  float clearDistance = 150;  ///< units from the player
  sb::Ref<sb::Object> myRoot;
  sb::Ref<sb::Renderer> myBody;
  bool human = false;
  bool vehicle = false;

  void update() override;

 private:
  bool looked_ = false;  // whether a frame has been drawn since this was made
};
