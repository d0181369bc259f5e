// Animator controllers of the car wash's scene objects.
#include "carwash/wash_animators.h"

namespace wash {

// Builds a controller definition with one layer, whose default state is "Idle" and which gains one
// state per trigger. The flags become parameters that no transition here tests, so they serve only
// code that reads them.
std::shared_ptr<const sb::AnimatorControllerDef> controller(const std::string& name,
                                                            const std::vector<std::string>& flags,
                                                            const std::vector<std::string>& triggers,
                                                            float triggerSeconds, bool stayInTriggerState) {
  auto def = std::make_shared<sb::AnimatorControllerDef>();
  def->name = name;
  sb::AnimatorLayerDef layer;
  layer.states.push_back({"Idle", 1, true, 1});
  for (const auto& f : flags) def->parameters.push_back({f, sb::AnimatorParameterType::Bool});
  for (const auto& t : triggers) {
    def->parameters.push_back({t, sb::AnimatorParameterType::Trigger});
    layer.states.push_back({t, triggerSeconds, stayInTriggerState, 1});
    // No start state is given, so the trigger works from "Idle" and from the other trigger states
    // alike.
    sb::AnimatorTransitionDef to;
    to.to = t;
    to.conditions.push_back({sb::AnimatorConditionMode::If, t, 0});
    layer.transitions.push_back(to);
    // When the state is to stay, no way back is added and only another trigger leaves it.
    if (!stayInTriggerState) {
      sb::AnimatorTransitionDef back;
      back.from = t;
      back.to = "Idle";
      back.hasExitTime = true;
      // Exit time 1 means one full length of the state: with triggerSeconds at 2, "Idle" returns
      // after 2 seconds.
      back.exitTime = 1;
      layer.transitions.push_back(back);
    }
  }
  layer.defaultState = "Idle";
  def->layers.push_back(layer);
  return def;
}

}  // namespace wash
