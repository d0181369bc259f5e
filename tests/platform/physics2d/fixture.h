// A small 2D scene for the physics tests: an engine stepped one fixed step per tick, and an event journal.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/physics/2d/physics2d.h"

namespace sb::test {

using Journal = std::vector<std::string>;

/// Writes the 2D events its object hears as "name enter other", "name stay other", ...
class EventLog2D : public Component {
  SB_COMPONENT(EventLog2D)
 public:
  EventLog2D(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  void onTriggerEnter2D(Collider2D& o) override { note("enter", o); }
  void onTriggerStay2D(Collider2D& o) override { note("stay", o); }
  void onTriggerExit2D(Collider2D& o) override { note("exit", o); }
  void onCollisionEnter2D(const Collision2D& c) override {
    lastCollision = c;
    if (c.collider) note("hit", *c.collider);
  }
  Collision2D lastCollision;

 private:
  void note(const char* what, Collider2D& other) { journal_.push_back(name_ + " " + what + " " + other.object().name()); }
  Journal& journal_;
  std::string name_;
};

struct Physics2DTest : ::testing::Test {
  Journal journal;  // outlives the engine
  Engine engine;
  Physics2DWorld& world = engine.service<Physics2DWorld>();

  /// One frame of exactly one fixed step.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.tick(0.02);
  }
  Object& body(std::string name, Vector2 at, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    Object& o = build::object(engine, std::move(name)).at(toVector3(at));
    o.addComponent<Rigidbody2D>().setBodyType(type);
    return o;
  }
  static CircleCollider2D& circle(Object& o, float radius, bool trigger = false) {
    auto& c = o.addComponent<CircleCollider2D>();
    c.setRadius(radius);
    c.setTrigger(trigger);
    return c;
  }
  std::size_t count(const std::string& line) const { return static_cast<std::size_t>(std::count(journal.begin(), journal.end(), line)); }
};

}  // namespace sb::test
