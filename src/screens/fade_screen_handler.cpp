// Hiding the fade overlay.
#include "screens/fade_screen_handler.h"

#include "platform/core/object.h"

// Exposes one named operation that deactivates the component's own object; nothing here activates
// it again.
void FadeScreenHandler::declareOperations(sb::OperationBuilder<FadeScreenHandler>& ops) {
  ops.add("False", &FadeScreenHandler::False);
}

void FadeScreenHandler::False() { object().setActive(false); }
