// Graphic rectangles and raycast eligibility.
#include "platform/ui/graphic.h"

#include "platform/core/object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace sb {

Rect Graphic::screenRect() const {
  const RectTransform* rt = getComponent<RectTransform>();
  return rt ? rt->screenRect() : Rect{};
}

// The group lookup comes last, so a graphic that is switched off or on an inactive object is
// turned down without it.
bool Graphic::raycastable() const {
  return raycastTarget && isActiveAndEnabled() && groupStateOf(object()).blocksRaycasts;
}

}  // namespace sb
