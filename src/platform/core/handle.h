// Generation-checked handles: references to objects and components that read as null once the target is gone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace sb {

class Trackable;

namespace detail {

/// Process-wide slot table. A slot's generation rises each time its target dies, so stale handles miss.
class HandleTable {
 public:
  struct Slot {
    Trackable* target = nullptr;
    std::uint32_t generation = 1;
  };
  /// Defined here so that every handle read inlines it: the frame resolves handles by the thousand.
  static HandleTable& instance() {
    static HandleTable table;
    return table;
  }

  std::uint32_t acquire(Trackable* target);
  void release(std::uint32_t index);
  Trackable* resolve(std::uint32_t index, std::uint32_t generation) const {
    if (index >= slots_.size()) return nullptr;
    const Slot& s = slots_[index];
    return s.generation == generation ? s.target : nullptr;
  }
  std::uint32_t generationOf(std::uint32_t index) const { return slots_[index].generation; }

 private:
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace detail

/// Base of everything a handle can point at (objects and components).
class Trackable {
 public:
  Trackable() : index_(detail::HandleTable::instance().acquire(this)) {
    generation_ = detail::HandleTable::instance().generationOf(index_);
  }
  Trackable(const Trackable&) = delete;
  Trackable& operator=(const Trackable&) = delete;
  virtual ~Trackable() { detail::HandleTable::instance().release(index_); }

  std::uint32_t handleIndex() const { return index_; }
  std::uint32_t handleGeneration() const { return generation_; }

 private:
  std::uint32_t index_;
  std::uint32_t generation_;
};

/// A reference that reads as null once its target is destroyed (also when the target's scene unloads).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit on purpose, like assigning a field in the scene
    if (target) {
      index_ = target->handleIndex();
      generation_ = target->handleGeneration();
    }
  }
  Ref(T& target) : Ref(&target) {}
  template <class U>
    requires std::is_base_of_v<T, U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const {
    if (generation_ == 0) return nullptr;
    return static_cast<T*>(detail::HandleTable::instance().resolve(index_, generation_));
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { generation_ = 0; }

 private:
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace sb
