// A small fluent API that keeps scene-building code short.
#pragma once

#include <string>
#include <utility>

#include "platform/core/engine.h"

namespace sb {

/// Wraps an object while a scene or prefab is being built:
///   auto bus = build::object(engine, "Bus").at({0, 0, 5}).tag("Player");
///   bus.add<Rigidbody>().mass = 9000;
class ObjectBuilder {
 public:
  ObjectBuilder(Object& object) : object_(&object) {}  // NOLINT: builders pass for objects

  ObjectBuilder& at(Vector3 localPosition) {
    object_->transform().setLocalPosition(localPosition);
    return *this;
  }
  ObjectBuilder& rotated(Vector3 localEulerDegrees) {
    object_->transform().setLocalEulerAngles(localEulerDegrees);
    return *this;
  }
  ObjectBuilder& scaled(Vector3 localScale) {
    object_->transform().setLocalScale(localScale);
    return *this;
  }
  ObjectBuilder& scaled(float uniform) { return scaled({uniform, uniform, uniform}); }
  ObjectBuilder& tag(std::string tag) {
    object_->setTag(std::move(tag));
    return *this;
  }
  ObjectBuilder& layer(int layer) {
    object_->setLayer(layer);
    return *this;
  }
  ObjectBuilder& active(bool on) {
    object_->setActive(on);
    return *this;
  }
  template <class T, class... Args>
  T& add(Args&&... args) {
    return object_->addComponent<T>(std::forward<Args>(args)...);
  }
  /// Adds T and hands it to `configure`; returns the builder for chaining.
  template <class T, class F>
  ObjectBuilder& with(F&& configure) {
    configure(object_->addComponent<T>());
    return *this;
  }
  ObjectBuilder child(std::string name) const { return object_->engine().createObject(std::move(name), object_); }

  Object& object() const { return *object_; }
  operator Object&() const { return *object_; }  // NOLINT
  Object* operator->() const { return object_; }

 private:
  Object* object_;
};

namespace build {
inline ObjectBuilder object(Engine& engine, std::string name, Object* parent = nullptr) {
  return engine.createObject(std::move(name), parent);
}
}  // namespace build

}  // namespace sb
