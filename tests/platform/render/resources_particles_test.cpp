// Asset fallbacks, per-renderer material copies, and the particle simulation.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/resources.h"

namespace sb {
namespace {

TEST(Resources, MissingNamesLogOnceAndFallBackToVisibleStandIns) {
  Engine engine;
  auto& res = engine.service<Resources>();
  auto tex = res.texture("BusPaint3");
  // The repeated lookup is deliberate: the log must still hold one message for this name.
  res.texture("BusPaint3");
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->getPixel(0, 0), Color::magenta());
  EXPECT_EQ(engine.log().count("Resources: no texture named 'BusPaint3'; a stand-in is used"), 1u);
  EXPECT_EQ(res.material("Nope"), res.defaultMaterial());
  EXPECT_EQ(res.sprite("Nope")->texture, res.missingTexture());
  EXPECT_EQ(res.mesh("Nope")->type(), PrimitiveType::Box);
  // Built-in shapes are found by name without being registered.
  EXPECT_EQ(res.mesh("Sphere")->type(), PrimitiveType::Sphere);

  res.addTexture(Texture::checker("BusPaint3", Color::red(), Color::white(), 2, 8));
  EXPECT_EQ(res.texture("BusPaint3")->getPixel(0, 0), Color::red());

  // Entries of this kind are kept by name and type. Unlike textures or materials, a failed load
  // gives null, so callers have to check the result.
  res.add<std::string>("Customization/WheelCatalogue", std::make_shared<std::string>("wheels"));
  EXPECT_EQ(*res.load<std::string>("Customization/WheelCatalogue"), "wheels");
  EXPECT_EQ(res.load<int>("Customization/WheelCatalogue"), nullptr) << "another type reads as none";
  EXPECT_EQ(res.load<int>("Customization/Missing"), nullptr);
}

// material() gives a renderer its own copy to change, while sharedMaterial() gives what is in the
// slot. Changes through the first must not reach other users of the same material.
TEST(Material, RendererCopyLeavesTheSharedMaterialAlone) {
  Engine engine;
  auto paint = std::make_shared<Material>("Paint");
  auto& a = engine.createObject("A").addComponent<MeshRenderer>();
  auto& b = engine.createObject("B").addComponent<MeshRenderer>();
  a.setSharedMaterial(paint);
  b.setSharedMaterial(paint);

  // The first call makes the copy and the next returns the same one, so the colour and the offset
  // end up on one material.
  a.material()->color = Color::red();
  a.material()->setMainTextureOffset({0.25f, 0});
  EXPECT_EQ(a.material(), a.sharedMaterial()) << "the copy takes the first slot and is kept";
  EXPECT_NE(a.material(), paint);
  EXPECT_EQ(a.material()->mainTextureOffset(), (Vector2{0.25f, 0}));
  EXPECT_EQ(paint->color, Color::white());
  // B still uses paint itself, so its untouched offset shows that A's change stayed on A's copy.
  EXPECT_EQ(b.sharedMaterial()->mainTextureOffset(), Vector2::zero());

  // A renderer without material gets a copy of the default one.
  auto& c = engine.createObject("C").addComponent<MeshRenderer>();
  EXPECT_NE(c.material(), nullptr);
  // Were this the default material itself, a change made through C would reach everything else
  // that uses it.
  EXPECT_NE(c.material(), engine.service<Resources>().defaultMaterial());
}

// Builds the definition in one expression, so that it can serve in a member initializer.
EngineDef seeded(std::uint64_t seed) {
  EngineDef def;
  def.seed = seed;
  return def;
}

// A free function, so that a test can build the same system in a second engine. It emits 20
// particles a second for 1 s, each living 2 s: about 20 in all, the last gone near 3 s.
ParticleSystem& makeLeaves(Engine& engine, Object* parent = nullptr) {
  Object& o = engine.createObject("Leaves", parent);
  auto& ps = o.addComponent<ParticleSystem>();
  // Each test starts the system itself through play() or simulate().
  ps.playOnAwake = false;
  ps.looping = false;
  ps.duration = 1;
  ps.rateOverTime = 20;
  ps.startLifetime = 2;
  ps.startSpeed = 1;
  ps.shape = ParticleShape::Sphere;
  return ps;
}

struct ParticleTest : ::testing::Test {
  Engine engine{seeded(7)};
  ParticleSystem& make(Object* parent = nullptr) { return makeLeaves(engine, parent); }
};

TEST_F(ParticleTest, RestartedSimulationRepeatsExactlyAndLeavesThePause) {
  ParticleSystem& ps = make();
  // Half a second at 20 a second gives about 10 particles, and simulate() leaves the system
  // paused.
  ps.simulate(0.5f);
  EXPECT_TRUE(ps.isPaused());
  EXPECT_FALSE(ps.isPlaying());
  ASSERT_NEAR(ps.particleCount(), 10, 1);
  // A copy, because the next simulate() changes the system's own list.
  const std::vector<Particle> first = ps.particles();
  ps.simulate(0.3f);
  // simulate() starts over by default. Had it carried on from 0.3 s, there would be about 16
  // particles here instead of 10.
  ps.simulate(0.5f);
  ASSERT_EQ(ps.particles().size(), first.size());
  // Compared exactly, with no tolerance: a repeat must draw the same random values and take the
  // same steps.
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(ps.particles()[i].position, first[i].position);

  // A paused system stands still through frames, then play() carries on from where it was.
  for (int i = 0; i < 30; ++i) engine.tick(1.0 / 60);
  EXPECT_EQ(ps.particles()[0].position, first[0].position);
  ps.play();
  EXPECT_TRUE(ps.isPlaying());
  engine.tick(1.0 / 60);
  EXPECT_NE(ps.particles()[0].position, first[0].position);

  // The same seed gives the same particles in another engine.
  Engine again{seeded(7)};
  ParticleSystem& twin = makeLeaves(again);
  twin.simulate(0.5f);
  ASSERT_EQ(twin.particles().size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(twin.particles()[i].position, first[i].position);
}

TEST_F(ParticleTest, OneShotSystemEndsWhenItsLastParticleDies) {
  ParticleSystem& ps = make();
  ps.play();
  // Sixty frames make 1 s, the whole duration, so emission has ended while the particles still
  // have time to live.
  for (int i = 0; i < 60; ++i) engine.tick(1.0 / 60);
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isPlaying()) << "still playing while particles live";
  EXPECT_NEAR(ps.particleCount(), 20, 1);
  // This brings the total to 185 frames, about 3.08 s, just past the end of the last particle,
  // born near 1 s with 2 s to live.
  for (int i = 0; i < 125; ++i) engine.tick(1.0 / 60);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_TRUE(ps.isStopped());
}

TEST_F(ParticleTest, ChildrenFollowOnlyWhenAsked) {
  ParticleSystem& parent = make();
  ParticleSystem& child = make(&parent.object());
  // The second argument says whether child systems are simulated too; with false the child stays
  // empty.
  parent.simulate(0.5f, false);
  EXPECT_EQ(child.particleCount(), 0);
  parent.simulate(0.5f, true);
  EXPECT_NEAR(child.particleCount(), 10, 1);
  parent.stop(true, ParticleStopBehavior::StopEmittingAndClear);
  // Counts can't be negative, so a sum of zero means that both systems were cleared.
  EXPECT_EQ(parent.particleCount() + child.particleCount(), 0);
  EXPECT_FALSE(child.isPlaying());
}

TEST_F(ParticleTest, BurstsAndTimeScale) {
  ParticleSystem& ps = make();
  // With no steady emission, every particle counted below comes from a burst.
  ps.rateOverTime = 0;
  ps.looping = true;
  // Each burst is a time within the cycle and a count. The cycle lasts 1 s and particles live 2 s,
  // so none dies during this test and the counts just add up.
  ps.bursts = {{0, 5}, {0.5f, 3}};
  ps.play();
  engine.tick(0.25);
  EXPECT_EQ(ps.particleCount(), 5);
  // If unscaled time were used, the next tick would reach 0.55 s and set off the second burst.
  engine.time().setTimeScale(0);
  engine.tick(0.3);
  EXPECT_EQ(ps.particleCount(), 5) << "scaled time stood still";
  engine.time().setTimeScale(1);
  // Scaled time goes from 0.25 to 0.55 s and passes the burst at 0.5 s, so 5 + 3 = 8.
  engine.tick(0.3);
  EXPECT_EQ(ps.particleCount(), 8);
  // At 0.85 s no burst is due, and the one at 0.5 s must not fire twice.
  engine.tick(0.3);
  EXPECT_EQ(ps.particleCount(), 8);
  engine.tick(0.3);  // into the second cycle
  // At 1.15 s the loop has started again and its burst at 0 adds 5 to the 8 still alive.
  EXPECT_EQ(ps.particleCount(), 13);
}

}  // namespace
}  // namespace sb
