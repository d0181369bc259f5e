// The privacy-policy panel: shown until agreed, with a link to the policy and a way out of the game.
#pragma once

#include <string>

#include "platform/core/component.h"

class privacy : public sb::Component {
  SB_COMPONENT(privacy)
  SB_OPERATIONS(privacy)
 public:
  sb::Ref<sb::Object> priv_Policy;
  /// The privacy-policy page, a setting of the scene.
  std::string policyUrl;

  static void declareOperations(sb::OperationBuilder<privacy>& ops);

  void start() override;

  void link();
  void Agree();
  void Exit();
};
