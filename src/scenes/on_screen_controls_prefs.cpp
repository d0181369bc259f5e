// Scaling and mirroring of corner-anchored controls: a stretched element (a caption) follows its parent.
#include "scenes/on_screen_controls_prefs.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/store/prefs.h"
#include "platform/ui/rect_transform.h"
#include "screens/controls_screen.h"

namespace game {

namespace {

void place(sb::Object& o, float scale, bool mirror, bool resize) {
  auto* rt = o.getComponent<sb::RectTransform>();
  if (!rt || rt->anchorMin != rt->anchorMax) return;
  rt->anchoredPosition = rt->anchoredPosition * scale;
  if (resize) rt->sizeDelta = rt->sizeDelta * scale;
  if (mirror) {
    rt->anchorMin.x = rt->anchorMax.x = 1 - rt->anchorMin.x;
    rt->anchoredPosition.x = -rt->anchoredPosition.x;
  }
}

}  // namespace

void applyOnScreenControlsPrefs(sb::Engine& e, sb::Object& canvas, sb::Object& controls) {
  const sb::Prefs& prefs = e.prefs();
  float scale = prefs.getFloat(kOnScreenControlsScaleKey, 1.f);
  if (!std::isfinite(scale)) scale = 1.f;
  scale = std::clamp(scale, kMinOnScreenControlsScale, kMaxOnScreenControlsScale);
  const bool left = prefs.getInt(kOnScreenControlsLeftHandedKey) == 1;
  if (scale == 1.f && !left) return;
  for (sb::Object* group : controls.children()) {
    if (group->name() == "EngineOff") continue;  // a notice under the timer, not a control
    if (group->name() == "Arrows" || group->name() == "Wheel") {
      for (sb::Object* control : group->children()) {
        place(*control, scale, left, true);
        for (sb::Object* inner : control->children()) place(*inner, scale, false, true);
      }
    } else {
      place(*group, scale, left, true);
    }
  }
  // Mirrored one by one the steering pair would swap sides; ◀ stays on the left of ▶.
  if (sb::Object* arrows = left ? controls.findChild("Arrows") : nullptr) {
    sb::Object* l = arrows->findChild("Left");
    sb::Object* r = arrows->findChild("Right");
    if (l && r)
      std::swap(sb::RectTransform::of(*l).anchoredPosition, sb::RectTransform::of(*r).anchoredPosition);
  }
  // The horn stays above the left-hand cluster: mirrored it would meet the HUD's top-right buttons.
  if (sb::Object* horn = canvas.findChild("HUD/BTNHorn")) place(*horn, scale, false, false);
  for (const char* path : {"HUD/txtspeed", "HUD/txtgears"})
    if (sb::Object* o = canvas.findChild(path)) place(*o, 1, left, false);
  e.log().info("On-screen controls: size " + std::to_string(scale) +
               (left ? ", left-handed" : ", right-handed"));
}

}  // namespace game
