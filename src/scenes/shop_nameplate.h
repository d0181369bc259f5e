// The garage's nameplate: the name and figures of the bus on the turntable, kept in step with the garage.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sb {
class Text;
}

namespace game {

/// Shows line `i` of `names` and `stats` while the garage's current bus is bus `i`.
class ShopNameplate : public sb::Component {
  SB_COMPONENT(ShopNameplate)
 public:
  sb::Ref<sb::Text> name, stats;
  std::vector<std::string> names, statLines;

  void update() override;

 private:
  int shown_ = -1;
};

}  // namespace game
