// A small car selection until the real carousel comes.
#include "carwash/select_car_stand_in.h"

#include <algorithm>
#include <string>

#include "carwash/_2d_game_data.h"
#include "carwash/items_slider.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"

// Steps through the vehicle list and starts the wash with the current choice. Next and Prev only
// shift the shared item number, and show brings it back into range and redraws the name, preview
// and stars.
void SelectCarStandIn::declareOperations(sb::OperationBuilder<SelectCarStandIn>& ops) {
  ops.add("Next", &SelectCarStandIn::Next).add("Prev", &SelectCarStandIn::Prev).add("Play", &SelectCarStandIn::Play);
}

void SelectCarStandIn::start() {
  _2DGameData::Init(engine().prefs(), log());
  time().setTimeScale(1);
  // The stars of the wash just finished are shown once, then cleared.
  won_ = _2DGameData::CollectedStars;
  _2DGameData::CollectedStars = 0;
  show();
}

void SelectCarStandIn::show() {
  const int count = static_cast<int>(_2DGameData::VehicleDataList.size());
  // Stepping past either end stays on that end without wrapping. The inner max keeps the range
  // valid when the list is empty.
  ItemsSlider::ActiveItemNo = std::clamp(ItemsSlider::ActiveItemNo, 1, std::max(count, 1));
  if (vehicleName && count > 0)
    vehicleName->text = std::to_string(ItemsSlider::ActiveItemNo) + " / " + std::to_string(count) + "  " +
                        _2DGameData::VehicleDataList[static_cast<std::size_t>(ItemsSlider::ActiveItemNo - 1)].name;
  if (preview) {
    // Iterates over a copy, because destroying a child changes the list of children.
    for (sb::Object* old : std::vector<sb::Object*>(preview->children())) engine().destroyImmediate(*old);
    const auto index = static_cast<std::size_t>(ItemsSlider::ActiveItemNo - 1);
    // With fewer templates than listed vehicles, the preview stays empty.
    if (index < vehicles.size()) {
      sb::Object& car = engine().instantiate(vehicles[index], preview.get());
      car.transform().setLocalPosition({0, 0, 0});
    }
  }
  if (stars)
    stars->text = "Stars: " + std::to_string(_2DGameData::TotalStars) + (won_ > 0 ? "  (+" + std::to_string(won_) + ")" : "");
}

void SelectCarStandIn::Next() {
  ItemsSlider::ActiveItemNo += 1;
  _2DGameData::IncrementScrollCarCount(log());
  show();
}

void SelectCarStandIn::Prev() {
  ItemsSlider::ActiveItemNo -= 1;
  _2DGameData::IncrementScrollCarCount(log());
  show();
}

// The choice travels in ItemsSlider::ActiveItemNo, which MoveVehicle reads when it wakes.
void SelectCarStandIn::Play() { engine().scenes().loadScene("Gameplay"); }
