// Objects: activation, hierarchy, child lookup and messages.
#include "platform/core/object.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace sb {

// Keeps an object's place in the tree and its effective active state consistent. Both setActive
// and setParent end in refreshActive, which carries a changed state down to the components and
// children. Lookups and messages read the resulting links and flags. Parent, child and root links
// are plain pointers, while components are owned by their object.
Object::Object(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Object::~Object() = default;

// The back pointer is set before registration, so the engine receives a component that already
// knows its object. The reference is taken first because the move leaves `c` null.
void Object::attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  engine_->registerComponent(ref);
}

Object* Object::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

void Object::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Under an inactive parent only the object's own flag changes; the effective state stays false
  // until the parent becomes active.
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::refreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_ && !destroyPending_;
  // An unchanged result ends the walk here, since children depend on this object only through its
  // effective state.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) {
    engine_->wake(*this);
  } else {
    for (auto& c : components_) {
      engine_->disableComponent(*c);
      engine_->coroutines().stopAll(c.get());
    }
  }
  // Children see the change after their parent, top down.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(now);
}

void Object::setParent(Object* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Walking up from the new parent also catches the object itself, so no cycle can form that would
  // make the upward loops endless.
  for (Object* p = parent; p; p = p->parent_)
    if (p == this) {
      engine_->log().error("Cannot make '" + name_ + "' a child of its own descendant");
      return;
    }
  // World values must be read before the links change, because afterwards they would be derived
  // from the new parent.
  const Vector3 pos = transform_.position();
  const Quaternion rot = transform_.rotation();
  const Vector3 scl = transform_.lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  if (scene_ && !parent_) std::erase(scene_->roots_, this);
  parent_ = parent;
  transform_.touch();
  if (parent_) {
    parent_->children_.push_back(this);
    // The whole subtree moves to the parent's scene, so that no child keeps a scene that may unload.
    if (parent_->scene_ != scene_) {
      std::vector<Object*> subtree{this};
      // The list grows while it is walked, so an index is used where an iterator would be
      // invalidated.
      for (std::size_t i = 0; i < subtree.size(); ++i) {
        subtree[i]->scene_ = parent_->scene_;
        for (Object* c : subtree[i]->children_) subtree.push_back(c);
      }
    }
  } else if (scene_) {
    scene_->roots_.push_back(this);
  }
  if (worldPositionStays) {
    transform_.setPosition(pos);
    transform_.setRotation(rot);
    Vector3 ps = parent_ ? parent_->transform_.lossyScale() : Vector3::one();
    // A world scale of 2 under a parent scale of 4 gives a local 0.5; a zero parent scale keeps
    // the world value instead of dividing.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    transform_.setLocalScale({div(scl.x, ps.x), div(scl.y, ps.y), div(scl.z, ps.z)});
  }
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

bool Object::isChildOf(const Object& other) const {
  for (const Object* p = this; p; p = p->parent_)
    if (p == &other) return true;
  return false;
}

int Object::siblingIndex() const {
  // With neither parent nor scene, the object searches its own children, is not found there and
  // reports 0.
  const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Object::setSiblingIndex(int index) {
  auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!list) return;
  std::erase(*list, this);
  // Clamping follows the removal: in a list of four, three remain, so the huge index from
  // setAsLastSibling becomes 3, the end.
  index = std::clamp(index, 0, static_cast<int>(list->size()));
  list->insert(list->begin() + index, this);
}

Object* Object::findChild(std::string_view path) const {
  const Object* at = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "/B//C" finds the same object as "B/C".
    if (part.empty()) continue;
    const Object* next = nullptr;
    for (Object* c : at->children_)
      if (c->name_ == part && !c->destroyPending_) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  // A path without any names never leaves this object and gives nullptr.
  return at == this ? nullptr : const_cast<Object*>(at);
}

Object& Object::root() {
  Object* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

void Object::sendMessage(std::string_view name, const Arg& arg, SendMessageOptions options) {
  if (!activeInHierarchy_) return;
  bool received = false;
  // Components added by a receiver do not get this message.
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Fetched by index each round, because a receiver that adds a component may reallocate the
    // vector.
    Component* c = components_[i].get();
    const OperationTable* ops = c->operations();
    const OperationTable::Call* fn = ops ? ops->find(name) : nullptr;
    if (!fn) continue;
    received = true;
    guarded(*c, name, [&] { (*fn)(*c, arg); });
  }
  if (!received && options == SendMessageOptions::RequireReceiver)
    engine_->log().error("SendMessage " + std::string(name) + " has no receiver!");
}

std::string Object::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

}  // namespace sb
