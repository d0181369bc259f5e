// The privacy panel's state and buttons.
#include "screens/privacy.h"

#include "platform/core/engine.h"
#include "platform/store/prefs.h"

// Shows the panel while "Policy" is 1, which is also its value when unset; Agree stores 2, so
// later starts hide it, and leaves the open panel's state alone.
void privacy::declareOperations(sb::OperationBuilder<privacy>& ops) {
  ops.add("link", &privacy::link).add("Agree", &privacy::Agree).add("Exit", &privacy::Exit);
}

void privacy::start() {
  if (sb::Object* panel = priv_Policy.get()) panel->setActive(engine().prefs().getInt("Policy", 1) == 1);
}

void privacy::link() { engine().application().openUrl(policyUrl); }

void privacy::Agree() { engine().prefs().setInt("Policy", 2); }

void privacy::Exit() { engine().application().quit(); }
