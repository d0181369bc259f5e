// FreeDriveLevel: the clock and the car wait while the instructions are read, and stop once the level ends.
#include "othermodes/free_drive_level.h"

#include <fmt/format.h>

#include <cmath>

#include "othermodes/ui_handler.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"

namespace {
/// 1/s: how hard the car is slowed once the level has ended, so that it rolls to a stop on the lot.
constexpr float kStopDrag = 1.5f;
}  // namespace

void FreeDriveLevel::start() {
  timeLeft_ = timeLimit;
  next_ = 0;
  showGoal();
  showTime();
  if (sb::VehicleController* v = vehicle.get()) v->setDriverInput(false);
}

// Driving, clock and goals run only while the instructions are closed. The ended() check comes
// first because end() clears driving_, and with the panel closed the code below would otherwise
// hand the controls back.
void FreeDriveLevel::update() {
  UIHandler* ui = UIHandler::ins.get();
  sb::VehicleController* v = vehicle.get();
  if (!ui || !v || UIHandler::ended()) return;
  const sb::Object* instructions = ui->instructionPanel.get();
  const bool reading = instructions && instructions->activeInHierarchy();
  // True only on a change: driving_ false with the panel open gives true != true, so nothing is
  // sent; closing the panel gives false != true and turns input on once.
  if (reading != !driving_) {
    driving_ = !reading;
    v->setDriverInput(driving_);
  }
  if (!driving_) return;

  timeLeft_ = std::max(0.f, timeLeft_ - time().deltaTime());
  showTime();
  const sb::Vector3 at = v->transform().position();
  // A fall is tested before the clock, and both before the goals, so a goal reached on the frame
  // time runs out still fails.
  if (at.y < fallHeight) return fail("You drove off the lot.");
  if (timeLeft_ <= 0) return fail("Time is up.");
  if (next_ < static_cast<int>(goals.size()))
    if (const sb::Object* goal = goals[static_cast<std::size_t>(next_)].get()) {
      const sb::Vector3 g = goal->transform().position();
      // Ground distance and height are tested apart: an offset of 3 and 4 m is 5 m away, inside a
      // radius of 6.
      if (std::hypot(at.x - g.x, at.z - g.z) <= goalRadius && std::fabs(at.y - g.y) < goalRadius) {
        ++next_;
        showGoal();
      }
    }
  if (next_ >= static_cast<int>(goals.size())) {
    end();
    ui->Success();
  }
}

void FreeDriveLevel::showGoal() {
  for (std::size_t i = 0; i < goals.size(); ++i)
    if (sb::Object* g = goals[i].get()) g->setActive(static_cast<int>(i) == next_);
  if (sb::Text* t = hintText.get())
    t->text = next_ < static_cast<int>(hints.size()) ? hints[static_cast<std::size_t>(next_)] : std::string();
  // After the last of 3 goals next_ is 3, and min(4, 3) keeps the label at "Goal 3/3".
  if (sb::Text* t = goalText.get())
    t->text = fmt::format("Goal {}/{}", std::min(next_ + 1, static_cast<int>(goals.size())), goals.size());
}

void FreeDriveLevel::fail(const char* reason) {
  log().info(std::string("FreeDriveLevel: failed: ") + reason);
  if (sb::Text* t = reasonText.get()) t->text = reason;
  end();
  if (UIHandler* ui = UIHandler::ins.get()) ui->Fail();
}

void FreeDriveLevel::showTime() {
  if (sb::Text* t = timeText.get()) {
    // Rounded up, so 89.3 s reads 1:30 and 0:00 appears only when no time is left.
    const int whole = static_cast<int>(std::ceil(timeLeft_));
    t->text = fmt::format("{}:{:02}", whole / 60, whole % 60);
  }
}

void FreeDriveLevel::end() {
  driving_ = false;
  sb::VehicleController* v = vehicle.get();
  if (!v) return;
  v->setDriverInput(false);
  if (auto* body = v->getComponent<sb::Rigidbody>()) body->setDrag(kStopDrag);
}
