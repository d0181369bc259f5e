// Builds one level template from its layout.
#include "scenes/driving_level.h"

#include <cmath>
#include <functional>
#include <string>

#include "art/figure_model.h"
#include "art/kit_cache.h"
#include "art/pickup_models.h"
#include "art/street_props.h"
#include "art/terrain_model.h"
#include "driving/checkpoint.h"
#include "driving/level_handler.h"
#include "driving/level_positions.h"
#include "driving/passenger_control.h"
#include "driving/passenger_move.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "scenes/driving_guides.h"
#include "scenes/driving_level_events.h"
#include "scenes/driving_nav.h"

namespace game {

namespace {

constexpr float kStopLength = 9;       ///< m along the road of the stop's trigger
constexpr float kInnerStopLength = 4;  ///< m, the stricter trigger of levels marked full
constexpr float kZoneHeight = 4;       ///< m of every level trigger
// The layout in addRing relies on this being 4: effects 0 and 1 stand low, the rest high. A larger
// number would stack the extra ones on the same high spots.
constexpr int kRingEffects = 4;        ///< particle effects round each checkpoint
constexpr float kKerbHeight = 0.15f;   ///< m, the pavement's top above the road
constexpr float kCanScale = 1.6f;      ///< times a real can's size, so a pick-up reads from the driver's seat

const sb::Color kActive{0.2f, 1, 0.3f, 1};
const sb::Color kInactive{1, 0.55f, 0.1f, 0.6f};

// The object's origin sits at the base of the zone, not its middle: the box is raised by half its
// height, so a height of 4 covers 0 to 4 m above `at`. Children such as meshes can therefore be
// placed from ground level.
sb::Object& trigger(sb::Engine& e, const std::string& name, sb::Object* parent, const char* tag, sb::Vector3 at,
                    float yaw, sb::Vector3 size, int layer = kLevelZoneLayer) {
  auto b = sb::build::object(e, name, parent).at(at).rotated({0, yaw, 0}).tag(tag).layer(layer);
  b.add<sb::BoxCollider>(size, sb::Vector3{0, size.y / 2, 0}).setIsTrigger(true);
  return b;
}

/// A figure standing on the person's origin, varied by the level and its role there; `shirt` keeps the
/// roles apart at a glance.
void dressPerson(const LevelContext& c, sb::Engine& e, sb::Object& person, std::uint32_t role,
                 sb::Color shirt, art::FigureClip idle = art::FigureClip::Idle) {
  // The seed is the hash of the level's name plus the role, so a rebuilt level gets the same
  // people while two roles in one level get different seeds. Keep role numbers distinct within a
  // level: the passenger is 1, the walker 2 and the hazards start at 11.
  art::FigureDef look =
      art::variedFigure(static_cast<std::uint32_t>(std::hash<std::string>{}(c.level.name)) + role);
  // Set after variedFigure, whose result would otherwise replace the shirt and idle clip chosen by
  // the caller.
  look.shirt = shirt;
  look.idleClip = idle;
  art::createFigure(e, person, look, nullptr);
}

/// A walking body: kinematic, with a trigger capsule so it meets zones without pushing the bus.
void pedestrianBody(sb::ObjectBuilder& b) {
  b->setLayer(kPedestrianLayer);
  b.add<sb::Rigidbody>(sb::RigidbodyDef{60, 0, 0.05f, true, false});
  // The centre is half the 1.8 m height, so the capsule reaches from the feet at the origin to the
  // top of the head.
  auto& capsule = b.add<sb::CapsuleCollider>(0.3f, 1.8f, sb::CapsuleDirection::Y, sb::Vector3{0, 0.9f, 0});
  capsule.setIsTrigger(true);
}

// Places the effects in pairs on both sides of the road and registers each with the checkpoint, so
// `checkpoint` must already exist on the object.
void addRing(PropKit& kit, sb::Engine& e, sb::Object& parent, Checkpoint& checkpoint, float width) {
  for (int i = 0; i < kRingEffects; ++i) {
    // Even indices go left and odd ones right. For a width of 11.2 the effects stand at -5.6 and
    // 5.6: 0 and 1 at a height of 0.5, 2 and 3 at 2.5.
    float side = (i % 2 == 0 ? -1.f : 1.f) * width / 2;
    auto post = kit.shape(e, "Effect" + std::to_string(i), &parent, sb::PrimitiveType::Cylinder, kInactive,
                          {side, i < 2 ? 0.5f : 2.5f, 0}, {0.3f, i < 2 ? 0.5f : 0.05f, 0.3f});
    auto& ps = post.add<sb::ParticleSystem>();
    ps.startColor = kInactive;
    ps.startLifetime = 1.2f;
    ps.startSpeed = 1.5f;
    ps.startSize = 0.4f;
    ps.rateOverTime = 12;
    ps.maxParticles = 40;
    ps.fadeOut = true;
    ps.useAutoRandomSeed = false;
    // Fixed seeds 1 to 4 make the particles repeatable from run to run, yet different between the
    // four effects of a ring.
    ps.randomSeed = static_cast<std::uint32_t>(i + 1);
    // The checkpoint keeps a raw pointer to the effect, along with the colours for its two states.
    // Both live under the same parent, so destroy or rebuild them together.
    checkpoint.mats.push_back({&ps, kActive, kInactive});
  }
}

// Needs `route` to exist already, since both triggers keep its address. It also sets
// markers.pickpoint, which makeLevelPrefab reads afterwards.
void buildStop(const LevelContext& c, sb::Engine& e, sb::Object& root, LevelPositions& markers,
               sb::Object& route) {
  const LevelLayout& l = c.level;
  sb::Vector3 at = c.ground->onGround(l.pickup.at);
  auto& stop = trigger(e, "PickPoint", &root, "Checkpoint", at, l.pickup.yaw, {c.roadWidth, kZoneHeight, kStopLength});
  // The first child is the stricter trigger; the level controller swaps them for levels marked full.
  auto& inner = trigger(e, "InnerTrigger", &stop, "Checkpoint", {0, 0, 0}, 0, {6, kZoneHeight, kInnerStopLength});
  inner.getComponent<sb::BoxCollider>()->setEnabled(false);
  // The bus serves whichever trigger is on; each leads on to the route.
  inner.addComponent<Checkpoint>().nextdestination = &route;
  auto& checkpoint = stop.addComponent<Checkpoint>();
  checkpoint.nextdestination = &route;
  addRing(*c.kit, e, stop, checkpoint, c.roadWidth * 0.8f);
  addBeacon(*c.kit, e, stop, c.roadWidth, kStopBeacon);
  markers.pickpoint = &stop;

  // The shelter on the pavement beside the stop.
  sb::Vector3 right{std::cos(l.pickup.yaw * 0.01745329f), 0, -std::sin(l.pickup.yaw * 0.01745329f)};
  // `right` is the stop's sideways axis: yaw 0 gives (1, 0, 0) and yaw 90 gives (0, 0, -1). On a
  // 14 m road the shelter stands 7 + 4.5 = 11.5 m from the centre line and the sign 8 m.
  sb::Vector3 shelter = at + right * (c.roadWidth / 2 + 4.5f);
  // On the pavement's top where there is one; on open ground it stands a kerb's height proud.
  shelter.y = c.ground->at(shelter.x, shelter.z) + kKerbHeight;
  // Its open side and the sign's face look onto the road.
  art::meshObject(e, &root, "Shelter", art::shelterMesh({}), art::vertexColourMaterial(), shelter)
      .object()
      .transform()
      .setLocalEulerAngles({0, l.pickup.yaw + 90, 0});
  art::meshObject(e, &root, "Sign", art::stopSignMesh(), art::vertexColourMaterial(),
                  at + right * (c.roadWidth / 2 + 1))
      .object()
      .transform()
      .setLocalEulerAngles({0, l.pickup.yaw + 90, 0});
}

void buildPeople(const LevelContext& c, sb::Engine& e, sb::Object& root, LevelPositions& markers,
                 DrivingLevelEvents& events) {
  const LevelLayout& l = c.level;
  auto passenger = sb::build::object(e, "Passenger", &root).at(c.ground->onGround(l.passenger));
  // This faces against the stop's `right` axis: at pickup yaw 0 the passenger looks along -x, from
  // the shelter's side towards the road.
  passenger.rotated({0, l.pickup.yaw - 90, 0});
  dressPerson(c, e, passenger, 1, {0.85f, 0.2f, 0.25f, 1});
  pedestrianBody(passenger);
  passenger.add<sb::Animator>().setController(passengerAnimator());
  addWalkingAgent(passenger, 1.6f);
  auto& control = passenger.add<PassengerControl>();
  markers.passenger = &passenger.object();
  events.passenger = &control;

  auto walker = sb::build::object(e, "StopWalker", &root).at(c.ground->onGround(l.walker));
  dressPerson(c, e, walker, 2, {0.2f, 0.5f, 0.85f, 1});
  pedestrianBody(walker);
  auto& walkerAnimatorRef = walker.add<sb::Animator>();
  walkerAnimatorRef.setController(walkerAnimator());
  auto& move = walker.add<Passenger_Move>();
  move.speed = 2.2f;
  move.anim = &walkerAnimatorRef;

  // Placed on the pedestrian layer instead of the default zone layer, because people do not meet
  // the level's ordinary triggers and would walk through it unnoticed.
  auto& destination = trigger(e, "Destination", &root, "destination", c.ground->onGround(l.destination), 0,
                              {2, 2, 2}, kPedestrianLayer);
  markers.gd_destination = &destination;
  events.destination = &destination;
}

// Adds the gates to the handler in the order of the layout's list, so reordering that list
// reorders the route.
void buildRoute(const LevelContext& c, sb::Engine& e, sb::Object& route) {
  auto& handler = route.addComponent<LevelHandler>();
  int i = 0;
  for (const GroundPose& p : c.level.checkpoints) {
    // The gates do not carry the stop's "Checkpoint" tag, so a lookup by that tag cannot mistake
    // one for the pick-up stop; RouteGate is added to each instead.
    auto& gate = trigger(e, "Checkpoint" + std::to_string(i++), &route, "Untagged", c.ground->onGround(p.at), p.yaw,
                         {c.roadWidth, kZoneHeight, 3});
    auto& checkpoint = gate.addComponent<Checkpoint>();
    addRing(*c.kit, e, gate, checkpoint, c.roadWidth * 0.9f);
    addBeacon(*c.kit, e, gate, c.roadWidth, {kInactive.r, kInactive.g, kInactive.b, 0.6f}, &checkpoint);
    gate.addComponent<RouteGate>();
    handler.checkpoints.emplace_back(checkpoint);
  }
}

// The counter restarts for each kind of object, so names run from 0 within a kind, as in "Timer0"
// and "Fuel0".
void buildPickupsAndHazards(const LevelContext& c, sb::Engine& e, sb::Object& root) {
  const LevelLayout& l = c.level;
  PropKit& kit = *c.kit;
  int i = 0;
  for (sb::Vector2 p : l.timers) {
    auto& t = trigger(e, "Timer" + std::to_string(i++), &root, "Timer", c.ground->onGround(p), 0, {3, 3, 3});
    art::meshObject(e, &t, "Clock", art::stopwatchMesh(), art::vertexColourMaterial(), {0, 1.5f, 0});
  }
  i = 0;
  for (sb::Vector2 p : l.fuel) {
    auto& t = trigger(e, "Fuel" + std::to_string(i++), &root, "petrol", c.ground->onGround(p), 0, {3, 3, 3});
    // Only the can's mesh is scaled; the trigger around it stays 3 m on each side.
    art::meshObject(e, &t, "Can", art::fuelCanMesh(), art::vertexColourMaterial())
        .object()
        .transform()
        .setLocalScale({kCanScale, kCanScale, kCanScale});
  }
  i = 0;
  for (const BoxZone& h : l.hurdles) {
    // The shape is centred on its origin, so it is lifted by half its height to stand on the
    // ground: a 1 m hurdle is placed 0.5 m up.
    auto hurdle = kit.shape(e, "Hurdle" + std::to_string(i++), &root, sb::PrimitiveType::Box, {1, 0.45f, 0, 1},
                            c.ground->onGround(h.at, h.size.y / 2), h.size);
    hurdle.rotated({0, h.yaw, 0}).tag("Hurdle");
    auto* barrel = hurdle->getComponent<sb::MeshRenderer>();
    // Only the drawn mesh changes; the object keeps the size given by the layout.
    barrel->mesh = art::barrelMesh();
    barrel->setSharedMaterial(art::vertexColourMaterial());
    // Not made a trigger, unlike the other zones here, so a hurdle is a solid obstacle.
    hurdle.add<sb::BoxCollider>();
  }
  i = 0;
  for (sb::Vector2 p : l.humans) {
    auto& zone = trigger(e, "Human" + std::to_string(i++), &root, "Human", c.ground->onGround(p), 0, {2, 2, 2});
    auto figure = sb::build::object(e, "Pedestrian", &zone);
    // `i` was already increased when the zone was named, so "Human0" has role 11 and idles, while
    // "Human1" has role 12 and waves.
    dressPerson(c, e, figure, 10 + static_cast<std::uint32_t>(i), {0.95f, 0.8f, 0.1f, 1},
                i % 2 == 0 ? art::FigureClip::Wave : art::FigureClip::Idle);
  }
  i = 0;
  for (const BoxZone& w : l.water) {
    // The zone starts 1.5 m below ground, so a height of 2 reaches 0.5 m above it. The surface,
    // 1.55 m up inside the zone, ends 0.05 m above the ground and is not hidden by it.
    auto& zone = trigger(e, "Water" + std::to_string(i++), &root, "water", c.ground->onGround(w.at, -1.5f), w.yaw,
                         w.size);
    art::meshObject(e, &zone, "Surface", art::waterMesh({{w.size.x, w.size.z}}), art::seeThroughMaterial(),
                    {0, 1.55f, 0});
  }
}

sb::Object& buildFinish(const LevelContext& c, sb::Engine& e, sb::Object& root) {
  const GroundPose& f = c.level.finish;
  auto& finish = trigger(e, "Finish", &root, "Finish", c.ground->onGround(f.at), f.yaw, {c.roadWidth, kZoneHeight, 3});
  art::meshObject(e, &finish, "Arch", art::finishArchMesh(c.roadWidth), art::vertexColourMaterial());
  // Switches off the trigger and its arch together, as the arch is a child. The finish can be
  // neither seen nor reached until something activates it through events.finish.
  finish.setActive(false);
  return finish;
}

}  // namespace

std::shared_ptr<const sb::AnimatorControllerDef> passengerAnimator() {
  // Built on the first call and then shared by every passenger, which is why it is handed out as
  // const.
  static const auto def = [] {
    auto d = std::make_shared<sb::AnimatorControllerDef>();
    d->name = "Passenger";
    d->parameters = {{"Forward", sb::AnimatorParameterType::Float},
                     {"CarStatus", sb::AnimatorParameterType::Float},
                     {"DriveCar", sb::AnimatorParameterType::Bool}};
    sb::AnimatorLayerDef layer;
    // Each boarding step plays "Drive Car" once; its length paces the door and the seat.
    layer.states = {{"Idle", 1, true, 1}, {"Walk", 1, true, 1}, {"Drive Car", 1.2f, false, 1}};
    // At exactly 0.1 neither condition holds, so the current state stays. No transition leads into
    // or out of "Drive Car", so it has to be played directly by name.
    layer.transitions = {
        {"Idle", "Walk", {{sb::AnimatorConditionMode::Greater, "Forward", 0.1f}}},
        {"Walk", "Idle", {{sb::AnimatorConditionMode::Less, "Forward", 0.1f}}},
    };
    d->layers = {layer};
    return d;
  }();
  return def;
}

std::shared_ptr<const sb::AnimatorControllerDef> walkerAnimator() {
  static const auto def = [] {
    auto d = std::make_shared<sb::AnimatorControllerDef>();
    d->name = "StopWalker";
    d->parameters = {{"isWalk", sb::AnimatorParameterType::Bool}};
    sb::AnimatorLayerDef layer;
    layer.states = {{"Idle", 1, true, 1}, {"Walk", 1, true, 1}};
    layer.transitions = {{"Idle", "Walk", {{sb::AnimatorConditionMode::If, "isWalk", 0}}},
                         {"Walk", "Idle", {{sb::AnimatorConditionMode::IfNot, "isWalk", 0}}}};
    d->layers = {layer};
    return d;
  }();
  return def;
}

// Builds nothing itself: the returned function makes a fresh level on each call. It owns a copy of
// the context, whose shared pointers keep the ground and prop kit alive as long as the prefab.
sb::Prefab makeLevelPrefab(LevelContext context) {
  return [c = std::move(context)](sb::Engine& e) -> sb::Object& {
    const LevelLayout& l = c.level;
    auto root = sb::build::object(e, l.name);
    auto& markers = root.add<LevelPositions>();
    auto& events = root.add<DrivingLevelEvents>();
    // The start marker is 0.3 m above the ground, so what is placed there does not begin sunk into
    // it; the drop marker lies on the ground itself.
    auto start = sb::build::object(e, "StartPosition", &root.object()).at(c.ground->onGround(l.start.at, 0.3f));
    start.rotated({0, l.start.yaw, 0});
    markers.gd_StartPosition = &start.object();
    auto drop = sb::build::object(e, "DropPosition", &root.object()).at(c.ground->onGround(l.drop.at));
    drop.rotated({0, l.drop.yaw, 0});
    markers.gd_dropPosition = &drop.object();

    // Created before the stop, which stores its address as the next destination. It is inactive
    // from the outset, so the gates under it stay off until the route is activated.
    auto route = sb::build::object(e, "Route", &root.object());
    route.active(false);
    buildRoute(c, e, route);
    buildStop(c, e, root, markers, route);
    buildPeople(c, e, root, markers, events);
    buildPickupsAndHazards(c, e, root);
    // Must follow buildStop, which fills in the marker; copied earlier, the events would miss the
    // stop.
    events.pickpoint = markers.pickpoint;
    events.finish = &buildFinish(c, e, root);
    return root.object();
  };
}

}  // namespace game
