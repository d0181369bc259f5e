// The car wash's vehicles: read from their data file and built as layered 2D art with every part the wash looks up.
#include "scenes/carwash_vehicles.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "carwash/bubble_point.h"
#include "carwash/vehicle_look.h"
#include "carwash/wash_animators.h"
#include "platform/anim/animator.h"
#include "platform/physics/2d/physics2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/resources.h"
#include "platform/render2d/sorting_layers.h"
#include "platform/render2d/sprite_mask.h"
#include "scenes/carwash_art.h"

namespace game {
namespace {

using washart::Look;
using sb::Shape2D;

// Turns a JSON list into vehicle definitions, and a definition into a prefab that builds a tree of
// named parts under one CAR node. The builders share a frame in which x = 0 is the vehicle's
// middle and the wheel nodes sit at y = 0, with the body of a flying vehicle raised by 60. They
// also share the draw orders of the "Vehicle" layer: body from 0, wheels 9 to 13, dirt to fuel
// tank 20 to 24, water 30, decor 40 to 45. A new part has to fit between these bands, and wash
// code finds parts by name, so names and nesting matter.
constexpr int kVehicles = 22;
constexpr int kBubblePoints = 15;

// Anything but an array of three or more entries gives the fallback; [0.2, 0.4, 0.6] gets alpha 1.
// An entry that is not a number throws, which loadWashVehicles catches for that vehicle.
sb::Color colorOf(const nlohmann::json& j, sb::Color fallback) {
  if (!j.is_array() || j.size() < 3) return fallback;
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.f};
}

// An unknown name quietly becomes a Box. Leaf and Tyre, which the builders below use, cannot be
// chosen from the data and also end up as Box.
Shape2D shapeOf(const std::string& name) {
  if (name == "RoundedBox") return Shape2D::RoundedBox;
  if (name == "Disc") return Shape2D::Disc;
  if (name == "Blob") return Shape2D::Blob;
  if (name == "Star") return Shape2D::Star;
  if (name == "Ring") return Shape2D::Ring;
  return Shape2D::Box;
}

// The index counts from 0 and the name from 1, so index 4 gives "Vehicle 5". The size stays at the
// struct's default length of 400, whose ends at -200 and 200 leave room for wheels at -130 and
// 130.
WashVehicleDef plainCar(int index) {
  WashVehicleDef d;
  d.name = "Vehicle " + std::to_string(index + 1);
  d.color = {0.6f, 0.6f, 0.65f, 1};
  d.wheels = {-130, 130};
  return d;
}

// Sets the common look; callers then override what differs. Automatic seeding is off so that a
// fixed randomSeed gives the same pattern each run, and world space lets emitted particles stay
// behind when the car moves.
sb::ParticleSystem& particles(sb::Object& o, sb::Color color, float size, float rate) {
  auto& ps = o.addComponent<sb::ParticleSystem>();
  ps.startColor = color;
  ps.startSize = size;
  ps.rateOverTime = rate;
  ps.startSpeed = 1;
  ps.startLifetime = 1.2f;
  ps.shape = sb::ParticleShape::Circle;
  ps.shapeRadius = 10;
  ps.fadeOut = true;
  ps.endSizeFactor = 2;
  ps.useAutoRandomSeed = false;
  ps.simulationSpace = sb::ParticleSpace::World;
  sb::setSorting(ps, "Effects", 0);
  return ps;
}

void buildBody(sb::Engine& e, sb::Object& car, const WashVehicleDef& d) {
  sb::Object& body = washart::node(e, &car, "Body");
  const sb::Color c = d.color;
  const sb::Color dark{c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, 1};
  // The same lift of 60 is written out again in spot, outlineMask and the layer builders, so a
  // change here must be made in all of them.
  const float base = d.flies ? 60.f : 0.f;
  // The hull spans base - 5 to base + height - 5. With the default sizes that is -5 to 135, while
  // the cabin starts at 128 and is drawn behind, so the 7-unit overlap hides the joint.
  washart::sprite(e, &body, "Hull", {0, base + d.height / 2 - 5}, {d.length, d.height}, {Shape2D::RoundedBox, c, "Vehicle", 1});
  washart::sprite(e, &body, "Cabin", {d.cabinX, base + d.height + d.cabinH / 2 - 12}, {d.cabinW, d.cabinH},
                  {Shape2D::RoundedBox, dark, "Vehicle", 0});
  washart::sprite(e, &body, "Window", {d.cabinX, base + d.height + d.cabinH / 2 - 8}, {d.cabinW * 0.8f, d.cabinH * 0.6f},
                  {Shape2D::RoundedBox, {0.7f, 0.88f, 1, 1}, "Vehicle", 2});
  // Parts stack in the order of the data, later ones on top. The first six take orders 3 to 8 and
  // stay under the wheels; a seventh reaches 9, the flat tyre's order.
  int order = 3;
  for (std::size_t i = 0; i < d.parts.size(); ++i) {
    const auto& p = d.parts[i];
    washart::sprite(e, &body, "Part" + std::to_string(i + 1), {p.x, base + p.y}, {p.w, p.h},
                    {shapeOf(p.shape), p.color, "Vehicle", order++});
  }
}

// Where the five spots of a layer sit on the hull, in layout units.
sb::Vector2 spot(const WashVehicleDef& d, int i, float shift) {
  const float base = d.flies ? 60.f : 0.f;
  // Spots lie 0.16 of the length apart: at length 400 and no shift, x runs from -128 to 128 in
  // steps of 64. Heights alternate, so at height 140 even spots sit at 53.2 and odd ones at 98.
  const float x = (-0.32f + 0.16f * static_cast<float>(i) + shift) * d.length;
  const float y = base + d.height * (i % 2 == 0 ? 0.38f : 0.7f);
  return {x, y};
}

// The hull's outline as a mask, so what lies on the body never spills past it (where the renderer masks).
// `scale` and `offset` are the node's own, so the outline lands on the vehicle whatever frame the node has.
void outlineMask(sb::Engine& e, sb::Object& node, const WashVehicleDef& d, sb::Vector2 scale = {1, 1},
                 sb::Vector2 offset = {}) {
  auto& mask = node.addComponent<sb::SpriteMask>();
  mask.sprite = sb::shapeSprite(e.service<sb::Resources>(), Shape2D::RoundedBox);
  const float base = d.flies ? 60.f : 0.f, top = base + d.height + d.cabinH - 12;
  // Subtracting the offset and dividing by the scale cancels the node's own transform. For the
  // default car on an unscaled node, top is 208, the centre 99 and the height 218, so the mask
  // covers y from -10 to 208.
  mask.centre = {(0 - offset.x) / scale.x, ((base + top) / 2 - 5 - offset.y) / scale.y};
  mask.size = {d.length / scale.x, (top - base + 10) / scale.y};
}

// Dirt, stains and the water sheet are marked this way; wax and the fuel tank, though under the
// same Mask node, are not.
void masked(sb::Object& o) { o.addComponent<sb::SpriteMaskInteraction>(); }

void buildDirtLayers(sb::Engine& e, sb::Object& car, const WashVehicleDef& d) {
  sb::Object& mask = washart::node(e, &car, "Mask");
  outlineMask(e, mask, d);
  sb::Object& dirt = washart::node(e, &mask, "Dirt");
  for (int i = 0; i < 5; ++i) {
    // The last number differs from blob to blob within a layer and between layers: 1 to 5 here, 11
    // to 15 for stains, 21 to 23 for wheel dirt.
    sb::Object& spotObj = washart::sprite(e, &dirt, "Dirt" + std::to_string(i + 1), spot(d, i, 0), {95, 70},
                                          {Shape2D::Blob, {0.42f, 0.3f, 0.16f, 1}, "Vehicle", 20, static_cast<unsigned>(i + 1)});
    masked(spotObj);
    auto& box = spotObj.addComponent<sb::BoxCollider2D>();
    box.setTrigger(true);
    box.setSize({0.9f, 0.9f});
  }
  // A vehicle without stains has no Stains node at all, so code that looks it up must cope with
  // its absence.
  if (d.stains) {
    sb::Object& stains = washart::node(e, &mask, "Stains");
    for (int i = 0; i < 5; ++i) {
      sb::Vector2 at = spot(d, i, 0.08f);
      // Replaces the alternating height from spot, so the stains form one line at 0.55 of the
      // hull: 77 for a height of 140.
      at.y = (d.flies ? 60.f : 0.f) + d.height * 0.55f;
      masked(washart::sprite(e, &stains, "stain" + std::to_string(i + 1), at, {42, 30},
                             {Shape2D::Blob, {0.12f, 0.12f, 0.1f, 1}, "Vehicle", 21, static_cast<unsigned>(i + 11)}));
    }
  }
  sb::Object& wax = washart::node(e, &mask, "Wax");
  // Panels are 0.17 of the length wide but 0.16 apart, so neighbours overlap slightly: 68 wide
  // every 64 units at length 400. They start hidden.
  for (int i = 0; i < 5; ++i)
    washart::sprite(e, &wax, "Wax" + std::to_string(i + 1), spot(d, i, 0), {d.length * 0.17f, d.height * 0.45f},
                    {Shape2D::RoundedBox, {1, 1, 1, 0.6f}, "Vehicle", 22})
        .setActive(false);
  sb::Object& tank = washart::node(e, &mask, "FuelTank", {d.length * 0.36f, (d.flies ? 60.f : 0.f) + d.height * 0.5f});
  washart::sprite(e, &tank, "Frame", {0, 25}, {36, 60}, {Shape2D::RoundedBox, {0.2f, 0.2f, 0.2f, 1}, "Vehicle", 23});
  sb::Object& level = washart::sprite(e, &tank, "Level", {0, 0}, {26, 10}, {Shape2D::Box, {0.2f, 0.9f, 0.3f, 1}, "Vehicle", 24});
  sb::SpriteRenderer* lr = level.getComponent<sb::SpriteRenderer>();
  // The sprite is made again with its pivot at the bottom centre, so scaling its height raises the
  // level from a fixed floor instead of growing it both ways.
  lr->sprite = sb::Sprite::create("wash/level", lr->sprite->texture, lr->sprite->rect, {0.5f, 0}, lr->sprite->pixelsPerUnit);
}

void buildWater(sb::Engine& e, sb::Object& car, const WashVehicleDef& d) {
  // The sheet's numbers are for a 600 × 500 frame; the frame is fitted to this vehicle's outline.
  const float top = (d.flies ? 60.f : 0.f) + d.height + d.cabinH;
  sb::Object& frame = washart::node(e, &car, "MaskWater", {0, -22});
  // For the default car top is 220, so the scale is 400 / 600 = 0.667 across and 230 / 500 = 0.46
  // up.
  frame.transform().setLocalScale({d.length / 600.f, (top + 10) / 500.f, 1});
  auto& res = e.service<sb::Resources>();
  // The first vehicle built registers the sheet and later ones reuse it, so they share one
  // texture.
  std::shared_ptr<sb::Sprite> sheet = res.hasSprite("wash/water") ? res.sprite("wash/water") : nullptr;
  if (!sheet) {
    auto tex = sb::Texture::gradient("wash/water", {0.55f, 0.78f, 1, 0.75f}, {0.85f, 0.95f, 1, 0.5f}, 32);
    // Clamping keeps the gradient's two ends from bleeding into each other at the sheet's edges.
    tex->wrap = sb::TextureWrap::Clamp;
    sheet = sb::Sprite::create("wash/water", tex, {0, 0, 32, 32}, {0.5f, 0.5f}, 32);
    res.addTexture(tex);
    res.addSprite(sheet);
  }
  // Scale and offset repeat what the frame node was given above; if they differ, the mask no
  // longer falls on the vehicle.
  outlineMask(e, frame, d, {d.length / 600.f, (top + 10) / 500.f}, {0, -22});
  sb::Object& water = washart::node(e, &frame, "Water", {0, 350});
  masked(water);
  // A 32-pixel sprite at 32 pixels per unit is one unit wide, so the scale is the size itself: 600
  // by 180 in frame units.
  water.transform().setLocalScale({600, 180, 1});
  auto& r = water.addComponent<sb::SpriteRenderer>();
  r.sprite = sheet;
  // Alpha 0 keeps the water unseen until its colour is changed.
  r.color = {1, 1, 1, 0};
  sb::setSorting(r, "Vehicle", 30);
}

void buildDecor(sb::Engine& e, sb::Object& car, const WashVehicleDef& d) {
  const float base = d.flies ? 60.f : 0.f;
  sb::Object& sparkles = washart::node(e, &car, "Sparkles");
  for (int i = 0; i < 5; ++i) {
    sb::Object& sp = washart::node(e, &sparkles, "sp" + std::to_string(i + 1), spot(d, i, 0.04f) + sb::Vector2{0, 30});
    washart::sprite(e, &sp, "Star", {0, 0}, {60, 60}, {Shape2D::Star, {1, 1, 0.75f, 1}, "Vehicle", 40});
    // A polished spot twinkles for as long as it is shown.
    auto& twinkle = particles(sp, {1, 1, 0.85f, 1}, 0.12f, 6);
    twinkle.startSpeed = 0.2f;
    twinkle.startLifetime = 0.6f;
    twinkle.shapeRadius = 40;
    // Seeds 30 to 34 here, 7 to 11 for the leaves and 3 and 5 for the exhausts keep these systems
    // from repeating one another's pattern.
    twinkle.randomSeed = static_cast<std::uint32_t>(30 + i);
    sp.setActive(false);
  }
  sb::Object& leaves = washart::node(e, &car, "Leaves");
  for (int i = 0; i < 5; ++i) {
    const float x = (-0.36f + 0.18f * static_cast<float>(i)) * d.length;
    sb::Object& group = washart::node(e, &leaves, "Leaves" + std::to_string(i + 1), {x, base + d.height + d.cabinH * 0.4f});
    // The three leaves sit at x -22, 0 and 22 with the middle one 8 higher, turned by -30, 5 and
    // 40 degrees.
    for (int k = 0; k < 3; ++k)
      washart::sprite(e, &group, "Leaf" + std::to_string(k + 1), {static_cast<float>(k * 22 - 22), static_cast<float>((k % 2) * 8)},
                      {46, 22}, {Shape2D::Leaf, k % 2 ? sb::Color{0.85f, 0.55f, 0.1f, 1} : sb::Color{0.35f, 0.6f, 0.15f, 1}, "Vehicle", 41})
          .transform()
          .setLocalEulerAngles({0, 0, static_cast<float>(k * 35 - 30)});
    // With a rate of 0 and no looping, particles come only from the burst pushed below.
    auto& ps = particles(group, {0.5f, 0.6f, 0.15f, 1}, 0.18f, 0);
    ps.looping = false;
    ps.duration = 1;
    ps.startLifetime = 3;
    ps.startSpeed = 0.3f;
    ps.gravityModifier = 0.02f;
    ps.bursts.push_back({0, 3});
    ps.randomSeed = static_cast<std::uint32_t>(i + 7);
  }
  sb::Object& branches = washart::node(e, &car, "Branches");
  for (int i = 0; i < 5; ++i) {
    // The first three branches step inward from the left end, the last two from the right: at
    // length 400, x is -200, -185, -170, then 200, 185.
    const float x = (i < 3 ? -0.5f : 0.5f) * d.length + (i < 3 ? 15.f * static_cast<float>(i) : -15.f * static_cast<float>(i - 3));
    washart::sprite(e, &branches, "branch" + std::to_string(i + 1), {x, base + d.height * (0.3f + 0.18f * static_cast<float>(i % 3))},
                    {90, 16}, {Shape2D::Leaf, {0.4f, 0.26f, 0.1f, 1}, "Vehicle", 42})
        .transform()
        .setLocalEulerAngles({0, 0, static_cast<float>(i * 40 - 60)});
  }
  sb::Object& bubbles = washart::node(e, &car, "Bubbles");
  auto bubbleAnim = wash::controller("BubblePoint", {}, {"activate", "show", "disable"}, 0.3f, true);
  for (int i = 0; i < kBubblePoints; ++i) {
    // Points form three rows of five, column i % 5 and row i / 5 in whole numbers, with odd ones
    // 10 higher. On the default car, i = 7 is column 2, row 1, so it lands at x 0, y 70 + 10 = 80.
    const float x = (-0.42f + 0.84f * static_cast<float>(i % 5) / 4.f) * d.length;
    const float y = base + d.height * (0.15f + 0.35f * static_cast<float>(i / 5)) + (i % 2) * 10.f;
    sb::Object& bp = washart::unscaledSprite(e, &bubbles, "BP", {x, y}, 80, {Shape2D::Disc, {1, 1, 1, 0.92f}, "Vehicle", 45});
    bp.setTag("ANCHOR");
    // Only the renderer and, below, the collider start disabled. The object itself stays active,
    // and all 15 share the name "BP", so a name cannot tell them apart.
    bp.getComponent<sb::SpriteRenderer>()->setEnabled(false);
    auto& circle = bp.addComponent<sb::CircleCollider2D>();
    circle.setTrigger(true);
    circle.setRadius(55);
    circle.setEnabled(false);
    bp.addComponent<sb::Animator>().setController(bubbleAnim);
    bp.addComponent<BubblePoint>();
  }
}

void buildWheels(sb::Engine& e, sb::Object& car, const WashVehicleDef& d) {
  const float r = d.wheelRadius;
  // Wheels past the third are ignored, and an empty list builds none.
  for (std::size_t w = 0; w < d.wheels.size() && w < 3; ++w) {
    sb::Object& wheelRoot = washart::node(e, &car, "Wheel" + std::to_string(w + 1), {d.wheels[w], 0});
    sb::Object& holder = washart::node(e, &wheelRoot, "AnimationHolder");
    sb::Object& mask = washart::node(e, &holder, "Mask");
    // Hub and dirt hang under the wheel and turn with it, while the flat tyre and valve sit higher
    // in the tree and do not. A scale on this node would stretch its children too.
    sb::Object& wheel = washart::unscaledSprite(e, &mask, "Wheel", {0, -0.18f * r}, 2 * r,
                                                {Shape2D::Tyre, {0.16f, 0.16f, 0.18f, 1}, "Vehicle", 10});
    washart::unscaledSprite(e, &wheel, "Hub", {0, 0}, r, {Shape2D::Disc, {0.75f, 0.75f, 0.78f, 1}, "Vehicle", 11});
    for (int k = 1; k <= 3; ++k)
      washart::sprite(e, &wheel, "WheelDirt0" + std::to_string(k), {(static_cast<float>(k) - 2) * r * 0.45f, (k % 2 ? 0.3f : -0.3f) * r},
                      {r * 0.8f, r * 0.6f}, {Shape2D::Blob, {0.4f, 0.28f, 0.14f, 1}, "Vehicle", 12, static_cast<unsigned>(20 + k)});
    washart::sprite(e, &holder, "FlatTire", {0, -0.78f * r}, {2.2f * r, 0.5f * r},
                    {Shape2D::Disc, {0.12f, 0.12f, 0.14f, 1}, "Vehicle", 9});
    washart::sprite(e, &wheelRoot, "Valwe", {0.55f * r, 0.35f * r}, {10, 14}, {Shape2D::Box, {0.5f, 0.5f, 0.5f, 1}, "Vehicle", 13});
    auto& dirt = particles(washart::node(e, &wheelRoot, "psDirt"), {0.4f, 0.3f, 0.15f, 1}, 0.15f, 20);
    // The spray does not start by itself; something has to play it.
    dirt.playOnAwake = false;
  }
}

void buildExhaust(sb::Engine& e, sb::Object& car, const WashVehicleDef& d, bool second) {
  const char* name = second ? "psExhaustSmoke2" : "psExhaustSmoke";
  // At length 400 the first exhaust sits just behind the tail at x -210, the second under the body
  // at x 120. The 80 for flyers is the usual 20 plus the lift of 60.
  const sb::Vector2 at = second ? sb::Vector2{d.length * 0.3f, 50} : sb::Vector2{-d.length / 2 - 10, d.flies ? 80.f : 20.f};
  auto& ps = particles(washart::node(e, &car, name, at), {0.7f, 0.7f, 0.72f, 0.8f}, 0.35f, 14);
  ps.randomSeed = second ? 5u : 3u;
}

}  // namespace

// Two nested try blocks separate the failures: a bad entry costs only itself, while a bad file
// ends the reading and keeps the entries read so far. Cabin, wheels and the other fields read with
// at() are required; those read with value() have defaults.
std::vector<WashVehicleDef> loadWashVehicles(const std::filesystem::path& file, sb::Log& log) {
  std::vector<WashVehicleDef> out;
  try {
    std::ifstream in(file);
    // A stream does not throw when opening fails, so this sends a missing file down the same path
    // as malformed JSON.
    if (!in) throw std::runtime_error("cannot open");
    const nlohmann::json doc = nlohmann::json::parse(in);
    for (const auto& v : doc.at("vehicles")) {
      WashVehicleDef d;
      try {
        d.name = v.at("name").get<std::string>();
        d.color = colorOf(v.at("color"), d.color);
        d.length = v.at("length").get<float>();
        d.height = v.at("height").get<float>();
        const auto& cab = v.at("cabin");
        d.cabinX = cab.at(0).get<float>();
        d.cabinW = cab.at(1).get<float>();
        d.cabinH = cab.at(2).get<float>();
        d.wheels = v.at("wheels").get<std::vector<float>>();
        d.wheelRadius = v.value("wheelRadius", 45.f);
        d.stains = v.value("stains", true);
        d.flies = v.value("flies", false);
        for (const auto& p : v.value("parts", nlohmann::json::array()))
          d.parts.push_back({p.at("shape").get<std::string>(), p.at("x").get<float>(), p.at("y").get<float>(),
                             p.at("w").get<float>(), p.at("h").get<float>(), colorOf(p.at("color"), sb::Color::white())});
      } catch (const std::exception& error) {
        log.error("Car wash vehicles: entry " + std::to_string(out.size() + 1) + " of " + file.string() + ": " + error.what());
        d = plainCar(static_cast<int>(out.size()));
      }
      out.push_back(d);
    }
  } catch (const std::exception& error) {
    log.error("Car wash vehicles: " + file.string() + ": " + error.what() + "; plain cars stand in");
  }
  if (out.size() != kVehicles)
    log.warning("Car wash vehicles: " + std::to_string(out.size()) + " in " + file.string() + ", the catalogue has 22");
  while (out.size() < kVehicles) out.push_back(plainCar(static_cast<int>(out.size())));
  // The loop above fills a short list and this trims a long one: 20 entries gain "Vehicle 21" and
  // "Vehicle 22", and 25 lose the last three.
  out.resize(kVehicles);
  return out;
}

sb::Prefab washVehiclePrefab(WashVehicleDef def) {
  // The definition is captured by value, so the prefab can be run after the caller's copy is gone,
  // and more than once.
  return [def](sb::Engine& e) -> sb::Object& {
    sb::Object& car = e.createObject("CAR");
    auto& anim = car.addComponent<sb::Animator>();
    anim.setController(wash::controller("Vehicle", {"bDrive", "bFlyOut", "bTest", "bDriveOut"}, {}));
    car.addComponent<VehicleLook>();
    buildBody(e, car, def);
    buildWheels(e, car, def);
    buildDirtLayers(e, car, def);
    buildWater(e, car, def);
    buildDecor(e, car, def);
    buildExhaust(e, car, def, false);
    // The second exhaust depends on the exact name in the data; a renamed entry would lose it.
    if (def.name == "UFO") buildExhaust(e, car, def, true);
    return car;
  };
}

}  // namespace game
