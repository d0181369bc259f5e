// Timed sequences as C++20 coroutines: wait scaled or real seconds, a frame, the end of the frame or a physics step.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>
#include <utility>

namespace sb {

class Component;
class Time;
class Log;

/// Names a started sequence so that it can be stopped.
struct CoroutineHandle {
  std::uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
};

namespace detail {
struct CoEntry;
}

/// A timed sequence. Return it from a member function and hand it to `Component::startCoroutine`,
/// or `co_await` it from another sequence to run it as a nested step.
class Co {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;
    detail::CoEntry* entry = nullptr;
    std::exception_ptr error;

    Co get_return_object() { return Co(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto next = h.promise().continuation;
        return next ? next : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Co() = default;
  explicit Co(Handle h) : h_(h) {}
  Co(Co&& other) noexcept : h_(std::exchange(other.h_, {})) {}
  Co& operator=(Co&& other) noexcept {
    if (this != &other) {
      reset();
      h_ = std::exchange(other.h_, {});
    }
    return *this;
  }
  Co(const Co&) = delete;
  Co& operator=(const Co&) = delete;
  ~Co() { reset(); }

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return !h_ || h_.done(); }
  Handle handle() const { return h_; }
  Handle release() { return std::exchange(h_, {}); }

  // Awaiting a sequence runs it inside the current one and resumes here when it ends.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
      child.promise().continuation = parent;
      child.promise().entry = parent.promise().entry;
      return child;
    }
    void await_resume() const {
      if (child && child.promise().error) std::rethrow_exception(child.promise().error);
    }
  };
  Awaiter operator co_await() const& noexcept { return Awaiter{h_}; }

 private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

namespace detail {

enum class WaitKind : std::uint8_t { None, Seconds, Realtime, NextFrame, EndOfFrame, FixedStep, Until };

/// One running sequence as the scheduler sees it.
class CoroutineScheduler;

struct CoEntry {
  Co root;
  CoroutineScheduler* scheduler = nullptr;
  std::uint32_t id = 0;
  Component* owner = nullptr;  // cleared when the owner stops or dies
  std::coroutine_handle<> leaf;
  WaitKind kind = WaitKind::None;
  double until = 0;
  std::uint64_t frame = 0;
  std::uint64_t fixedStep = 0;
  std::function<bool()> predicate;
  bool stopped = false;
  bool running = false;
};

struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};

/// Runs sequences: starts them, wakes them when their wait is over, stops them.
class CoroutineScheduler {
 public:
  CoroutineScheduler(const sb::Time& time, sb::Log& log) : time_(time), log_(log) {}
  ~CoroutineScheduler();
  CoroutineScheduler(const CoroutineScheduler&) = delete;
  CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

  /// Runs `co` at once up to its first wait.
  CoroutineHandle start(Component* owner, Co co);
  void stop(CoroutineHandle handle);
  void stopAll(Component* owner);
  /// Frame phase: waits on seconds, real seconds, the next frame and predicates.
  void runDue();
  void runEndOfFrame();
  void runAfterFixedStep();
  std::size_t running() const;

  const sb::Time& time() const { return time_; }

 private:
  void resume(CoEntry& e);
  void sweep();
  const sb::Time& time_;
  sb::Log& log_;
  std::vector<std::unique_ptr<CoEntry>> entries_;
  std::uint32_t nextId_ = 1;
  int depth_ = 0;
};

}  // namespace detail

/// Resumes on the first frame at which `seconds` of scaled time have passed (never the same frame).
struct WaitForSeconds : detail::WaitBase {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_suspend(Co::Handle h) const;
};
/// Like WaitForSeconds, in real time: time scale 0 does not stall it.
struct WaitForSecondsRealtime : detail::WaitBase {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_suspend(Co::Handle h) const;
};
/// Resumes in the next frame's sequence phase.
struct NextFrame : detail::WaitBase {
  bool await_suspend(Co::Handle h) const;
};
/// Resumes at the end of this frame, after drawing.
struct WaitForEndOfFrame : detail::WaitBase {
  bool await_suspend(Co::Handle h) const;
};
/// Resumes after the next physics step.
struct WaitForFixedUpdate : detail::WaitBase {
  bool await_suspend(Co::Handle h) const;
};
/// Resumes on the first frame at which `predicate` holds (checked once per frame).
/// Name it before awaiting (`WaitUntil until(...); co_await until;`): g++ 12 may destroy a temporary twice
/// when it is built inside a co_await expression from another temporary (the lambda).
struct WaitUntil : detail::WaitBase {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_suspend(Co::Handle h) const;
};

}  // namespace sb
