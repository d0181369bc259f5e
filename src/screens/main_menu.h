// The main menu: balances, settings (volume, music, driving controls), first-visit tutorial, exit and links.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace sb {
class AudioSource;
class Button;
class Text;
}  // namespace sb

class MainMenu : public sb::Component {
  SB_COMPONENT(MainMenu)
  SB_OPERATIONS(MainMenu)
 public:
  sb::Ref<sb::Object> MenuPanel;
  sb::Ref<sb::Object> SettingPanel;
  sb::Ref<sb::Object> ExitPanel;
  sb::Ref<sb::Object> ProfilePanel;
  sb::Ref<sb::Object> Tutorial;
  sb::Ref<sb::Text> coins;
  sb::Ref<sb::Text> cash;
  sb::Ref<sb::AudioSource> music;
  sb::Ref<sb::Object> musicOn;
  sb::Ref<sb::Object> musicOff;
  /// Their images show the chosen layout in yellow.
  sb::Ref<sb::Button> arrowControls;
  sb::Ref<sb::Button> steeringControls;
  /// The store page of this game and the publisher's page, settings of the scene.
  std::string rateUrl;
  std::string moreUrl;

  /// Volume of the background music when it is switched on (0..1).
  static constexpr float kMusicOnVolume = 0.6f;
  /// Wallet coins and cash that a rewarded video pays.
  static constexpr int kAdCoins = 1000;
  static constexpr int kAdCash = 5;

  static void declareOperations(sb::OperationBuilder<MainMenu>& ops);

  void awake() override;
  void start() override;
  void update() override;

  void Panel_Buttons(std::string val);
  void PlayGame();
  void Exit();
  void Tutorial_end();
  void volume(float b);
  void GameMusicVolumnOnBtn();
  void GameMusicVolumnOffBtn();
  void ArrowControls();
  void SteeringControls();
  void Ad(int val);
  void Coins();
  void Cash();

 private:
  void showControls(bool arrows);
};
