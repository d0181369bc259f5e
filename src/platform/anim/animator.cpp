// Animator parameters, layer state machines and the inverse-kinematics pass; the service that runs them.
#include "platform/anim/animator.h"

#include <cmath>

#include "platform/anim/animation.h"
#include "platform/core/engine.h"

namespace sb {

// ---- controller --------------------------------------------------------------------------------

void Animator::setController(std::shared_ptr<const AnimatorControllerDef> def) {
  // The definition is stored first because the checks below use findState, which reads it.
  // Clearing the warnings lets a new controller report its own problems.
  def_ = std::move(def);
  warned_.clear();
  if (def_) {
    const std::string who = "Animator on '" + object().name() + "': ";
    for (std::size_t li = 0; li < def_->layers.size(); ++li) {
      const AnimatorLayerDef& layer = def_->layers[li];
      if (layer.states.empty()) log().error(who + "layer '" + layer.name + "' has no states");
      // Written as a negated comparison so that a NaN length is reported along with zero and
      // negative ones.
      for (const AnimatorStateDef& s : layer.states)
        if (!(s.length > 0)) log().error(who + "state '" + s.name + "' has no length; its time stays at 0");
      for (const AnimatorTransitionDef& t : layer.transitions) {
        // An empty source name marks an any-state transition, so there is nothing to look up.
        if (!t.from.empty() && findState(static_cast<int>(li), t.from) < 0)
          log().error(who + "transition from unknown state '" + t.from + "' skipped");
        if (findState(static_cast<int>(li), t.to) < 0)
          log().error(who + "transition to unknown state '" + t.to + "' skipped");
        if (t.conditions.empty() && !t.hasExitTime)
          log().error(who + "transition to '" + t.to + "' has neither conditions nor exit time; skipped");
        for (const AnimatorCondition& c : t.conditions) {
          bool known = false;
          for (const AnimatorParameterDef& p : def_->parameters) known = known || p.name == c.parameter;
          if (!known) log().error(who + "condition on unknown parameter '" + c.parameter + "' never holds");
        }
      }
    }
  }
  // Runs for a null controller too, which empties the layers and makes layerCount 0.
  rebind();
}

// Rebuilds the runtime data from the definition and so drops running transitions. paramNames_ and
// params_ share their indices, and layers_ matches the definition's layers one to one; other
// methods index across them on that basis.
void Animator::rebind() {
  paramNames_.clear();
  params_.clear();
  layers_.clear();
  if (!def_) return;
  for (const AnimatorParameterDef& p : def_->parameters) {
    paramNames_.push_back(p.name);
    Param v{p.type};
    // Ints and floats share one slot, so conditions can compare both through the same field.
    v.f = p.type == AnimatorParameterType::Int ? static_cast<float>(p.defaultInt) : p.defaultFloat;
    v.b = p.defaultBool;
    params_.push_back(v);
  }
  for (std::size_t li = 0; li < def_->layers.size(); ++li) {
    const AnimatorLayerDef& ld = def_->layers[li];
    Layer l;
    l.weight = li == 0 ? 1.f : clamp01(ld.weight);
    // A layer without states keeps current at -1, which evaluateLayer and the state queries treat
    // as nothing to play.
    if (!ld.states.empty()) {
      l.current = ld.defaultState.empty() ? 0 : findState(static_cast<int>(li), ld.defaultState);
      if (l.current < 0) {
        log().error("Animator on '" + object().name() + "': unknown default state '" + ld.defaultState +
                    "'; the first state is used");
        l.current = 0;
      }
    }
    layers_.push_back(l);
  }
}

// ---- parameters --------------------------------------------------------------------------------

int Animator::findParam(std::string_view name) const {
  // With duplicate names the first parameter wins; -1 means there is none.
  for (std::size_t i = 0; i < paramNames_.size(); ++i)
    if (paramNames_[i] == name) return static_cast<int>(i);
  return -1;
}

// Returns -1 for a missing controller, layer or name, so callers may pass an unchecked layer
// index.
int Animator::findState(int layer, std::string_view name) const {
  if (!def_ || layer < 0 || layer >= static_cast<int>(def_->layers.size())) return -1;
  const auto& states = def_->layers[static_cast<std::size_t>(layer)].states;
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::warnOnce(std::string text) const {
  // The insertion succeeds only for a text not seen before, which keeps a call repeated every
  // frame from flooding the log. The set is mutable because const getters warn as well.
  if (warned_.insert(text).second) log().warning("Animator on '" + object().name() + "': " + text);
}

// Finds a parameter and checks its type for the setters and getters. The pointer leads into
// params_, so it must not be kept across a rebind.
const Animator::Param* Animator::param(std::string_view name, AnimatorParameterType type, const char* op) const {
  int i = findParam(name);
  if (i < 0) {
    warnOnce(std::string(op) + ": no parameter '" + std::string(name) + "'");
    return nullptr;
  }
  const Param& p = params_[static_cast<std::size_t>(i)];
  if (p.type != type) {
    warnOnce(std::string(op) + ": parameter '" + std::string(name) + "' is of another type");
    return nullptr;
  }
  return &p;
}

Animator::Param* Animator::param(std::string_view name, AnimatorParameterType type, const char* op) {
  // Dropping const is legitimate here, since this overload is only reached through a non-const
  // Animator.
  return const_cast<Param*>(static_cast<const Animator*>(this)->param(name, type, op));
}

void Animator::setFloat(std::string_view name, float value) {
  // The velocity is cleared so that a later damped call starts from rest instead of carrying on an
  // old movement.
  if (Param* p = param(name, AnimatorParameterType::Float, "setFloat")) p->f = value, p->velocity = 0;
}

void Animator::setFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  Param* p = param(name, AnimatorParameterType::Float, "setFloat");
  if (!p) return;
  // Without a damping time the value jumps to its target. Otherwise smoothDamp keeps its velocity
  // in the parameter between calls, so each parameter eases independently.
  if (dampTime <= 0) p->f = value, p->velocity = 0;
  else p->f = smoothDamp(p->f, value, p->velocity, dampTime, deltaTime);
}

float Animator::getFloat(std::string_view name) const {
  const Param* p = param(name, AnimatorParameterType::Float, "getFloat");
  return p ? p->f : 0.f;
}

void Animator::setInteger(std::string_view name, int value) {
  if (Param* p = param(name, AnimatorParameterType::Int, "setInteger")) p->f = static_cast<float>(value);
}

int Animator::getInteger(std::string_view name) const {
  const Param* p = param(name, AnimatorParameterType::Int, "getInteger");
  return p ? static_cast<int>(p->f) : 0;
}

void Animator::setBool(std::string_view name, bool value) {
  if (Param* p = param(name, AnimatorParameterType::Bool, "setBool")) p->b = value;
}

bool Animator::getBool(std::string_view name) const {
  // A trigger is a different type from a bool, so asking for one here warns and reads false.
  const Param* p = param(name, AnimatorParameterType::Bool, "getBool");
  return p && p->b;
}

void Animator::setTrigger(std::string_view name) {
  if (Param* p = param(name, AnimatorParameterType::Trigger, "setTrigger")) p->b = true;
}

void Animator::resetTrigger(std::string_view name) {
  if (Param* p = param(name, AnimatorParameterType::Trigger, "resetTrigger")) p->b = false;
}

// ---- states ------------------------------------------------------------------------------------

float Animator::normalized(int layer, int state, float time) const {
  // The -1 of an absent state gives 0. Any other index must be valid for the definition; 3 seconds
  // into a 2-second state gives 1.5.
  if (state < 0) return 0;
  float length = def_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)].length;
  return length > 0 ? time / length : 0.f;
}

AnimatorStateInfo Animator::info(int layer, int state, float time) const {
  // A state of -1 gives the empty info, which is also what getNextAnimatorStateInfo returns while
  // no transition runs.
  if (!def_ || layer < 0 || layer >= layerCount() || state < 0) return {};
  const AnimatorStateDef& s = def_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
  return {s.name, normalized(layer, state, time), s.length, s.speed, s.loop};
}

AnimatorStateInfo Animator::getCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  const Layer& l = layers_[static_cast<std::size_t>(layer)];
  return info(layer, l.current, l.time);
}

float Animator::currentNormalizedTime(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0;
  const Layer& l = layers_[static_cast<std::size_t>(layer)];
  if (!def_ || l.current < 0) return 0;
  return normalized(layer, l.current, l.time);
}

AnimatorStateInfo Animator::getNextAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  const Layer& l = layers_[static_cast<std::size_t>(layer)];
  return info(layer, l.next, l.nextTime);
}

bool Animator::isInTransition(int layer) const {
  // A next state of 0 or more is the sole mark of a running transition.
  return layer >= 0 && layer < layerCount() && layers_[static_cast<std::size_t>(layer)].next >= 0;
}

float Animator::getLayerWeight(int layer) const {
  return layer >= 0 && layer < layerCount() ? layers_[static_cast<std::size_t>(layer)].weight : 0.f;
}

void Animator::setLayerWeight(int layer, float weight) {
  // The base layer always counts in full.
  if (layer > 0 && layer < layerCount()) layers_[static_cast<std::size_t>(layer)].weight = clamp01(weight);
}

void Animator::play(std::string_view stateName, int layer, float normalizedTime) {
  int state = -1;
  // The search stops at the lowest layer that has the state and then fixes layer, which is used as
  // an index below.
  if (layer < 0) {
    for (int li = 0; li < layerCount() && state < 0; ++li)
      if ((state = findState(li, stateName)) >= 0) layer = li;
  } else {
    state = findState(layer, stateName);
  }
  if (state < 0) {
    warnOnce("play: no state '" + std::string(stateName) + "'" +
             (layer >= 0 ? " on layer " + std::to_string(layer) : std::string()));
    return;
  }
  Layer& l = layers_[static_cast<std::size_t>(layer)];
  // The blend is dropped before the default time is looked at. While A blends into B, play("A")
  // therefore keeps A at its present time and forgets B.
  l.next = -1;
  // Negative infinity is the default argument and means that no time was given, so a state already
  // playing is not restarted.
  if (std::isinf(normalizedTime) && normalizedTime < 0) {
    if (l.current != state) l.current = state, l.time = 0;
    return;
  }
  l.current = state;
  const AnimatorStateDef& s = def_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
  // The fraction becomes seconds: 0.5 in a 2-second state starts at 1 second. NaN counts as 0 so
  // that it cannot poison the clock.
  l.time = (std::isnan(normalizedTime) ? 0.f : normalizedTime) * s.length;
}

// ---- transitions -------------------------------------------------------------------------------

bool Animator::conditionsHold(const AnimatorTransitionDef& t) const {
  // All conditions must hold. An empty list passes, which is what lets a transition depend on its
  // exit time alone.
  for (const AnimatorCondition& c : t.conditions) {
    int i = findParam(c.parameter);
    if (i < 0) return false;
    const Param& p = params_[static_cast<std::size_t>(i)];
    const bool flag = p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger;
    // Flags read as 1 or 0, so the numeric modes work on them too: Greater with a threshold of 0.5
    // holds for a set bool.
    const float value = flag ? (p.b ? 1.f : 0.f) : p.f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = flag ? p.b : value != 0; break;
      case AnimatorConditionMode::IfNot: ok = flag ? !p.b : value == 0; break;
      case AnimatorConditionMode::Greater: ok = value > c.threshold; break;
      case AnimatorConditionMode::Less: ok = value < c.threshold; break;
      case AnimatorConditionMode::Equals: ok = value == c.threshold; break;
      case AnimatorConditionMode::NotEqual: ok = value != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::consumeTriggers(const AnimatorTransitionDef& t) {
  // Called only for a transition that is being taken, so a trigger tested by a rejected one stays
  // set. Layers run in order, so a trigger used up on layer 0 is already clear when layer 1 is
  // evaluated in the same frame.
  for (const AnimatorCondition& c : t.conditions)
    if (int i = findParam(c.parameter); i >= 0 && params_[static_cast<std::size_t>(i)].type == AnimatorParameterType::Trigger)
      params_[static_cast<std::size_t>(i)].b = false;
}

void Animator::beginTransition(int layerIndex, const AnimatorTransitionDef& t, int target) {
  Layer& l = layers_[static_cast<std::size_t>(layerIndex)];
  // The offset is a fraction of the target's length: 0.25 of a 2-second state starts it at 0.5
  // seconds.
  const float start =
      t.offset * def_->layers[static_cast<std::size_t>(layerIndex)].states[static_cast<std::size_t>(target)].length;
  // Without a duration the state switches at once and no blend is recorded.
  if (t.duration <= 0) {
    l.current = target, l.time = start, l.next = -1;
    return;
  }
  // The current state stays current during the blend; evaluateLayer swaps the two when the
  // duration is over.
  l.next = target, l.nextTime = start;
  l.transitionElapsed = 0, l.transitionDuration = t.duration;
}

void Animator::evaluateLayer(int li, float dt) {
  Layer& l = layers_[static_cast<std::size_t>(li)];
  if (l.current < 0) return;
  const AnimatorLayerDef& ld = def_->layers[static_cast<std::size_t>(li)];
  const AnimatorStateDef& cur = ld.states[static_cast<std::size_t>(l.current)];
  // Taken before the clock moves, because the exit-time test on loops needs both ends of this
  // frame's step.
  const float before = normalized(li, l.current, l.time);
  l.time += dt * cur.speed;
  // During a blend both clocks run and no other transition is considered, even in the frame that
  // ends it. The new state takes over nextTime, so it continues instead of starting again.
  if (l.next >= 0) {
    l.nextTime += dt * ld.states[static_cast<std::size_t>(l.next)].speed;
    l.transitionElapsed += dt;
    if (l.transitionElapsed >= l.transitionDuration) l.current = l.next, l.time = l.nextTime, l.next = -1;
    return;
  }
  const float now = normalized(li, l.current, l.time);
  // Any-state transitions first, then the current state's, in the order given; one per frame.
  for (int pass = 0; pass < 2; ++pass)
    for (const AnimatorTransitionDef& t : ld.transitions) {
      const bool fromAny = t.from.empty();
      if (fromAny != (pass == 0)) continue;
      if (!fromAny && t.from != cur.name) continue;
      if (t.conditions.empty() && !t.hasExitTime) continue;
      const int target = findState(li, t.to);
      // An any-state transition into the state already playing would restart it for as long as its
      // conditions held, so it needs explicit permission. A transition that names its source may
      // lead back to itself.
      if (target < 0 || (fromAny && target == l.current && !t.canTransitionToSelf)) continue;
      if (t.hasExitTime) {
        const float e = t.exitTime;
        // On a loop an exit time below 1 is met once per round, in the frame that crosses it. With
        // 0.9, a step from 1.85 to 1.95 has floors 0 and 1 and passes; the next step to 2.05 has 1
        // and 1 and does not. In the other cases the test stays true once the time is reached, so
        // the conditions may come true later.
        const bool reached = (cur.loop && e < 1) ? std::floor(before - e) < std::floor(now - e) : now >= e;
        if (!reached) continue;
      }
      if (!conditionsHold(t)) continue;
      // Triggers are cleared only after the exit time and the conditions have both passed, so a
      // trigger set early waits for the exit time.
      consumeTriggers(t);
      beginTransition(li, t, target);
      return;
    }
}

// ---- frame -------------------------------------------------------------------------------------

void Animator::evaluate(float dt) {
  if (!def_) return;
  // Every layer advances before the first handler runs, so onAnimatorIK sees this frame's state on
  // all layers.
  for (int li = 0; li < layerCount(); ++li) evaluateLayer(li, dt * speed);
  bool reset = false;
  for (int li = 0; li < layerCount(); ++li) {
    if (!def_->layers[static_cast<std::size_t>(li)].ikPass) continue;
    // The reset happens once per frame, at the first layer with a pass, so goals set there are
    // still present for later layers. A frame without such a layer leaves the old goals alone.
    if (!reset) {
      // Goals hold only what this frame's pass sets; unset goals rest on the body.
      reset = true;
      for (IKGoalState& g : ik_) g = {0, 0, transform().position(), transform().rotation()};
      lookAt_ = {};
      lookAt_.position = transform().position() + transform().forward();
    }
    ++ikPasses_;
    // A handler may destroy the object or change its component list. The owner is therefore tested
    // again on each step, and the loop goes by index and current size instead of holding
    // iterators.
    Ref<Object> owner(&object());
    for (std::size_t i = 0; owner && i < owner->components().size(); ++i) {
      Component* c = owner->components()[i].get();
      if (c->destroyed() || !c->isActiveAndEnabled()) continue;
      guarded(*c, "onAnimatorIK", [&] { c->onAnimatorIK(li); });
    }
  }
}

void Animator::setIKPositionWeight(AvatarIKGoal goal, float w) { ik(goal).positionWeight = clamp01(w); }
void Animator::setIKRotationWeight(AvatarIKGoal goal, float w) { ik(goal).rotationWeight = clamp01(w); }
void Animator::setIKPosition(AvatarIKGoal goal, Vector3 p) { ik(goal).position = p; }
// Normalized so that readers get a pure rotation even from a quaternion that has drifted from unit
// length.
void Animator::setIKRotation(AvatarIKGoal goal, Quaternion q) { ik(goal).rotation = q.normalized(); }

void Animator::setLookAtWeight(float weight, float body, float head, float eyes, float clampWeight) {
  lookAt_.weight = clamp01(weight), lookAt_.bodyWeight = clamp01(body), lookAt_.headWeight = clamp01(head);
  lookAt_.eyesWeight = clamp01(eyes), lookAt_.clampWeight = clamp01(clampWeight);
}

// Registration happens once and has no counterpart on destruction; Animators::update drops
// references that have died.
void Animator::awake() { engine().service<Animators>().add(*this); }

void Animator::onEnable() {
  // The first enable resets nothing, so parameters and states set up before it survive. Only an
  // enable that follows a disable goes back to the defaults.
  if (wasDisabled_ && !keepStateOnDisable) rebind();
  wasDisabled_ = false;
}

void Animator::onDisable() { wasDisabled_ = true; }

// ---- service -----------------------------------------------------------------------------------

void Animators::add(Animator& animator) { animators_.emplace_back(animator); }
void Animators::add(Animation& animation) { animations_.emplace_back(animation); }

// Clears out dead references, then runs the animators and after them the legacy clips.
void Animators::update(float dt) {
  const float unscaled = engine().time().unscaledDeltaTime();
  std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
  std::erase_if(animations_, [](const Ref<Animation>& r) { return !r; });
  // Handlers run during evaluate and may create animators, which would grow the list being walked.
  // The copy keeps the loop valid, and newcomers start next frame. Each reference is still
  // checked, since an earlier handler may have destroyed its target.
  animatorSnapshot_.assign(animators_.begin(), animators_.end());
  for (const Ref<Animator>& ref : animatorSnapshot_)
    if (Animator* a = ref.get(); a && a->isActiveAndEnabled())
      a->evaluate(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : dt);
  // Copied only after the animators have run, so a clip player registered by one of their handlers
  // still advances this frame. Clip players get dt, with no unscaled choice.
  animationSnapshot_.assign(animations_.begin(), animations_.end());
  for (const Ref<Animation>& ref : animationSnapshot_)
    if (Animation* a = ref.get(); a && a->isActiveAndEnabled()) a->advance(dt);
}

}  // namespace sb
