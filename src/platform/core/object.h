// Scene objects: name, tag, layer, active flags, hierarchy, transform and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"

namespace sb {

class Engine;
class Scene;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

class Object : public Trackable {
 public:
  Object(Engine& engine, std::string name);
  ~Object() override;

  Engine& engine() const { return *engine_; }
  Scene* scene() const { return scene_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Deactivating calls onDisable and ends the sequences of every component below; reactivating
  /// calls onEnable (and awake the first time) but does not bring the sequences back.
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  Object* parent() const { return parent_; }
  const std::vector<Object*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  /// nullptr when out of range.
  Object* child(int index) const;
  void setParent(Object* parent, bool worldPositionStays = true);
  bool isChildOf(const Object& other) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling() { setSiblingIndex(static_cast<int>(1u << 30)); }
  void setAsFirstSibling() { setSiblingIndex(0); }
  /// Child lookup by path "B/C" below this object; finds inactive children too.
  Object* findChild(std::string_view path) const;
  Object& root();

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& c = *owned;
    c.emptyHandlers_ = detail::emptyFrameHandlers<T>();
    // A class with its own visibility handlers makes the visibility pass follow this object's renderers.
    if constexpr (detail::hearsVisibility<T>())
      if (!hearsVisibility_) {
        hearsVisibility_ = true;
        ++listenerClock_;
      }
    attach(std::move(owned));
    return c;
  }
  /// Some component added here has its own onBecameVisible or onBecameInvisible (it stays so once set).
  bool hearsVisibility() const { return hearsVisibility_; }
  /// Rises whenever some object gains its first component with visibility handlers.
  static std::uint64_t listenerClock() { return listenerClock_; }
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
    return out;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Object* c : children_)
      if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (o->activeInHierarchy_ || o == this)
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Calls the named operation on every component that declares it, if this object is active.
  void sendMessage(std::string_view name, const Arg& arg = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver);
  void sendMessage(std::string_view name, SendMessageOptions options) { sendMessage(name, {}, options); }

  /// Destruction was asked for; it happens at the end of the frame.
  bool destroyPending() const { return destroyPending_; }
  /// A path of names from the root, for logs ("Canvas/Panel/Button").
  std::string path() const;

 private:
  friend class Engine;
  void attach(std::unique_ptr<Component> c);
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (Object* c : children_) c->collectInChildren<T>(out, includeInactive);
  }
  void refreshActive(bool parentActive);

  Engine* engine_;
  Scene* scene_ = nullptr;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  bool awakePending_ = false;
  bool hearsVisibility_ = false;
  static inline std::uint64_t listenerClock_ = 0;  // main-thread only
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
  std::size_t slot_ = 0;  // index in the engine's object list
};

template <class T>
T* Component::getComponent() const {
  return object_->getComponent<T>();
}

}  // namespace sb
