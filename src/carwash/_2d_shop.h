// The car wash's keeper object: loads the car-wash data once and counts star labels up after a wash.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sb {
class Text;
}

class _2DShop : public sb::Component {
  SB_COMPONENT(_2DShop)
 public:
  static inline sb::Ref<_2DShop> Instance;

  std::vector<sb::Ref<sb::Text>> txtFields;
  int StartVal = 0, ValToAdd = 0;
  /// seconds between two steps of the count-up
  float stepSeconds = 0.05f;

  void awake() override;
  void onDestroy() override;

  /// Counts every label of `txtFields` up from `value` by `val`, each showing `message` and the number.
  void AnimiranjeDodavanjaVrednosti(int value, int val, std::string message);

 private:
  void write(const std::string& text);
  sb::Co countUp(int value, int val, std::string message);
  sb::CoroutineHandle counting_;
};
