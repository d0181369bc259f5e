// The keep-screen-on object.
#include "screens/never_sleep.h"

#include "platform/core/engine.h"

// The first instance survives scene loads; a later one sets the timeout again, then destroys its
// own object.
void NeverSleep::awake() {
  engine().application().sleepTimeout = sb::SleepTimeout::NeverSleep;
  if (NeverSleep* earlier = kept_.get(); earlier && earlier != this) {
    engine().destroy(object());
    return;
  }
  kept_ = this;
  engine().dontDestroyOnLoad(object());
}
