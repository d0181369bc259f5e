// The level controller's set-up: the level, the bus, the driver, the controls and the placed level copy.
#include "driving/game_controller.h"

#include <string>

#include "driving/level_positions.h"
#include "driving/level_services.h"
#include "driving/vehicle_link.h"
#include "platform/audio/audio_source.h"
#include "platform/minimap/minimap_renderer.h"
#include "platform/minimap/minimap_route.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/camera.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
// The result is the prefix of saved preference keys, so its spelling, "chracter" included, must
// stay as it is or stored purchases and choices are no longer found.
const char* kindName(GameController::Customization kind) {
  return kind == GameController::Customization::vehicle ? "vehicle" : "chracter";
}

// Switches the collider itself on or off, not its trigger flag. A null object or one without a box
// is skipped, so callers can pass optional references.
void setBoxTrigger(sb::Object* object, bool on) {
  if (!object) return;
  if (auto* box = object->getComponent<sb::BoxCollider>()) box->setEnabled(on);
}
}  // namespace

// Binds each method to a string name. Callers that use the name depend on the string, so changing
// one breaks them even when the method itself is untouched.
void GameController::declareOperations(sb::OperationBuilder<GameController>& ops) {
  ops.add("instructionok", &GameController::instructionok)
      .add("BTNPause", &GameController::BTNPause)
      .add("BTNResume", &GameController::BTNResume)
      .add("BTNNext", &GameController::BTNNext)
      .add("BTNHome", &GameController::BTNHome)
      .add("BTNRetryday", &GameController::BTNRetryday)
      .add("BTNRetrynight", &GameController::BTNRetrynight)
      .add("BTNRetryhillroad", &GameController::BTNRetryhillroad)
      .add("BTNRetry_day_pnlfail", &GameController::BTNRetry_day_pnlfail)
      .add("BTNRetry_night_pnlfail", &GameController::BTNRetry_night_pnlfail)
      .add("BTNRetry_offroadpnlfail", &GameController::BTNRetry_offroadpnlfail)
      .add("BTNRetryParking", &GameController::BTNRetryParking)
      .add("RateUs", &GameController::RateUs)
      .add("More", &GameController::More)
      .add("BTNHorn", &GameController::BTNHorn)
      .add("ClickSound", &GameController::ClickSound)
      .add("gameplaySound", &GameController::gameplaySound)
      .add("winSound", &GameController::winSound)
      .add("failSound", &GameController::failSound)
      .add("timescale", &GameController::timescale)
      .add("volume", &GameController::volume)
      .add("ArrowControls", &GameController::ArrowControls)
      .add("SteeringControls", &GameController::SteeringControls)
      .add("btntouchcontrolds", &GameController::btntouchcontrolds)
      .add("btnstearingcontrolds", &GameController::btnstearingcontrolds)
      .add("Tutorial_end", &GameController::Tutorial_end)
      .add("watchadd", &GameController::watchadd)
      .add("refilled", &GameController::refilled)
      .add("norefilling", &GameController::norefilling)
      .add("afteradd", &GameController::afteradd)
      .add("buyRefill", &GameController::buyRefill)
      .add("watchRefillVideo", &GameController::watchRefillVideo)
      .add("levelcomplete", &GameController::levelcomplete)
      .add("LevelFail", &GameController::LevelFail);
}

// The first controller to wake claims `ins` and a later one leaves it alone. readLevelAndBus() has
// to run before the camera lines, because it brings `playerindex` into range for the lookup in
// `playerData`.
void GameController::awake() {
  if (!ins) ins = this;
  sb::Prefs& prefs = engine().prefs();
  if (music) music->setVolume(prefs.getFloat("GlobleSound", 0.5f));
  // This value is provisional: readLevelAndBus() replaces it with `testcar` when testing, or with
  // 0 when no bus record matches.
  playerindex = prefs.getInt("@currentBus", 0);
  chooseDriverModel();
  readLevelAndBus();
  // In the parking scene readLevelAndBus() returns before its range checks, so `playerindex` must
  // not be used as an index there.
  if (!inParkingScene()) {
    if (!playerData.empty()) {
      const PlayerData& bus = playerData[static_cast<std::size_t>(playerindex)];
      vehicle_link::SetChaseOffset(cameraRig.get(), bus.p_CameraDistance, bus.p_Camera_Height);
    }
    if (prefs.getInt("Tutorial_end", 0) == 1) show(tutorial, false);
  }
  input().multiTouchEnabled = true;
}

// Keeps the subscription's number, which onDisable() needs to end it; the callback captures
// `this`, so the two must stay paired.
void GameController::onEnable() {
  rewardedSubscription_ = level_services::subscribeRewarded(*this, [this] { afteradd(); });
}

void GameController::start() {
  applyControlSettings();
  // The time scale can still be 0 on arrival, since BTNPause() stops it and BTNRetryParking()
  // reloads the scene without restoring it.
  time().setTimeScale(1);
  if (!inParkingScene()) placeLevel();
  level_services::reportLevelStart(levelName());
}

void GameController::onApplicationFocus(bool focused) {
  // A player called away mid-level comes back to the pause panel, not to a level lost on time or fuel.
  if (!focused && running()) BTNPause();
}

void GameController::onDisable() {
  level_services::unsubscribeRewarded(rewardedSubscription_);
  rewardedSubscription_ = 0;
}

// Hides every model, then shows the first index that is both bought and selected. For the vehicle
// kind, model 2 needs "vehicleIsCharacterPurchased2" at 1 and "vehicleActivePlayer" at 2. When
// none qualifies, all models stay hidden.
void GameController::chooseDriverModel() {
  for (auto& model : Character)
    if (model) model->setActive(false);
  const std::string kind = kindName(customization);
  const sb::Prefs& prefs = engine().prefs();
  for (int i = 0; i < static_cast<int>(Character.size()); ++i) {
    if (prefs.getInt(kind + "IsCharacterPurchased" + std::to_string(i), 0) == 1 &&
        prefs.getInt(kind + "ActivePlayer", 0) == i) {
      if (auto& model = Character[static_cast<std::size_t>(i)]) model->setActive(true);
      // Set for a matching index even if its model reference is empty.
      character = true;
      break;
    }
  }
}

// Settles `levelIndex` and `playerindex`, from the test fields or from the preferences, then
// forces both into range outside the parking scene. An unrecognised mode leaves `levelIndex` at
// the value it already had.
void GameController::readLevelAndBus() {
  const sb::Prefs& prefs = engine().prefs();
  if (testing) {
    levelIndex = testLevel;
    playerindex = testcar;
    if (levelIndex == 19 || levelIndex == 29) {
      setBoxTrigger(parkingfinish.get(), true);
      setBoxTrigger(pickupopoint.get(), true);
      show(map, false);
      show(rout, false);
    }
  } else {
    const std::string mode = prefs.getString("Mode");
    if (mode == "City_Day" || mode == "City_Night") {
      // Saved levels count from 1 and records from 0, so a stored 5 selects index 4. A stored 0
      // gives -1, which the range check below turns into the first level.
      levelIndex = prefs.getInt("CurrentLevel") - 1;
      if (!inParkingScene()) play(gamesound);
    } else if (mode == "offRoad" || mode == "parkingMode") {
      levelIndex = prefs.getInt("CurrentLevel") - 1;
    }
  }
  if (inParkingScene()) return;  // the parking level keeps its own level list
  // A stored level or bus that this scene has no record of would index past the records: play the first.
  if (gameData.empty()) {
    log().error("GameController: the scene has no level records");
  } else if (levelIndex < 0 || levelIndex >= static_cast<int>(gameData.size())) {
    log().error("GameController: no level record for level index " + std::to_string(levelIndex) +
                "; playing the first level");
    levelIndex = 0;
  }
  if (playerData.empty()) {
    log().error("GameController: the scene has no bus records");
  } else if (playerindex < 0 || playerindex >= static_cast<int>(playerData.size())) {
    log().error("GameController: no bus record for bus index " + std::to_string(playerindex) +
                "; using the first bus");
    playerindex = 0;
  }
  // Has to follow the range check on `playerindex`, because currentBus() returns null for an index
  // outside the records.
  if (minimap) minimap->setStart(currentBus());
}

// Reads two separate keys. "Controls" sets the highlight and a first layout; "control" then has
// the last word on the layout, and any value but 2 selects the arrows.
void GameController::applyControlSettings() {
  const sb::Prefs& prefs = engine().prefs();
  const bool arrows = prefs.getInt("Controls", 1) == 1;
  setArrowColours(arrows);
  vehicle_link::SetControlsLayout(engine(), arrows ? vehicle_link::kArrowLayout : vehicle_link::kSteeringLayout);
  if (prefs.getInt("control", 0) != 2) vehicle_link::SetControlsLayout(engine(), vehicle_link::kArrowLayout);
}

// Builds the level copy first, because the markers that place the bus, the drop point and the
// minimap destination are looked up inside it. Missing records, markers or references skip only
// the steps that need them.
void GameController::placeLevel() {
  log().info("======================INDEX" + std::to_string(levelIndex));
  GameData* level = currentLevel();
  sb::Object* bus = currentBus();
  if (level && level->gd_Level) placedLevel_ = &engine().instantiate(level->gd_Level, levelPos.get());
  else if (level) log().error("GameController: level " + std::to_string(levelIndex) + " has no template");
  LevelPositions* markers = levelPositions();
  if (bus) bus->setActive(true);
  if (minimap && markers) minimap->setDestination(markers->pickpoint);
  show(cameraRig, true);
  vehicle_link::SetCameraTarget(cameraRig.get(), bus);
  // The minimap renderer gets the object of a camera found under the bus; without one it keeps
  // what it had.
  if (minimaprender && bus)
    if (auto* camera = bus->getComponentInChildren<sb::Camera>(true)) minimaprender->setCamera(&camera->object());
  if (txtinst && level) txtinst->text = level->gd_Instruction;
  show(instructionpnl, true);
  // A fill of 1 is a full bar, so fuel and happiness both start at their maximum.
  if (petrollbar) petrollbar->fillAmount = 1;
  if (customerhappybar) customerhappybar->fillAmount = 1;
  if (markers) {
    if (bus && markers->gd_StartPosition)
      bus->transform().setPositionAndRotation(markers->gd_StartPosition->transform().position(),
                                              markers->gd_StartPosition->transform().rotation());
    if (droppoint && markers->gd_dropPosition)
      droppoint->transform().setPositionAndRotation(markers->gd_dropPosition->transform().position(),
                                                    markers->gd_dropPosition->transform().rotation());
  }
  vehicle_link::SetDriverInput(bus, true);
  // The `markers` test is required: enablePickupTrigger() uses levelPositions() without checking
  // it for null.
  if (level && level->isfull && markers) enablePickupTrigger(true);
  // Without a level record the timer starts at 0 seconds.
  m_GameTime = level ? level->gd_Time : 0;
}

// Keeps the two boxes opposite: true turns the pick-up point's own box off and its first child's
// on, and false does the reverse. Call it only once the level's markers exist.
void GameController::enablePickupTrigger(bool innerTrigger) {
  sb::Object* pick = levelPositions()->pickpoint.get();
  if (!pick) return;
  setBoxTrigger(pick, !innerTrigger);
  setBoxTrigger(pick->child(0), innerTrigger);
}

// The pointer leads into `gameData` itself, so changes through it alter the record, and it must
// not be kept across a resize of that vector.
GameController::GameData* GameController::currentLevel() {
  if (levelIndex >= 0 && levelIndex < static_cast<int>(gameData.size()))
    return &gameData[static_cast<std::size_t>(levelIndex)];
  log().error("GameController: no level record for level index " + std::to_string(levelIndex));
  return nullptr;
}

// Unlike currentLevel(), a miss is not logged; FallGuard asks on every update, so a message here
// would repeat each frame.
sb::Object* GameController::currentBus() {
  if (playerindex >= 0 && playerindex < static_cast<int>(playerData.size()))
    return playerData[static_cast<std::size_t>(playerindex)].p_Player.get();
  return nullptr;
}

// Searches the placed copy on each call instead of caching the result, so callers that need
// several markers should hold on to the pointer.
LevelPositions* GameController::levelPositions() const {
  return placedLevel_ ? placedLevel_->getComponentInChildren<LevelPositions>(true) : nullptr;
}

// Joins the saved mode and the zero-based index, so mode "City_Day" at index 4 gives "City_Day4".
std::string GameController::levelName() const {
  return engine().prefs().getString("Mode") + std::to_string(levelIndex);
}

// The time scale is tested as well as the flags because timescale() stops time without setting
// `m_IsGamePaused`.
bool GameController::running() const {
  // The instruction counts: fuel drains from the first frame, so an absent player must be paused there too.
  return !m_IsGamePaused && !islevelcompleted && !m_IsLevelFailed && time().timeScale() > 0;
}

// The scene is recognised by its exact name, so renaming it would send it through the ordinary
// level set-up. No active scene counts as not parking.
bool GameController::inParkingScene() const {
  const sb::Scene* scene = engine().scenes().activeScene();
  return scene && scene->name() == "Parking Scene";
}

// An empty reference is ignored, which lets a scene leave out panels it does not use.
void GameController::show(const sb::Ref<sb::Object>& object, bool on) {
  if (object) object->setActive(on);
}
