// The older start screen: its own settings and exit panels, gem and wallet balances.
#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"

namespace sb {
// Holds a start screen's references, cached balances and button handlers; the references are
// looked up on use, so an unset one just leaves its part out.
class AudioClip;
class Text;
}  // namespace sb

class GameStart : public sb::Component {
  SB_COMPONENT(GameStart)
  SB_OPERATIONS(GameStart)
 public:
  static inline sb::Ref<GameStart> ins;
  sb::Ref<sb::Object> ExitWind;
  sb::Ref<sb::Object> pnlexit;
  sb::Ref<sb::Object> pnlsetting;
  sb::Ref<sb::Text> totalcash;
  sb::Ref<sb::Text> totalgems;
  // Optional: without a clip the buttons work silently.
  std::shared_ptr<sb::AudioClip> Sound_Touch;
  // A copy of the wallet's "coins", overwritten each frame, so writing here doesn't change the
  // balance.
  int coins = 0;
  int gems = 0;
  // Set once the volume has been changed here; it decides whether start applies the saved volume
  // itself.
  bool issound = false;
  bool VolumeTrig = false;

  static void declareOperations(sb::OperationBuilder<GameStart>& ops);

  void awake() override;
  void start() override;
  void update() override;

  void volume(float a);
  void arrowcontrol();
  void handlecontrol();
  void Setting();
  void setingcross();
  void PlayLevel();
  void btnsimplemode();
  void btnhelicoptermode();
  void OpenUrl(std::string url);
  void Rate();
  void more();
  void Exit();
  void ExitNow();
  void ExitLater();
  void btnSetings();
  void Banner();

 private:
  void touchSound();
};
