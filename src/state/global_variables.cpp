// GlobalVariables registers itself and survives loads.
#include "state/global_variables.h"

#include "platform/core/engine.h"

void GlobalVariables::start() {
  // Coming back to the start-up scene builds another copy: the first one stays.
  if (Instance && Instance.get() != this) {
    engine().destroy(object());
    return;
  }
  Instance = this;
  engine().dontDestroyOnLoad(object());
  applicationID = configuredApplicationID;
}
