// Animators: parameters, state machines per layer with transitions, and the inverse-kinematics pass.
#pragma once

#include <array>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/service.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace sb {

class Animation;

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
enum class AnimatorUpdateMode { Normal, UnscaledTime };

/// Where a layer's state is.
struct AnimatorStateInfo {
  std::string name;
  /// Elapsed time over the clip length; grows past 1 (a looping clip's whole part counts its loops).
  float normalizedTime = 0;
  float length = 0;  ///< seconds
  float speed = 1;
  bool loop = false;
  bool isName(std::string_view n) const { return name == n; }
};

/// One limb's goal, written during the IK pass.
struct IKGoalState {
  float positionWeight = 0;  ///< 0..1
  float rotationWeight = 0;  ///< 0..1
  Vector3 position;
  Quaternion rotation;
};

struct LookAtState {
  float weight = 0, bodyWeight = 0, headWeight = 1, eyesWeight = 0, clampWeight = 0.5f;  ///< each 0..1
  Vector3 position;
};

/// Runs an AnimatorControllerDef on its object. Advanced once per frame after the update handlers and due
/// sequences, by scaled (or unscaled) time × speed × each state's speed.
class Animator : public Component {
  SB_COMPONENT(Animator)
 public:
  float speed = 1;  ///< multiplier of every layer's playback
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  /// Keep parameters and states when disabled and enabled again (otherwise both reset).
  bool keepStateOnDisable = false;

  /// Replaces the controller and resets parameters and states; bad references are logged and skipped.
  void setController(std::shared_ptr<const AnimatorControllerDef> def);
  const std::shared_ptr<const AnimatorControllerDef>& controller() const { return def_; }
  /// Back to the default states and parameter values.
  void rebind();

  // Parameters; an unknown name or a wrong type logs once and reads the type's zero.
  void setFloat(std::string_view name, float value);
  /// Eases towards value over about dampTime seconds, deltaTime seconds at a time.
  void setFloat(std::string_view name, float value, float dampTime, float deltaTime);
  float getFloat(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  /// Stays set until a transition that tests it is taken, or until reset.
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool hasParameter(std::string_view name) const { return findParam(name) >= 0; }

  /// Starts stateName on layer (-1: the first layer that has it) at normalizedTime. With the default time
  /// a state that is already current goes on; otherwise it starts at 0. Cancels a running transition.
  void play(std::string_view stateName, int layer = -1, float normalizedTime = -kInfinity);
  int layerCount() const { return static_cast<int>(layers_.size()); }
  /// An empty info (name "") for a layer that does not exist.
  AnimatorStateInfo getCurrentAnimatorStateInfo(int layer) const;
  /// getCurrentAnimatorStateInfo(layer).normalizedTime, without copying the state's name (asked every frame).
  float currentNormalizedTime(int layer) const;
  AnimatorStateInfo getNextAnimatorStateInfo(int layer) const;
  bool isInTransition(int layer) const;
  float getLayerWeight(int layer) const;
  void setLayerWeight(int layer, float weight);

  // Inverse kinematics: written by onAnimatorIK handlers, read by the renderer and tests.
  void setIKPositionWeight(AvatarIKGoal goal, float weight);
  void setIKRotationWeight(AvatarIKGoal goal, float weight);
  void setIKPosition(AvatarIKGoal goal, Vector3 position);
  void setIKRotation(AvatarIKGoal goal, Quaternion rotation);
  float getIKPositionWeight(AvatarIKGoal goal) const { return ik(goal).positionWeight; }
  float getIKRotationWeight(AvatarIKGoal goal) const { return ik(goal).rotationWeight; }
  Vector3 getIKPosition(AvatarIKGoal goal) const { return ik(goal).position; }
  Quaternion getIKRotation(AvatarIKGoal goal) const { return ik(goal).rotation; }
  void setLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1, float eyesWeight = 0,
                       float clampWeight = 0.5f);
  void setLookAtPosition(Vector3 position) { lookAt_.position = position; }
  const LookAtState& lookAt() const { return lookAt_; }
  /// IK passes run so far (one per layer with ikPass per animated frame).
  int ikPassCount() const { return ikPasses_; }

  /// One animated frame of dt seconds (before speed): transitions, clocks, then the IK pass.
  void evaluate(float dt);

  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  struct Param {
    AnimatorParameterType type;
    float f = 0;
    bool b = false;   // bools and triggers
    float velocity = 0;  // for damped floats
  };
  struct Layer {
    int current = -1, next = -1;
    float time = 0;       // seconds of the current state at speed 1 (scaled by state speed already)
    float nextTime = 0;
    float transitionElapsed = 0, transitionDuration = 0;
    float weight = 1;
  };

  int findParam(std::string_view name) const;
  int findState(int layer, std::string_view name) const;
  Param* param(std::string_view name, AnimatorParameterType type, const char* op);
  const Param* param(std::string_view name, AnimatorParameterType type, const char* op) const;
  void warnOnce(std::string text) const;
  bool conditionsHold(const AnimatorTransitionDef& t) const;
  void consumeTriggers(const AnimatorTransitionDef& t);
  void beginTransition(int layerIndex, const AnimatorTransitionDef& t, int target);
  void evaluateLayer(int layerIndex, float dt);
  float normalized(int layer, int state, float time) const;
  AnimatorStateInfo info(int layer, int state, float time) const;
  const IKGoalState& ik(AvatarIKGoal goal) const { return ik_[static_cast<std::size_t>(goal)]; }
  IKGoalState& ik(AvatarIKGoal goal) { return ik_[static_cast<std::size_t>(goal)]; }

  std::shared_ptr<const AnimatorControllerDef> def_;
  std::vector<std::string> paramNames_;
  std::vector<Param> params_;
  std::vector<Layer> layers_;
  std::array<IKGoalState, 4> ik_{};
  LookAtState lookAt_;
  int ikPasses_ = 0;
  bool wasDisabled_ = false;
  mutable std::set<std::string, std::less<>> warned_;
};

/// Runs every animator (and legacy Animation) once per frame after the update handlers and due sequences.
class Animators : public Service {
 public:
  explicit Animators(Engine& engine) : Service(engine) {}
  void add(Animator& animator);
  void add(Animation& animation);
  void update(float dt) override;

 private:
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<Animation>> animations_;
  // Reused by update, so a frame allocates nothing.
  std::vector<Ref<Animator>> animatorSnapshot_;
  std::vector<Ref<Animation>> animationSnapshot_;
};

}  // namespace sb
