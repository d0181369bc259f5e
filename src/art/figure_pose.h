// Poses a kit figure's limbs each frame from the clip its animator's current state names.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "art/figure_model.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/quaternion.h"

namespace sb {
class Animator;
class Transform;
}  // namespace sb

namespace art {

/// Metres the hips sink onto a seat, at a 1.8 m figure's size.
inline constexpr float kSeatDrop = 0.45f;

/// Limb directions and the hips' drop for one moment of a clip (figure space, +z forward, -y down).
struct FigurePoseFrame {
  sb::Vector3 thigh[2], shin[2], arm[2];  ///< [0] left, [1] right; unit directions from each joint
  float drop = 0;                         ///< m the hips sink, at a 1.8 m figure's size
  float lean = 0;                         ///< degrees the torso leans forward
  float nod = 0;                          ///< degrees the head tips forward
};

/// The clip a state of that name plays: "Walk" walks, "Sit" sits, "Wave" waves, "Drive Car" and "Climb"
/// climb (a climb that is not looping ends seated); anything else idles.
FigureClip clipForState(std::string_view state, FigureClip fallback);
/// The gesture an emote number shows (any whole number; they repeat in a cycle of the gestures).
FigureClip emoteClip(int number);
/// The pose of `clip` at `phase` (its normalized time, whose whole part counts loops).
FigurePoseFrame poseAt(FigureClip clip, float phase);

class FigurePose : public sb::Component {
  SB_COMPONENT(FigurePose)
 public:
  sb::Ref<sb::Animator> animator;
  FigureClip fallback = FigureClip::Idle;
  /// Animator states played as clips beyond the names clipForState knows (emotes named by number).
  std::map<std::string, FigureClip, std::less<>> stateClips;
  /// 1/s: how fast limbs ease towards a new clip's pose.
  float blendRate = 12;

  /// The clip shown in the last frame.
  FigureClip clip() const { return clip_; }

  void start() override;
  void lateUpdate() override;

 private:
  void apply(const FigurePoseFrame& f, float blend);
  /// apply, skipped when it would write back the very values the figure already holds.
  void applySettling(const FigurePoseFrame& f, float blend);
  /// Every part's pose, bit for bit, to tell whether apply changed any or someone else moved one.
  struct PartsPose {
    sb::Object* part[9] = {};
    sb::Quaternion rotation[9];
    sb::Vector3 position[9];
    bool operator==(const PartsPose& other) const;
  };
  PartsPose partsPose() const;

  FigureClip clip_ = FigureClip::Idle;
  sb::Ref<sb::Object> parts_[9];
  sb::Vector3 bodyRest_, legRest_[2];
  // A clip whose pose does not move with its phase (a seated figure) eases onto a pose and then writes the
  // same values frame after frame. Once apply left every part as it found it for the last frame's pose
  // and blend, it is skipped while those inputs and the parts' poses stay bit for bit as they were.
  FigurePoseFrame lastFrame_;
  float lastBlend_ = -1;
  bool settled_ = false;
  PartsPose settledPose_;
};

}  // namespace art
