// A small world for physics tests: an engine with a ground box, and builders for boxes, balls and triggers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"

namespace sb::testing {

/// Writes every physics event it receives as "event:other".
class EventLog : public Component {
  SB_COMPONENT(EventLog)
 public:
  // Keeps a reference, not a copy, so several logs can write to one vector and the order of events
  // across objects is kept.
  explicit EventLog(std::vector<std::string>& out) : out_(out) {}
  void onTriggerEnter(Collider& other) override { note("enter", other); }
  void onTriggerStay(Collider& other) override { note("stay", other); }
  void onTriggerExit(Collider& other) override { note("exit", other); }
  void onCollisionEnter(const Collision& c) override {
    note("hit", *c.collider);
    // Copied so that a test can still read the contact after the callback has returned.
    lastEnter = c;
  }
  void onCollisionExit(const Collision& c) override { note("unhit", *c.collider); }
  Collision lastEnter;

 private:
  void note(const char* what, Collider& other) { out_.push_back(std::string(what) + ":" + other.object().name()); }
  std::vector<std::string>& out_;
};

struct PhysicsTest : ::testing::Test {
  Engine engine;
  // Initialised from engine, so it must stay declared after it.
  PhysicsWorld& world = engine.service<PhysicsWorld>();
  // One tick of this length is expected to run exactly one physics step; tests that count "stay"
  // events depend on it.
  static constexpr double kStep = 0.02;

  void step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.tick(kStep);
  }
  // The box is 1 unit high and centred half a unit below top, so its upper face lies at top:
  // ground(0) fills y from -1 to 0.
  Object& ground(float top = 0) {
    auto g = build::object(engine, "Ground").at({0, top - 0.5f, 0});
    g.add<BoxCollider>(Vector3{200, 1, 200});
    return g;
  }
  Object& box(const std::string& name, Vector3 at, Vector3 size = Vector3::one()) {
    auto o = build::object(engine, name).at(at);
    o.add<BoxCollider>(size);
    return o;
  }
  Object& trigger(const std::string& name, Vector3 at, Vector3 size) {
    auto o = build::object(engine, name).at(at);
    o.add<BoxCollider>(size).setIsTrigger(true);
    return o;
  }
  Rigidbody& body(Object& o, RigidbodyDef def = {}) { return o.addComponent<Rigidbody>(def); }
  // An empty Vector3 stands for no pull, so only what a test applies moves a body.
  void physicsGravityOff() { world.setGravity({}); }
};

}  // namespace sb::testing
