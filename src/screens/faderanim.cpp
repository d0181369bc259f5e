// Hiding the faded object.
#include "screens/faderanim.h"

#include "platform/core/object.h"

// Offers "faderoff" as a named operation that deactivates the component's own object.
void faderanim::declareOperations(sb::OperationBuilder<faderanim>& ops) { ops.add("faderoff", &faderanim::faderoff); }

void faderanim::faderoff() { object().setActive(false); }
