// The stand-in hand tools and the gas pedal.
#include "carwash/hand_tool.h"

#include <cmath>
#include <string>

#include "carwash/_2d_gameplay.h"
#include "carwash/move_vehicle.h"
#include "carwash/sound_manager.h"
#include "carwash/wash_find.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"

void HandTool::declareOperations(sb::OperationBuilder<HandTool>& ops) {
  ops.add("DisableGasPump", &HandTool::DisableGasPump).add("DisableTirePump", &HandTool::DisableTirePump);
}

void HandTool::onEnable() { setEffect(false); }

// The tool's own effect (the sponge's foam) runs while the finger works it.
void HandTool::setEffect(bool on) {
  dragging_ = on;
  for (auto* ps : object().getComponentsInChildren<sb::ParticleSystem>(true)) ps->emissionEnabled = on;
}

sb::Vector3 HandTool::touchPoint(sb::Vector2 screen) const {
  if (sb::Camera* cam = sb::Camera::main(engine())) return cam->screenToWorldPoint({screen.x, screen.y, 10});
  return {};
}

void HandTool::onPointerDown(const sb::PointerEventData& e) {
  setEffect(true);
  grab_ = transform().position() - touchPoint(e.position);
  grab_.z = 0;
}

void HandTool::onDrag(const sb::PointerEventData& e) {
  if (!dragging_) return;
  const sb::Vector3 before = transform().position();
  sb::Vector3 to = touchPoint(e.position) + grab_;
  to.z = before.z;
  transform().setPosition(to);
  sb::Object* car = wash::car(engine());
  if (!car) return;
  const sb::Vector3 c = car->transform().position();
  const bool over = std::fabs(to.x - c.x) < reach.x && to.y - c.y > -0.6f && to.y - c.y < reach.y;
  if (!over) return;
  rubbed_ += sb::distance(before, to);
  while (rubbed_ >= metresPerStar) {
    rubbed_ -= metresPerStar;
    earnStar();
  }
}

void HandTool::onPointerUp(const sb::PointerEventData& /*e*/) { setEffect(false); }

void HandTool::earnStar() {
  _2DGameplay* flow = _2DGameplay::Instance.get();
  if (!flow) return;
  earned_ += 1;
  cleanLayer(earned_);
  switch (toolId) {
    case 1: flow->AddStarLeaves(); break;
    case 2: flow->AddStarBranch(); break;
    // Wheel 1 finished: a state every vehicle with wheels counts.
    case 5: flow->AddStarWheelBrush(1, 7); break;
    case 8: flow->AddStarWaxCar(); break;
    case 9: flow->AddStarPolishCar(); break;
    case 10: flow->AddStarInflateTires(1, 8); break;
    case 11: flow->AddStarFuel(); break;
    default: break;
  }
}

void HandTool::cleanLayer(int star) {
  sb::Object* car = wash::car(engine());
  if (!car || star < 1 || star > 5) return;
  const std::string n = std::to_string(star);
  auto hide = [car](const std::string& path) {
    if (sb::Object* o = car->findChild(path)) o->setActive(false);
  };
  switch (toolId) {
    case 1:
      if (sb::Object* o = car->findChild("Leaves/Leaves" + n))
        if (auto* ps = o->getComponent<sb::ParticleSystem>()) ps->clear();
      hide("Leaves/Leaves" + n);
      break;
    case 2: hide("Branches/branch" + n); break;
    case 5:
      for (int w = 1; w <= 3; ++w)
        hide("Wheel" + std::to_string(w) + "/AnimationHolder/Mask/Wheel/WheelDirt0" + std::to_string(std::min(star, 3)));
      break;
    case 8:
      if (sb::Object* wax = car->findChild("Mask/Wax/Wax" + n)) wax->setActive(true);
      break;
    case 9:
      hide("Mask/Wax/Wax" + n);
      if (sb::Object* sp = car->findChild("Sparkles/sp" + n)) sp->setActive(true);
      break;
    case 10:
      if (star == 5)
        for (int w = 1; w <= 3; ++w) hide("Wheel" + std::to_string(w) + "/AnimationHolder/FlatTire");
      break;
    case 11:
      if (sb::Object* tank = car->findChild("Mask/FuelTank/Level"))
        tank->transform().setLocalScale({tank->transform().localScale().x, 10.f * static_cast<float>(star), 1});
      break;
    default: break;
  }
}

void HandTool::DisableGasPump() { object().setActive(false); }
void HandTool::DisableTirePump() { object().setActive(false); }

void GasPedal::onPointerDown(const sb::PointerEventData& /*e*/) {
  if (auto* stage = engine().findObjectOfType<MoveVehicle>()) stage->btnGasPedalPressed();
}

void GasPedal::onPointerUp(const sb::PointerEventData& /*e*/) {
  if (auto* stage = engine().findObjectOfType<MoveVehicle>()) stage->btnGasPedalReleased();
}
