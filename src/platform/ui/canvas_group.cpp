// Combining the canvas groups up an object's parent chain.
#include "platform/ui/canvas_group.h"

#include "platform/core/object.h"

namespace sb {

// Folds enabled groups from the object upwards: alphas multiply, and one switched-off flag wins
// over the rest.
GroupState groupStateOf(const Object& object) {
  GroupState s;
  for (const Object* o = &object; o; o = o->parent()) {
    bool stop = false;
    for (CanvasGroup* g : o->getComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      s.alpha *= g->alpha;
      s.interactable = s.interactable && g->interactable;
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
      stop = stop || g->ignoreParentGroups;
    }
    // Tested after the inner loop, so all groups on the stopping object still count.
    if (stop) break;
  }
  return s;
}

}  // namespace sb
