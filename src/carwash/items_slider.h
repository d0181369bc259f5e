// The car wash's vehicle carousel: three panels (previous, current, next) dragged sideways with a glide, a
// snap and a stop at each end, stepped by the arrow buttons, and tapped to wash the vehicle in the middle.
#pragma once

#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "platform/math/vector.h"
#include "platform/ui/pointer_event.h"

namespace sb {
class Button;
class Text;
}  // namespace sb

/// On the carousel's drag area (a 2D collider the camera's pointer view hits); the panels are world objects.
class ItemsSlider : public sb::Component {
  SB_COMPONENT(ItemsSlider)
  SB_OPERATIONS(ItemsSlider)
 public:
  /// Counted from 1 (catalogue index + 1).
  static inline int ActiveItemNo = 1;

  /// Previous, current and next, as the scene places them.
  std::array<sb::Ref<sb::Object>, 3> ItemPanels;
  /// One picture template per vehicle, in catalogue order.
  std::vector<sb::Prefab> ItemPrefabs;
  sb::Ref<sb::Button> Next, Prev;
  /// centimetres the finger travels before a press becomes a drag
  float dragThresholdCM = 0.5f;
  /// world units: the current panel's place
  sb::Vector3 ActiveItemPosition{0, 0, 0};
  /// world units the current panel must leave its place by to step to a neighbour
  float nextItemTresholdX = 1;
  /// world units the panel may be pulled past its place at either end of the catalogue
  float endPull = 1;
  /// share of the glide speed kept each physics step, and the speed (units a step) below which it stops
  float glideKeep = 0.8f, glideStop = 0.05f;
  /// snap progress added each physics step, and where it ends
  float snapStep = 0.06f, snapEnd = 1.1f;
  /// The vehicle's name under the carousel (optional).
  sb::Ref<sb::Text> txtCarName;

  static void declareOperations(sb::OperationBuilder<ItemsSlider>& ops);

  void start() override;
  void fixedUpdate() override;
  void onPointerDown(const sb::PointerEventData& e) override;
  void onBeginDrag(const sb::PointerEventData& e) override;
  void onDrag(const sb::PointerEventData& e) override;
  void onEndDrag(const sb::PointerEventData& e) override;
  void onPointerClick(const sb::PointerEventData& e) override;

  void SetCarPanels();
  void btnNextCar();
  void btnPreviousCar();

  int vehicleCount() const { return static_cast<int>(ItemPrefabs.size()); }
  sb::Object* currentPanel() const { return ItemPanels[cur_].get(); }
  bool snapping() const { return snapping_; }
  bool moving() const { return moving_; }
  float spacing() const { return spacing_; }

 private:
  void fillPanel(sb::Object* panel, int vehicle);
  void updateButtons();
  void placeCurrent(float x);
  float clampPull(float x) const;
  bool stepTo(int direction);
  bool blocked() const;
  sb::Vector3 touchPoint(sb::Vector2 screen) const;
  sb::Co snap();
  sb::Co unblockLater(float seconds);

  std::size_t prev_ = 0, cur_ = 1, next_ = 2;
  float spacing_ = 9;
  float speed_ = 0;  // world units a physics step
  float offset_ = 0;
  float lastDx_ = 0;
  bool dragging_ = false, moving_ = false, snapping_ = false, needOffset_ = false, dragEnabled_ = true;
  bool endOfDrag_ = false;
};
