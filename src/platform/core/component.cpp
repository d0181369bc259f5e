// Component helpers: context accessors, enabling, sequences and calls by name.
#include "platform/core/component.h"

#include <exception>

#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace sb {

// Passes a component's requests on to the engine that its object belongs to, so the component
// holds no service pointers of its own. The accessors go through object_, which has to be set
// before they are used. Enabling, coroutines and delayed calls end up in the engine's queues and
// schedulers, while a call by name looks up the component's own operation table and runs the entry
// under guarded, which turns a throw into a log line and a false result.
Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }
Log& Component::log() const { return engine().log(); }
Time& Component::time() const { return engine().time(); }
Input& Component::input() const { return engine().input(); }
Random& Component::random() const { return engine().random(); }

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // On an inactive object, or before awake, only the flag changes; Engine::wake reads it later and
  // decides about onEnable then.
  if (!object_->activeInHierarchy() || !awoken_) return;
  if (on)
    engine().enableComponent(*this);
  else
    engine().disableComponent(*this);
}

CoroutineHandle Component::startCoroutine(Co co) {
  if (!object_->activeInHierarchy() || destroyPending_) {
    log().error("Coroutine couldn't be started because the game object '" + object_->name() +
                "' is inactive!");
    // The empty handle tests false. The sequence is destroyed here without having run a line,
    // because a Co starts suspended.
    return {};
  }
  return engine().coroutines().start(this, std::move(co));
}

void Component::stopCoroutine(CoroutineHandle handle) { engine().coroutines().stop(handle); }
void Component::stopAllCoroutines() { engine().coroutines().stopAll(this); }

void Component::invoke(std::string name, float delaySeconds) {
  engine().invokes().add(*this, std::move(name), delaySeconds, -1);
}
void Component::invokeRepeating(std::string name, float delaySeconds, float periodSeconds) {
  // A negative period becomes 0 so that it can't be taken for the -1 that invoke passes.
  engine().invokes().add(*this, std::move(name), delaySeconds, periodSeconds < 0 ? 0 : periodSeconds);
}
void Component::cancelInvoke() { engine().invokes().cancel(*this); }
void Component::cancelInvoke(std::string_view name) { engine().invokes().cancel(*this, name); }
bool Component::isInvoking() const { return engine().invokes().pending(*this); }
bool Component::isInvoking(std::string_view name) const { return engine().invokes().pending(*this, name); }

bool Component::call(std::string_view name, const Arg& arg) {
  const OperationTable* ops = operations();
  const OperationTable::Call* fn = ops ? ops->find(name) : nullptr;
  if (!fn) {
    log().error(std::string(typeName()) + " on '" + object_->name() + "' has no operation " + std::string(name));
    return false;
  }
  // The result is also false when the operation exists but throws.
  return guarded(*this, name, [&] { (*fn)(*this, arg); });
}

// Rethrows the stored exception to read its message; a type not derived from std::exception is
// logged as unknown.
void logHandlerException(Component& c, std::string_view handler, std::exception_ptr error) {
  std::string what = "unknown exception";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  c.log().error("Exception in " + std::string(c.typeName()) + "." + std::string(handler) + " on '" +
                c.object().name() + "': " + what);
}

}  // namespace sb
