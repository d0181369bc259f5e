// The two labels of a generated texture or wheel button: its price and whether it is owned.
#pragma once

#include "platform/core/component.h"

namespace sb {
class Text;
}

class ButtonRef : public sb::Component {
  SB_COMPONENT(ButtonRef)
 public:
  sb::Ref<sb::Text> busPriceInCoins;
  sb::Ref<sb::Text> busOwnedTxt;
};
