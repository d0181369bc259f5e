// The vehicle carousel's selection, which the wash reads to know which vehicle to put on the stage.
#pragma once

/// The carousel screen itself comes with the car-selection screen; the wash reads only this.
class ItemsSlider {
 public:
  /// Counted from 1 (catalogue index + 1).
  static inline int ActiveItemNo = 1;
};
