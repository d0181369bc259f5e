// Copies the gem balance into its label every frame; the offers that change it run while time is frozen.
#include "driving/gems_text.h"

#include "platform/core/engine.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"

void GemsText::update() {
  if (auto* label = getComponent<sb::Text>())
    label->text = prefix + std::to_string(engine().prefs().getInt("Totalgems"));
}
