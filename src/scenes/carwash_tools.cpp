// The car wash's tools: the hand tools, the gas pump and fuel tank, the rotating brush, and the two hoses.
#include "carwash/_2d_gameplay.h"
#include "carwash/blower_shears.h"
#include "carwash/gas_pump.h"
#include "carwash/hand_tool.h"
#include "carwash/hose_segment.h"
#include "carwash/rotating_brush_motion.h"
#include "carwash/wash_animators.h"
#include "carwash/wax_tools.h"
#include "carwash/tire_pump.h"
#include "carwash/water_gun.h"
#include "carwash/wheel_brush.h"
#include "carwash/water_hose.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/physics/2d/physics2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render2d/sorting_layers.h"
#include "scenes/carwash_art.h"
#include "scenes/carwash_scene.h"

namespace game::washscene {

namespace {
using washart::Look;
using sb::Shape2D;

/// The hoses are drawn this much larger than their links' own units, so 30 links reach the whole stage.
constexpr float kHoseScale = 4.5f;

// Builds the tools of the wash as objects with colliders, animators and the components that run
// them. toolBody gives the shared body, dragTool adds an optional Animator and the tool's own
// component, and spray, startSegment and endSegment supply the particles and hose ends. buildTools
// makes the hand tools, the gas pump with its tank and the rotating brush, which start inactive.
// buildHoses makes two hoses that start active, each with a first link, an end and a tool holding
// references to both.
sb::Object& toolBody(sb::Engine& e, sb::Object* parent, const std::string& name, sb::Color color, Shape2D shape) {
  sb::Object& tool = washart::unscaledSprite(e, parent, name, {0, 0}, 1.1f, {shape, color, "Tools", 0});
  // The body keeps unit scale, so these are layout units; order -1 puts the grip behind the body's
  // 0.
  washart::sprite(e, &tool, "Grip", {0.25f, -0.55f}, {0.25f, 0.7f}, {Shape2D::RoundedBox, {0.25f, 0.25f, 0.28f, 1}, "Tools", -1});
  tool.addComponent<sb::CircleCollider2D>().setRadius(0.6f);
  tool.setActive(false);
  return tool;
}

template <class T>
T& dragTool(sb::Engine& e, sb::Object* parent, const std::string& name, sb::Color color, Shape2D shape,
            std::initializer_list<std::string> flags) {
  sb::Object& tool = toolBody(e, parent, name, color, shape);
  // With no flags there is no Animator, which is the case for LeafBlower and GasPump, so code for
  // those tools can't count on finding one. The flag names must match the ones the tool's
  // component sets.
  if (flags.size() > 0) tool.addComponent<sb::Animator>().setController(wash::controller(name, flags, {}));
  return tool.addComponent<T>();
}

// A narrow water cone that callers turn or retune afterwards. At 60 drops a second living 0.35 s,
// about 21 are in the air at once, and at speed 5 each travels some 1.75 units.
sb::ParticleSystem& spray(sb::Engine& e, sb::Object& parent, const std::string& name, sb::Vector2 at) {
  sb::Object& o = washart::node(e, &parent, name, at);
  auto& ps = o.addComponent<sb::ParticleSystem>();
  ps.startColor = {0.75f, 0.9f, 1, 0.9f};
  ps.startSize = 0.18f;
  ps.startSpeed = 5;
  ps.startLifetime = 0.35f;
  ps.rateOverTime = 60;
  ps.shape = sb::ParticleShape::Cone;
  ps.shapeAngle = 12;
  ps.shapeRadius = 0.02f;
  ps.fadeOut = true;
  ps.endSizeFactor = 2.5f;
  // Drops already in the air stay on their own path when the tool is dragged, instead of moving
  // along with it.
  ps.simulationSpace = sb::ParticleSpace::World;
  // Turning off the automatic seed makes the fixed one below count, so the spray has the same
  // pattern in each run.
  ps.useAutoRandomSeed = false;
  ps.randomSeed = 11;
  sb::setSorting(ps, "Effects", 2);
  return ps;
}

// The first link of a hose: copied link by link when the tool starts.
sb::Object& startSegment(sb::Engine& e, sb::Object& holder, sb::Vector2 at, const char* tag, bool hose) {
  // Since the other links are copies of this one, its size, physics and components set up the
  // whole hose. Under a holder scaled by 4.5 the disc measures 0.09 * 4.5 = 0.405 on the stage,
  // which is more than the 0.36 between links, so neighbours overlap and the hose looks unbroken.
  sb::Object& seg = washart::unscaledSprite(e, &holder, "Seg3", at, 0.09f, {Shape2D::Disc, {0.15f, 0.45f, 0.2f, 1}, "Tools", -5});
  seg.setTag(tag);
  if (hose) seg.transform().setLocalEulerAngles({0, 0, 180});
  auto& rb = seg.addComponent<sb::Rigidbody2D>();
  rb.setMass(10);
  rb.setDrag(1);
  rb.setAngularDrag(2);
  seg.addComponent<sb::HingeJoint2D>();  // to the world: the hose's fixed end
  // Added switched off, so the first link and its copies begin without this limit until something
  // enables it.
  seg.addComponent<LimitRotation>().setEnabled(false);
  seg.addComponent<SegmentDistanceScale>();
  return seg;
}

sb::Object& endSegment(sb::Engine& e, sb::Object& holder, sb::Vector2 at) {
  sb::Object& end = washart::node(e, &holder, "EndSegment", at);
  // A kinematic body is not moved by gravity or by the pull of the joints, so this end stays where
  // it is put and the links have to follow.
  end.addComponent<sb::Rigidbody2D>().setBodyType(sb::RigidbodyType2D::Kinematic);
  end.addComponent<sb::HingeJoint2D>();
  return end;
}

}  // namespace

void buildTools(sb::Engine& e, _2DGameplay& flow) {
  sb::Object& tools = washart::node(e, nullptr, "Tools");
  // The body faces left: both the target point and the puff of air sit on its negative x side.
  sb::Object& blower = dragTool<LeafBlower>(e, &tools, "LeafBlower", {0.95f, 0.55f, 0.15f, 1}, Shape2D::RoundedBox, {}).object();
  washart::node(e, &blower, "Target", {-1.3f, 0.4f});
  washart::sprite(e, &blower, "Air", {-0.9f, 0.3f}, {0.9f, 0.35f}, {Shape2D::Blob, {0.85f, 0.95f, 1, 0.6f}, "Tools", 1});
  // Built from toolBody and not dragTool, because its controller has the trigger "Cut" and a
  // length argument, while dragTool can pass only flags.
  sb::Object& shears = toolBody(e, &tools, "Shears", {0.7f, 0.72f, 0.78f, 1}, Shape2D::Leaf);
  shears.addComponent<sb::Animator>().setController(wash::controller("Shears", {}, {"Cut"}, 0.3f));
  shears.addComponent<Shears>();
  dragTool<WheelBrush>(e, &tools, "WheelBrush", {0.3f, 0.5f, 0.9f, 1}, Shape2D::Ring, {"clean"});
  sb::Object& sponge = dragTool<Sponge>(e, &tools, "Sponge", {1, 0.9f, 0.3f, 1}, Shape2D::RoundedBox, {"clean"}).object();
  // Starts from the water spray and overrides it into slow foam: at speed 0.6 for 0.7 s a bubble
  // drifts about 0.42 units from a disc around the sponge.
  auto& foam = spray(e, sponge, "Foam", {0, 0});
  foam.startColor = {1, 1, 1, 0.9f};
  foam.startSpeed = 0.6f;
  foam.startSize = 0.22f;
  foam.startLifetime = 0.7f;
  foam.rateOverTime = 25;
  foam.shape = sb::ParticleShape::Circle;
  foam.shapeRadius = 0.35f;
  // No foam appears until emission is switched on.
  foam.emissionEnabled = false;
  auto& cloth = dragTool<CleaningCloth>(e, &tools, "CleaningCloth", {0.95f, 0.4f, 0.5f, 1}, Shape2D::Blob, {"clean"});
  // The cloth refers to the polisher, which is built right here as a separate tool beside it and
  // not as its child.
  cloth.polisher = sb::Ref<Polisher>(dragTool<Polisher>(e, &tools, "Polisher", {0.5f, 0.85f, 0.6f, 1}, Shape2D::Disc, {"bPolish"}));
  sb::Object& pump = dragTool<TirePump>(e, &tools, "TirePump", {0.3f, 0.3f, 0.35f, 1}, Shape2D::RoundedBox, {"active"}).object();
  washart::node(e, &pump, "PumpTip", {-0.35f, -0.75f});
  // A root object, unlike the tools above, so switching or moving the "Tools" node does not affect
  // it.
  sb::Object& gas = dragTool<GasPump>(e, nullptr, "GasPump", {0.9f, 0.2f, 0.2f, 1}, Shape2D::RoundedBox, {}).object();
  sb::Object& nozzleMask = washart::node(e, &gas, "NozzleMask", {-0.55f, 0.2f});
  washart::sprite(e, &nozzleMask, "Nozzle", {0, 0}, {0.6f, 0.14f}, {Shape2D::RoundedBox, {0.2f, 0.2f, 0.2f, 1}, "Tools", 1});
  // The tip is 0.55 + 0.3 = 0.85 left of the pump's centre. With the pump at x -4.5 it reaches
  // -5.35, inside the tank's span of -5.5 to -4.7.
  washart::node(e, &nozzleMask, "NozzleTip", {-0.3f, 0});
  washart::node(e, &gas, "NozzleEnd", {-0.5f, 0.2f});
  // Within the pump's reach: its x range stops at -4.5 and the tip sits 0.85 further left.
  sb::Object& tank = washart::sprite(e, nullptr, "FuelTank", {-5.1f, 1.6f}, {0.8f, 1.4f},
                                     {Shape2D::RoundedBox, {0.85f, 0.85f, 0.2f, 1}, "Tools", -3});
  tank.setActive(false);

  // The parts form a chain, rod1 to rod2 to part1Holder to the brush picture, so moving or turning
  // one carries everything below it. The Animator sits on the separate "Rig" child, outside that
  // chain.
  sb::Object& brush = washart::node(e, nullptr, "RotatingBrush2", {0, 0});
  sb::Object& rig = washart::node(e, &brush, "Rig");
  rig.addComponent<sb::Animator>().setController(wash::controller("RotatingBrush", {"bClean"}, {}));
  sb::Object& rod1 = washart::node(e, &brush, "rod1", {-5.5f, 0});
  sb::Object& rod2 = washart::node(e, &rod1, "rod2");
  // The rod spans 0.35 to 4.85 above rod2 and the brush -2 to 1.6, so they overlap, and the
  // brush's higher order covers the rod's lower end.
  washart::sprite(e, &rod2, "Rod", {0, 2.6f}, {0.25f, 4.5f}, {Shape2D::Box, {0.4f, 0.4f, 0.45f, 1}, "Tools", 1});
  sb::Object& holder = washart::node(e, &rod2, "part1Holder", {0, -0.2f});
  washart::sprite(e, &holder, "Brush", {0, 0}, {1.1f, 3.6f}, {Shape2D::RoundedBox, {0.2f, 0.55f, 0.95f, 0.9f}, "Tools", 2});
  washart::node(e, &holder, "CleaningPosition", {0.2f, 0});
  auto& motion = brush.addComponent<RotatingBrushMotion>();
  // Only the chain's first part is handed over; rod2 and the holder are reached through it.
  motion.rod = sb::Ref<sb::Object>(rod1);
  brush.setActive(false);
  (void)flow;
}

void buildHoses(sb::Engine& e) {
  sb::Object& tools2 = washart::node(e, nullptr, "Tools2");
  // The factor undoes the holder's scale, so positions and sizes below can be written in stage
  // units: 5.6 * k is about 1.244, and 4.5 times that is 5.6 again. A length under a holder
  // without it would come out 4.5 times too large.
  const float k = 1 / kHoseScale;

  sb::Object& hoseHolder = washart::node(e, &tools2, "WaterHose");
  hoseHolder.transform().setLocalScale({kHoseScale, kHoseScale, 1});
  sb::Object& reel = washart::sprite(e, &hoseHolder, "Reel", {5.6f * k, 3.7f * k}, {1.2f * k, 1.2f * k},
                                     {Shape2D::Ring, {0.2f, 0.5f, 0.25f, 1}, "Tools", -6});
  // The reel, the first link and the nozzle share the tag "T2", and the compressor's parts share
  // "T1", so a part can be told to belong to one hose or the other.
  reel.setTag("T2");
  sb::Object& hoseStart = startSegment(e, hoseHolder, {5.6f * k, 3.5f * k}, "T2", true);
  // The end and the nozzle start at the same point, so the last link is where the tool is from the
  // beginning; the two positions must be changed together.
  sb::Object& hoseEnd = endSegment(e, hoseHolder, {3 * k, -0.5f * k});
  sb::Object& nozzle = washart::unscaledSprite(e, &hoseHolder, "Nozzle", {3 * k, -0.5f * k}, 0.8f * k,
                                               {Shape2D::RoundedBox, {0.95f, 0.75f, 0.1f, 1}, "Tools", 5});
  nozzle.setTag("T2");
  // On the stage the radius is 0.5, a little more than the 0.4 of the picture, which makes the
  // nozzle easier to grab.
  nozzle.addComponent<sb::CircleCollider2D>().setRadius(0.5f * k);
  nozzle.addComponent<sb::Animator>().setController(wash::controller("Nozzle", {"clean"}, {}));
  sb::Object& splash = washart::node(e, &nozzle, "splash", {0, 0.4f * k});
  washart::node(e, &splash, "testPos", {0, 0.8f * k});
  // The turn about x points the cone along the nozzle's positive y, the side on which testPos
  // lies.
  spray(e, splash, "Spray", {0, 0}).transform().setLocalEulerAngles({-90, 0, 0});
  auto& hose = nozzle.addComponent<WaterHose>();
  hose.StartSegment = sb::Ref<sb::Object>(hoseStart);
  hose.EndSegment = sb::Ref<sb::Object>(hoseEnd);
  // The Animator was added a few lines above, so the lookup cannot come back null here; the order
  // must stay.
  hose.anim = sb::Ref<sb::Animator>(*nozzle.getComponent<sb::Animator>());

  sb::Object& gunHolder = washart::node(e, &tools2, "Compressor");
  gunHolder.transform().setLocalScale({kHoseScale, kHoseScale, 1});
  sb::Object& body = washart::sprite(e, &gunHolder, "Body", {6.3f * k, -3.5f * k}, {1.6f * k, 1.1f * k},
                                     {Shape2D::RoundedBox, {0.8f, 0.2f, 0.2f, 1}, "Tools", -6});
  body.setTag("T1");
  // The same kind of first link as the water hose, but without the half turn.
  sb::Object& gunStart = startSegment(e, gunHolder, {5.8f * k, -3.4f * k}, "T1", false);
  // The compressor's end and its gun share a starting point too, the holder's origin.
  sb::Object& gunEnd = endSegment(e, gunHolder, {0, 0});
  sb::Object& gun = washart::unscaledSprite(e, &gunHolder, "WaterGun", {0, 0}, 0.8f * k,
                                            {Shape2D::RoundedBox, {0.3f, 0.3f, 0.35f, 1}, "Tools", 5});
  gun.setTag("T1");
  gun.addComponent<sb::CircleCollider2D>().setRadius(0.5f * k);
  gun.addComponent<sb::Animator>().setController(wash::controller("WaterGun", {"clean"}, {}));
  sb::Object& jet = washart::node(e, &gun, "splash2", {-1.4f * k, 0});
  // This cone is turned about y instead, so it sprays to the left, where the gun's "splash2" node
  // sits.
  spray(e, gun, "Spray", {-0.4f * k, 0}).transform().setLocalEulerAngles({0, -90, 0});
  (void)jet;
  auto& gunTool = gun.addComponent<WaterGun>();
  gunTool.StartSegment = sb::Ref<sb::Object>(gunStart);
  gunTool.EndSegment = sb::Ref<sb::Object>(gunEnd);
  gunTool.anim = sb::Ref<sb::Animator>(*gun.getComponent<sb::Animator>());
}

}  // namespace game::washscene
