// The overlay's timed removal.
#include "screens/loading_panel.h"

#include "platform/core/engine.h"

void loadingPanel::start() {
  time().setTimeScale(1);
  engine().destroy(object(), kLifetime);
}
