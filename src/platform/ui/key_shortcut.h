// A key that presses a button: Escape on Back, P on Pause. It acts only when a click at the button's
// centre would reach it, so a modal panel or a hidden screen keeps its buttons from being keyed.
#pragma once

#include "platform/core/component.h"
#include "platform/core/input.h"

namespace sb {

/// On an object with a Button. One key press presses at most one button: the first shortcut updated
/// that can take it (a covered or hidden button never can).
class KeyShortcut : public Component {
  SB_COMPONENT(KeyShortcut)
 public:
  Key key = kBackKey;
  /// A second key with the same meaning (None for none).
  Key altKey = Key::None;

  /// True when a click at the button's centre would reach it now.
  bool reachable() const;

  void update() override;
};

}  // namespace sb
