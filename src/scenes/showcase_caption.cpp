// Copies the shown figure's line onto its label when the showcase turns to another figure.
#include "scenes/showcase_caption.h"

#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace game {

void ShowcaseCaption::onEnable() { update(); }

void ShowcaseCaption::update() {
  int shown = -1;
  for (std::size_t i = 0; i < items.size() && i < lines.size(); ++i)
    if (const sb::Object* o = items[i].get(); o && o->activeSelf()) {
      shown = static_cast<int>(i);
      break;
    }
  if (shown == shown_ || shown < 0) return;
  shown_ = shown;
  if (sb::Text* t = text.get()) t->text = lines[static_cast<std::size_t>(shown)];
}

}  // namespace game
