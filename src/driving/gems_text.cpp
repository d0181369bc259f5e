// Copies the gem balance into its label every frame; the offers that change it run while time is frozen.
#include "driving/gems_text.h"

#include "platform/core/engine.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"

// Written when the panel opens too, so its first frame already shows the balance.
void GemsText::onEnable() { show(); }
void GemsText::update() { show(); }

void GemsText::show() {
  if (auto* label = getComponent<sb::Text>())
    label->text = prefix + std::to_string(engine().prefs().getInt("Totalgems"));
}
