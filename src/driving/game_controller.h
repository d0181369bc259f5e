// The controller of one driving level: level and bus set-up, timer, fuel, happiness, outcome and buttons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace sb {
class AudioSource;
class Image;
class Text;
class MinimapRoute;
class MinimapRenderer;
}  // namespace sb

class LevelPositions;

class GameController : public sb::Component {
  SB_COMPONENT(GameController)
  SB_OPERATIONS(GameController)
 public:
  /// One level of the scene, indexed by level number minus 1.
  struct GameData {
    std::string gd_Name;
    /// Builds the level's objects; the built root carries the level's markers (LevelPositions).
    sb::Prefab gd_Level;
    /// Coins paid on completion; lowered by 20 for each pedestrian hit.
    int levelcomletescore = 0;
    std::string gd_Instruction;
    /// Seconds allowed for the level.
    float gd_Time = 0;
    bool ismale = false;
    /// The level uses the pick-up point's inner trigger (its first child) instead of its own.
    bool isfull = false;
  };

  /// One bus of the scene, indexed by the selected bus.
  struct PlayerData {
    sb::Ref<sb::Object> p_Player;
    /// Chase-camera distance behind the bus, units.
    float p_CameraDistance = 0;
    /// Chase-camera height above the bus, units.
    float p_Camera_Height = 0;
  };

  /// Which customization kind's keys choose the driver model.
  enum class Customization { vehicle = 0, chracter = 1 };

  /// Why a level failed, told to the player on the fail panel.
  enum class FailReason { None, TimeUp, OutOfFuel, Water, Unhappy, FellOff };

  static inline sb::Ref<GameController> ins;

  std::vector<GameData> gameData;
  std::vector<PlayerData> playerData;

  int levelIndex = 0;
  int playerindex = 0;
  /// Seconds left.
  float m_GameTime = 0;
  float m_GameMinutes = 0;
  float m_GameSeconds = 0;
  bool m_IsGameStarted = false;
  bool islevelcompleted = false;
  bool m_IsLevelFailed = false;
  bool m_IsGamePaused = false;
  float speed1 = 0;
  /// Coins tipped on completion.
  int tip = 0;
  int levelscoreminus = 0;
  int m_TotalCash = 0;
  int m_totalgems = 0;
  Customization customization = Customization::vehicle;
  bool character = false;

  sb::Ref<sb::Object> levelPos;
  sb::Ref<sb::Object> cameraRig;
  sb::Ref<sb::Object> controlsCanvas;
  sb::Ref<sb::Object> glayholder;
  sb::Ref<sb::MinimapRoute> minimap;
  sb::Ref<sb::MinimapRenderer> minimaprender;
  sb::Ref<sb::Object> droppoint;
  sb::Ref<sb::Object> instructionpnl;
  sb::Ref<sb::Object> leveluppnl;
  sb::Ref<sb::Object> levelfailpnl;
  sb::Ref<sb::Object> pnlpause;
  sb::Ref<sb::Object> pausepnl;
  sb::Ref<sb::Object> pnlrefill;
  sb::Ref<sb::Object> pnlnotgems;
  sb::Ref<sb::Object> timers;
  sb::Ref<sb::Object> petrols;
  sb::Ref<sb::Object> tutorial;
  sb::Ref<sb::Image> petrollbar;
  sb::Ref<sb::Image> customerhappybar;
  sb::Ref<sb::Text> txtspeed;
  sb::Ref<sb::Text> txtgears;
  sb::Ref<sb::Text> txtminuts;
  sb::Ref<sb::Text> txtseconds;
  sb::Ref<sb::Text> txtinst;
  sb::Ref<sb::Text> plusscore;
  sb::Ref<sb::Text> tipscore;
  sb::Ref<sb::Image> arrowControls;
  sb::Ref<sb::Image> steeringControls;
  sb::Ref<sb::AudioSource> music;
  sb::Ref<sb::AudioSource> gamesound;
  sb::Ref<sb::AudioSource> winsound;
  sb::Ref<sb::AudioSource> failsound;
  sb::Ref<sb::AudioSource> clicksound;
  sb::Ref<sb::AudioSource> horn;
  sb::Ref<sb::AudioSource> pickup;
  /// The driver models; the one the player chose is shown in the bus.
  std::vector<sb::Ref<sb::Object>> Character;
  sb::Ref<sb::Object> fadescreen;
  sb::Ref<sb::Object> carwash;
  sb::Ref<sb::Object> parkingbaaar;
  sb::Ref<sb::Image> parkingfill;
  bool testing = false;
  int testLevel = 0;
  int testcar = 0;
  sb::Ref<sb::Object> parkingfinish;
  sb::Ref<sb::Object> pickupopoint;
  sb::Ref<sb::Object> map;
  sb::Ref<sb::Object> rout;

  /// The fail panel's line saying why the level failed.
  sb::Ref<sb::Text> txtfailreason;
  FailReason failReason = FailReason::None;
  /// Gems ("Totalgems") a refill from the refill panel costs.
  int refillGems = 30;

  /// Store page of this game (RateUs) and the publisher's page (More).
  std::string rateUsLink = "market://details?id=com.schoolbus.game";
  std::string moreGamesLink = "market://search?q=pub:SchoolBus";

  static void declareOperations(sb::OperationBuilder<GameController>& ops);

  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;
  void onApplicationFocus(bool focused) override;
  void onDisable() override;

  void instructionok();
  void BTNPause();
  void BTNResume();
  void BTNNext();
  void BTNHome();
  void BTNRetryday();
  void BTNRetrynight();
  void BTNRetryhillroad();
  void BTNRetry_day_pnlfail();
  void BTNRetry_night_pnlfail();
  void BTNRetry_offroadpnlfail();
  void BTNRetryParking();
  void RateUs();
  void More();
  void BTNHorn();
  void ClickSound();
  void gameplaySound();
  void winSound();
  void failSound();
  void timescale();
  void volume(float a);
  void ArrowControls();
  void SteeringControls();
  void btntouchcontrolds();
  void btnstearingcontrolds();
  void Tutorial_end(int varr);
  void watchadd();
  void refilled();
  void norefilling();
  void afteradd();
  /// The refill panel's "Refill": spends `refillGems` and refuels, or opens `pnlnotgems` when they are short.
  void buyRefill();
  /// The refill panel's video: shown as `watchadd()`, and its reward refuels as well as paying gems.
  void watchRefillVideo();

  void levelcomplete();
  void LevelFail();
  /// LevelFail with the reason the fail panel gives; nothing when the level is already over.
  void failLevel(FailReason reason);
  /// The line the fail panel shows for `reason` (empty for None).
  static std::string failReasonText(FailReason reason);

  /// The record of the level in play, or null (logged) when the scene holds none for it.
  GameData* currentLevel();
  /// The bus in play, or null when the scene holds no record for the selected bus.
  sb::Object* currentBus();
  /// The markers of the level in play: the placed copy's, or null before the level is placed.
  LevelPositions* levelPositions() const;

  /// Minutes text ("01:") and seconds text ("05") of the timer, with leading zeros up to 9.
  static std::string minutesText(float minutes);
  static std::string secondsText(float seconds);

 private:
  // Set-up, in the order the level comes up.
  void chooseDriverModel();
  void readLevelAndBus();
  void applyControlSettings();
  void placeLevel();
  void enablePickupTrigger(bool innerTrigger);
  // Every frame.
  void runTimer(float dt);
  void drainFuel(float dt);
  void showWarningsAndSpeed();
  void showSpeedAndGear();
  // Buttons.
  bool inParkingScene() const;
  void playClickUnlessParking();
  void play(const sb::Ref<sb::AudioSource>& source);
  void setArrowColours(bool arrows);
  void loadSceneAfterClick(const char* scene);
  void show(const sb::Ref<sb::Object>& object, bool on);
  std::string levelName() const;

  bool running() const;

  sb::Ref<sb::Object> placedLevel_;
  std::uint64_t rewardedSubscription_ = 0;
  /// The rewarded video under way was asked for by the refill panel: its reward also refuels.
  bool refillVideoPending_ = false;
};
