// AIContoller: registration as the manager, the reload key, the frame-rate measurement and the status lines.
#include "driving/ai_contoller.h"

#include <fmt/format.h>

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"

sb::Ref<AIContoller> AIContoller::manager;

void AIContoller::awake() { manager = this; }

void AIContoller::update() {
  if (input().getKeyDown(sb::Key::R)) engine().scenes().reloadActiveScene();
  if (input().getKeyDown(statusKey)) showStatus = !showStatus;
  if (showStatus) {
    frameCount += 1;
    dt += time().deltaTime();
    // A rate of 0 or less would divide by zero: it is measured once a second instead.
    const float period = updateRate > 0 ? 1 / updateRate : 1;
    if (dt > period) {
      fps = static_cast<float>(frameCount) / dt;
      frameCount = 0;
      dt -= period;
    }
  }
  showStatusText();
}

void AIContoller::onDestroy() {
  if (manager.get() == this) manager = nullptr;
}

void AIContoller::showStatusText() {
  // The lines are formatted only while shown: a hidden status costs no text every frame.
  auto line = [&](const sb::Ref<sb::Text>& t, auto text) {
    if (!t) return;
    if (t->object().activeSelf() != showStatus) t->object().setActive(showStatus);
    if (showStatus) t->text = text();
  };
  line(vehiclesStatus, [&] { return fmt::format("Max Vehicles: {}/{}", currentVehicles, maxVehicles); });
  line(humansStatus, [&] { return fmt::format("Max Humans: {}/{}", currentHumans, maxHumans); });
  line(fpsStatus, [&] { return fmt::format("FPS: {:.1f}", fps); });
}
