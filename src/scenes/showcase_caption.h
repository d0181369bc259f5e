// A label that names whichever figure of a showcase is shown: its name, its price question or its figures.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sb {
class Text;
}

namespace game {

/// Shows line `i` of `lines` while item `i` is the first of `items` that is active.
class ShowcaseCaption : public sb::Component {
  SB_COMPONENT(ShowcaseCaption)
 public:
  sb::Ref<sb::Text> text;
  std::vector<sb::Ref<sb::Object>> items;
  std::vector<std::string> lines;

  /// Right from the first frame a panel holding the label is open.
  void onEnable() override;
  void update() override;

 private:
  int shown_ = -1;
};

}  // namespace game
