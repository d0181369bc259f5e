// The highlight follows the choice every frame.
#include "othermodes/choice_highlight.h"

#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_style.h"

void ChoiceHighlight::update() {
  // An empty `chosen` is tested before the call, since calling an empty std::function throws; such
  // a button counts as not chosen.
  const bool on = chosen && chosen();
  if (recolour) {
    if (auto* image = getComponent<sb::Image>()) image->color = on ? chosenFace : face;
    if (sb::Object* c = object().findChild("Caption"))
      if (auto* t = c->getComponent<sb::Text>()) t->color = on ? chosenCaption : caption;
  }
  // A ringWidth of 0 leaves whatever border the style has untouched.
  if (ringWidth > 0)
    if (auto* style = getComponent<sb::UiStyle>()) {
      style->borderWidth = on ? ringWidth : 0;
      style->borderColor = ring;
    }
}
