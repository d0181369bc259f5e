// Animator controller data, as scene data describes it: parameters, layers, states and transitions.
#pragma once

#include <string>
#include <vector>

namespace sb {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameterDef {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

/// If / IfNot test a bool or trigger; the others compare a float or int with the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

struct AnimatorTransitionDef {
  /// The source state; empty means any state.
  std::string from;
  std::string to;
  /// All must hold.
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  /// Normalized time of the source at which the transition may go; below 1 on a looping state it may go
  /// once per loop.
  float exitTime = 1;
  /// Seconds of cross-fade; the source stays current until it ends.
  float duration = 0;
  /// Normalized time the target starts at.
  float offset = 0;
  /// Any-state transitions only: may restart the state that is already current.
  bool canTransitionToSelf = true;
};

struct AnimatorStateDef {
  std::string name;
  float length = 1;  ///< seconds of the clip at speed 1
  bool loop = false;
  float speed = 1;   ///< multiplier of the clip's playback rate
};

struct AnimatorLayerDef {
  std::string name = "Base Layer";
  std::vector<AnimatorStateDef> states;
  /// Empty means the first state.
  std::string defaultState;
  std::vector<AnimatorTransitionDef> transitions;
  /// Calls onAnimatorIK(layer) on the animator's object each animated frame.
  bool ikPass = false;
  float weight = 1;  ///< blend weight over the layers below, 0..1
};

struct AnimatorControllerDef {
  std::string name;
  std::vector<AnimatorParameterDef> parameters;
  std::vector<AnimatorLayerDef> layers;
};

}  // namespace sb
