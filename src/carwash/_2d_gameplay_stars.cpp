// The car wash's level flow: stars, the halves, the highlight, bubbles and brush, Next, drive-out and home.
#include <numeric>

#include "carwash/_2d_game_data.h"
#include "carwash/_2d_gameplay.h"
#include "carwash/_2d_tutorial.h"
#include "carwash/bubble_point.h"
#include "carwash/button_select_tool.h"
#include "carwash/items_slider.h"
#include "carwash/level_transition.h"
#include "carwash/move_vehicle.h"
#include "carwash/sound_manager.h"
#include "carwash/tool_ids.h"
#include "carwash/wash_find.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/physics/2d/physics2d.h"
#include "platform/render/particle_system.h"

namespace {

using wash::listed;

// The wheel's state fits the vehicle: `done` is the state code that says the wheel is finished.
bool wheelCallCounts(int wheelsCount, int wheelNo, int whellStatus, int done) {
  // With the opening report that AddStarWheelBrush and AddStarInflateTires let through unchecked,
  // both layouts can reach five stars. Two wheels give 2 x 2 accepted pairs of wheel and state;
  // three wheels give two states for wheel 1 and one each for wheels 2 and 3, again four. Another
  // wheel count accepts nothing after the opening report.
  const bool firstState = whellStatus == 4 || whellStatus == done;
  if (wheelsCount == 2) return (wheelNo == 1 || wheelNo == 2) && firstState;
  if (wheelsCount == 3) return (wheelNo == 1 && firstState) || ((wheelNo == 2 || wheelNo == 3) && whellStatus == done);
  return false;
}

}  // namespace

// The shared path for a star of any tool. It raises the counter, updates the button, records the
// tool as completed, and may then reveal Next or move the highlight. An id without a counter is
// ignored.
void _2DGameplay::award(int id) {
  int* counter = this->counter(id);
  // A tool past its fifth star has nothing more to give: the total stays at five stars a tool.
  if (!counter || *counter >= 5) return;
  int& n = *counter;
  n += 1;
  // Tool 7 is left out because rotatingBrushRoutine is still sweeping when its fifth star comes,
  // and it switches the brush off itself at the end.
  if (n == 5 && id != 7) toolFinishedEffect();
  if (ButtonSelectTool* b = buttonOf(id)) b->AddStar(n);
  // One star is enough to enter the list, so a half can be complete while its tools are still
  // short of five stars. The listed() test keeps a tool from being entered twice.
  if (!listed(AllCompletedToolActions, id)) AllCompletedToolActions += wash::toolIdText(id) + ",";
  // Advances only without a gap: with 2 stored, a star for tool 3 makes it 3, while a star for
  // tool 5 leaves it at 2. The halfComplete scan below can still move it past removed tools.
  if (lastCompletedToolAction == id - 1) lastCompletedToolAction = id;
  // Tool 8 belongs to neither branch, so a waxing star never reveals Next; the tools from 9 on
  // test the second half.
  if (id <= 7) {
    if (IsFirstHalfComplete() && ButtonNext) ButtonNext->setActive(true);
  } else if (id >= 9) {
    if (IsSecondHalfComplete() && ButtonNext) ButtonNext->setActive(true);
  }
  // The hint moves on at the fifth star, not at the first, so the player can finish the tool in
  // hand.
  if (n == 5) HighlightNextTool();
}

void _2DGameplay::AddStarLeaves() { award(1); }
void _2DGameplay::AddStarBranch() { award(2); }
void _2DGameplay::AddStarDirt() { award(3); }
void _2DGameplay::AddStarStains() { award(4); }
void _2DGameplay::AddStarFuel() { award(11); }
void _2DGameplay::AddStarPolishCar() { award(9); }

// Fresh wax takes back the polish, even when waxing already has five stars and award does nothing.
// Only the counter and the button's stars are reset here; tool 9 keeps its entry in
// AllCompletedToolActions.
void _2DGameplay::AddStarWaxCar() {
  award(8);
  if (starsPolishCar > 0) {
    starsPolishCar = 0;
    if (ButtonSelectTool* b = buttonOf(9)) b->ResetAllStars();
  }
}

// The first call always earns a star and sets the flag; later ones must pass the wheel test, with
// 7 as the finishing state.
void _2DGameplay::AddStarWheelBrush(int wheelNo, int whellStatus) {
  if (bStartWheelBrush && !wheelCallCounts(MoveVehicle::wheelsCount, wheelNo, whellStatus, 7)) return;
  bStartWheelBrush = true;
  award(5);
}

// Works like the wheel brush, but with its own flag and 8 as the finishing state.
void _2DGameplay::AddStarInflateTires(int wheelNo, int whellStatus) {
  if (bStartInflatation && !wheelCallCounts(MoveVehicle::wheelsCount, wheelNo, whellStatus, 8)) return;
  bStartInflatation = true;
  award(10);
}

// Besides answering, the scan moves lastCompletedToolAction to the last finished tool before the
// first open one. With tool 2 removed and 1 and 3 done, it stores 1, then 3, and returns false at
// tool 4. Next relies on this value to tell the halves apart, so a call is not a pure query.
bool _2DGameplay::halfComplete(int from, int to) {
  for (int id = from; id <= to; ++id) {
    if (listed(RemovedToolsList, id)) continue;
    if (!listed(AllCompletedToolActions, id)) return false;
    lastCompletedToolAction = id;
  }
  return true;
}

bool _2DGameplay::IsFirstHalfComplete() { return halfComplete(1, 7); }
bool _2DGameplay::IsSecondHalfComplete() { return halfComplete(8, 11); }

// Picks the lowest id that is neither removed nor completed; 12 means that no tool is left and the
// hint should point at Next.
void _2DGameplay::HighlightNextTool() {
  if (tutorial) tutorial->HidePointer();
  // Has to follow HidePointer, which sets the wait back to the full period.
  if (_2DGameData::TutorialShown == 0) _2DTutorial::timeWaitToShowHelp = 1;
  nextTool = 12;
  for (int id = 1; id <= 11; ++id)
    if (!listed(RemovedToolsList, id) && !listed(AllCompletedToolActions, id)) {
      nextTool = id;
      break;
    }
  if (lastCompletedToolAction == 11) nextTool = 12;
  if (nextTool <= 11) {
    // A button that cannot be found gets no glow, but nextTool stays set and the tutorial uses it
    // to choose its own hint.
    if (sb::Object* b = engine().find(wash::kToolButtonNames[static_cast<std::size_t>(nextTool - 1)]))
      startCoroutine(glowAfter(sb::Ref<sb::Object>(*b)));
  } else {
    // An empty state together with the pause sends TestHelpPointerGameplay into its button branch,
    // where 12 selects Next.
    _2DTutorial::tutorialState.clear();
    _2DTutorial::bPause = true;
    _2DTutorial::timeWaitToShowHelp = _2DTutorial::PeriodToShowHelp;
  }
}

// The button is tested after the wait, since it may have gone during that second.
sb::Co _2DGameplay::glowAfter(sb::Ref<sb::Object> button) {
  co_await sb::WaitForSeconds(1);
  if (button)
    if (auto* anim = button->getComponent<sb::Animator>()) anim->setTrigger("Glow");
}

void _2DGameplay::toolFinishedEffect() {
  // The active tool has to be found before DisableAllTools below, as its position is where the
  // effect plays. If none of these is active, the effect stays where it was.
  sb::Object* active = nullptr;
  for (const auto* tool : {&LeafBlower, &Shears, &WheelBrushTool, &Sponge, &Polisher, &CleaningCloth, &GasPump,
                           &WaterGun, &WaterHose})
    if (*tool && (*tool)->activeInHierarchy()) {
      active = tool->get();
      break;
    }
  if (psDisableTool && active) {
    auto p = active->transform().position();
    // Keeps the effect's own z, so its depth in the scene does not change with the tool.
    psDisableTool->transform().setPosition({p.x, p.y, psDisableTool->transform().position().z});
  }
  if (SoundManager::Instance) SoundManager::Instance->Play_TaskCompleted();
  DisableAllTools();
  if (psDisableTool) {
    // Clearing first lets the burst start from the beginning when two tools finish in quick
    // succession.
    psDisableTool->stop(true, sb::ParticleStopBehavior::StopEmittingAndClear);
    psDisableTool->play();
  }
}

// The first four stars come at evenly spaced thresholds, the fifth only when all points are
// foamed. With 20 points the count must exceed 2, 6, 10 and 14, so stars fall on bubbles 3, 7, 11
// and 15, and the last on bubble 20.
bool _2DGameplay::bubbleStarDue() const {
  const int points = bubblesHolder ? bubblesHolder->childCount() : 0;
  if (starsBubbles <= 3) return static_cast<float>(points) / 5.f * (static_cast<float>(starsBubbles) + 0.5f) <
                                static_cast<float>(bubblesCount);
  return starsBubbles == 4 && bubblesCount == points;
}

// New foam cancels the rinse: tool 7 loses its stars and its list entry ("06,07," becomes "06,").
// The sponge's stars are then rebuilt from bubblesCount by repeated awards, as the sweep may have
// removed bubbles that earned them.
void _2DGameplay::undoRotatingBrush() {
  starsRotatingBrush = 0;
  if (auto at = AllCompletedToolActions.find("07,"); at != std::string::npos) AllCompletedToolActions.erase(at, 3);
  if (ButtonSelectTool* b = buttonOf(7)) b->ResetAllStars();
  if (ButtonSelectTool* b = buttonOf(6)) b->ResetAllStars();
  starsBubbles = 0;
  while (starsBubbles < 5 && bubbleStarDue()) award(6);
}

void _2DGameplay::TestBubbles() {
  if (!bubblesHolder || !Sponge) return;
  const int points = bubblesHolder->childCount();
  // The sponge lays foam only while the finger holds it down.
  const bool touching = input().getMouseButton(0) || input().touchCount() > 0;
  if (bubblesCount < points && touching) {
    const auto at = Sponge->transform().position();
    auto* world = engine().findService<sb::Physics2DWorld>();
    if (world)
      for (const auto& hit : world->overlapPointAll({at.x, at.y})) {
        if (!hit) continue;
        sb::Object& o = hit->object();
        if (!o.compareTag("ANCHOR") || o.name() != "BP") continue;
        if (auto* anim = o.getComponent<sb::Animator>()) anim->setTrigger("show");
        // With its collider off, the point is no longer hit by the next overlap test, so one
        // bubble cannot be counted twice.
        if (auto* circle = o.getComponent<sb::Collider2D>()) circle->setEnabled(false);
        bubblesCount += 1;
        // undoRotatingBrush awards sponge stars itself, hence the else below.
        if (starsRotatingBrush > 0) undoRotatingBrush();
        else if (bubbleStarDue()) award(6);
      }
  }
  // The repeating call ends itself once every point is covered.
  if (bubblesCount >= points) cancelInvoke("TestBubbles");
}

// Sweeps the brush over the car for about 12 seconds, removing foam it has passed and giving stars
// by elapsed time, not by foam removed.
sb::Co _2DGameplay::rotatingBrushRoutine() {
  _2DTutorial::tutorialState = "rotating_brush";
  if (tutorial) tutorial->HidePointer();
  if (!RotatingBrush) co_return;
  const sb::Vector3 home = RotatingBrush->transform().position();
  // The brush is parked far to the left while it is switched on and its animator starts, then put
  // back at its home position.
  RotatingBrush->transform().setPosition({-1000, home.y, home.z});
  co_await sb::WaitForSeconds(0.1f);
  starsRotatingBrush = 0;
  RotatingBrush->setActive(true);
  co_await sb::WaitForEndOfFrame();
  if (RotatingBrushAnimator) RotatingBrushAnimator->setBool("bClean", true);
  RotatingBrush->transform().setPosition(home);
  if (ButtonSelectTool* b = buttonOf(7)) b->ResetAllStars();
  // Foam must not be added while the sweep below counts it down.
  cancelInvoke("TestBubbles");
  float t = 0;
  co_await sb::WaitForSeconds(2);
  if (SoundManager::Instance) SoundManager::Instance->Play_Sound("RotatingBrush");
  while (t < 12) {
    // The brush's own x is the fallback when the moving part is not found.
    float x = RotatingBrush->transform().position().x;
    if (sb::Object* part = RotatingBrush->findChild("rod1/rod2/part1Holder/CleaningPosition"))
      x = part->transform().position().x;
    co_await sb::WaitForSeconds(0.1f);
    t += 0.1f;
    if (t > 2 && bubblesHolder)
      for (sb::Object* point : bubblesHolder->children()) {
        auto* bp = point->getComponent<BubblePoint>();
        // Only shown points to the left of the cleaning part are cleared, so foam disappears
        // behind it as it moves.
        if (!bp || !bp->shown() || !point->compareTag("ANCHOR") || point->transform().position().x >= x) continue;
        if (auto* anim = point->getComponent<sb::Animator>()) {
          // The state changes at the next animator pass; until then the point must not count twice.
          if (anim->getCurrentAnimatorStateInfo(0).isName("disable")) continue;
          anim->setTrigger("disable");
          anim->evaluate(0);
        }
        bubblesCount -= 1;
      }
    // Stars come as t passes about 3.5, 4.5, 5.5, 6.5 and 7.5 seconds, well before the loop ends
    // at 12.
    if (starsRotatingBrush <= 4 && static_cast<float>(starsRotatingBrush) + 0.5f < t - 3) award(7);
  }
  co_await sb::WaitForSeconds(1);
  if (SoundManager::Instance) SoundManager::Instance->Stop_Sound("RotatingBrush");
  co_await sb::WaitForSeconds(0.8f);
  if (RotatingBrushAnimator) RotatingBrushAnimator->setBool("bClean", false);
  co_await sb::WaitForEndOfFrame();
  RotatingBrush->setActive(false);
  // Points the sweep did not reach are dropped from the count too, so the sponge starts again from
  // zero.
  bubblesCount = 0;
  _2DTutorial::tutorialState.clear();
}

// Cuts a running sweep short. Because the routine is stopped, its closing steps do not run and
// bubblesCount keeps whatever the sweep had left.
sb::Co _2DGameplay::rotatingBrushHide() {
  if (brushRoutine_) stopCoroutine(brushRoutine_);
  brushRoutine_ = {};
  if (RotatingBrushAnimator) RotatingBrushAnimator->setBool("bClean", false);
  co_await sb::WaitForEndOfFrame();
  if (RotatingBrush) RotatingBrush->setActive(false);
}

void _2DGameplay::btnNextClicked() {
  if (SoundManager::Instance) SoundManager::Instance->Play_ButtonClick();
  DisableAllTools();
  for (auto* o : {&ButtonNext, &ToolsButtonsHolder1, &ToolsButtonsHolder2})
    if (*o) (*o)->setActive(false);
  if (tutorial) tutorial->HidePointer();
  // Large enough to hold back hints during the move; it must come after HidePointer, which would
  // overwrite it, and afterNext sets a normal wait again in the first half.
  _2DTutorial::timeWaitToShowHelp = 100000;
  blockInputFor(3);
  startCoroutine(afterNext());
}

sb::Co _2DGameplay::afterNext() {
  co_await sb::NextFrame();
  // A value below 8 means that the first half has just ended; otherwise the wash is over and the
  // car leaves.
  if (lastCompletedToolAction < 8) {
    MoveVehicle::bMoveDown = true;
    // Gives the vehicle stage time to act on bMoveDown before the second tool row appears. The
    // wait follows MoveDownTime: a value of 3 would give 8 seconds.
    co_await sb::WaitForSeconds(2 * MoveVehicle::MoveDownTime + 2);
    if (ToolsButtonsHolder1) ToolsButtonsHolder1->setActive(false);
    if (ToolsButtonsHolder2) ToolsButtonsHolder2->setActive(true);
    nextTool = 8;
    co_await sb::WaitForSeconds(0.5f);
    nextTool = 7;
    HighlightNextTool();
    // Set after HighlightNextTool, which may have shortened the wait to one second.
    _2DTutorial::timeWaitToShowHelp = _2DTutorial::PeriodToShowHelp;
    _2DTutorial::tutorialState.clear();
    _2DTutorial::bPause = true;
  } else {
    _2DGameData::TutorialOver(engine().prefs());
    _2DGameData::IncrementCarCompletedCount(log());
    co_await driveOut();
  }
}

// Banks the stars first, then plays the exit, so the total is stored before the drive begins.
// Eleven tools at five stars would give the maximum of 55.
sb::Co _2DGameplay::driveOut() {
  int sum = 0;
  for (int id = 1; id <= 11; ++id) sum += stars(id);
  _2DGameData::CollectedStars = sum;
  _2DGameData::TotalStars += sum;
  _2DGameData::SetStarsToPP(engine().prefs(), log());
  _2DGameData::GetStarsFromPP(engine().prefs(), log());
  if (SoundManager::Instance) SoundManager::Instance->Play_Sound("CarStart");
  co_await sb::WaitForSeconds(0.5f);
  if (sb::Object* c = car()) {
    for (const char* name : {"psExhaustSmoke", "psExhaustSmoke2"}) {
      // The second exhaust is used for item 22 alone.
      if (std::string_view(name) == "psExhaustSmoke2" && ItemsSlider::ActiveItemNo != 22) continue;
      if (sb::Object* smoke = c->findChild(name))
        if (auto* ps = smoke->getComponent<sb::ParticleSystem>()) {
          // Emission has to be on as well, since a playing system with emission off gives no
          // smoke.
          ps->emissionEnabled = true;
          ps->play();
        }
    }
  }
  if (sb::Object* door = engine().find("GarageDoorExit"))
    if (auto* anim = door->getComponent<sb::Animator>()) anim->setTrigger("tOpen");
  co_await sb::WaitForSeconds(0.5f);
  MoveVehicle::bTestDrive = true;
  co_await sb::WaitForSeconds(5);
  if (btnGasPedal) btnGasPedal->setActive(true);
  if (SpeedMeter) SpeedMeter->setActive(true);
}

void _2DGameplay::btnHomeClicked() {
  _2DGameData::TutorialOver(engine().prefs());
  if (SoundManager::Instance) SoundManager::Instance->Stop_CarDrive();
  // A held pedal would raise the time scale again while the screen fades out.
  if (auto* stage = engine().findObjectOfType<MoveVehicle>()) stage->StopPedal();
  time().setTimeScale(1);
  // These flags are static and would outlive the scene change.
  MoveVehicle::bMoveDown = MoveVehicle::bTestDrive = false;
  DisableAllTools();
  if (SoundManager::Instance) SoundManager::Instance->Play_ButtonClick();
  // Ends a pending afterNext or driveOut, which could otherwise set the move flags again after
  // they were cleared above.
  stopAllCoroutines();
  if (LevelTransition::instance) LevelTransition::instance->HideScene("SelectCar");
  else engine().scenes().loadScene("SelectCar");
  blockInputFor(1);
  _2DGameData::IncrementHomeButtonClickedCount(log());
}

// Clears no counter itself; starting over is done by loading the level's scene again.
void _2DGameplay::RESET_ALL() {
  stopAllCoroutines();
  if (LevelTransition::instance) LevelTransition::instance->HideScene("Gameplay");
  else engine().scenes().loadScene("Gameplay");
}

// Collects the car's leaf groups, "Leaves/Leaves1" to "Leaves/Leaves5". Each slot is emptied
// first, so a group this car lacks leaves an empty slot instead of one from an earlier call.
void _2DGameplay::StartAndStopLeaves() {
  sb::Object* c = car();
  for (int i = 0; i < 5; ++i) {
    psLeaves[static_cast<std::size_t>(i)] = {};
    sb::Object* leaves = c ? c->findChild("Leaves/Leaves" + std::to_string(i + 1)) : nullptr;
    if (!leaves) continue;
    if (auto* ps = leaves->getComponent<sb::ParticleSystem>()) {
      psLeaves[static_cast<std::size_t>(i)] = sb::Ref<sb::ParticleSystem>(*ps);
      // Restarts the system and advances it by 0.05 seconds, without its children, so leaves are
      // already there to be paused.
      ps->simulate(0.05f, false, true);
    }
  }
}

void _2DGameplay::PauseLeaves() { startCoroutine(pauseLeavesAfterStep()); }

// Pausing waits for one fixed step; empty slots are skipped.
sb::Co _2DGameplay::pauseLeavesAfterStep() {
  co_await sb::WaitForFixedUpdate();
  for (auto& ps : psLeaves)
    if (ps) ps->pause();
}
