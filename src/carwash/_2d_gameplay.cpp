// The car wash's level flow: start-up, the tool selection and switching tools on and off.
#include "carwash/_2d_gameplay.h"


#include "carwash/_2d_game_data.h"
#include "carwash/_2d_tutorial.h"
#include "carwash/button_select_tool.h"
#include "carwash/level_transition.h"
#include "carwash/move_vehicle.h"
#include "carwash/sound_manager.h"
#include "carwash/tool_ids.h"
#include "carwash/wash_find.h"
#include "carwash/water_gun.h"
#include "carwash/water_hose.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/physics/2d/collider2d.h"
#include "platform/render/particle_system.h"
#include "platform/ui/image.h"

namespace {

using wash::toolIdText;

// An empty reference is skipped, so an object missing from the scene needs no check by the caller.
void setShown(const sb::Ref<sb::Object>& o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

// Binds text names to member functions. Bubbles() and DisableAllTools() use the name "TestBubbles"
// for the repeating call, so that string has to stay the same in all three places.
void _2DGameplay::declareOperations(sb::OperationBuilder<_2DGameplay>& ops) {
  ops.add("CleanLeaves", &_2DGameplay::CleanLeaves)
      .add("CutBranches", &_2DGameplay::CutBranches)
      .add("CleanDirt", &_2DGameplay::CleanDirt)
      .add("CleanStains", &_2DGameplay::CleanStains)
      .add("WheelBrush", &_2DGameplay::WheelBrush)
      .add("Bubbles", &_2DGameplay::Bubbles)
      .add("ClearBubbles", &_2DGameplay::ClearBubbles)
      .add("WaxCar", &_2DGameplay::WaxCar)
      .add("PolishCar", &_2DGameplay::PolishCar)
      .add("InflateTyres", &_2DGameplay::InflateTyres)
      .add("Fuel", &_2DGameplay::Fuel)
      .add("btnNextClicked", &_2DGameplay::btnNextClicked)
      .add("btnHomeClicked", &_2DGameplay::btnHomeClicked)
      .add("RESET_ALL", &_2DGameplay::RESET_ALL)
      .add("TestBubbles", &_2DGameplay::TestBubbles)
      .add("AddStarLeaves", &_2DGameplay::AddStarLeaves)
      .add("AddStarBranch", &_2DGameplay::AddStarBranch)
      .add("AddStarDirt", &_2DGameplay::AddStarDirt)
      .add("AddStarStains", &_2DGameplay::AddStarStains)
      .add("AddStarWaxCar", &_2DGameplay::AddStarWaxCar)
      .add("AddStarPolishCar", &_2DGameplay::AddStarPolishCar)
      .add("AddStarFuel", &_2DGameplay::AddStarFuel)
      .add("StartAndStopLeaves", &_2DGameplay::StartAndStopLeaves)
      .add("PauseLeaves", &_2DGameplay::PauseLeaves);
}

// Puts the level into its opening state before start() looks up the tools: no pedal, next button
// or speed meter, first tool row showing, and input blocked for 2 s while the row introduction
// runs on its own coroutine.
void _2DGameplay::awake() {
  _2DGameData::CollectedStars = 0;
  setShown(btnGasPedal, false);
  setShown(ButtonNext, false);
  setShown(SpeedMeter, false);
  time().setTimeScale(1);
  Instance = sb::Ref<_2DGameplay>(*this);
  setShown(ToolsButtonsHolder1, true);
  setShown(ToolsButtonsHolder2, false);
  if (psDisableTool) psDisableTool->stop(true, sb::ParticleStopBehavior::StopEmittingAndClear);
  blockInputFor(2);
  startCoroutine(toolRowIntroduction());
}

// Clears the shared pointer only while it still refers to this object; if another level's awake()
// has already replaced it, that newer value must survive.
void _2DGameplay::onDestroy() {
  if (Instance.get() == this) Instance = {};
}

// The first row is visible for 0.1 s, hidden for 3.7 s and back at about 3.8 s. The input block
// from awake() ends earlier, at 2 s, and the highlight waits until the row has returned.
sb::Co _2DGameplay::toolRowIntroduction() {
  co_await sb::WaitForSeconds(0.1f);
  setShown(ToolsButtonsHolder1, false);
  co_await sb::WaitForSeconds(3.7f);
  setShown(ToolsButtonsHolder1, true);
  setShown(ToolsButtonsHolder2, false);
  HighlightNextTool();
}

// Resolves scene objects into the fields that the rest of the class works through.
// DisableAllTools() comes after the lookups because it reaches the tools through those fields, and
// before ShowScene() so that it is called ahead of the scene being shown.
void _2DGameplay::start() {
  sb::Engine& e = engine();
  if (sb::Object* t = e.find("Tutorial")) tutorial = sb::Ref<_2DTutorial>(t->getComponent<_2DTutorial>());
  if (sb::Object* c = car(); c && c->findChild("Bubbles")) bubblesHolder = sb::Ref<sb::Object>(*c->findChild("Bubbles"));
  if (sb::Object* brush = wash::find(e, "RotatingBrush2")) {
    RotatingBrush = sb::Ref<sb::Object>(*brush);
    if (sb::Object* first = brush->child(0)) RotatingBrushAnimator = sb::Ref<sb::Animator>(first->getComponent<sb::Animator>());
  }
  // A path that finds nothing leaves the field unchanged and logs a warning; later uses test the
  // reference, so the level goes on without that tool.
  auto take = [&e](sb::Ref<sb::Object>& field, std::string_view path) {
    if (sb::Object* o = wash::find(e, path)) field = sb::Ref<sb::Object>(*o);
    else e.log().warning(std::string("Car wash: no tool object \"") + std::string(path) + "\"");
  };
  take(LeafBlower, "Tools/LeafBlower");
  take(Shears, "Tools/Shears");
  take(WaterHose, "Tools2/WaterHose/Nozzle");
  take(WaterGun, "Tools2/Compressor/WaterGun");
  take(WheelBrushTool, "Tools/WheelBrush");
  take(Sponge, "Tools/Sponge");
  take(CleaningCloth, "Tools/CleaningCloth");
  take(Polisher, "Tools/Polisher");
  take(TirePump, "Tools/TirePump");
  take(GasPump, "GasPump");
  take(FuelTank, "FuelTank");
  for (auto* tool : {&GasPump, &TirePump, &CleaningCloth, &Sponge, &WheelBrushTool, &LeafBlower, &Polisher})
    if (*tool) (*tool)->transform().setLocalScale({1, 1, 1});
  // The shears are mirrored on x, which is why they are not in the list above.
  if (Shears) Shears->transform().setLocalScale({-1, 1, 1});
  // Dereferencing is fine here because counter() returns null only for ids outside 1..11.
  for (int id = 1; id <= 11; ++id) *counter(id) = 0;
  DisableAllTools();
  if (LevelTransition::instance) LevelTransition::instance->ShowScene();
  LevelTransition::bFirstStart = false;
}

sb::Object* _2DGameplay::car() const { return wash::car(engine()); }

// Tool ids run from 1 to 11 and index the table with id - 1, so id 7 gives starsRotatingBrush. The
// order must match stars() and toolObject(); any other id gives null.
int* _2DGameplay::counter(int id) {
  int* counters[] = {&starsCleanLeaves, &starsCleanBranches, &starsCleanDirt, &starsCleanStains,
                     &starsCleanWheelBrush, &starsBubbles, &starsRotatingBrush, &starsWaxCar,
                     &starsPolishCar, &starsInflateTires, &starsFuel};
  return id >= 1 && id <= 11 ? counters[id - 1] : nullptr;
}

// Read-only twin of counter(), with 0 instead of null for an id outside 1..11.
int _2DGameplay::stars(int id) const {
  const int counters[] = {starsCleanLeaves, starsCleanBranches, starsCleanDirt, starsCleanStains,
                          starsCleanWheelBrush, starsBubbles, starsRotatingBrush, starsWaxCar,
                          starsPolishCar, starsInflateTires, starsFuel};
  return id >= 1 && id <= 11 ? counters[id - 1] : 0;
}

// Same id order as counter(). The result is null both for an id out of range and for a tool that
// start() did not find.
sb::Object* _2DGameplay::toolObject(int id) const {
  const sb::Ref<sb::Object>* tools[] = {&LeafBlower, &Shears,        &WaterHose, &WaterGun, &WheelBrushTool, &Sponge,
                                        &RotatingBrush, &CleaningCloth, &Polisher, &TirePump, &GasPump};
  return id >= 1 && id <= 11 ? tools[id - 1]->get() : nullptr;
}

// Looks through both rows, since a button sits in one or the other. One already marked for
// destruction, as SetGameTools() can leave behind, is passed over so that no caller gets a button
// about to vanish.
ButtonSelectTool* _2DGameplay::buttonOf(int id) const {
  if (id < 1 || id > 11) return nullptr;
  for (const auto& row : {ToolsButtonsHolder1, ToolsButtonsHolder2})
    if (row)
      if (sb::Object* b = row->findChild(wash::kToolButtonNames[static_cast<std::size_t>(id - 1)]); b && !b->destroyPending())
        return b->getComponent<ButtonSelectTool>();
  return nullptr;
}

// Most tools are on when their object is active in the hierarchy. The hose and gun answer through
// their compressor instead, and the rotating brush (7) through the tutorial state, because
// switchOn() does not activate an object for it.
bool _2DGameplay::isToolOn(int id) const {
  sb::Object* tool = toolObject(id);
  // The leading :: is needed because the members WaterHose and WaterGun hide the classes of the
  // same name.
  if (id == 3) return tool && tool->getComponent<::WaterHose>() && tool->getComponent<::WaterHose>()->compressorShown();
  if (id == 4) return tool && tool->getComponent<::WaterGun>() && tool->getComponent<::WaterGun>()->compressorShown();
  if (id == 7) return _2DTutorial::tutorialState == "rotating_brush";
  return tool && tool->activeInHierarchy();
}

// Centres the tool on x and y but keeps its z, so its depth in the scene is unchanged.
void _2DGameplay::placeTool(sb::Object& tool) {
  tool.transform().setPosition({0, 0, tool.transform().position().z});
  tool.setActive(true);
}

// Common path of the tool buttons. A tool that is already on returns false, so callers do not
// start their extra work twice.
bool _2DGameplay::switchOn(int id, const char* state) {
  if (isToolOn(id)) return false;
  if (SoundManager::Instance) SoundManager::Instance->Play_ButtonClick();
  // Must run before the state is set below: it clears tutorialState and sets bPause to true, which
  // would undo the new selection.
  DisableAllTools();
  sb::Object* tool = toolObject(id);
  if (id == 3) {
    if (tool) if (auto* hose = tool->getComponent<::WaterHose>()) hose->Activate();
  } else if (id == 4) {
    if (tool) if (auto* gun = tool->getComponent<::WaterGun>()) gun->Activate();
  } else if (id != 7 && tool) {
    placeTool(*tool);
    if (id == 11) setShown(FuelTank, true);
  }
  _2DTutorial::tutorialState = state;
  _2DTutorial::bPause = false;
  if (tutorial) tutorial->HidePointer();
  return true;
}

void _2DGameplay::CleanLeaves() { switchOn(1, "clean_leaves"); }
void _2DGameplay::CutBranches() { switchOn(2, "cut_branches"); }
void _2DGameplay::CleanDirt() { switchOn(3, "clean_dirt"); }
void _2DGameplay::CleanStains() { switchOn(4, "clean_stains"); }
void _2DGameplay::WheelBrush() { switchOn(5, "wheel_brush"); }
void _2DGameplay::WaxCar() { switchOn(8, "wax_car"); }
void _2DGameplay::PolishCar() { switchOn(9, "polisher"); }
void _2DGameplay::InflateTyres() { switchOn(10, "inflate_tires"); }
void _2DGameplay::Fuel() { switchOn(11, "fuel"); }

// The early return also keeps a second press from starting another repeating check.
void _2DGameplay::Bubbles() {
  if (!switchOn(6, "bubbles")) return;
  if (bubblesHolder)
    for (sb::Object* point : bubblesHolder->children()) {
      // Other children of the holder are left alone; only the tagged points are animated and
      // resized.
      if (!point->compareTag("ANCHOR")) continue;
      if (auto* anim = point->getComponent<sb::Animator>()) {
        // Drops a "disable" still pending from before, so it cannot fire against the activation
        // that follows.
        anim->resetTrigger("disable");
        anim->setTrigger("activate");
      }
      if (auto* circle = point->getComponent<sb::CircleCollider2D>()) circle->setRadius(55);
    }
  // Runs at once and then ten times a second, until DisableAllTools() cancels it.
  invokeRepeating("TestBubbles", 0, 0.1f);
}

// switchOn() only records the state for id 7; the brush itself is driven by this coroutine, whose
// handle is kept in brushRoutine_.
void _2DGameplay::ClearBubbles() {
  if (!switchOn(7, "rotating_brush")) return;
  brushRoutine_ = startCoroutine(rotatingBrushRoutine());
}

// Brings everything back to "no tool selected"; called by start() and before each switch. Clearing
// tutorialState is also what makes isToolOn(7) false, and the help countdown starts again from its
// full period.
void _2DGameplay::DisableAllTools() {
  _2DTutorial::tutorialState.clear();
  _2DTutorial::timeWaitToShowHelp = _2DTutorial::PeriodToShowHelp;
  _2DTutorial::bPause = true;
  cancelInvoke("TestBubbles");
  setShown(FuelTank, false);
  // The two pumps are told to shut themselves down by message rather than being hidden here; a
  // pump without a handler is accepted.
  if (GasPump) GasPump->sendMessage("DisableGasPump", sb::SendMessageOptions::DontRequireReceiver);
  if (TirePump) TirePump->sendMessage("DisableTirePump", sb::SendMessageOptions::DontRequireReceiver);
  for (auto* tool : {&CleaningCloth, &Sponge, &WheelBrushTool, &LeafBlower, &Shears, &Polisher}) setShown(*tool, false);
  // The rotating brush leaves through a coroutine, not through setShown() like the tools above.
  brushHide_ = startCoroutine(rotatingBrushHide());
  if (WaterGun) if (auto* gun = WaterGun->getComponent<::WaterGun>()) gun->Deactivate();
  if (WaterHose) if (auto* hose = WaterHose->getComponent<::WaterHose>()) hose->Deactivate();
  if (SoundManager::Instance)
    for (const char* s : {"WaterHose", "WheelBrush", "Compressor", "Air", "Sponge", "Fuel", "TirePump", "Shears",
                          "RotatingBrush"})
      SoundManager::Instance->Stop_Sound(s);
}

// Chooses which tools this vehicle goes without, destroys their buttons and hides the matching
// dirt or parts on the car. The button of tool id n is buttons[n - 1].
void _2DGameplay::SetGameTools(int vehicleIndex, const std::array<sb::Ref<sb::Object>, 11>& buttons) {
  auto removeButton = [&](int id) {
    if (const auto& b = buttons[static_cast<std::size_t>(id - 1)]) engine().destroy(*b);
  };
  RemovedToolsList.clear();
  // These vehicles lose the wheel brush (5) up front, which counts as one of the three removals,
  // and further down they always lose 10 and 11 too.
  const bool noWheels = vehicleIndex == 15 || vehicleIndex == 20 || vehicleIndex == 21;
  int removed = 0;
  if (noWheels) {
    RemovedToolsList = "05";
    removeButton(5);
    removed = 1;
  }
  // Ends with exactly three removals. Tools 6 and 7 go together and count as two, so 6 is refused
  // once two are gone: drawing 2 and then 6 gives 1 + 2 = 3, while after 2 and 4 only a single
  // tool can finish the set.
  while (removed < 3) {
    const int r = random().range(1, 7);
    // The hose (3) is never dropped, and a tool already listed is drawn again.
    if (r == 3 || RemovedToolsList.find(toolIdText(r)) != std::string::npos) continue;
    if (r == 6) {
      if (removed > 1) continue;
      RemovedToolsList += "06,07,";
      removeButton(6);
      removeButton(7);
      removed += 2;
    } else {
      RemovedToolsList += toolIdText(r) + ",";
      removeButton(r);
      removed += 1;
    }
  }
  // One pair of the last four tools goes as well, either 10 and 11 or 8 and 9, which makes five
  // removals in all before the stain check.
  if (noWheels || random().range(0, 2) == 0) {
    RemovedToolsList += noWheels ? "10,11," : "10,11";
    removeButton(10);
    removeButton(11);
  } else {
    RemovedToolsList += "08,09,";
    removeButton(8);
    removeButton(9);
  }
  sb::Object* c = car();
  // Without a car the list and buttons are already settled; only the hiding below is skipped.
  if (!c) return;
  // A vehicle without stains gives the gun nothing to earn, so the first half could never be finished.
  if (!c->findChild("Mask/Stains/stain1") && RemovedToolsList.find("04") == std::string::npos) {
    RemovedToolsList += "04,";
    removeButton(4);
    log().info("Car wash: vehicle " + std::to_string(vehicleIndex) + " has no stains; the water gun is left out");
  }
  // Paths the car does not have are ignored, so vehicles with fewer wheels or parts can share the
  // loops below.
  auto hide = [c](std::string_view path) {
    if (sb::Object* o = c->findChild(path)) o->setActive(false);
  };
  auto removedId = [this](int id) { return wash::listed(RemovedToolsList, id); };
  if (removedId(1)) hide("Leaves");
  if (removedId(2)) hide("Branches");
  if (removedId(3)) hide("Mask/Dirt");
  if (removedId(4)) hide("Mask/Stains");
  if (removedId(5))
    for (int w = 1; w <= 3; ++w)
      for (int d = 1; d <= 3; ++d)
        hide("Wheel" + std::to_string(w) + "/AnimationHolder/Mask/Wheel/WheelDirt0" + std::to_string(d));
  // Covers tool 7 too, since 6 and 7 are always removed as a pair.
  if (removedId(6)) hide("Bubbles");
  if (removedId(8)) {
    hide("Mask/Wax");
    hide("Sparkles");
  }
  // With no pump to use, the tyres must not look flat: the flat tyre is hidden and the wheel
  // returns to x = y = 0 under its parent, keeping its z. Wheels without a "FlatTire" child are
  // not moved.
  if (removedId(10))
    for (int w = 1; w <= 3; ++w) {
      const std::string base = "Wheel" + std::to_string(w) + "/AnimationHolder/";
      if (sb::Object* flat = c->findChild(base + "FlatTire")) {
        flat->setActive(false);
        if (sb::Object* wheel = c->findChild(base + "Mask/Wheel")) {
          auto p = wheel->transform().localPosition();
          wheel->transform().setLocalPosition({0, 0, p.z});
        }
      }
    }
  if (removedId(11)) hide("Mask/FuelTank");
}

// Blocks at once and returns; the coroutine lifts the block after the given time.
void _2DGameplay::blockInputFor(float seconds) {
  LevelTransition::SetBlockAll(engine(), true);
  startCoroutine(unblockAfter(seconds));
}

sb::Co _2DGameplay::unblockAfter(float seconds) {
  co_await sb::WaitForSeconds(seconds);
  LevelTransition::SetBlockAll(engine(), false);
}
