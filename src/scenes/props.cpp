// Builds the driver rig, shadows, turntable, orbit camera and frame-rate label, and dresses and paints buses.
#include "scenes/props.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>

#include "art/bus_model.h"
#include "art/figure_model.h"
#include "art/stop_arm_swing.h"
#include "art/wheel_model.h"
#include "driving/indicator_lamps.h"
#include "driving/props/can_conrtoller.h"
#include "driving/props/fps_counter.h"
#include "driving/props/ik_controll.h"
#include "driving/props/rotation.h"
#include "driving/props/simple_blob_shadow.h"
#include "garage/customizer.h"
#include "garage/wheel_catalogue_store.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/builder.h"
#include "platform/render/renderer.h"
#include "platform/store/prefs.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_operations.h"
#include "scenes/bus_catalog.h"
#include "scenes/screen_ui.h"

namespace game::props {

namespace {

/// Paint pixels: along the bus (u) and up its side (v); the lettering sits below the windows.
constexpr int kPaintWidth = 256, kPaintHeight = 128;
/// Pixel rows of the lettering's foot and of the stripe under it, and the letters' pixel size.
constexpr int kLetterRow = 30, kStripeRow = 20, kLetterPixel = 4;
/// Metres: tyre width, and the shadow's lift against flicker.
constexpr float kTyreWidth = 0.32f;
constexpr float kShadowLift = 0.02f;
/// Metres above the bus's origin that its shadow is cast from: below the floor of every bus body.
constexpr float kShadowAnchorHeight = 0.35f;
/// Share of the body's height from its bottom at which the driver's seat is.
constexpr float kDriverSeatShare = 0.3f;

std::shared_ptr<sb::Material> coloured(const std::string& name, sb::Color c) {
  auto m = std::make_shared<sb::Material>(name);
  m->color = c;
  return m;
}

sb::MeshRenderer& shape(sb::Engine& engine, sb::Object& parent, const std::string& name, sb::PrimitiveType type,
                        std::shared_ptr<sb::Material> material, sb::Vector3 at, sb::Vector3 size,
                        sb::Vector3 euler = {}) {
  auto o = sb::build::object(engine, name, &parent).at(at).scaled(size).rotated(euler);
  auto& r = o.add<sb::MeshRenderer>();
  r.mesh = sb::Mesh::primitive(type);
  r.setSharedMaterial(std::move(material));
  return r;
}

// A 3 × 5 pixel font for the side lettering.
std::array<const char*, 5> glyph(char c) {
  switch (c) {
    case 'S': return {"111", "100", "111", "001", "111"};
    case 'C': return {"111", "100", "100", "100", "111"};
    case 'H': return {"101", "101", "111", "101", "101"};
    case 'O': return {"111", "101", "101", "101", "111"};
    case 'L': return {"100", "100", "100", "100", "111"};
    case 'B': return {"110", "101", "110", "101", "110"};
    case 'U': return {"101", "101", "101", "101", "111"};
    default: return {"000", "000", "000", "000", "000"};
  }
}

void letter(sb::Texture& t, const std::string& text, int x0, int y0, int px, sb::Color c) {
  int x = x0;
  for (char ch : text) {
    const auto rows = glyph(ch);
    for (int r = 0; r < 5; ++r)
      for (int k = 0; k < 3; ++k)
        if (rows[static_cast<std::size_t>(r)][k] == '1')
          for (int dy = 0; dy < px; ++dy)
            for (int dx = 0; dx < px; ++dx) t.setPixel(x + k * px + dx, y0 + (4 - r) * px + dy, c);
    x += 4 * px;
  }
}

void band(sb::Texture& t, int y0, int y1, sb::Color c) {
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < t.width(); ++x) t.setPixel(x, y, c);
}

}  // namespace

std::string busKey(int busIndex) { return fmt::format("Bus{}", busIndex); }
std::string paintKey(int busIndex, int paint) { return fmt::format("Bus{}Paint{}", busIndex, paint); }
int paintPrice(int paint) { return paint * 500; }

namespace {
std::vector<std::shared_ptr<sb::Texture>> paintBus(const BusDef& bus, int busIndex);
}  // namespace

std::vector<std::shared_ptr<sb::Texture>> busPaints(const BusDef& bus, int busIndex) {
  // Every level load dresses its buses again, and painting costs millions of pixel writes: a bus's paints
  // depend only on its number and colours, and nothing draws on them after, so they are painted once.
  struct Key {
    int busIndex;
    std::array<float, 8> colours;
    bool operator<(const Key& o) const {
      return busIndex != o.busIndex ? busIndex < o.busIndex
                                    : std::memcmp(colours.data(), o.colours.data(), sizeof colours) < 0;
    }
  };
  static std::map<Key, std::vector<std::shared_ptr<sb::Texture>>> painted;
  const Key key{busIndex, {bus.body.r, bus.body.g, bus.body.b, bus.body.a, bus.trim.r, bus.trim.g, bus.trim.b, bus.trim.a}};
  auto it = painted.find(key);
  if (it == painted.end()) it = painted.emplace(key, paintBus(bus, busIndex)).first;
  return it->second;
}

namespace {
std::vector<std::shared_ptr<sb::Texture>> paintBus(const BusDef& bus, int busIndex) {
  std::vector<std::shared_ptr<sb::Texture>> paints;
  const sb::Color white = sb::Color::white();
  const int text = 10 * 4 * kLetterPixel;
  for (int p = 0; p < kPaintsPerBus; ++p) {
    auto t = std::make_shared<sb::Texture>(fmt::format("Bus{} Paint{}", busIndex, p), kPaintWidth, kPaintHeight);
    t->fill(bus.body);
    sb::Color ink = bus.trim;
    if (p == 0) {
      band(*t, kStripeRow, kStripeRow + 6, bus.trim);
    } else if (p == 1) {
      band(*t, kPaintHeight / 2, kPaintHeight, white);
      band(*t, kPaintHeight / 2 - 6, kPaintHeight / 2, bus.trim);
    } else {
      t->fill(bus.trim);
      for (int x = 104; x < 152; ++x)
        for (int y = 0; y < kPaintHeight; ++y)
          if (x < 120 || x >= 136) t->setPixel(x, y, bus.body);
      ink = bus.body;
    }
    letter(*t, "SCHOOL BUS", (kPaintWidth - text) / 2, kLetterRow, kLetterPixel, ink);
    paints.push_back(t);
  }
  return paints;
}
}  // namespace

void useWheelCatalogue(sb::Engine& engine) {
  auto& store = engine.service<WheelCatalogueStore>();
  if (store.file.empty()) store.file = std::filesystem::path(SB_ASSETS_DIR) / "garage" / "wheels.json";
}

sb::Object& driverRig(sb::Engine& engine, sb::Object& bus, sb::Vector3 seat) {
  auto driver = sb::build::object(engine, "Driver", &bus).at(seat);
  art::FigureDef look;
  look.shirt = {0.2f, 0.35f, 0.7f, 1};
  look.skin = {0.85f, 0.65f, 0.5f, 1};
  look.idleClip = art::FigureClip::Sit;
  // The seat is where the hips rest.
  art::createFigure(engine, driver, look, nullptr,
                    {0, art::seatDrop(look.height) - art::hipHeight(look.height), 0});
  // The targets sit where a seated driver's hands and feet belong, in bus space.
  auto wheel = sb::build::object(engine, "SteeringWheel", &bus).at(seat + sb::Vector3{0, 0.75f, 0.55f}).rotated({-60, 0, 0});
  auto target = [&](const char* name, sb::Object& parent, sb::Vector3 at) {
    return &sb::build::object(engine, name, &parent).at(at).object();
  };
  auto def = std::make_shared<sb::AnimatorControllerDef>();
  def->name = "Driver";
  sb::AnimatorLayerDef base;
  base.states.push_back({"Sit", 1, true, 1});
  base.ikPass = true;
  def->layers.push_back(base);
  driver.add<sb::Animator>().setController(def);
  auto& ik = driver.add<IkControll>();
  ik.ikActive = true;
  ik.rightHandObj = target("RightHandTarget", wheel, {0.18f, 0, 0});
  ik.leftHandObj = target("LeftHandTarget", wheel, {-0.18f, 0, 0});
  ik.lookObj = target("LookTarget", bus, seat + sb::Vector3{0, 1.1f, 8});
  ik.rightFoot = target("GasPedal", bus, seat + sb::Vector3{0.12f, 0.05f, 0.7f});
  ik.leftFoot = target("BrakePedal", bus, seat + sb::Vector3{-0.12f, 0.05f, 0.7f});
  return driver;
}

SimpleBlobShadow& blobShadow(sb::Engine& engine, sb::Object& follow, float size, sb::LayerMask ground) {
  static const auto spot = sb::Texture::radial("BlobShadow", {0, 0, 0, 0.6f});
  auto material = std::make_shared<sb::Material>("Blob Shadow", "Transparent");
  material->setMainTexture(spot);
  material->renderQueue = 3000;
  auto o = sb::build::object(engine, follow.name() + " Shadow").layer(sb::kIgnoreRaycastLayer);
  auto& quad = o.child("Quad").rotated({90, 0, 0}).add<sb::MeshRenderer>();
  quad.mesh = sb::Mesh::primitive(sb::PrimitiveType::Quad);
  quad.setSharedMaterial(material);
  quad.castShadows = false;
  auto& shadow = o.add<SimpleBlobShadow>();
  shadow.FollowBone = &follow;
  shadow.BlobShadowSize = size;
  shadow.Yoffset = kShadowLift;
  shadow.GroundLayerMask = ground;
  return shadow;
}

sb::Object& turntable(sb::Engine& engine, sb::Vector3 at, float radius, float degreesPerSecond) {
  auto table = sb::build::object(engine, "Turntable").at(at);
  table.add<Rotation>().rotateSpeed = degreesPerSecond;
  shape(engine, table, "Stage", sb::PrimitiveType::Cylinder, coloured("Turntable", {0.3f, 0.3f, 0.34f, 1}),
        {0, -0.05f, 0}, {radius * 2, 0.05f, radius * 2});
  return table;
}

CanConrtoller& orbitCamera(sb::Engine& /*engine*/, sb::Object& camera, sb::Object& target) {
  auto& orbit = camera.addComponent<CanConrtoller>();
  orbit.target = &target;
  return orbit;
}

FPS_Counter* fpsLabel(sb::Engine& engine, sb::Object& canvas) {
  if (engine.prefs().getInt(kShowFpsKey, 0) != 1) return nullptr;
  sb::Text& text = ui::label(engine, canvas, "FPS", "", {{0.01f, 0.93f}, {0.16f, 0.99f}}, 22);
  return &text.object().addComponent<FPS_Counter>();
}

namespace {

/// The driven bus's indicators: the lamps the model kit made, and the relay's sounds on the lamps' object
/// (heard in the cab, so flat rather than placed).
void addIndicators(sb::Object& root, sb::VehicleController& vehicle, sb::Object& door, const art::BusModel& look) {
  auto& indicators = root.addComponent<IndicatorLamps>();
  indicators.vehicle = &vehicle;
  indicators.door = &door;
  for (std::size_t i = 0; i < look.indicators.size(); ++i) indicators.lamps[i] = look.indicators[i];
  const auto relay = sb::AudioClip::makeTone("indicator", sb::ToneKind::Indicator, 1 / indicators.blinkHz, 2200);
  for (sb::Ref<sb::AudioSource>* slot : {&indicators.leftSound, &indicators.rightSound, &indicators.hazardSound}) {
    auto& source = look.lamps->addComponent<sb::AudioSource>();
    source.clip = relay;
    source.loop = true;
    source.playOnAwake = false;
    source.useScaledTime = true;
    source.setVolume(0.5f);
    *slot = &source;
  }
}

}  // namespace

sb::Object& dressBus(sb::Engine& engine, sb::VehicleController& vehicle, const BusDef& bus, sb::LayerMask shadowGround) {
  sb::Object& root = vehicle.object();
  sb::Object* body = root.findChild("Body");
  sb::Object& holder = body ? *body : root;
  const sb::Vector3 size = bus.size;
  auto paint = std::make_shared<sb::Material>(bus.name + " Paint");
  const sb::Vector3 bodyAt = body ? body->transform().localPosition() : sb::Vector3{};
  art::BusModelDef model;
  model.name = bus.name;
  model.size = size;
  model.bonnet = bus.bonnet;
  model.body = bus.body;
  model.trim = bus.trim;
  model.glass = bus.glass;
  model.door = bus.door - bodyAt;
  art::WheelModelDef wheel;
  wheel.width = kTyreWidth;
  wheel.rim = sb::lerp(bus.trim, {0.8f, 0.8f, 0.82f, 1}, 0.7f);
  for (sb::VehicleWheel& w : sb::VehicleWheels(vehicle)) {
    sb::Object* visual = w.visual.get();
    if (!visual) continue;
    wheel.radius = model.wheelRadius = w.radius();
    const sb::Vector3 at = visual->transform().localPosition() - bodyAt;
    if (std::none_of(model.axles.begin(), model.axles.end(),
                     [&](sb::Vector2 a) { return std::fabs(a.x - at.z) < 0.1f; }))
      model.axles.push_back({at.z, at.y});
    art::createWheel(engine, *visual, wheel);
  }
  const art::BusModel look = art::createBusModel(engine, holder, model, paint);
  if (sb::Object* door = root.findChild("DoorTrack/Door")) {
    // The stop arm swings out while the boarding door stands open.
    look.stopArm->addComponent<art::StopArmSwing>().door = door;
    addIndicators(root, vehicle, *door, look);
  } else {
    // A bus with no working door (the garage's) shows a shut one.
    art::addDoorLeaf(engine, holder, model, bus.door.y - bodyAt.y);
  }
  sb::Object& shell = *look.shell;
  // High enough that the driver's head shows in the windscreen, above the side windows' sill.
  const float seatY =
      body ? body->transform().localPosition().y - size.y * 0.5f + size.y * kDriverSeatShare : 1.2f;
  driverRig(engine, root, {-size.x * 0.25f, seatY, size.z * 0.5f - 1.2f - bus.bonnet});
  // From just under the floor: a ray from the bus's origin would start at ground level and miss it, and one
  // from inside the body would stop at the bus's own collider.
  sb::Object& anchor = sb::build::object(engine, "ShadowAnchor", &root).at({0, kShadowAnchorHeight, 0});
  SimpleBlobShadow& shadow = blobShadow(engine, anchor, std::max(size.x, size.z) * 0.5f, shadowGround);
  // Under the bus, so that it hides with it (a scene keeps the buses it does not show hidden).
  shadow.object().setParent(&root);
  return shell;
}

Customizer& applyGarageLook(sb::Engine& engine, sb::VehicleController& vehicle, const BusDef& bus, int busIndex) {
  useWheelCatalogue(engine);
  sb::Object& root = vehicle.object();
  auto& c = root.addComponent<Customizer>();
  for (sb::VehicleWheel& w : sb::VehicleWheels(vehicle)) {
    c.defaultWheels.push_back(w.visual);
    // The hub is the own wheel's second part: it goes and comes back with the tyre, as brake parts do, so
    // that it never shows through a catalogue wheel.
    c.defaultBreaks.emplace_back(w.visual ? w.visual->findChild("Hub") : nullptr);
  }
  c.tex = busPaints(bus, busIndex);
  if (sb::Object* shell = root.findChild("Body/Shell")) c.meshReder = shell->getComponent<sb::MeshRenderer>();
  return c;
}

}  // namespace game::props
