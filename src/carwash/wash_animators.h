// Animator controllers of the car wash's scene objects: flags and triggers, each trigger a state of its name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator_controller.h"

namespace wash {

/// Bool parameters `flags`; every trigger leads from any state to a state of the same name, which
/// lasts `triggerSeconds` and then returns to "Idle".
std::shared_ptr<const sb::AnimatorControllerDef> controller(const std::string& name,
                                                            const std::vector<std::string>& flags,
                                                            const std::vector<std::string>& triggers,
                                                            float triggerSeconds = 1.f, bool stayInTriggerState = false);

}  // namespace wash
