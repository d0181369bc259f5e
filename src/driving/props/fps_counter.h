// A frame-rate label, averaged over a short interval and coloured by how smooth the game runs.
#pragma once

#include "platform/core/component.h"

namespace sb {
class Text;
}

class FPS_Counter : public sb::Component {
  SB_COMPONENT(FPS_Counter)
 public:
  /// Seconds between refreshes of the label.
  float updateInterval = 0.5f;
  sb::Ref<sb::Text> FPS_Text;

  /// Frames per second below which the label is red, and below which it is yellow.
  static constexpr float kRedBelow = 15;
  static constexpr float kYellowBelow = 25;

  void start() override;
  void update() override;

 private:
  float accum_ = 0;
  int frames_ = 0;
  float timeleft_ = 0;
};
