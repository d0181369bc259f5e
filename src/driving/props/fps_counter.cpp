// Sums the frame rate each frame and shows the average once per interval.
#include "driving/props/fps_counter.h"

#include <fmt/format.h>

#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"

void FPS_Counter::start() {
  FPS_Text = getComponent<sb::Text>();
  timeleft_ = updateInterval;
}

void FPS_Counter::update() {
  const float dt = time().deltaTime();
  // A paused frame has no length; counting it would divide by zero.
  if (dt <= 0) return;
  timeleft_ -= dt;
  accum_ += time().timeScale() / dt;
  ++frames_;
  if (timeleft_ > 0) return;
  const float fps = accum_ / static_cast<float>(frames_);
  if (sb::Text* label = FPS_Text.get()) {
    label->text = fmt::format("{:.2f} FPS", fps);
    label->color = fps < kRedBelow ? sb::Color::red() : fps < kYellowBelow ? sb::Color::yellow() : sb::Color::green();
  }
  timeleft_ = updateInterval;
  accum_ = 0;
  frames_ = 0;
}
