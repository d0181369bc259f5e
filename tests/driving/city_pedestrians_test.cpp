// City pedestrians: the manager's limits and status, the spawner's free spots, the despawner, the walking
// body and the fall into a ragdoll.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "driving/ai_character_control.h"
#include "driving/ai_contoller.h"
#include "driving/create_ai.h"
#include "driving/despawn_when_far.h"
#include "driving/third_person_character.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_builder.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "scenes/driving_pedestrians.h"
#include "scenes/driving_props.h"

namespace {

// Tick length in seconds. seconds() divides by it, so one simulated second is 60 ticks.
constexpr double kFrame = 1.0 / 60;
/// Metres of the square town the tests walk in.
constexpr float kTown = 1000;

// load() registers build() as the one scene, switches to it and ticks once, and build() fills in
// `ai` and `spawner`. Both are therefore usable from a test after load() but not before.
// `spawning` and `extra` work the other way round: build() reads them, so a test sets them first.
struct CityPedestrians : ::testing::Test {
  sb::Engine engine;
  std::shared_ptr<game::PropKit> kit = std::make_shared<game::PropKit>();
  sb::Ref<AIContoller> ai;
  sb::Ref<CreateAI> spawner;
  /// Whether the spawner works from the first frame.
  bool spawning = false;
  /// Builds objects in the scene after the town (before its first frame).
  std::function<void(sb::Engine&)> extra;

  // The tick belongs to loading: with `spawning` on, the first pedestrian is already in the town
  // when this returns. Calling it again replaces the old town, which lets one test run several
  // rounds on the same engine.
  void load() {
    engine.scenes().setBuildList({{"Town", [this](sb::Engine& e) { build(e); }}});
    engine.scenes().switchNow(0);
    engine.tick(kFrame);
  }
  void build(sb::Engine& e) {
    // The box is 1 high and centred at y = -0.5, so its top lies at y = 0, the height of the
    // navigation quads and of the spawn points.
    sb::build::object(e, "Ground").add<sb::BoxCollider>(sb::Vector3{kTown, 1, kTown}, sb::Vector3{0, -0.5f, 0});
    auto& nav = e.service<sb::NavBuilder>();
    nav.settings.cellSize = 1;
    sb::NavGeometry g;
    // Defined before any quad is added, because the sidewalk quad carries this index.
    const int npc = nav.areas().define("NPC", e.log());
    const float h = kTown / 2;
    // Sidewalk to the west, open ground to the east, as pedestrians find them in town.
    g.addQuad({-h, 0, -h}, {-h, 0, h}, {0, 0, h}, {0, 0, -h}, npc);
    // Shares the edge x = 0 with the sidewalk quad, so the two halves meet there. Tests that need
    // a pedestrian well inside the sidewalk place it at a negative x such as -250.
    g.addQuad({0, 0, -h}, {0, 0, h}, {h, 0, h}, {h, 0, -h}, 0);
    // ASSERT needs a function returning void, and a failure ends build() but not the test; `ai`
    // and `spawner` then keep the values they had.
    ASSERT_TRUE(nav.build(g));
    auto manager = sb::build::object(e, "AIContoller");
    ai = &manager.add<AIContoller>();
    ai->humansPrefabs = {game::pedestrianPrefab(kit, 0)};
    spawner = &sb::build::object(e, "Spawner").add<CreateAI>();
    spawner->createHumans = spawning;
    // Runs last so that the hook can already reach `ai` and `spawner`, and still before the first
    // frame. The status test needs both: it switches showStatus off here.
    if (extra) extra(e);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.tick(kFrame);
  }
  // Adding 0.5 rounds to the nearest tick, since the cast cuts off decimals. For 0.9 seconds the
  // division may land just below 54, and the result is still 54 ticks.
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
  std::vector<AICharacterControl*> walkers() const { return engine.findObjectsOfType<AICharacterControl>(); }
  // Filters by name as well as by tag, because the blocker in the spot test can also be tagged
  // Human and must not be counted as a pedestrian.
  std::vector<sb::Object*> humans() const {
    std::vector<sb::Object*> out;
    for (sb::Object* o : engine.findObjectsWithTag("Human"))
      if (o->name() == "CityPedestrian") out.push_back(o);
    return out;
  }
  /// One pedestrian standing at `at`, made the way the spawner makes them.
  sb::Object& spawnAt(sb::Vector3 at) { return engine.instantiate(ai->humansPrefabs[0], at, sb::Quaternion::identity()); }
};

// Samples after each of 600 ticks, or ten seconds. A change in footstepsPlayed() marks a new
// footstep, and the clip then on the voice is compared with the clip of the footstep before.
// Looking less often could skip a step and compare clips that did not follow one another.
TEST_F(CityPedestrians, APedestrianStrollsOnTheGroundWithItsAnimatorAndFootstepsThatNeverRepeat) {
  load();
  sb::Object& p = spawnAt({0, 0, 0});
  auto* walker = p.getComponent<ThirdPersonCharacter>();
  auto* anim = p.getComponent<sb::Animator>();
  auto* voice = p.getComponent<sb::AudioSource>();
  std::shared_ptr<sb::AudioClip> last;
  int repeats = 0, steps = 0;
  float maxForward = 0;
  for (int i = 0; i < 600; ++i) {
    frames(1);
    // Keeps the peak, because the pedestrian may be slow or standing at the moment the loop ends.
    maxForward = std::max(maxForward, anim->getFloat("Forward"));
    if (walker->footstepsPlayed() != steps) {
      steps = walker->footstepsPlayed();
      // `last` is null until the first footstep, so a first step with a clip cannot count as a
      // repeat.
      if (voice->clip == last) ++repeats;
      last = voice->clip;
    }
  }
  EXPECT_GT(sb::distance(p.transform().position(), {0, 0, 0}), 2);
  EXPECT_TRUE(walker->isGrounded());
  EXPECT_TRUE(anim->getBool("OnGround"));
  EXPECT_GT(maxForward, 0.1f);
  EXPECT_GT(steps, 3);
  EXPECT_EQ(repeats, 0);
  EXPECT_EQ(anim->getCurrentAnimatorStateInfo(0).name, "Grounded");
}

/// A hitter on the road: a car tagged `tag` whose body moves at `speed` m/s along x.
struct Hitter {
  sb::Ref<sb::Rigidbody> body;
  sb::Ref<sb::Collider> collider;
};

// Without gravity the car keeps its height while a test sets its velocity. The box is 1.5 high
// around y = 0.9, so it spans 0.15 to 1.65 above the car's origin: clear of the ground, yet level
// with a standing body.
Hitter hitter(sb::Engine& e, const std::string& tag, sb::Vector3 at) {
  auto car = sb::build::object(e, "Car").tag(tag).at(at);
  auto& rb = car.add<sb::Rigidbody>(sb::RigidbodyDef{.mass = 1200, .useGravity = false});
  auto& box = car.add<sb::BoxCollider>(sb::Vector3{1.9f, 1.5f, 4.4f}, sb::Vector3{0, 0.9f, 0});
  return {&rb, &box};
}

/// What a collision with `h` looks like to the pedestrian.
sb::Collision collisionWith(const Hitter& h, sb::Vector3 contact) {
  sb::Collision c;
  c.collider = h.collider;
  c.rigidbody = h.body;
  c.object = &h.body->object();
  c.contacts.push_back({contact, {1, 0, 0}, 0, {}, h.collider});
  return c;
}

// Hands the collision to the handler directly, so the speed at the hit is exact and does not
// depend on the physics step. The limit is strict: 5 leaves the pedestrian walking, 5.01 fells it.
// The untagged body at 30 shows that speed alone is not enough.
TEST_F(CityPedestrians, AHitAtFiveUnitsPerSecondIsShrugnOffAndAnyFasterFromAVehicleOrThePlayerFells) {
  struct Case {
    const char* tag;
    float speed;
    bool falls;
  };
  const Case cases[] = {{"Vehicle", 5, false}, {"Vehicle", 5.01f, true}, {"Player", 12, true}, {"Untagged", 30, false}};
  load();
  float z = -300;
  for (const Case& c : cases) {
    // The cases stand at z = -200, -100, 0 and 100, with each car 50 units from its pedestrian, so
    // the bodies keep apart and the collision passed in below is the one being tested.
    sb::Object& p = spawnAt({-250, 0, z += 100});
    Hitter h = hitter(engine, c.tag, {-250, 0, z - 50});
    frames(2);
    // Set right before the hit with no tick between, so nothing can change the speed the case asks
    // for.
    h.body->setVelocity({c.speed, 0, 0});
    p.getComponent<AICharacterControl>()->onCollisionEnter(collisionWith(h, p.transform().position() - sb::Vector3{1, 0, 0}));
    frames(1);
    SCOPED_TRACE(std::string(c.tag) + " at " + std::to_string(c.speed));
    EXPECT_EQ(p.getComponent<AICharacterControl>() == nullptr, c.falls);
    EXPECT_EQ(p.getComponent<sb::Rigidbody>()->isKinematic(), c.falls);
  }
}

// Here the physics world makes the contact, unlike the test above. The ragdoll is checked twice:
// while walking its bodies are kinematic and out of the world, and a second after the fall they
// are dynamic, in the world and joined, while the walking parts are removed or switched off.
TEST_F(CityPedestrians, ACarDrivingIntoAPedestrianThrowsItsRagdollAboutAndItIsGoneTenSecondsLater) {
  load();
  sb::Object& p = spawnAt({-250, 0, 0});
  auto* control = p.getComponent<AICharacterControl>();
  // Held as a Ref because it turns null once the object is destroyed; the checks at the end rely
  // on that.
  sb::Ref<sb::Object> pedestrian = &p;
  sb::Ref<sb::Object> ragdoll = control->playerRoot;
  frames(2);
  // Read before the hit and compared at the end: a pedestrian run over keeps its place in the
  // count, whereas a despawned one gives it back.
  const int count = ai->currentHumans;
  // Walking, the bones ride along kinematic, out of the world, with their colliders off and joints idle.
  for (sb::Rigidbody* b : ragdoll->getComponentsInChildren<sb::Rigidbody>(true))
    EXPECT_TRUE(b->isKinematic() && !b->inWorld());
  for (sb::Joint* j : ragdoll->getComponentsInChildren<sb::Joint>(true)) EXPECT_FALSE(j->inWorld());
  for (sb::Collider* c : ragdoll->getComponentsInChildren<sb::Collider>(true)) EXPECT_FALSE(c->enabled());
  Hitter car = hitter(engine, "Vehicle", p.transform().position() + sb::Vector3{-6, 0, 0});
  car.body->setVelocity({10, 0, 0});
  sb::Object* pelvis = ragdoll->findChild("Pelvis");
  const sb::Vector3 before = pelvis->transform().position();
  // The loop ends when AICharacterControl disappears, the sign of the fall. From 6 units away at
  // 10 units per second the car needs roughly half a second, about 30 frames, so reaching 120
  // means that it missed.
  int frame = 0;
  while (p.getComponent<AICharacterControl>() && ++frame < 120) frames(1);
  ASSERT_LT(frame, 120) << "the car went by";
  EXPECT_TRUE(p.getComponent<sb::AudioSource>()->isPlaying()) << "no death cry";
  seconds(1);
  EXPECT_EQ(p.getComponent<sb::NavAgent>(), nullptr);
  EXPECT_FALSE(p.getComponent<ThirdPersonCharacter>()->enabled());
  EXPECT_FALSE(p.getComponent<sb::Animator>()->enabled());
  EXPECT_TRUE(p.getComponent<sb::Rigidbody>()->isKinematic());
  EXPECT_TRUE(p.getComponent<sb::CapsuleCollider>()->isTrigger());
  auto bones = ragdoll->getComponentsInChildren<sb::Rigidbody>(true);
  EXPECT_EQ(bones.size(), std::size(game::kRagdollBones));
  for (sb::Rigidbody* b : bones) EXPECT_TRUE(!b->isKinematic() && b->inWorld()) << b->object().name();
  for (sb::Collider* c : ragdoll->getComponentsInChildren<sb::Collider>(true)) EXPECT_TRUE(c->enabled());
  for (sb::Joint* j : ragdoll->getComponentsInChildren<sb::Joint>(true)) EXPECT_TRUE(j->inWorld()) << j->object().name();
  EXPECT_GT(sb::distance(pelvis->transform().position(), before), 0.5f) << "the pelvis was not thrown";
  // The limbs stay together: every bone within a body's length of the pelvis.
  for (sb::Rigidbody* b : bones) EXPECT_LT(sb::distance(b->transform().position(), pelvis->transform().position()), 1.2f);
  // With the second already run this makes 9.9 seconds since the fall, and the next 0.2 make 10.1,
  // so the removal is pinned between the two.
  seconds(8.9);
  EXPECT_TRUE(pedestrian);
  seconds(0.2);
  EXPECT_FALSE(pedestrian);
  EXPECT_EQ(ai->currentHumans, count) << "a pedestrian run over still counts";
}

// Nine attempts give eight pedestrians. After two are run over six remain in the scene, but
// currentHumans stays at 8, so two further attempts at free spots still create nothing.
TEST_F(CityPedestrians, TheNinthSpawnCreatesNothingAlsoAfterPedestriansWereRunOver) {
  load();
  // Spots far enough apart that no pedestrian stands within 25 units of another.
  std::vector<sb::Vector3> spots;
  for (float x : {-400.f, -250.f, -100.f})
    for (float z : {-300.f, -150.f, 0.f, 150.f}) spots.push_back({x, 0, z});
  auto attempt = [&](sb::Vector3 at) {
    // CeateAIHuman() is given no position, so moving the spawner is what chooses the
    // neighbourhood.
    spawner->transform().setPosition(at);
    spawner->CeateAIHuman(ai->humansPrefabs[0]);
    frames(1);
  };
  for (int i = 0; i < 9; ++i) attempt(spots[static_cast<std::size_t>(i)]);
  EXPECT_EQ(humans().size(), 8u);
  EXPECT_EQ(ai->currentHumans, 8);
  // Parked far from the spots used, since it serves only to lend its tag, body and speed to the
  // collisions reported by hand.
  Hitter car = hitter(engine, "Vehicle", {0, 0, 400});
  frames(1);
  car.body->setVelocity({20, 0, 0});
  for (int i = 0; i < 2; ++i) {
    // A felled pedestrian stays in the scene for ten seconds, so on the second pass index 1 still
    // names a different one. The 11 seconds below outlast both.
    sb::Object* p = humans()[static_cast<std::size_t>(i)];
    p->getComponent<AICharacterControl>()->onCollisionEnter(collisionWith(car, p->transform().position()));
  }
  seconds(11);
  EXPECT_EQ(humans().size(), 6u);
  attempt(spots[9]);
  attempt(spots[10]);
  EXPECT_EQ(humans().size(), 6u);
  EXPECT_EQ(ai->currentHumans, 8);
}

// The untagged round is the control: the same box in the same place does not stop the spawn, so it
// is the tag that blocks.
TEST_F(CityPedestrians, ASpotNearAHumanOrAVehicleIsSkippedAndTheNextAttemptWaitsItsInterval) {
  for (const char* tag : {"Human", "Vehicle", "Untagged"}) {
    SCOPED_TRACE(tag);
    spawning = true;
    CityPedestrians* self = this;
    sb::Ref<sb::Object> blocker;
    // Captures this round's `tag` and `blocker` by reference, so it has to be replaced before each
    // load().
    extra = [&](sb::Engine& e) {
      self->spawner->transform().setPosition({-250, 0, 0});
      // Wide enough to lie within 25 units of any spot the spawner can draw.
      auto b = sb::build::object(e, "Blocker").tag(tag).at({-250, 0, 0});
      b.add<sb::BoxCollider>(sb::Vector3{120, 2, 120});
      blocker = &b.object();
    };
    load();
    const bool blocked = std::string(tag) != "Untagged";
    EXPECT_EQ(humans().size(), blocked ? 0u : 1u);
    // Holds for the blocked rounds too: a skipped spot also restarts the full interval, so the
    // spawner does not try again on the next frame.
    EXPECT_NEAR(spawner->humanTimer, spawner->InstantiateTimeHuman, 0.02f);
    if (!blocked) continue;
    engine.destroy(*blocker);
    // The spot is free now, yet nothing may appear after 0.9 seconds; the pedestrian must be there
    // after 1.1.
    seconds(0.9);
    EXPECT_EQ(humans().size(), 0u);
    seconds(0.2);
    EXPECT_EQ(humans().size(), 1u);
  }
}

// Despawning needs three things together: an assigned player, distance and no camera on the
// pedestrian. Each of the first three cases lacks one of them. The near bus is 100 units away
// along x, the far one 350.
TEST_F(CityPedestrians, AFarUnseenPedestrianIsDespawnedOnlyOnceThePlayerIsAssigned) {
  struct Case {
    const char* what;
    bool assigned;
    sb::Vector3 player;
    bool camera;
    bool despawned;
  };
  const Case cases[] = {{"no player", false, {}, false, false},
                        {"player near", true, {-150, 0, 0}, false, false},
                        {"far but seen", true, {100, 0, 0}, true, false},
                        {"far and unseen", true, {100, 0, 0}, false, true}};
  load();
  float z = -300;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sb::Ref<sb::Object> p = &spawnAt({-250, 0, z += 100});
    // Set by hand so that each case starts from the same number; 4 afterwards means the despawner
    // took one off.
    ai->currentHumans = 5;
    auto player = sb::build::object(engine, "Bus").at(c.player + sb::Vector3{0, 0, z});
    ai->player = c.assigned ? &player.object() : nullptr;
    sb::Ref<sb::Object> eye;
    if (c.camera) {
      auto cam = sb::build::object(engine, "Camera").at({-250, 1.5f, z - 20});
      cam.add<sb::Camera>();
      eye = &cam.object();
    }
    frames(3);
    EXPECT_EQ(!p, c.despawned);
    EXPECT_EQ(ai->currentHumans, c.despawned ? 4 : 5);
    if (p) engine.destroy(*p);
    // A camera left standing could keep a later pedestrian in view and spoil the unseen case.
    if (eye) engine.destroy(*eye);
    engine.destroy(player.object());
    frames(1);
  }
}

TEST_F(CityPedestrians, TheStatusLinesShowOnTheDebugKeyWithTheCountsAndTheFrameRate) {
  spawning = true;
  extra = [this](sb::Engine& e) {
    ai->showStatus = false;
    for (const char* n : {"MaxVehicles", "MaxHumans", "FPS"}) {
      auto& t = sb::build::object(e, n).add<sb::Text>();
      (std::string(n) == "FPS" ? ai->fpsStatus : std::string(n) == "MaxHumans" ? ai->humansStatus : ai->vehiclesStatus) = &t;
    }
    spawner->transform().setPosition({-250, 0, 0});
  };
  load();
  EXPECT_EQ(AIContoller::manager.get(), ai.get());
  seconds(2);
  EXPECT_FALSE(ai->humansStatus->object().activeSelf());
  // The frame count stays at 0 through two seconds with the lines hidden, so the rate is not
  // measured until they are shown.
  EXPECT_EQ(ai->frameCount, 0);
  // Held for one frame and then released, which makes a single press.
  engine.input().setKey(sb::Key::F3, true);
  frames(1);
  engine.input().setKey(sb::Key::F3, false);
  seconds(1.5);
  ASSERT_TRUE(ai->humansStatus->object().activeSelf());
  EXPECT_EQ(ai->vehiclesStatus->text, "Max Vehicles: 0/8");
  EXPECT_EQ(ai->humansStatus->text, "Max Humans: " + std::to_string(ai->currentHumans) + "/8");
  EXPECT_GE(ai->currentHumans, 1);
  // One decimal; the measurement keeps what ran over each tenth of a second, so a steady 60 Hz reads a
  // little under 60 on some tenths.
  EXPECT_EQ(ai->fpsStatus->text, fmt::format("FPS: {:.1f}", ai->fps));
  EXPECT_GT(ai->fps, 50);
  EXPECT_LE(ai->fps, 60.5f);
}

}  // namespace
