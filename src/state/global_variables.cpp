// GlobalVariables registers itself and survives loads.
#include "state/global_variables.h"

#include "platform/core/engine.h"

void GlobalVariables::start() {
  Instance = this;
  engine().dontDestroyOnLoad(object());
  applicationID = configuredApplicationID;
}
