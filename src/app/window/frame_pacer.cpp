// The frame pacer's schedule: one start time per period, re-anchored after a long frame.
#include "app/window/frame_pacer.h"

namespace app::window {

FramePacer::FramePacer(const FramePacerDef& def)
    : period_(def.framesPerSecond > 0 ? 1.0 / def.framesPerSecond : 0) {}

double FramePacer::delayAfterFrame(double now) {
  if (period_ <= 0) return 0;
  if (!started_ || now >= next_ + period_) {
    started_ = true;
    next_ = now + period_;
    return 0;
  }
  const double delay = next_ > now ? next_ - now : 0;
  next_ += period_;
  return delay;
}

}  // namespace app::window
