// One fixed step of a driving scene's physics: a bus driving among 400 static boxes on a mesh road, through
// the engine and in a bare Bullet world built the same way (the floor the engine's own cost is measured from).
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_colliders.h"
#include "platform/vehicle/bus_prefab.h"
#include "platform/vehicle/vehicle_operations.h"

namespace {

// Times the same bus drive three ways: the engine's fixed step called directly, a whole engine
// tick, and a plain Bullet world. Each run builds the town, drives 300 steps of 0.02 s (6 s) to
// get going, then times single steps. Every 1000 steps the bus is put back with the timer paused,
// because it would otherwise run out of houses. The final speed is reported so the runs can be
// checked for doing like work. Changes to the town or drive must be made in both buildTown and
// BareWorld, or the comparison loses its meaning.
const sb::Vector3 kStart{0, 0, -240};

void buildTown(sb::Engine& engine) {
  const float h = 1000;
  // Two triangles make the 2 km square, wound so that both normals point up.
  engine.createObject("Road").addComponent<sb::MeshCollider>(
      std::vector<sb::Vector3>{{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}},
      std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2});
  // A 20 × 20 grid of houses 25 m apart, with streets between them.
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j < 20; ++j) {
      sb::Object& house = engine.createObject("House");
      // Centres run from -237.5 to 237.5. The rows nearest x = 0 stand at ±12.5 and reach 5 m to
      // each side, leaving a street 15 m wide. A centre height of 3 puts the 6 m boxes on the
      // road.
      house.transform().setPosition({(i - 10) * 25.f + 12.5f, 3, (j - 10) * 25.f + 12.5f});
      house.addComponent<sb::BoxCollider>(sb::Vector3{10, 6, 10});
    }
}

/// A bus at speed down the street at x = 0, between two rows of houses.
sb::VehicleController& busInStreet(sb::Engine& engine) {
  sb::VehicleController& bus = sb::buildBus(engine, kStart);
  sb::EngineStart(bus);
  bus.maxSpeed = 30;
  bus.input.throttle = 1;
  for (int i = 0; i < 300; ++i) engine.tick(0.02);
  return bus;
}

/// Every 1000 steps (about 170 m) the bus goes back to the start of the street, keeping its speed.
void rewind(benchmark::State& state, sb::VehicleController& bus, int& steps) {
  // At 30 km/h, 1000 steps are 20 s and about 167 m, well short of the 480 m that the houses span.
  if (++steps < 1000) return;
  state.PauseTiming();
  steps = 0;
  bus.object().transform().setPosition(kStart);
  state.ResumeTiming();
}

void BM_PhysicsStepBusAnd400Boxes(benchmark::State& state) {
  sb::Engine engine;
  buildTown(engine);
  sb::VehicleController& bus = busInStreet(engine);  // settled and turning
  auto& world = engine.service<sb::PhysicsWorld>();
  int steps = 0;
  for (auto _ : state) {
    // The world is stepped directly here rather than through a tick, so the bus's own fixed update
    // has to be called by hand first.
    bus.fixedUpdate();
    world.fixedStep(0.02f);
    rewind(state, bus, steps);
  }
  state.counters["speed_kmh"] = sb::VehicleSpeed(bus);
}
BENCHMARK(BM_PhysicsStepBusAnd400Boxes)->Unit(benchmark::kMicrosecond);

void BM_FrameWithBusAnd400Boxes(benchmark::State& state) {
  sb::Engine engine;
  buildTown(engine);
  sb::VehicleController& bus = busInStreet(engine);
  int steps = 0;
  for (auto _ : state) {
    engine.tick(0.02);
    rewind(state, bus, steps);
  }
  state.counters["speed_kmh"] = sb::VehicleSpeed(bus);
}
BENCHMARK(BM_FrameWithBusAnd400Boxes)->Unit(benchmark::kMicrosecond);

/// Wheel rays against every solid object but the chassis (Bullet's default caster sees rigid bodies only).
class WheelRays : public btVehicleRaycaster {
 public:
  WheelRays(btDiscreteDynamicsWorld& world, const btRigidBody& chassis) : world_(world), chassis_(chassis) {}
  // Null means no ground under the wheel. On a hit the fraction runs from 0 at `from` to 1 at
  // `to`, and the vehicle derives the suspension length from it.
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    struct Closest : btCollisionWorld::ClosestRayResultCallback {
      Closest(const btVector3& f, const btVector3& t, const btRigidBody& c) : ClosestRayResultCallback(f, t), chassis(c) {}
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Skips the chassis by address before the usual filter test, so a wheel cannot take its
        // own bus for ground.
        return proxy->m_clientObject != &chassis && ClosestRayResultCallback::needsCollision(proxy);
      }
      const btRigidBody& chassis;
    } cb(from, to, chassis_);
    world_.rayTest(from, to, cb);
    if (!cb.hasHit()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    return const_cast<btCollisionObject*>(cb.m_collisionObject);
  }

 private:
  btDiscreteDynamicsWorld& world_;
  const btRigidBody& chassis_;
};

/// The same town, bus and drive straight on Bullet: what the engine's step costs at the least.
struct BareWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  // Members are initialised in the order they are declared, so the four parts passed in here must
  // stay above the world.
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  // Bullet keeps only raw pointers to shapes and objects, so this struct owns them.
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  btTriangleIndexVertexArray roadMesh;
  std::vector<btScalar> roadVertices;
  std::vector<int> roadIndices;
  std::unique_ptr<btCompoundShape> chassisShape;
  std::unique_ptr<btRigidBody> chassis;
  std::unique_ptr<WheelRays> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
  btTransform start;

  BareWorld() {
    world.setGravity({0, -9.81f, 0});
    // Limits each step's bounding box update to active objects, which spares the sleeping houses
    // and road.
    world.setForceUpdateAllAabbs(false);
    const float h = 1000;
    roadVertices = {-h, 0, -h, h, 0, -h, h, 0, h, -h, 0, h};
    roadIndices = {0, 2, 1, 0, 3, 2};
    btIndexedMesh part;
    part.m_numTriangles = 2;
    // The mesh reads the vertex and index arrays in place, so neither vector may be resized once
    // this is set.
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(roadIndices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = 4;
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(roadVertices.data());
    part.m_vertexStride = 3 * sizeof(btScalar);
    roadMesh.addIndexedMesh(part);
    addStatic(std::make_unique<btBvhTriangleMeshShape>(&roadMesh, true), {0, 0, 0});
    // btBoxShape takes half extents, so 5, 3, 5 matches the 10 × 6 × 10 houses of buildTown.
    for (int i = 0; i < 20; ++i)
      for (int j = 0; j < 20; ++j)
        addStatic(std::make_unique<btBoxShape>(btVector3(5, 3, 5)),
                  {(i - 10) * 25.f + 12.5f, 3, (j - 10) * 25.f + 12.5f});
    buildBus();
  }

  void addStatic(std::unique_ptr<btCollisionShape> shape, btVector3 at) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape.get());
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    // Bullet's own way to keep static-static pairs out of the broadphase, and their boxes out of each step.
    world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    // A new object starts out active, and would have its box recomputed every step without this.
    o->forceActivationState(ISLAND_SLEEPING);
    shapes.push_back(std::move(shape));
    statics.push_back(std::move(o));
  }

  /// The stock bus: its body box over the centre of mass, four raycast wheels, the stock tuning.
  void buildBus() {
    const sb::BusDef def;
    const sb::VehicleTuning tuning;
    // Bullet puts a body's origin at its centre of mass, so the body box and wheel mounts below
    // are all shifted by minus this offset.
    const btVector3 com(0, 1.1f, -0.3f);
    const float floor = def.wheelRadius + 0.25f;
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(def.width, def.height, def.length) * 0.5f));
    chassisShape = std::make_unique<btCompoundShape>();
    chassisShape->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, floor + def.height * 0.5f, 0) - com),
                                shapes.back().get());
    btVector3 inertia;
    // Needs the child box already in place, as the inertia is worked out from the compound's
    // extent.
    chassisShape->calculateLocalInertia(def.mass, inertia);
    // With kStart at z = -240 the chassis origin starts at (0, 1.1, -240.3).
    start = btTransform(btQuaternion::getIdentity(), btVector3(kStart.x, kStart.y, kStart.z) + com);
    chassis = std::make_unique<btRigidBody>(def.mass, nullptr, chassisShape.get(), inertia);
    chassis->setWorldTransform(start);
    chassis->setDamping(0, 0);
    world.addRigidBody(chassis.get());
    raycaster = std::make_unique<WheelRays>(world, *chassis);
    btRaycastVehicle::btVehicleTuning t;
    t.m_suspensionStiffness = tuning.suspensionStiffness;
    t.m_suspensionCompression = tuning.suspensionCompression;
    t.m_suspensionDamping = tuning.suspensionRelaxation;
    // Bullet wants this one in centimetres.
    t.m_maxSuspensionTravelCm = tuning.maxSuspensionTravel * 100;
    t.m_frictionSlip = tuning.tyreFriction;
    t.m_maxSuspensionForce = 1e7f;
    vehicle = std::make_unique<btRaycastVehicle>(t, chassis.get(), raycaster.get());
    // Axis indices for right, up and forward: x, y and z.
    vehicle->setCoordinateSystem(0, 1, 2);
    // A wheel hanging at rest length below this mount has its centre one radius up, so its lowest
    // point is at y = 0.
    const float axleY = def.wheelRadius + tuning.suspensionRestLength;
    const float fz = def.wheelbase * 0.5f, rz = -def.wheelbase * 0.5f, x = def.track * 0.5f;
    // The front pair comes first. step() relies on this order when it drives wheels 2 and 3, the
    // rear ones.
    const btVector3 spots[4] = {{-x, axleY, fz}, {x, axleY, fz}, {-x, axleY, rz}, {x, axleY, rz}};
    for (int i = 0; i < 4; ++i)
      vehicle->addWheel(spots[i] - com, {0, -1, 0}, {-1, 0, 0}, tuning.suspensionRestLength, def.wheelRadius, t,
                        i < 2).m_rollInfluence = tuning.rollInfluence;
    // As a registered action the vehicle is updated inside stepSimulation, which is where the
    // engine force takes effect.
    world.addAction(vehicle.get());
    // Keeps Bullet from ever putting the bus to sleep.
    chassis->setActivationState(DISABLE_DEACTIVATION);
  }

  /// Full throttle in first gear up to the benchmark's 30 km/h, like the engine's bus.
  void step() {
    const float speedKmh = vehicle->getCurrentSpeedKmHour();
    // Comes to 12,614 for each rear wheel, the last division sharing the total between the two.
    // From 30 km/h up the force is zero until the speed drops again.
    const float force = speedKmh < 30 ? 800.f * 3.5f * 5.3f * 0.85f / 0.5f / 2 : 0.f;
    vehicle->applyEngineForce(force, 2);
    vehicle->applyEngineForce(force, 3);
    // Zero sub-steps makes Bullet advance once by exactly 0.02 s, instead of cutting the time into
    // its default 1/60 s steps.
    world.stepSimulation(0.02f, 0);
  }
};

void BM_PhysicsStepBareBullet(benchmark::State& state) {
  BareWorld bare;
  for (int i = 0; i < 300; ++i) bare.step();
  int steps = 0;
  for (auto _ : state) {
    bare.step();
    if (++steps < 1000) continue;
    state.PauseTiming();
    steps = 0;
    btTransform t = bare.chassis->getWorldTransform();
    // Resets x and z but keeps the current height: with a start height of 1.1 and the chassis now
    // at 1.0, the sum is 1.1 + (1.0 - 1.1) = 1.0. The suspension is therefore not jolted by the
    // move, and velocity and rotation carry over.
    t.setOrigin(bare.start.getOrigin() + btVector3(0, t.getOrigin().y() - bare.start.getOrigin().y(), 0));
    bare.chassis->setWorldTransform(t);
    state.ResumeTiming();
  }
  state.counters["speed_kmh"] = bare.vehicle->getCurrentSpeedKmHour();
}
BENCHMARK(BM_PhysicsStepBareBullet)->Unit(benchmark::kMicrosecond);

}  // namespace
