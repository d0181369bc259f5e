// The car wash's vehicle carousel.
#include "carwash/items_slider.h"

#include <algorithm>
#include <cmath>

#include "carwash/_2d_game_data.h"
#include "carwash/_2d_tutorial.h"
#include "carwash/level_transition.h"
#include "carwash/menu_manager.h"
#include "carwash/sound_manager.h"
#include "platform/core/engine.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
/// dots per inch of a desktop screen, for the drag threshold in centimetres
constexpr float kScreenDpi = 96;
/// world units from the camera at which the touch is taken
constexpr float kTouchDepth = 100;
/// scale of a vehicle's picture inside its panel
constexpr float kPictureScale = 0.6f;
}  // namespace

// Shows a catalogue of any length with three panels by reusing them: prev_, cur_ and next_ are
// indices into ItemPanels, and stepTo() rotates them. A drag moves the row through placeCurrent(),
// its release leaves a glide speed, and fixedUpdate() turns the result into a step to a neighbour
// or a snap() back into place. The arrow buttons go through the same stepTo(). While snap() runs,
// its flags hold off drags, button steps and fixedUpdate(). ActiveItemNo is static and counted
// from 1, and a tap that was not a drag goes on to the Gameplay scene.
void ItemsSlider::declareOperations(sb::OperationBuilder<ItemsSlider>& ops) {
  ops.add("btnNextCar", &ItemsSlider::btnNextCar)
      .add("btnPreviousCar", &ItemsSlider::btnPreviousCar)
      .add("SetCarPanels", &ItemsSlider::SetCarPanels);
}

void ItemsSlider::start() {
  time().setTimeScale(1);
  if (LevelTransition::bFirstStart && LevelTransition::instance) LevelTransition::instance->ShowScene();
  // The threshold is in pixels: the default 0.5 cm gives 0.5 * 96 / 2.54, about 18.9.
  engine().service<sb::EventSystem>().dragThreshold = dragThresholdCM * kScreenDpi / 2.54f;
  if (ItemPanels[0] && ItemPanels[1])
    spacing_ = std::fabs(ItemPanels[1]->transform().position().x - ItemPanels[0]->transform().position().x);
  const int count = vehicleCount();
  // ActiveItemNo is static and outlives the scene, so it is checked against this catalogue before
  // it picks a picture. An empty catalogue leaves it as it is.
  if (count > 0 && (ActiveItemNo < 1 || ActiveItemNo > count)) {
    log().warning("ItemsSlider: vehicle " + std::to_string(ActiveItemNo) +
                  " is not in the catalogue; the first is shown");
    ActiveItemNo = 1;
  }
  SetCarPanels();
  placeCurrent(ActiveItemPosition.x);
}

// Numbers just outside the catalogue are expected here: 0 or vehicleCount() + 1 only clears the
// panel, which is how the first and last vehicles get an empty neighbour.
void ItemsSlider::fillPanel(sb::Object* panel, int vehicle) {
  if (!panel) return;
  sb::Object* item = panel->findChild("Item");
  if (!item) return;
  // Walks a copy, because destroying a child changes the list it sits in.
  for (sb::Object* old : std::vector<sb::Object*>(item->children())) engine().destroyImmediate(*old);
  if (vehicle >= 1 && vehicle <= vehicleCount()) {
    sb::Object& picture = engine().instantiate(ItemPrefabs[static_cast<std::size_t>(vehicle - 1)], item);
    picture.transform().setLocalPosition({0, 0, 0});
    picture.transform().setLocalScale({kPictureScale, kPictureScale, 1});
  }
  // Every vehicle can be chosen: no lock, no price.
  if (sb::Object* lock = panel->findChild("Lock")) lock->setActive(false);
  if (sb::Object* bg = panel->findChild("TextBG")) bg->setActive(false);
  if (sb::Object* text = panel->findChild("Text"); text && text->getComponent<sb::Text>())
    text->getComponent<sb::Text>()->text.clear();
}

void ItemsSlider::SetCarPanels() {
  fillPanel(ItemPanels[prev_].get(), ActiveItemNo - 1);
  fillPanel(ItemPanels[cur_].get(), ActiveItemNo);
  fillPanel(ItemPanels[next_].get(), ActiveItemNo + 1);
  updateButtons();
}

void ItemsSlider::updateButtons() {
  if (Prev) Prev->interactable = ActiveItemNo >= 2;
  if (Next) Next->interactable = ActiveItemNo < vehicleCount();
  if (txtCarName) {
    // An ActiveItemNo of 0 would wrap to a huge unsigned index, which the size check below turns
    // into an empty name.
    const auto index = static_cast<std::size_t>(ActiveItemNo - 1);
    txtCarName->text =
        index < _2DGameData::VehicleDataList.size() ? _2DGameData::VehicleDataList[index].name : "";
  }
}

// With the place at 0 and endPull 1, a pull to 2.5 on the first vehicle becomes 1, and a pull to
// -2.5 on the last becomes -1. A lone vehicle is both first and last, so both limits apply.
float ItemsSlider::clampPull(float x) const {
  if (ActiveItemNo <= 1) x = std::min(x, ActiveItemPosition.x + endPull);
  if (ActiveItemNo >= vehicleCount()) x = std::max(x, ActiveItemPosition.x - endPull);
  return x;
}

void ItemsSlider::placeCurrent(float x) {
  const sb::Vector3 at{x, ActiveItemPosition.y, ActiveItemPosition.z};
  if (auto* p = ItemPanels[cur_].get()) p->transform().setPosition(at);
  if (auto* p = ItemPanels[prev_].get()) p->transform().setPosition(at - sb::Vector3{spacing_, 0, 0});
  if (auto* p = ItemPanels[next_].get()) p->transform().setPosition(at + sb::Vector3{spacing_, 0, 0});
}

bool ItemsSlider::blocked() const {
  sb::Object* block = engine().find("BlockAll");
  auto* image = block ? block->getComponent<sb::Image>() : nullptr;
  return image && image->raycastTarget;
}

sb::Vector3 ItemsSlider::touchPoint(sb::Vector2 screen) const {
  if (sb::Camera* cam = sb::Camera::main(engine()))
    return cam->screenToWorldPoint({screen.x, screen.y, kTouchDepth});
  return {screen.x, screen.y, 0};
}

// Without this reset, the flag left by an earlier drag would make onPointerClick() ignore a plain
// tap.
void ItemsSlider::onPointerDown(const sb::PointerEventData&) { endOfDrag_ = false; }

void ItemsSlider::onBeginDrag(const sb::PointerEventData& e) {
  if (!MenuManager::activeMenu.empty() || !dragEnabled_ || !currentPanel()) return;
  dragging_ = true;
  moving_ = false;
  speed_ = 0;
  // Keeps the gap between finger and panel so the panel does not jump to the finger: panel at 0
  // and touch at 3 give -3, and a touch moved to 2 then puts the panel at -1.
  offset_ = currentPanel()->transform().position().x - touchPoint(e.position).x;
  needOffset_ = false;
}

void ItemsSlider::onDrag(const sb::PointerEventData& e) {
  if (!dragging_ || !MenuManager::activeMenu.empty() || !dragEnabled_ || !currentPanel()) return;
  const float touchX = touchPoint(e.position).x;
  // After a step the panel under the finger is another one: the finger takes hold of it afresh.
  if (needOffset_) {
    offset_ = currentPanel()->transform().position().x - touchX;
    needOffset_ = false;
  }
  const float before = currentPanel()->transform().position().x;
  const float x = clampPull(touchX + offset_);
  // Measured after the clamp, so pulling against an end stop gives 0 and the release starts no
  // glide.
  lastDx_ = x - before;
  placeCurrent(x);
}

void ItemsSlider::onEndDrag(const sb::PointerEventData&) {
  endOfDrag_ = true;
  if (!dragging_) return;
  dragging_ = false;
  speed_ = lastDx_;
  lastDx_ = 0;
  moving_ = std::fabs(speed_) >= glideStop;
}

void ItemsSlider::fixedUpdate() {
  sb::Object* panel = currentPanel();
  if (!panel || snapping_) return;
  float x = panel->transform().position().x;
  // With the defaults and a release at x 0 and speed 0.5, the panel moves to 0.5, 0.9 and 1.22;
  // the third move passes the threshold of 1 and steps to the previous vehicle if there is one.
  if (moving_) {
    x = clampPull(x + speed_);
    placeCurrent(x);
    speed_ *= glideKeep;
    if (std::fabs(speed_) < glideStop) speed_ = 0, moving_ = false;
  }
  // A row pushed left brings in the next vehicle, one pushed right the previous. A refused step at
  // an end of the catalogue falls through to the snap below.
  if (x < ActiveItemPosition.x - nextItemTresholdX) {
    if (stepTo(+1)) return;
  } else if (x > ActiveItemPosition.x + nextItemTresholdX) {
    if (stepTo(-1)) return;
  }
  // Waits until the glide is over and the finger is off. snap() finishes at this same x, which
  // keeps a resting panel from starting another one.
  if (!moving_ && !dragging_ && x != ActiveItemPosition.x) startCoroutine(snap());
}

// Changes nothing and returns false when the catalogue has no vehicle that way, so callers can
// skip their own effects. Otherwise only the recycled panel is refilled: indices 0, 1, 2 become 1,
// 2, 0 on a step forward, and panel 0 gets the new next vehicle.
bool ItemsSlider::stepTo(int direction) {
  const int to = ActiveItemNo + direction;
  if (to < 1 || to > vehicleCount()) return false;
  if (SoundManager::Instance) SoundManager::Instance->Play_PopUpHide(0);
  ActiveItemNo = to;
  if (direction > 0) {
    // The panel leaving on the left comes round to the right for the new next vehicle.
    const std::size_t leaving = prev_;
    prev_ = cur_, cur_ = next_, next_ = leaving;
    fillPanel(ItemPanels[next_].get(), ActiveItemNo + 1);
  } else {
    const std::size_t leaving = next_;
    next_ = cur_, cur_ = prev_, prev_ = leaving;
    fillPanel(ItemPanels[prev_].get(), ActiveItemNo - 1);
  }
  // The new current panel stays where it is and the recycled one jumps to the far side. With
  // spacing 9 and the old panel at -1.2, the new one is at 7.8 and the recycled one lands at 16.8,
  // then snap() slides the row to its place.
  if (currentPanel()) placeCurrent(currentPanel()->transform().position().x);
  updateButtons();
  moving_ = false;
  speed_ = lastDx_ = 0;
  needOffset_ = true;
  startCoroutine(snap());
  _2DGameData::IncrementScrollCarCount(log());
  return true;
}

sb::Co ItemsSlider::snap() {
  snapping_ = true;
  dragEnabled_ = false;
  // Each pass covers the share i of the distance still left, so the slide starts gently and speeds
  // up: from 7.8 to a place at 0 it goes 7.8, 7.33, 6.45. An end above 1 makes sure that the
  // clamped share reaches the full distance.
  for (float i = 0; i <= snapEnd; i += snapStep) {
    if (sb::Object* panel = currentPanel())
      placeCurrent(sb::lerp(panel->transform().position().x, ActiveItemPosition.x, std::clamp(i, 0.f, 1.f)));
    co_await sb::WaitForFixedUpdate{};
  }
  placeCurrent(ActiveItemPosition.x);
  snapping_ = false;
  dragEnabled_ = true;
}

void ItemsSlider::btnNextCar() {
  // A press during the slide is dropped, and a refused step returns before input is blocked.
  if (snapping_ || !stepTo(+1)) return;
  LevelTransition::SetBlockAll(engine(), true);
  startCoroutine(unblockLater(0.4f));
  _2DTutorial::timeWaitToShowHelp = _2DTutorial::PeriodToShowHelp;
  if (sb::Object* tutorial = engine().find("Tutorial"))
    tutorial->sendMessage("HidePointer", sb::SendMessageOptions::DontRequireReceiver);
}

void ItemsSlider::btnPreviousCar() {
  if (snapping_ || !stepTo(-1)) return;
  LevelTransition::SetBlockAll(engine(), true);
  startCoroutine(unblockLater(0.4f));
  _2DTutorial::timeWaitToShowHelp = _2DTutorial::PeriodToShowHelp;
  if (sb::Object* tutorial = engine().find("Tutorial"))
    tutorial->sendMessage("HidePointer", sb::SendMessageOptions::DontRequireReceiver);
}

sb::Co ItemsSlider::unblockLater(float seconds) {
  co_await sb::WaitForSeconds(seconds);
  LevelTransition::SetBlockAll(engine(), false);
}

void ItemsSlider::onPointerClick(const sb::PointerEventData& e) {
  // Only a clean tap counts: endOfDrag_ rejects the click that follows a drag, and blocked()
  // rejects one made while a transition or pop-up holds the overlay.
  if (!MenuManager::activeMenu.empty() || blocked() || endOfDrag_ || e.dragging) return;
  _2DTutorial::timeWaitToShowHelp = _2DTutorial::PeriodToShowHelp;
  if (SoundManager::Instance) SoundManager::Instance->Play_ButtonClick();
  LevelTransition::SetBlockAll(engine(), true);
  if (LevelTransition::instance)
    LevelTransition::instance->HideScene("Gameplay");
  else
    engine().scenes().loadScene("Gameplay");
}
