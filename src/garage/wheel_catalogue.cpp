// Reads the wheel catalogue file and turns each entry's look into a wheel template and a button picture.
#include "garage/wheel_catalogue.h"

#include <cmath>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "garage/wheel_catalogue_store.h"
#include "platform/core/builder.h"
#include "platform/core/log.h"
#include "platform/math/mathf.h"
#include "platform/render/renderer.h"

namespace {

/// Most spokes a rim may have.
constexpr int kMaxSpokes = 12;
/// Pixels across a wheel button picture.
constexpr int kIconSize = 64;
/// Rim radius and width as fractions of the tyre's.
constexpr float kRimRadius = 0.62f;
// Above 1 so that the rim stands out past the tyre's flat sides; at equal width the two faces
// would coincide and flicker. A tyre 0.3 wide gets a rim 0.324 wide.
constexpr float kRimWidth = 1.08f;

struct WheelLook {
  float radius = 0.5f;  ///< metres
  float width = 0.3f;   ///< metres
  sb::Color tyre, rim;
  int spokes = 5;
};

// Thrown by the field readers and caught in FromJson, which adds the source and the entry's index
// to `why` for the log line.
struct BadEntry {
  std::string why;
};

sb::Color colourField(const nlohmann::json& j, const char* key) {
  if (!j.contains(key) || !j[key].is_string()) throw BadEntry{fmt::format("{}: a colour \"#RRGGBB\" is needed", key)};
  bool ok = false;
  sb::Color c = sb::Color::fromHex(j[key].get<std::string>(), &ok);
  if (!ok) throw BadEntry{fmt::format("{}: \"{}\" is not a colour", key, j[key].get<std::string>())};
  return c;
}

float positiveField(const nlohmann::json& j, const char* key) {
  if (!j.contains(key) || !j[key].is_number()) throw BadEntry{fmt::format("{}: a number is needed", key)};
  const float v = j[key].get<float>();
  // Written as !(v > 0) so that NaN is refused too; infinity passes that test and needs the second
  // one.
  if (!(v > 0) || !std::isfinite(v)) throw BadEntry{fmt::format("{}: must be above 0", key)};
  return v;
}

WheelLook readLook(const nlohmann::json& j) {
  if (!j.is_object()) throw BadEntry{"look: an object is needed"};
  WheelLook look;
  look.radius = positiveField(j, "radius");
  look.width = positiveField(j, "width");
  look.tyre = colourField(j, "tyre");
  look.rim = colourField(j, "rim");
  // Optional: without it the look keeps its 5 spokes. 0 is allowed and means a plain rim, so code
  // that divides by the count has to guard against it.
  if (j.contains("spokes")) {
    if (!j["spokes"].is_number_integer()) throw BadEntry{"spokes: a whole number is needed"};
    look.spokes = j["spokes"].get<int>();
    if (look.spokes < 0 || look.spokes > kMaxSpokes) throw BadEntry{fmt::format("spokes: 0 to {}", kMaxSpokes)};
  }
  return look;
}

// Prepares the meshes and materials once and returns a function that assembles a new wheel object
// on each call. The function captures by value, so it outlives `look` and `name`, and the wheels
// it makes share the same meshes and materials.
sb::Prefab wheelTemplate(const WheelLook& look, const std::string& name) {
  auto cylinder = sb::Mesh::primitive(sb::PrimitiveType::Cylinder);
  auto box = sb::Mesh::primitive(sb::PrimitiveType::Box);
  auto tyre = std::make_shared<sb::Material>(name + " Tyre");
  tyre->color = look.tyre;
  auto rim = std::make_shared<sb::Material>(name + " Rim");
  rim->color = look.rim;
  return [=](sb::Engine& engine) -> sb::Object& {
    sb::ObjectBuilder root = sb::build::object(engine, name);
    auto part = [&](const char* partName, std::shared_ptr<sb::Mesh> mesh, std::shared_ptr<sb::Material> m,
                    sb::Vector3 euler, sb::Vector3 scale) {
      auto& r = root.child(partName).rotated(euler).scaled(scale).add<sb::MeshRenderer>();
      r.mesh = std::move(mesh);
      r.setSharedMaterial(std::move(m));
    };
    // The cylinder's axis is y, 2 units long, 1 across: turned onto x and sized to the wheel.
    part("Tyre", cylinder, tyre, {0, 0, 90}, {look.radius * 2, look.width * 0.5f, look.radius * 2});
    const float rimR = look.radius * kRimRadius;
    part("Rim", cylinder, rim, {0, 0, 90}, {rimR * 2, look.width * 0.5f * kRimWidth, rimR * 2});
    for (int s = 0; s < look.spokes; ++s) {
      const float angle = 360.f * static_cast<float>(s) / static_cast<float>(look.spokes);
      // Each spoke is turned about x, the wheel's axle: 5 spokes stand at 0, 72, 144, 216 and 288
      // degrees. The factor 1.02 makes them slightly wider than the rim, so they show on its faces
      // instead of lying in the same plane.
      part("Spoke", box, tyre, {angle, 0, 0}, {look.width * kRimWidth * 1.02f, rimR * 1.8f, rimR * 0.16f});
    }
    return root.object();
  };
}

// Paints the wheel's face pixel by pixel as a tyre ring around a rim with spokes; the corners
// outside the circle keep the clear fill.
std::shared_ptr<sb::Sprite> wheelIcon(const WheelLook& look, const std::string& name) {
  auto tex = std::make_shared<sb::Texture>(name, kIconSize, kIconSize);
  tex->fill(sb::Color::clear());
  // The centre lies between the two middle pixels, (64 - 1) * 0.5 = 31.5, which keeps the picture
  // symmetrical. The tyre then reaches 31.5 pixels out and the rim 31.5 * 0.62 = 19.53.
  const float c = (kIconSize - 1) * 0.5f;
  const float outer = c, inner = c * kRimRadius;
  for (int y = 0; y < kIconSize; ++y)
    for (int x = 0; x < kIconSize; ++x) {
      const float dx = static_cast<float>(x) - c, dy = static_cast<float>(y) - c;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d > outer) continue;
      sb::Color px = d > inner ? look.tyre : look.rim;
      if (d <= inner && look.spokes > 0) {
        const float sector = 2 * sb::kPi / static_cast<float>(look.spokes);
        // atan2 can be negative and fmod keeps the sign of its first argument, so a full turn is
        // added to keep `off` between 0 and `sector`.
        const float a = std::atan2(dy, dx) + 2 * sb::kPi;
        const float off = std::fmod(a, sector);
        // The angle to the nearest spoke times the distance from the centre is an arc length in
        // pixels, so spokes stay about 4 pixels wide all along. With 5 spokes a sector is 72
        // degrees: a pixel at 70 degrees is 2 degrees from the next spoke, which at d = 15 is
        // about 0.52 pixels, so it is painted.
        if (std::min(off, sector - off) * d < 2.f) px = look.tyre;
      }
      tex->setPixel(x, y, px);
    }
  return sb::Sprite::create(name, tex);
}

// Checks the fields in turn and throws BadEntry at the first fault, so a caller gets a complete
// entry or none. `index` names the wheel and decides whether a look may be left out.
ChangableWheels readEntry(const nlohmann::json& j, int index) {
  if (!j.is_object()) throw BadEntry{"an object is needed"};
  ChangableWheels w;
  if (!j.contains("PrefKey") || !j["PrefKey"].is_string() || j["PrefKey"].get<std::string>().empty())
    throw BadEntry{"PrefKey: a key name is needed"};
  w.PrefKey = j["PrefKey"].get<std::string>();
  if (!j.contains("price") || !j["price"].is_number_integer() || j["price"].get<int>() < 0)
    throw BadEntry{"price: a whole number of coins, 0 or more, is needed"};
  w.price = j["price"].get<int>();
  // priceType and owned may be absent, and the defaults of ChangableWheels then stand; a value of
  // the wrong kind is still refused.
  if (j.contains("priceType")) {
    const std::string t = j["priceType"].is_string() ? j["priceType"].get<std::string>() : "";
    if (t == "Coins") w.priceType = Item::PriceType::Coins;
    else if (t == "WatchVideo") w.priceType = Item::PriceType::WatchVideo;
    else throw BadEntry{"priceType: \"Coins\" or \"WatchVideo\""};
  }
  if (j.contains("owned")) {
    if (!j["owned"].is_boolean()) throw BadEntry{"owned: true or false"};
    w.owned = j["owned"].get<bool>();
  }
  // Copies the Item part of the entry into its `item` member. It has to follow the reads above, or
  // the copy would miss the values they set.
  w.item = static_cast<const Item&>(w);
  const std::string name = fmt::format("Wheel{}", index);
  // Entry 0 is the bus's own wheels: it needs no look, but may give one for its button.
  if (j.contains("look")) {
    const WheelLook look = readLook(j["look"]);
    w.wheel = wheelTemplate(look, name);
    w.icon = wheelIcon(look, name + " Icon");
  } else if (index != 0) {
    throw BadEntry{"look: every set but the first needs one"};
  }
  return w;
}

}  // namespace

// All or nothing: a catalogue comes back only when each entry was read, so a position in `wheels`
// equals the position in the file's list.
std::shared_ptr<WheelCatalogue> WheelCatalogue::FromJson(const nlohmann::json& doc, const std::string& source,
                                                         sb::Log& log) {
  if (!doc.is_object() || !doc.contains("wheels") || !doc["wheels"].is_array() || doc["wheels"].empty()) {
    log.error(fmt::format("{}: not a wheel catalogue (a non-empty \"wheels\" list is needed); no wheel sets", source));
    return nullptr;
  }
  auto catalogue = std::make_shared<WheelCatalogue>();
  const auto& list = doc["wheels"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    try {
      catalogue->wheels.push_back(readEntry(list[i], static_cast<int>(i)));
    } catch (const BadEntry& bad) {
      // Skipping one would renumber the rest and change what the stored choices mean.
      log.error(fmt::format("{}: wheels[{}]: {}; no wheel sets", source, i, bad.why));
      return nullptr;
    }
  }
  return catalogue;
}

std::shared_ptr<WheelCatalogue> WheelCatalogue::FromFile(const std::filesystem::path& file, sb::Log& log) {
  std::ifstream in(file);
  if (!in) {
    log.error(fmt::format("{}: cannot be read; no wheel sets", file.string()));
    return nullptr;
  }
  // The last argument turns parse exceptions off; bad text gives a discarded value, which is
  // tested next.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded()) {
    log.error(fmt::format("{}: not valid JSON; no wheel sets", file.string()));
    return nullptr;
  }
  return FromJson(doc, file.string(), log);
}

std::shared_ptr<const WheelCatalogue> WheelCatalogue::Get(sb::Engine& engine) {
  return engine.service<WheelCatalogueStore>().get();
}

const ChangableWheels* WheelCatalogue::at(int index) const {
  // Negative indices are refused before the cast below, which would turn -1 into a huge position.
  // The returned pointer points into `wheels`, so it is good only while the catalogue lives and
  // the list is unchanged.
  if (index < 0 || index >= static_cast<int>(wheels.size())) return nullptr;
  return &wheels[static_cast<std::size_t>(index)];
}
