// The five clips as functions of their phase, eased onto the figure's joints after the animator has run.
#include "art/figure_pose.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "platform/anim/animator.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"

namespace art {

using sb::Vector3;

namespace {

// Turns an animator state into a clip, the clip and its phase into limb directions, and those into
// joint rotations. Each lateUpdate picks the clip, poseAt computes a frame without touching any
// object, and applySettling passes it to apply unless the figure already rests in that pose. Limb
// directions are in figure space, so apply has to undo each parent's rotation, and it aims thighs
// before shins for that reason. start must find the parts and record their rest positions before
// the first pose is written.
enum Part { Body, Head, ArmL, ArmR, LegL, LegR, ShinL, ShinR, Count };
// Indexed by Part. Left comes directly before right for the legs and shins, because the code
// reaches a side as LegL + s or ShinL + s. The header's arrays hold 9 parts, so Count must not
// exceed that.
const char* const kPartPaths[Count] = {"Body", "Body/Head", "Body/ArmL",  "Body/ArmR",
                                       "LegL", "LegR",      "LegL/ShinL", "LegR/ShinR"};

constexpr float kStrideDegrees = 28;    ///< thigh swing either way while walking
constexpr float kArmSwingDegrees = 22;  ///< arm swing either way while walking
constexpr float kWaveDegrees = 25;      ///< the waving forearm's sway either way

/// A unit direction tipped `degrees` from straight down towards +z (negative: towards -z).
Vector3 swing(float degrees) {
  const float a = degrees * sb::kDeg2Rad;
  return {0, -std::cos(a), std::sin(a)};
}

// Rounds down, so negative phases wrap too: -0.25 gives 0.75.
float frac(float t) { return t - std::floor(t); }

}  // namespace

// An unlisted name returns the fallback unchanged. "Idle" does too, except that a Walk fallback
// becomes Idle, so the figure does not walk on the spot.
FigureClip clipForState(std::string_view state, FigureClip fallback) {
  if (state == "Walk") return FigureClip::Walk;
  if (state == "Sit") return FigureClip::Sit;
  if (state == "Wave") return FigureClip::Wave;
  if (state == "Drive Car" || state == "Climb") return FigureClip::Climb;
  if (state == "Idle") return fallback == FigureClip::Walk ? FigureClip::Idle : fallback;
  return fallback;
}

FigureClip emoteClip(int number) {
  static constexpr FigureClip kGestures[] = {FigureClip::Wave, FigureClip::Cheer, FigureClip::Dance,
                                             FigureClip::Bow, FigureClip::Shrug};
  const int n = static_cast<int>(std::size(kGestures));
  // The second modulo brings negative numbers into range: -1 gives 4, Shrug, and 7 gives 2, Dance.
  return kGestures[((number % n) + n) % n];
}

// Limbs start straight down and a clip overwrites only those it moves. Sideways offsets may make a
// direction longer than 1; the closing loop normalizes them all.
FigurePoseFrame poseAt(FigureClip clip, float phase) {
  FigurePoseFrame f;
  const float cycle = 2 * sb::kPi * frac(phase);
  for (int s = 0; s < 2; ++s) f.thigh[s] = f.shin[s] = f.arm[s] = swing(0);
  switch (clip) {
    case FigureClip::Idle: {
      // Breathing: a slow sway of the arms and a small nod.
      const float sway = std::sin(cycle) * 3;
      f.arm[0] = swing(sway) + Vector3{-0.08f, 0, 0};
      f.arm[1] = swing(-sway) + Vector3{0.08f, 0, 0};
      f.nod = std::sin(cycle) * 2;
      break;
    }
    case FigureClip::Walk: {
      const float step = std::sin(cycle);
      for (int s = 0; s < 2; ++s) {
        const float side = s == 0 ? 1.f : -1.f;
        f.thigh[s] = swing(side * step * kStrideDegrees);
        // The knee bends as the leg comes through.
        f.shin[s] = swing(side * step * kStrideDegrees - std::max(0.f, -side * std::cos(cycle)) * 35);
        f.arm[s] = swing(-side * step * kArmSwingDegrees) + Vector3{s == 0 ? -0.05f : 0.05f, 0, 0};
      }
      // Falls to the full 0.02 twice a cycle, when the legs are furthest apart, and returns to 0
      // as they pass each other.
      f.drop = 0.02f * (1 - std::cos(2 * cycle)) * 0.5f;
      f.lean = 4;
      break;
    }
    case FigureClip::Sit:
      for (int s = 0; s < 2; ++s) {
        f.thigh[s] = swing(85) + Vector3{s == 0 ? -0.08f : 0.08f, 0, 0};
        f.shin[s] = swing(5);
        f.arm[s] = swing(40);
      }
      f.drop = kSeatDrop;
      break;
    case FigureClip::Wave: {
      f.arm[0] = swing(5) + Vector3{-0.1f, 0, 0};
      // Measured from straight down, the angle stays between 125 and 175 degrees, so the arm
      // remains raised and on its own side.
      const float a = (150 + std::sin(cycle * 2) * kWaveDegrees) * sb::kDeg2Rad;
      f.arm[1] = {std::sin(a), -std::cos(a), 0.15f};
      f.nod = -4;
      break;
    }
    case FigureClip::Cheer: {
      // Both fists up, pumping.
      const float pump = std::sin(cycle * 2) * 10;
      f.arm[0] = Vector3{-0.35f - pump * 0.01f, 1, 0.1f};
      f.arm[1] = Vector3{0.35f + pump * 0.01f, 1, 0.1f};
      f.nod = -8;
      break;
    }
    case FigureClip::Dance: {
      // Arms out to the sides, swaying from foot to foot.
      const float sway = std::sin(cycle * 2);
      f.arm[0] = Vector3{-1, sway * 0.6f, 0.2f};
      f.arm[1] = Vector3{1, -sway * 0.6f, 0.2f};
      for (int s = 0; s < 2; ++s) f.thigh[s] = swing((s == 0 ? sway : -sway) * 12);
      f.drop = 0.03f * (1 - std::cos(cycle * 4)) * 0.5f;
      f.nod = sway * 6;
      break;
    }
    case FigureClip::Bow: {
      // Down and up again once per play.
      const float down = std::sin(sb::kPi * std::min(frac(phase), 1.f));
      f.lean = 40 * down;
      f.nod = 15 * down;
      f.arm[0] = swing(10 + 30 * down) + Vector3{-0.05f, 0, 0};
      f.arm[1] = swing(10 + 30 * down) + Vector3{0.05f, 0, 0};
      break;
    }
    case FigureClip::Shrug: {
      const float up = 0.5f + 0.5f * std::sin(cycle * 2);
      f.arm[0] = Vector3{-0.5f - up * 0.3f, -1, 0.6f};
      f.arm[1] = Vector3{0.5f + up * 0.3f, -1, 0.6f};
      f.nod = -5 * up;
      break;
    }
    case FigureClip::Climb: {
      // Up the bus's steps: one knee high, then the other, hands forward on the rails.
      const float step = 0.5f + 0.5f * std::sin(cycle * 2);
      for (int s = 0; s < 2; ++s) {
        const float lift = s == 0 ? step : 1 - step;
        f.thigh[s] = swing(lift * 60);
        // At full lift the thigh is at 60 degrees and the shin at -20, a knee bend of 80; at no
        // lift both hang straight.
        f.shin[s] = swing(lift * 60 - lift * 80);
        f.arm[s] = swing(70 + lift * 20) + Vector3{s == 0 ? -0.05f : 0.05f, 0, 0};
      }
      f.lean = 12;
      break;
    }
  }
  for (int s = 0; s < 2; ++s) {
    f.thigh[s] = f.thigh[s].normalized();
    f.shin[s] = f.shin[s].normalized();
    f.arm[s] = f.arm[s].normalized();
  }
  return f;
}

void FigurePose::start() {
  // The person's animator is often added after its figure is dressed.
  if (!animator.get()) animator = object().getComponentInParent<sb::Animator>();
  for (int i = 0; i < Count; ++i) parts_[i] = object().findChild(kPartPaths[i]);
  // Rest positions must be read before lateUpdate runs, or a drop already applied would be counted
  // into them.
  if (parts_[Body]) bodyRest_ = parts_[Body]->transform().localPosition();
  for (int s = 0; s < 2; ++s)
    if (parts_[LegL + s]) legRest_[s] = parts_[LegL + s]->transform().localPosition();
  // The first frame shows the pose outright.
  lateUpdate();
  // A blend of 1 skips the easing, using the clip that lateUpdate has just chosen. The parts have
  // moved since, so settled_ is cleared.
  apply(poseAt(clip_, 0), 1);
  settled_ = false;
}

void FigurePose::lateUpdate() {
  sb::Animator* a = animator.get();
  float phase = static_cast<float>(time().time());
  if (a && a->layerCount() > 0) {
    const sb::AnimatorStateInfo info = a->getCurrentAnimatorStateInfo(0);
    auto own = stateClips.find(info.name);
    // The figure's own table wins over the built-in names. Without an animator layer the fallback
    // plays instead, one loop per second of game time.
    clip_ = own != stateClips.end() ? own->second : clipForState(info.name, fallback);
    // A climb that has played out ends seated, as a boarded passenger is.
    if (clip_ == FigureClip::Climb && !info.loop && info.normalizedTime >= 1) clip_ = FigureClip::Sit;
    phase = info.normalizedTime;
  } else {
    clip_ = fallback;
  }
  // Exponential easing makes the speed independent of frame rate: at rate 12, one step of 1/30 s
  // covers 0.33 of the way, the same as two steps of 1/60 s.
  const float blend = 1 - std::exp(-blendRate * time().deltaTime());
  applySettling(poseAt(clip_, phase), blend);
}

namespace {
template <class T>
bool sameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

// Compares member by member, so padding between the arrays cannot affect the result.
bool FigurePose::PartsPose::operator==(const PartsPose& other) const {
  return sameBits(part, other.part) && sameBits(rotation, other.rotation) && sameBits(position, other.position);
}

FigurePose::PartsPose FigurePose::partsPose() const {
  PartsPose p;
  for (int i = 0; i < Count; ++i)
    if (sb::Object* o = parts_[i].get()) {
      p.part[i] = o;
      p.rotation[i] = o->transform().localRotation();
      p.position[i] = o->transform().localPosition();
    }
  return p;
}

void FigurePose::applySettling(const FigurePoseFrame& f, float blend) {
  static_assert(sizeof(FigurePoseFrame) == 6 * sizeof(Vector3) + 3 * sizeof(float), "compared bit for bit: no padding");
  // lastBlend_ starts at -1, which no real blend equals, so the first call always applies.
  const bool sameInputs = sameBits(f, lastFrame_) && sameBits(blend, lastBlend_);
  lastFrame_ = f;
  lastBlend_ = blend;
  if (!sameInputs) {
    settled_ = false;
    apply(f, blend);
    return;
  }
  const PartsPose before = partsPose();
  // The snapshot is compared as well as the inputs, so a part moved by other code is posed again.
  if (settled_ && before == settledPose_) return;
  apply(f, blend);
  settledPose_ = partsPose();
  settled_ = settledPose_ == before;
}

void FigurePose::apply(const FigurePoseFrame& f, float blend) {
  auto aim = [&](int part, Vector3 direction, const sb::Quaternion& parent) {
    sb::Object* o = parts_[part].get();
    if (!o) return;
    // Converts the figure-space direction into the parent's space. Arms use the target lean,
    // thighs identity, and shins the thigh rotation written just before.
    const sb::Quaternion target =
        parent.inverse() * sb::Quaternion::fromToRotation(Vector3::down(), direction);
    o->transform().setLocalRotation(sb::slerp(o->transform().localRotation(), target, blend));
  };
  const sb::Quaternion lean = sb::Quaternion::euler(f.lean, 0, 0);
  if (sb::Object* body = parts_[Body].get()) {
    body->transform().setLocalRotation(sb::slerp(body->transform().localRotation(), lean, blend));
    // Measured from the rest position, so drops do not add up over frames. It is set at once, not
    // eased, and the legs get the same drop because they are not children of the body.
    body->transform().setLocalPosition(bodyRest_ - Vector3{0, f.drop, 0});
  }
  if (sb::Object* head = parts_[Head].get())
    head->transform().setLocalRotation(
        sb::slerp(head->transform().localRotation(), sb::Quaternion::euler(f.nod, 0, 0), blend));
  aim(ArmL, f.arm[0], lean);
  aim(ArmR, f.arm[1], lean);
  for (int s = 0; s < 2; ++s) {
    if (sb::Object* leg = parts_[LegL + s].get())
      leg->transform().setLocalPosition(legRest_[s] - Vector3{0, f.drop, 0});
    aim(LegL + s, f.thigh[s], sb::Quaternion::identity());
    sb::Object* thigh = parts_[LegL + s].get();
    aim(ShinL + s, f.shin[s], thigh ? thigh->transform().localRotation() : sb::Quaternion::identity());
  }
}

}  // namespace art
