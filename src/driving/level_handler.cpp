// The route's start, its advance from checkpoint to checkpoint, and its neighbour lookups.
#include "driving/level_handler.h"

#include <string>

#include "driving/checkpoint.h"
#include "driving/look_at.h"
#include "platform/core/engine.h"

void LevelHandler::declareOperations(sb::OperationBuilder<LevelHandler>& ops) {
  ops.add("InitCheckpoints", &LevelHandler::InitCheckpoints)
      .add("EnableCheckpoints", &LevelHandler::EnableCheckpoints)
      .add("ProcessNextCheckpoint", &LevelHandler::ProcessNextCheckpoint)
      .add("Look", &LevelHandler::Look);
}

void LevelHandler::awake() { ins = this; }

void LevelHandler::start() {
  for (const auto& checkpoint : checkpoints) {
    if (!checkpoint) continue;
    // Every checkpoint is reset and hidden first, so that `InitCheckpoints` can bring up just the
    // opening ones.
    checkpoint->DeactiveCheckpoint();
    checkpoint->object().setActive(false);
  }
  log().info("Check chl rya");
  InitCheckpoints();
}

// Returns null both for an index outside the route and for an empty entry, so callers can pass
// `currentCheckPoint + 1` or `- 1` unchecked.
Checkpoint* LevelHandler::at(int index) const {
  return index >= 0 && index < static_cast<int>(checkpoints.size()) ? checkpoints[static_cast<std::size_t>(index)].get()
                                                                     : nullptr;
}

// Makes the checkpoint's object visible without calling `ActiveCheckpoint`; that follows when the
// route advances to it.
void LevelHandler::showInactive(int index) {
  if (Checkpoint* next = at(index)) next->object().setActive(true);
}

void LevelHandler::InitCheckpoints() {
  currentCheckPoint = 0;
  Checkpoint* first = at(0);
  if (!first) {
    log().warning("LevelHandler: a route without checkpoints on " + object().name());
    return;
  }
  first->object().setActive(true);
  first->ActiveCheckpoint();
  target = &first->object();
  if (LookAT::ins) LookAT::ins->SetTarget(target);
  if (checkpoints.size() >= 2) showInactive(1);
}

// With three checkpoints, the first call activates index 1 and shows index 2; the second activates
// index 2 and shows nothing more. Past the end the index still grows, but `target` keeps the last
// checkpoint.
void LevelHandler::ProcessNextCheckpoint() {
  currentCheckPoint += 1;
  if (Checkpoint* current = at(currentCheckPoint)) {
    current->ActiveCheckpoint();
    target = &current->object();
  }
  if (currentCheckPoint < static_cast<int>(checkpoints.size()) - 1) showInactive(currentCheckPoint + 1);
}

// Looks one past the index: right after `InitCheckpoints` it returns the second checkpoint, and on
// the last one it returns null.
sb::Object* LevelHandler::currentcheckpoint() const {
  if (Checkpoint* next = at(currentCheckPoint + 1)) return &next->object();
  log().warning("LevelHandler: no checkpoint after " + std::to_string(currentCheckPoint));
  return nullptr;
}

sb::Object* LevelHandler::backcheckpoint() const {
  if (Checkpoint* back = at(currentCheckPoint - 1)) return &back->object();
  log().warning("LevelHandler: no checkpoint before " + std::to_string(currentCheckPoint));
  return nullptr;
}

// Turns the object at once, in a single step, so it must be called again whenever the object or
// the target moves.
void LevelHandler::Look(sb::Object* object) {
  if (!object || !target) return;
  object->transform().setRotation(LookAT::headingTowards(object->transform(), target->transform().position()));
}
