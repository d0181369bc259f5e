// The other modes' loader: free drive, the driving lesson or a stunt level, as the persisted keys say.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/handle.h"

namespace sb {
class Image;
class Prefs;
class Text;
}  // namespace sb

class ModesLoading : public sb::Component {
  SB_COMPONENT(ModesLoading)
 public:
  /// The bar that fills while the loader waits.
  sb::Ref<sb::Image> bar;
  /// What is being opened ("Free drive", "Driving lesson", "Stunt level 2").
  sb::Ref<sb::Text> status;
  /// s the bar takes before the scene opens.
  float seconds = 1.2f;

  /// The scene the keys lead to, with the keys that scene reads written first; `what` names it for the
  /// player. "MainMenu", with `what` empty, when the keys name nothing.
  static std::string route(sb::Prefs& prefs, std::string& what);

  void start() override;

 private:
  sb::Co Load(std::string scene);
};
