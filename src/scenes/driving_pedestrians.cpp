// Builds the city pedestrians: their template and ragdoll, the manager with its status lines, a spawner on
// each bus, kerbs for their feet.
#include "scenes/driving_pedestrians.h"

#include "driving/ai_character_control.h"
#include "driving/ai_contoller.h"
#include "driving/ai_player_link.h"
#include "driving/create_ai.h"
#include "driving/despawn_when_far.h"
#include "driving/game_controller.h"
#include "driving/limb_swing.h"
#include "driving/third_person_character.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/builder.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/renderer.h"
#include "platform/traffic/traffic_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/driving_level.h"
#include "scenes/driving_props.h"
#include "scenes/driving_world.h"
#include "scenes/level_layout.h"

namespace game {

namespace {

constexpr float kWalkSpeed = 1.1f;     ///< m/s the agent walks at
constexpr float kBodyMass = 60;        ///< kg of the walking body
constexpr float kKerbHeight = 0.15f;   ///< m, as the pavements are drawn
const sb::Color kSkin{0.93f, 0.76f, 0.6f, 1};
const sb::Color kTrousers{0.2f, 0.22f, 0.3f, 1};
const sb::Color kShirts[] = {{0.8f, 0.2f, 0.2f, 1}, {0.2f, 0.5f, 0.8f, 1}, {0.3f, 0.7f, 0.3f, 1},
                             {0.9f, 0.6f, 0.1f, 1}, {0.6f, 0.3f, 0.7f, 1}};

/// One bone: its place on the standing figure, its box, its mass and how it hangs from its parent.
struct BoneDef {
  const char* name;
  int parent;  ///< index in the table; -1 for the pelvis
  sb::Vector3 at;    ///< m, centre, in the pedestrian's space
  sb::Vector3 size;  ///< m
  float mass;        ///< kg
  sb::JointType joint;
  sb::Vector3 anchor;  ///< m, in the bone's space
  float swing1, swing2, twist;  ///< degrees (cone-twist)
  float lower, upper;           ///< degrees (hinge)
  int colour;  ///< 0 shirt, 1 skin, 2 trousers
};

using JT = sb::JointType;
// Limbs hang along y; knees and elbows bend about x, the other way round from each other.
const BoneDef kBones[] = {
    {"Pelvis", -1, {0, 0.98f, 0}, {0.34f, 0.2f, 0.2f}, 12, JT::ConeTwist, {}, 0, 0, 0, 0, 0, 2},
    {"Chest", 0, {0, 1.29f, 0}, {0.38f, 0.42f, 0.22f}, 14, JT::ConeTwist, {0, -0.21f, 0}, 20, 20, 15, 0, 0, 0},
    {"Head", 1, {0, 1.64f, 0}, {0.22f, 0.24f, 0.22f}, 5, JT::ConeTwist, {0, -0.14f, 0}, 40, 40, 45, 0, 0, 1},
    {"UpperArm_L", 1, {-0.26f, 1.33f, 0}, {0.1f, 0.3f, 0.1f}, 2.5f, JT::ConeTwist, {0, 0.15f, 0}, 70, 70, 30, 0, 0, 0},
    {"LowerArm_L", 3, {-0.26f, 1.03f, 0}, {0.09f, 0.3f, 0.09f}, 1.8f, JT::Hinge, {0, 0.15f, 0}, 0, 0, 0, -130, 0, 1},
    {"UpperArm_R", 1, {0.26f, 1.33f, 0}, {0.1f, 0.3f, 0.1f}, 2.5f, JT::ConeTwist, {0, 0.15f, 0}, 70, 70, 30, 0, 0, 0},
    {"LowerArm_R", 5, {0.26f, 1.03f, 0}, {0.09f, 0.3f, 0.09f}, 1.8f, JT::Hinge, {0, 0.15f, 0}, 0, 0, 0, -130, 0, 1},
    {"UpperLeg_L", 0, {-0.1f, 0.68f, 0}, {0.14f, 0.4f, 0.14f}, 7, JT::ConeTwist, {0, 0.2f, 0}, 60, 30, 20, 0, 0, 2},
    {"LowerLeg_L", 7, {-0.1f, 0.25f, 0}, {0.12f, 0.44f, 0.12f}, 4, JT::Hinge, {0, 0.22f, 0}, 0, 0, 0, 0, 130, 2},
    {"UpperLeg_R", 0, {0.1f, 0.68f, 0}, {0.14f, 0.4f, 0.14f}, 7, JT::ConeTwist, {0, 0.2f, 0}, 60, 30, 20, 0, 0, 2},
    {"LowerLeg_R", 9, {0.1f, 0.25f, 0}, {0.12f, 0.44f, 0.12f}, 4, JT::Hinge, {0, 0.22f, 0}, 0, 0, 0, 0, 130, 2},
};
static_assert(std::size(kBones) == std::size(kRagdollBones));

std::shared_ptr<const sb::AnimatorControllerDef> walkerController() {
  static const auto def = [] {
    auto d = std::make_shared<sb::AnimatorControllerDef>();
    using P = sb::AnimatorParameterType;
    d->parameters = {{"Forward", P::Float}, {"Turn", P::Float},  {"Crouch", P::Bool},
                     {"OnGround", P::Bool}, {"Jump", P::Float}, {"JumpLeg", P::Float}};
    sb::AnimatorLayerDef layer;
    layer.states = {{"Grounded", 1.1f, true, 1}, {"Airborne", 0.6f, true, 1}};
    layer.transitions = {{"Grounded", "Airborne", {{sb::AnimatorConditionMode::IfNot, "OnGround", 0}}},
                         {"Airborne", "Grounded", {{sb::AnimatorConditionMode::If, "OnGround", 0}}}};
    d->layers = {layer};
    return std::shared_ptr<const sb::AnimatorControllerDef>(d);
  }();
  return def;
}

const std::vector<std::shared_ptr<sb::AudioClip>>& footsteps() {
  static const auto clips = [] {
    std::vector<std::shared_ptr<sb::AudioClip>> c;
    for (int i = 0; i < 4; ++i)
      c.push_back(sb::AudioClip::makeTone("Footstep" + std::to_string(i), sb::ToneKind::Click, 0.06f, 300.f + 40.f * i));
    return c;
  }();
  return clips;
}

const std::vector<std::shared_ptr<sb::AudioClip>>& deathCries() {
  static const auto clips = [] {
    std::vector<std::shared_ptr<sb::AudioClip>> c;
    for (int i = 0; i < 3; ++i)
      c.push_back(sb::AudioClip::makeTone("DeathCry" + std::to_string(i), sb::ToneKind::Horn, 0.7f, 520.f + 90.f * i));
    return c;
  }();
  return clips;
}

/// The ragdoll under `root`: one kinematic body per bone with its collider off, joined to its parent bone.
sb::Object& buildRagdoll(sb::Engine& e, PropKit& kit, sb::Object& pedestrian, sb::Color shirt,
                         sb::Ref<sb::Renderer>& torso) {
  // Bones sit side by side under one unmoving root, so each dynamic bone writes only its own pose.
  auto root = sb::build::object(e, "Ragdoll", &pedestrian).layer(kHumanLayer);
  std::vector<sb::Rigidbody*> bodies;
  for (const BoneDef& b : kBones) {
    auto bone = sb::build::object(e, b.name, &root.object()).at(b.at).layer(kHumanLayer);
    const sb::Color colour = b.colour == 0 ? shirt : b.colour == 1 ? kSkin : kTrousers;
    auto mesh = kit.shape(e, "Mesh", &bone.object(), sb::PrimitiveType::Box, colour, {}, b.size);
    if (b.parent < 0 || std::string_view(b.name) == "Chest") torso = mesh->getComponent<sb::MeshRenderer>();
    auto& rb = bone.add<sb::Rigidbody>(sb::RigidbodyDef{.mass = b.mass, .angularDrag = 0.3f, .isKinematic = true});
    rb.setCenterOfMass({});
    rb.setEnabled(false);  // out of the world while carried (see AICharacterControl::DisableRagdoll)
    bone.add<sb::BoxCollider>(b.size).setEnabled(false);
    bodies.push_back(&rb);
    if (b.parent < 0) continue;
    sb::JointDef j;
    j.type = b.joint;
    j.connectedBody = bodies[static_cast<std::size_t>(b.parent)];
    j.anchor = b.anchor;
    j.axis = b.joint == JT::Hinge ? sb::Vector3{1, 0, 0} : sb::Vector3{0, 1, 0};
    j.secondaryAxis = b.joint == JT::Hinge ? sb::Vector3{0, 1, 0} : sb::Vector3{1, 0, 0};
    j.swingLimit1 = b.swing1, j.swingLimit2 = b.swing2, j.twistLimit = b.twist;
    j.lowerLimit = b.lower, j.upperLimit = b.upper;
    bone.add<sb::Joint>(j);
  }
  return root;
}

/// Static kerbs under the pavements and parks, met by the pedestrians only: the walking surface is at their
/// top, and the walking body's ground check needs something there.
void buildKerbs(sb::Engine& e, const WorldLayout& w, const GroundHeight& ground) {
  auto kerbs = sb::build::object(e, "Kerbs").layer(kKerbLayer);
  int i = 0;
  auto kerb = [&](const BoxZone& z, float height) {
    auto k = sb::build::object(e, "Kerb" + std::to_string(i++), &kerbs.object())
                 .at(ground.onGround(z.at, height / 2))
                 .rotated({0, z.yaw, 0})
                 .layer(kKerbLayer);
    k.add<sb::BoxCollider>(sb::Vector3{z.size.x, height, z.size.z});
  };
  for (const BoxZone& p : w.pavements) kerb(p, kKerbHeight);
  for (const BoxZone& p : w.parks) kerb(p, kKerbHeight + 0.01f);
}

void buildStatus(sb::Engine& e, AIContoller& ai) {
  auto canvas = sb::build::object(e, "AIStatus");
  auto& c = canvas.add<sb::Canvas>();
  c.referenceResolution = {1280, 720};
  c.sortingOrder = 5;
  sb::RectTransform::of(canvas).stretch();
  // Boxes of 200 × 20 from the top-left corner, as the status lines are laid out.
  auto line = [&](const char* name, float top) {
    sb::Object& o = e.createObject(name, &canvas.object());
    auto& rt = sb::RectTransform::of(o);
    rt.anchorMin = rt.anchorMax = {0, 1};
    rt.anchoredPosition = {10 + 100, -(top + 10)};
    rt.sizeDelta = {200, 20};
    auto& t = o.addComponent<sb::Text>();
    t.fontSize = 16;
    t.color = sb::Color::black();
    t.raycastTarget = false;
    return sb::Ref<sb::Text>(t);
  };
  ai.vehiclesStatus = line("MaxVehicles", 30);
  ai.humansStatus = line("MaxHumans", 60);
  ai.fpsStatus = line("FPS", 100);
}

}  // namespace

sb::Prefab pedestrianPrefab(std::shared_ptr<PropKit> kit, int variant) {
  const sb::Color shirt = kShirts[static_cast<std::size_t>(variant) % std::size(kShirts)];
  return [kit, shirt](sb::Engine& e) -> sb::Object& {
    auto p = sb::build::object(e, "CityPedestrian").tag("Human").layer(kHumanLayer);
    auto& body = p.add<sb::Rigidbody>(sb::RigidbodyDef{.mass = kBodyMass, .angularDrag = 0.05f});
    body.setConstraints(sb::RigidbodyConstraints::FreezeRotation);
    p.add<sb::CapsuleCollider>(0.3f, 1.8f, sb::CapsuleDirection::Y, sb::Vector3{0, 0.9f, 0});
    auto& voice = p.add<sb::AudioSource>();
    voice.playOnAwake = false;
    voice.spatialBlend = 1;
    p.add<sb::Animator>().setController(walkerController());
    auto sensor = p.child("HumanTrigger").tag("Human").layer(kHumanLayer);
    // Clear of the ground, so the sensor meets vehicles and not the pavement it walks on.
    sensor.add<sb::SphereCollider>(0.6f, sb::Vector3{0, 1.0f, 0}).setIsTrigger(true);

    sb::Ref<sb::Renderer> torso;
    sb::Object& ragdoll = buildRagdoll(e, *kit, p.object(), shirt, torso);

    auto& swing = p.add<LimbSwing>();
    swing.animator = p->getComponent<sb::Animator>();
    auto limb = [&](const char* upper, const char* lower, sb::Vector3 pivot, float phase) {
      swing.limbs.push_back({{ragdoll.findChild(upper), ragdoll.findChild(lower)}, pivot, phase});
    };
    // Each arm swings with the opposite leg.
    limb("UpperArm_L", "LowerArm_L", {-0.26f, 1.48f, 0}, -1);
    limb("UpperArm_R", "LowerArm_R", {0.26f, 1.48f, 0}, 1);
    limb("UpperLeg_L", "LowerLeg_L", {-0.1f, 0.88f, 0}, 1);
    limb("UpperLeg_R", "LowerLeg_R", {0.1f, 0.88f, 0}, -1);

    auto& walker = p.add<ThirdPersonCharacter>();
    walker.m_FootstepSounds = footsteps();
    auto& agent = p.add<sb::NavAgent>();
    agent.speed = kWalkSpeed;
    agent.acceleration = 4;
    agent.stoppingDistance = 0.3f;
    agent.updateHeight = false;  // the body stands on the ground and kerbs under gravity
    auto& control = p.add<AICharacterControl>();
    control.playerRoot = &ragdoll;
    control.deathSoundClips = deathCries();
    auto& despawn = p.add<DespawnWhenFar>();
    despawn.myRoot = &p.object();
    despawn.myBody = torso;
    despawn.human = true;
    return p.object();
  };
}

void buildCityPedestrians(sb::Engine& e, const std::string& sceneName, const SceneLayout& layout,
                          GameController& gc, const BuiltWorld& world, std::shared_ptr<PropKit> kit) {
  if (sceneName != "Baked School Bus" && sceneName != "Night") return;
  auto& physics = e.service<sb::PhysicsWorld>();
  physics.ignoreLayerCollision(kHumanLayer, kLevelZoneLayer);
  physics.ignoreLayerCollision(kHumanLayer, kPedestrianLayer);
  for (int l = 0; l < sb::kLayerCount; ++l)
    if (l != kHumanLayer) physics.ignoreLayerCollision(kKerbLayer, l);
  if (world.ground) buildKerbs(e, layout.world, *world.ground);

  // The traffic's cars are what the pedestrians keep away from and fall under.
  if (auto* traffic = world.traffic ? world.traffic->getComponent<sb::TrafficSystem>() : nullptr)
    traffic->dressCar = [dress = traffic->dressCar](sb::Object& car, int index) {
      if (dress) dress(car, index);
      car.setTag("Vehicle");
    };

  auto manager = sb::build::object(e, "AIContoller");
  auto& ai = manager.add<AIContoller>();
  ai.showStatus = false;
  for (int v = 0; v < 3; ++v) ai.humansPrefabs.push_back(pedestrianPrefab(kit, v));
  buildStatus(e, ai);
  // The spawner rides with the bus in play; so does the despawners' idea of where the player is.
  for (const GameController::PlayerData& data : gc.playerData) {
    sb::Object* bus = data.p_Player.get();
    if (!bus) continue;
    auto spawner = sb::build::object(e, "PedestrianSpawner", bus);
    spawner.add<CreateAI>();
    spawner.add<AIPlayerLink>().bus = bus;
  }
}

}  // namespace game
