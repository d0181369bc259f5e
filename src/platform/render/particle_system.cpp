// Particle emission and simulation.
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/render_world.h"

namespace sb {
namespace {

/// Largest step of simulate(), seconds: long jumps behave like a run of frames.
constexpr float kSimulateStep = 1.f / 50;
/// Shortest emission cycle, seconds; keeps a zero duration from spinning.
constexpr float kMinDuration = 0.05f;
/// Seconds of slack at a cycle's end: float frame times summing to just under it still close the cycle.
constexpr float kCycleSlack = 1e-5f;
/// Standard gravity, units per second squared.
constexpr float kGravity = 9.81f;

}  // namespace

void ParticleSystem::awake() {
  // The drawn seed is stored in randomSeed, so restartState can later reseed with the same value
  // and repeat the run.
  if (useAutoRandomSeed) randomSeed = static_cast<std::uint32_t>(engine().random().nextBits());
  random_.setSeed(randomSeed);
  engine().service<RenderWorld>().add(*this);
}

void ParticleSystem::onEnable() {
  // Starts this system alone, leaving its children to their own playOnAwake.
  if (playOnAwake) play(false);
}

std::vector<ParticleSystem*> ParticleSystem::family(bool withChildren) {
  if (!withChildren) return {this};
  return object().getComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::restartState() {
  particles_.clear();
  random_.setSeed(randomSeed);
  cycleTime_ = 0;
  delayLeft_ = std::max(startDelay, 0.f);
  emitAccumulator_ = 0;
  stoppedEmitting_ = false;
  playing_ = true;
  paused_ = false;
}

// A paused system resumes where it was, a playing one is left alone, and a stopped one begins a
// new cycle. Unlike restartState, this neither removes living particles nor reseeds the random
// source.
void ParticleSystem::play(bool withChildren) {
  for (ParticleSystem* s : family(withChildren)) {
    if (s->paused_) {
      s->paused_ = false;
      s->playing_ = true;
    } else if (!s->playing_) {
      s->cycleTime_ = 0;
      s->delayLeft_ = std::max(s->startDelay, 0.f);
      s->emitAccumulator_ = 0;
      s->stoppedEmitting_ = false;
      s->playing_ = true;
    }
  }
}

// Without clearing, living particles keep isAlive true, so step goes on moving them until they
// expire while advance emits no more.
void ParticleSystem::stop(bool withChildren, ParticleStopBehavior behavior) {
  for (ParticleSystem* s : family(withChildren)) {
    s->playing_ = false;
    s->paused_ = false;
    s->stoppedEmitting_ = true;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) s->particles_.clear();
  }
}

void ParticleSystem::pause(bool withChildren) {
  for (ParticleSystem* s : family(withChildren))
    if (s->isAlive()) s->paused_ = true;
}

void ParticleSystem::clear(bool withChildren) {
  for (ParticleSystem* s : family(withChildren)) s->particles_.clear();
}

void ParticleSystem::simulate(float t, bool withChildren, bool restart) {
  for (ParticleSystem* s : family(withChildren)) {
    if (restart) s->restartState();
    else if (!s->playing_ && !s->paused_) s->play(false);
    s->paused_ = false;
    // Calls advance directly, as step would also refuse a system that is not alive. A t of 0.05
    // runs as about 0.02, 0.02 and 0.01; a negative t runs no step.
    for (float left = std::max(t, 0.f); left > 0; left -= kSimulateStep) s->advance(std::min(left, kSimulateStep));
    s->paused_ = true;
  }
}

void ParticleSystem::emit(int count) {
  for (int i = 0; i < count; ++i) emitOne();
}

bool ParticleSystem::isEmitting() const { return playing_ && !paused_ && !stoppedEmitting_ && emissionEnabled; }

Vector3 ParticleSystem::worldPosition(const Particle& p) const {
  return simulationSpace == ParticleSpace::World ? p.position : transform().transformPoint(p.position);
}

void ParticleSystem::step(float dt) {
  if (paused_ || !isAlive()) return;
  advance(dt);
}

void ParticleSystem::emitOne() {
  // Particles over the limit are discarded, not queued for later.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Vector3 pos, dir = Vector3::forward();
  switch (shape) {
    case ParticleShape::Sphere:
    case ParticleShape::Hemisphere: {
      pos = random_.insideUnitSphere() * shapeRadius;
      dir = random_.onUnitSphere();
      // Mirroring the back half onto +Z uses the same number of random draws as the full sphere.
      if (shape == ParticleShape::Hemisphere && dir.z < 0) dir.z = -dir.z;
      if (shape == ParticleShape::Hemisphere && pos.z < 0) pos.z = -pos.z;
      break;
    }
    case ParticleShape::Cone: {
      Vector2 c = random_.insideUnitCircle();
      // The same c sets position and lean, so a particle at the centre flies straight along +Z and
      // one on the rim leans by the full angle. The clamp keeps the tangent finite, short of 90
      // degrees.
      float spread = std::tan(clamp(shapeAngle, 0.f, 89.f) * kDeg2Rad);
      pos = {c.x * shapeRadius, c.y * shapeRadius, 0};
      dir = Vector3{c.x * spread, c.y * spread, 1}.normalized();
      break;
    }
    case ParticleShape::Circle: {
      Vector2 c = random_.insideUnitCircle();
      pos = {c.x * shapeRadius, c.y * shapeRadius, 0};
      dir = Vector3{c.x, c.y, 0}.normalized();
      if (dir == Vector3::zero()) dir = Vector3::right();
      break;
    }
    case ParticleShape::Box: {
      float x = random_.range(-0.5f, 0.5f), y = random_.range(-0.5f, 0.5f), z = random_.range(-0.5f, 0.5f);
      pos = scale(shapeBoxSize, {x, y, z});
      break;
    }
  }
  Particle p;
  // World particles take the transform once, at birth, and do not follow later movement; local
  // ones are converted at each worldPosition call.
  if (simulationSpace == ParticleSpace::World) {
    p.position = transform().transformPoint(pos);
    p.velocity = transform().transformDirection(dir) * startSpeed;
  } else {
    p.position = pos;
    p.velocity = dir * startSpeed;
  }
  p.color = p.startColor = startColor;
  p.size = p.startSize = startSize;
  // The floor keeps advance from dividing by a zero lifetime.
  p.lifetime = std::max(startLifetime, 1e-3f);
  particles_.push_back(p);
}

// Existing particles are moved and expired before new ones are emitted, so a newborn keeps age 0
// and its birth position until the next step, and emission never grows the list while it is being
// walked.
void ParticleSystem::advance(float dt) {
  if (dt <= 0) return;
  Vector3 gravity = Vector3::down() * (kGravity * gravityModifier);
  if (simulationSpace == ParticleSpace::Local) gravity = transform().inverseTransformDirection(gravity);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    float life = clamp01(p.age / p.lifetime);
    // Colour and size are worked out from the birth values, so changes do not compound. With
    // startSize 2 and endSizeFactor 0.5, half a life gives 2 * 0.75 = 1.5.
    p.color = p.startColor;
    if (fadeOut) p.color.a *= 1 - life;
    p.size = p.startSize * lerpUnclamped(1.f, endSizeFactor, life);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (playing_ && !stoppedEmitting_) {
    float left = dt;
    if (delayLeft_ > 0) {
      // Only the rest of the step emits: a delay of 0.03 within a step of 0.05 leaves 0.02.
      float used = std::min(delayLeft_, left);
      delayLeft_ -= used, left -= used;
    }
    const float cycle = std::max(duration, kMinDuration);
    while (left > 0 && !stoppedEmitting_) {
      // Splits the step at cycle ends. With a cycle of 5, a time of 4.9 and 0.25 left, the spans
      // are 0.1 and then 0.15 of the next cycle.
      float span = std::min(left, cycle - cycleTime_);
      float from = cycleTime_, to = cycleTime_ + span;
      if (emissionEnabled) {
        // Carries fractions between steps: rate 10 with spans of 0.016 adds 0.16 each time, so the
        // seventh reaches 1.12, emits one and keeps 0.12.
        emitAccumulator_ += std::max(rateOverTime, 0.f) * span;
        int n = static_cast<int>(std::floor(emitAccumulator_));
        emitAccumulator_ -= static_cast<float>(n);
        emit(n);
        // The range includes from but not to, so a burst on the border of two spans fires once and
        // one at time 0 fires as the cycle starts.
        for (const Burst& b : bursts)
          if (b.time >= from && b.time < to) emit(b.count);
      }
      cycleTime_ = to, left -= span;
      if (cycleTime_ + kCycleSlack >= cycle) {
        if (looping) cycleTime_ = 0;
        else cycleTime_ = cycle, stoppedEmitting_ = true;
      }
    }
  }
  // A system that has finished emitting still counts as playing until its last particle is gone.
  if (playing_ && stoppedEmitting_ && particles_.empty()) playing_ = false;
}

}  // namespace sb
