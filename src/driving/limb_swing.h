// Swings a walker's arms and legs with its animator's walk cycle, as a walk clip would move its bones.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/quaternion.h"

namespace sb {
class Animator;
}

class LimbSwing : public sb::Component {
  SB_COMPONENT(LimbSwing)
 public:
  /// One limb: its bones (upper first) turning together about a joint of the figure.
  struct Limb {
    std::vector<sb::Ref<sb::Object>> bones;
    sb::Vector3 pivot;  ///< units, in the bones' parent's space: the shoulder or hip
    float phase = 1;    ///< +1 or -1: which half of the cycle the limb swings forward in
  };
  sb::Ref<sb::Animator> animator;
  std::vector<Limb> limbs;
  float swingDegrees = 28;  ///< degrees each way at "Forward" 1

  void start() override;
  void lateUpdate() override;

 private:
  struct Rest {
    sb::Vector3 position;
    sb::Quaternion rotation;
  };
  std::vector<std::vector<Rest>> rest_;  // per limb, per bone: the standing pose
};
