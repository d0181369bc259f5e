// The showroom's nameplate: the name and a line about the vehicle on the turntable, kept in step with it.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sb {
class Text;
}

namespace game {

/// Shows line `i` of `names` and `lines` while the showroom shows vehicle `i`.
class ShowroomNameplate : public sb::Component {
  SB_COMPONENT(ShowroomNameplate)
 public:
  sb::Ref<sb::Text> name, line;
  std::vector<std::string> names, lines;

  void update() override;

 private:
  int shown_ = -1;
};

}  // namespace game
