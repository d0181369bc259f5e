// Particle systems: emission, a deterministic simulation, and the particles as billboards for the renderer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/random.h"
#include "platform/math/color.h"
#include "platform/render/material.h"

namespace sb {

/// One billboard: where, how fast, what colour and size, and how old.
struct Particle {
  Vector3 position;  ///< world space, or the system's own space when simulationSpace is Local
  Vector3 velocity;  ///< units per second, same space as position
  Color color = Color::white();       ///< now (alpha fading when the system fades out)
  Color startColor = Color::white();  ///< at birth
  float size = 1;       ///< units across, now
  float startSize = 1;  ///< units across, at birth
  float lifetime = 1;  ///< seconds it lives in all
  float age = 0;       ///< seconds lived
};

enum class ParticleShape { Sphere, Hemisphere, Cone, Circle, Box };
enum class ParticleSpace { Local, World };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

/// Emits particles while playing, for `duration` seconds (again and again when looping). Each system draws
/// from its own random source seeded by `randomSeed`, so a restarted simulation repeats itself exactly.
class ParticleSystem : public Component {
  SB_COMPONENT(ParticleSystem)
 public:
  float duration = 5;          ///< seconds of one emission cycle
  bool looping = true;
  bool playOnAwake = true;     ///< plays whenever the component is enabled
  float startDelay = 0;        ///< seconds before emission begins
  float startLifetime = 5;     ///< seconds
  float startSpeed = 5;        ///< units per second
  float startSize = 1;         ///< units
  Color startColor = Color::white();
  float gravityModifier = 0;   ///< multiple of 9.81 units per second squared, downwards
  int maxParticles = 1000;
  bool emissionEnabled = true;
  float rateOverTime = 10;     ///< particles per second
  /// Particles emitted at once at a time into each cycle.
  struct Burst {
    float time = 0;  ///< seconds into the cycle
    int count = 10;
  };
  std::vector<Burst> bursts;
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 1;       ///< units
  float shapeAngle = 25;       ///< cone half-angle, degrees
  Vector3 shapeBoxSize = Vector3::one();  ///< units
  ParticleSpace simulationSpace = ParticleSpace::Local;
  bool useUnscaledTime = false;
  /// Fade colour alpha to 0 over each particle's life.
  bool fadeOut = false;
  /// Size at the end of life as a fraction of the start size.
  float endSizeFactor = 1;
  bool useAutoRandomSeed = true;
  std::uint32_t randomSeed = 0;  ///< used when useAutoRandomSeed is off, or drawn from the engine at wake-up
  /// Drawn as camera-facing quads with this material (null: the default particle look).
  std::shared_ptr<Material> material;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  void play(bool withChildren = true);
  void stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void pause(bool withChildren = true);
  void clear(bool withChildren = true);
  /// Advances by t seconds at once (from a fresh start when restart), then leaves the system paused.
  void simulate(float t, bool withChildren = true, bool restart = true);
  /// Emits count particles now, playing or not.
  void emit(int count);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
  bool isEmitting() const;
  /// Playing, or still holding live particles.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Seconds into the current cycle.
  float time() const { return cycleTime_; }
  const std::vector<Particle>& particles() const { return particles_; }
  /// A particle's position in world space, whatever the simulation space.
  Vector3 worldPosition(const Particle& p) const;

  /// One frame of simulation while active and enabled; RenderWorld calls it after the frame's update.
  void step(float dt);

  void awake() override;
  void onEnable() override;

 private:
  std::vector<ParticleSystem*> family(bool withChildren);
  void restartState();
  void emitOne();
  void advance(float dt);

  std::vector<Particle> particles_;
  Random random_;
  bool playing_ = false;
  bool paused_ = false;
  bool stoppedEmitting_ = false;
  float cycleTime_ = 0;
  float delayLeft_ = 0;
  float emitAccumulator_ = 0;
};

}  // namespace sb
