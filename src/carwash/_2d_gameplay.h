// The car wash's level flow: which tools a vehicle gets, switching them, stars, the two halves and the drive-out.
#pragma once

#include <array>
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sb {
class Animator;
class Object;
class ParticleSystem;
}  // namespace sb

class ButtonSelectTool;
class _2DTutorial;

class _2DGameplay : public sb::Component {
  SB_COMPONENT(_2DGameplay)
  SB_OPERATIONS(_2DGameplay)
 public:
  static inline sb::Ref<_2DGameplay> Instance;

  int starsCleanLeaves = 0;
  int starsCleanBranches = 0;
  int starsCleanDirt = 0;
  int starsCleanStains = 0;
  int starsCleanWheelBrush = 0;
  int starsBubbles = 0;
  int starsRotatingBrush = 0;
  int starsWaxCar = 0;
  int starsPolishCar = 0;
  int starsInflateTires = 0;
  int starsFuel = 0;
  std::string AllCompletedToolActions;
  std::string RemovedToolsList;
  int lastCompletedToolAction = 0;
  int nextTool = 1;
  int bubblesCount = 0;
  bool bStartWheelBrush = false;
  bool bStartInflatation = false;
  sb::Ref<sb::Object> ButtonNext;
  sb::Ref<sb::Object> ToolsButtonsHolder1;
  sb::Ref<sb::Object> ToolsButtonsHolder2;
  sb::Ref<sb::Object> btnGasPedal;
  sb::Ref<sb::Object> SpeedMeter;
  sb::Ref<sb::ParticleSystem> psDisableTool;
  std::array<sb::Ref<sb::ParticleSystem>, 5> psLeaves;
  sb::Ref<sb::Object> bubblesHolder;
  sb::Ref<sb::Object> RotatingBrush;
  sb::Ref<sb::Animator> RotatingBrushAnimator;
  // The tool objects, in the order of their ids (gas pump last, then its fuel tank).
  sb::Ref<sb::Object> LeafBlower, Shears, WaterHose, WaterGun, WheelBrushTool, Sponge, CleaningCloth, Polisher,
      TirePump, GasPump, FuelTank;
  sb::Ref<_2DTutorial> tutorial;
  sb::Ref<sb::Object> BlockAll;

  static void declareOperations(sb::OperationBuilder<_2DGameplay>& ops);

  void awake() override;
  void start() override;
  void onDestroy() override;

  // The tool buttons.
  void CleanLeaves();
  void CutBranches();
  void CleanDirt();
  void CleanStains();
  void WheelBrush();
  void Bubbles();
  void ClearBubbles();
  void WaxCar();
  void PolishCar();
  void InflateTyres();
  void Fuel();
  void btnNextClicked();
  void btnHomeClicked();
  void RESET_ALL();

  // Called by the tools.
  void AddStarLeaves();
  void AddStarBranch();
  void AddStarDirt();
  void AddStarStains();
  void AddStarWheelBrush(int wheelNo, int whellStatus);
  void AddStarWaxCar();
  void AddStarPolishCar();
  void AddStarInflateTires(int wheelNo, int whellStatus);
  void AddStarFuel();

  // Called by the vehicle stage.
  void StartAndStopLeaves();
  void PauseLeaves();
  /// The tool selection for the vehicle; `buttons[i]` is the button of tool id i + 1.
  void SetGameTools(int vehicleIndex, const std::array<sb::Ref<sb::Object>, 11>& buttons);

  void DisableAllTools();
  bool IsFirstHalfComplete();
  bool IsSecondHalfComplete();
  void HighlightNextTool();
  /// The repeating test of the sponge's bubbles (by name, every 0.1 s).
  void TestBubbles();

  /// Whether the tool of that id (1 to 11) is switched on.
  bool isToolOn(int id) const;
  /// The counter of a tool id (1 to 11); 0 for others.
  int stars(int id) const;
  /// The tool object of an id (1 to 11), or null.
  sb::Object* toolObject(int id) const;

 private:
  /// The counter of a tool id (1 to 11), or null.
  int* counter(int id);
  bool switchOn(int id, const char* state);
  void award(int id);
  void toolFinishedEffect();
  bool halfComplete(int from, int to);
  sb::Object* car() const;
  ButtonSelectTool* buttonOf(int id) const;
  void placeTool(sb::Object& tool);
  void blockInputFor(float seconds);
  void undoRotatingBrush();
  bool bubbleStarDue() const;

  sb::Co toolRowIntroduction();
  sb::Co glowAfter(sb::Ref<sb::Object> button);
  sb::Co rotatingBrushRoutine();
  sb::Co rotatingBrushHide();
  sb::Co afterNext();
  sb::Co driveOut();
  sb::Co pauseLeavesAfterStep();
  sb::Co unblockAfter(float seconds);

  sb::CoroutineHandle brushRoutine_;
  sb::CoroutineHandle brushHide_;
};
