// Engine services: per-engine subsystems (physics worlds, walking surfaces, SDK stand-ins) with frame hooks.
#pragma once

namespace sb {

class Engine;

/// A subsystem created on first use by `Engine::service<T>()` and kept until the engine ends.
/// The hooks run in the frame order of the engine, in the order the services were created.
class Service {
 public:
  explicit Service(Engine& engine) : engine_(engine) {}
  virtual ~Service() = default;
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  /// After the components' fixedUpdate, once per fixed step.
  virtual void fixedStep(float /*dt*/) {}
  /// After the start-up of new components, before their update (input-driven systems: pointer events).
  virtual void preUpdate(float /*dt*/) {}
  /// After the components' update and the due sequences and calls.
  virtual void update(float /*dt*/) {}
  /// After the components' lateUpdate.
  virtual void lateUpdate(float /*dt*/) {}
  /// At the very end of the frame, after deferred destruction and before a scene switch.
  virtual void endOfFrame() {}
  /// During a scene switch, after the old scene is gone and before the new one is built.
  virtual void sceneUnloaded() {}
  /// After a scene switch has built the new scene.
  virtual void sceneLoaded() {}

  Engine& engine() const { return engine_; }

 private:
  Engine& engine_;
};

}  // namespace sb
