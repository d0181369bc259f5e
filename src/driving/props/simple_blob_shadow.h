// A soft round shadow kept on the ground under a bone, growing as the bone rises.
#pragma once

#include "platform/core/component.h"
#include "platform/physics/physics_types.h"

class SimpleBlobShadow : public sb::Component {
  SB_COMPONENT(SimpleBlobShadow)
 public:
  sb::Ref<sb::Object> FollowBone;
  /// Units across when the bone touches the ground.
  float BlobShadowSize = 1;
  /// Units of height per unit of extra size; 0 or less keeps the size fixed.
  float DistanceScale = 2;
  /// Units above the ground the shadow floats, against flicker.
  float Yoffset = 0;
  sb::LayerMask GroundLayerMask = sb::kDefaultRaycastLayers;
  bool followTerrainRotation = true;

  /// Units; the ground is looked for this far below the bone.
  static constexpr float kRayLength = 10;

  void update() override;
};
