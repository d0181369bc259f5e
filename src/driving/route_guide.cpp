// Finds the level's current goal and keeps the arrow over the bus and the arrow and the minimap on that goal.
#include "driving/route_guide.h"

#include "driving/checkpoint.h"
#include "driving/game_controller.h"
#include "driving/level_handler.h"
#include "driving/level_positions.h"
#include "driving/look_at.h"
#include "platform/minimap/minimap_route.h"

namespace {
bool live(const sb::Ref<sb::Object>& o) { return o && o->activeInHierarchy(); }
}  // namespace

sb::Object* RouteGuide::currentTarget(GameController& gc) {
  if (gc.islevelcompleted || gc.m_IsLevelFailed) return nullptr;
  LevelPositions* markers = gc.levelPositions();
  if (!markers) return nullptr;
  if (live(markers->pickpoint)) return markers->pickpoint.get();
  // The route is found on the placed level, not through the last route created anywhere.
  if (auto* route = markers->object().getComponentInChildren<LevelHandler>(true);
      route && route->object().activeInHierarchy() &&
      route->currentCheckPoint < static_cast<int>(route->checkpoints.size()) && live(route->target))
    return route->target.get();
  if (live(gc.droppoint)) return gc.droppoint.get();
  if (auto* drop = gc.droppoint ? gc.droppoint->getComponent<Checkpoint>() : nullptr;
      drop && live(drop->nextdestination))
    return drop->nextdestination.get();
  return nullptr;
}

void RouteGuide::update() {
  GameController* gc = GameController::ins.get();
  if (!gc) return;
  followBus();
  sb::Object* bus = gc->currentBus();
  sb::Object* target = currentTarget(*gc);
  if (visual) visual->setActive(bus && bus->activeInHierarchy() && target);
  if (!target) return;
  if (auto* arrow = getComponent<LookAT>(); arrow && !(arrow->target == target)) arrow->SetTarget(target);
  if (gc->minimap && !(gc->minimap->destinationPoint == target)) gc->minimap->setDestination(target);
}

void RouteGuide::lateUpdate() {
  followBus();
  // The arrow turned before the bus was moved; turn it again from where it now floats.
  if (auto* arrow = getComponent<LookAT>(); arrow && arrow->target && !(arrow->target == &object()))
    transform().setRotation(LookAT::headingTowards(transform(), arrow->target->transform().position()));
}

void RouteGuide::followBus() {
  GameController* gc = GameController::ins.get();
  sb::Object* bus = gc ? gc->currentBus() : nullptr;
  if (bus && bus->activeInHierarchy())
    transform().setPosition(bus->transform().position() + sb::Vector3{0, height, 0});
}
