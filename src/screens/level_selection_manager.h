// The level screen around the level list: the persisted balances, the music volume, navigation.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace sb {
class AudioSource;
class Text;
}  // namespace sb

class LevelSelectionManager : public sb::Component {
  SB_COMPONENT(LevelSelectionManager)
  SB_OPERATIONS(LevelSelectionManager)
 public:
  sb::Ref<sb::Text> coinsTxt;
  sb::Ref<sb::Text> cashTxt;
  sb::Ref<sb::AudioSource> music;

  static void declareOperations(sb::OperationBuilder<LevelSelectionManager>& ops);

  void start() override;

  void SceneLoader(std::string sceneName);
};
