// The sequence scheduler: waking, stopping and containing errors of timed sequences.
#include "platform/core/coroutine.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"

namespace sb {

namespace {
/// Frame times add up in binary fractions; a wait of 0.1 s must not miss its sixth 60 Hz frame.
constexpr double kTimeSlack = 1e-6;  // seconds
// The entry is null for a sequence that no scheduler has started. Each wait then returns false
// from await_suspend, which makes the coroutine carry on at once instead of suspending. A nested
// sequence gets its parent's pointer in Co::Awaiter, so a whole chain shares the entry of its
// root.
detail::CoEntry* entryOf(Co::Handle h) { return h.promise().entry; }
}  // namespace

bool WaitForSeconds::await_suspend(Co::Handle h) const {
  auto* e = entryOf(h);
  if (!e) return false;
  // The leaf is the innermost sequence: if A awaits B and B awaits this, the scheduler must resume
  // B, not A.
  e->leaf = h;
  e->kind = detail::WaitKind::Seconds;
  e->until = e->scheduler->time().time() + seconds;
  // With 0 seconds the deadline is already met, so this frame stamp is what holds the wait until
  // the next frame.
  e->frame = e->scheduler->time().frameCount();
  return true;
}

bool WaitForSecondsRealtime::await_suspend(Co::Handle h) const {
  auto* e = entryOf(h);
  if (!e) return false;
  e->leaf = h;
  e->kind = detail::WaitKind::Realtime;
  e->until = e->scheduler->time().unscaledTime() + seconds;
  e->frame = e->scheduler->time().frameCount();
  return true;
}

bool NextFrame::await_suspend(Co::Handle h) const {
  auto* e = entryOf(h);
  if (!e) return false;
  e->leaf = h;
  e->kind = detail::WaitKind::NextFrame;
  e->frame = e->scheduler->time().frameCount();
  return true;
}

bool WaitForEndOfFrame::await_suspend(Co::Handle h) const {
  auto* e = entryOf(h);
  if (!e) return false;
  e->leaf = h;
  e->kind = detail::WaitKind::EndOfFrame;
  e->frame = e->scheduler->time().frameCount();
  return true;
}

bool WaitForFixedUpdate::await_suspend(Co::Handle h) const {
  auto* e = entryOf(h);
  if (!e) return false;
  e->leaf = h;
  // No frame stamp here: one frame may hold several fixed steps, and each of them may wake the
  // sequence.
  e->kind = detail::WaitKind::FixedStep;
  return true;
}

bool WaitUntil::await_suspend(Co::Handle h) const {
  auto* e = entryOf(h);
  if (!e) return false;
  e->leaf = h;
  e->kind = detail::WaitKind::Until;
  // The entry gets a copy, because resume clears it; the awaiter keeps its own and can be awaited
  // again.
  e->predicate = predicate;
  e->frame = e->scheduler->time().frameCount();
  return true;
}

namespace detail {

CoroutineScheduler::~CoroutineScheduler() { entries_.clear(); }

CoroutineHandle CoroutineScheduler::start(Component* owner, Co co) {
  if (!co.valid() || co.done()) return {};
  auto entry = std::make_unique<CoEntry>();
  entry->scheduler = this;
  entry->id = nextId_++;
  // Id 0 means no sequence, so the counter skips it when it wraps around.
  if (nextId_ == 0) nextId_ = 1;
  entry->owner = owner;
  entry->root = std::move(co);
  entry->root.handle().promise().entry = entry.get();
  entry->leaf = entry->root.handle();
  CoEntry& e = *entry;
  // The entry must be listed before its first run, since the body may start or stop sequences.
  // Entries are held by pointer, so e stays valid when the vector grows.
  entries_.push_back(std::move(entry));
  if (owner) ++owner->coroutines_;
  // The handle is non-empty even if the sequence ends during this first run; stopping it
  // afterwards finds nothing to do.
  const CoroutineHandle handle{e.id};
  resume(e);
  return handle;
}

void CoroutineScheduler::resume(CoEntry& e) {
  e.kind = WaitKind::None;
  e.predicate = nullptr;
  // While this is set, the run methods skip the entry and sweep keeps its coroutine frame alive.
  e.running = true;
  ++depth_;
  // One resume can pass through several levels: when a nested sequence ends, its final awaiter
  // hands control straight to the parent.
  e.leaf.resume();
  --depth_;
  e.running = false;
  // Only the root's error is looked at, as a nested error is rethrown in the parent when its
  // co_await resumes.
  if (e.root.done()) {
    if (auto err = e.root.handle().promise().error; err && e.owner)
      logHandlerException(*e.owner, "coroutine", err);
    else if (err)
      log_.error("Exception in a coroutine without an owner");
    e.stopped = true;
  }
  // A stop during the run has already cleared the owner and lowered its count, so this test
  // prevents a second decrement.
  if (e.stopped && e.owner) {
    --e.owner->coroutines_;
    e.owner = nullptr;
  }
}

void CoroutineScheduler::stop(CoroutineHandle handle) {
  for (auto& e : entries_)
    if (e->id == handle.id && !e->stopped) {
      // Entries are marked, not erased, because the call may come from a sequence that one of the
      // run loops is resuming.
      e->stopped = true;
      if (e->owner) --e->owner->coroutines_;
      e->owner = nullptr;
    }
}

void CoroutineScheduler::stopAll(Component* owner) {
  if (!owner || owner->coroutines_ == 0) return;
  for (auto& e : entries_)
    if (e->owner == owner && !e->stopped) {
      e->stopped = true;
      e->owner = nullptr;
    }
  owner->coroutines_ = 0;
}

void CoroutineScheduler::runDue() {
  const std::uint64_t frame = time_.frameCount();
  // The count is fixed up front: a sequence started during this pass has already run to its first
  // wait and is looked at in a later pass.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    CoEntry& e = *entries_[i];
    if (e.stopped || e.running) continue;
    bool due = false;
    switch (e.kind) {
      case WaitKind::Seconds: due = frame > e.frame && time_.time() + kTimeSlack >= e.until; break;
      case WaitKind::Realtime: due = frame > e.frame && time_.unscaledTime() + kTimeSlack >= e.until; break;
      case WaitKind::NextFrame: due = frame > e.frame; break;
      case WaitKind::Until: due = frame > e.frame && e.predicate && e.predicate(); break;
      default: break;
    }
    if (due) resume(e);
  }
  sweep();
}

void CoroutineScheduler::runEndOfFrame() {
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    CoEntry& e = *entries_[i];
    // Each entry is visited once per pass, so a sequence that waits for the end of the frame again
    // resumes in the next frame.
    if (!e.stopped && !e.running && e.kind == WaitKind::EndOfFrame) resume(e);
  }
  sweep();
}

void CoroutineScheduler::runAfterFixedStep() {
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    CoEntry& e = *entries_[i];
    if (!e.stopped && !e.running && e.kind == WaitKind::FixedStep) resume(e);
  }
  sweep();
}

std::size_t CoroutineScheduler::running() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

void CoroutineScheduler::sweep() {
  // A sequence is still on the call stack; erasing now would shift entries under the loop that
  // resumed it.
  if (depth_ > 0) return;
  std::erase_if(entries_, [](const auto& e) { return e->stopped && !e->running; });
}

}  // namespace detail
}  // namespace sb
