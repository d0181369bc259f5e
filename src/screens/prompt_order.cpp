// One prompt at a time.
#include "screens/prompt_order.h"

#include "platform/core/object.h"

void PromptOrder::start() {
  sb::Object* up = first.get();
  sb::Object* waiting = later.get();
  if (up && waiting && up->activeInHierarchy()) waiting->setActive(false);
}
