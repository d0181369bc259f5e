// What the water hose and the water gun share: the hose chain, the nozzle that glides after the finger, showing and hiding.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/vector.h"

namespace sb {
class Animator;
class Object;
class SpriteRenderer;
}  // namespace sb

/// A hose tool on its nozzle object. The nozzle's parent is the holder, switched on and off as a whole.
class HoseTool : public sb::Component {
 public:
  sb::Ref<sb::Object> StartSegment, EndSegment;
  int startSegmentNo = 3;
  int segmentCount = 30;
  /// metres from one segment to the next
  sb::Vector3 offset;
  std::vector<sb::Ref<sb::SpriteRenderer>> spritesCompressor;
  bool bEnableDrag = true;
  bool bDrag = false;
  sb::Ref<sb::Animator> anim;
  /// pixels
  float x = 0, y = 0;
  sb::Vector3 diffPos;
  sb::Vector3 destinationPos;
  sb::Vector3 difVelocity;
  /// metres per second
  float maxSpeed = 9, minSpeed = 5;
  std::string LeftToBeCleaned;

  void update() override;
  void fixedUpdate() override;

  /// The level flow counts the tool as on while this shows.
  bool compressorShown() const;
  virtual void SetVisible(bool shown);
  /// One frame's glide towards the destination, as the nozzle moves it.
  static sb::Vector3 glideStep(sb::Vector3 position, sb::Vector3 destination, float dt, float minSpeed,
                               float maxSpeed);
  /// The touch position (pixels) on the plane 10 metres in front of the main camera.
  sb::Vector3 touchPoint(sb::Vector2 screen) const;
  /// The chain's segments from the start segment to the last copy.
  const std::vector<sb::Ref<sb::Object>>& segments() const { return segments_; }
  /// Metres: the largest gap between neighbouring segments beyond their rest spacing.
  float stretch() const;

 protected:
  /// Mass of segment i, and whether to bend it (degrees, with hinge limits of +-3) at the far end.
  virtual float segmentMass(int i, float previousMass) const = 0;
  virtual bool bendAtEnd() const { return false; }
  void buildHose();
  void buildLinks();
  void collectCompressorSprites(const char* tag);
  sb::Object* holder() const;
  void clampedDestination(sb::Vector2 screen, float minX, float maxX, float minY, float maxY);

  std::vector<sb::Ref<sb::Object>> segments_;
};
