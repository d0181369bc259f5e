// Reads and checks the ramp stunt layout: every field in range, every tag known, enough levels and vehicles.
#include "scenes/ramp_layout.h"


#include "scenes/driving_json_fields.h"

namespace game {

namespace {

using fields::Field;

/// Metres any point may lie from the origin.
constexpr float kMapLimit = 2000;

// A pose without "yaw" gets 0, which faces +z; a given yaw may be negative, down to -360.
RampPose pose(const Field& f) {
  return {f["at"].vector3(-kMapLimit, kMapLimit), f.has("yaw") ? f["yaw"].number(-360, 360) : 0.f};
}

// Matches "kind" by exact, case-sensitive text, then reads the fields that kind needs.
RampPiece piece(const Field& f) {
  RampPiece p;
  const std::string kind = f["kind"].text();
  if (kind == "deck")
    p.kind = RampPiece::Kind::Deck;
  else if (kind == "ramp")
    p.kind = RampPiece::Kind::Ramp;
  else if (kind == "hurdle")
    p.kind = RampPiece::Kind::Hurdle;
  else
    f["kind"].fail("expects \"deck\", \"ramp\" or \"hurdle\", found \"" + kind + "\"");
  p.at = f["at"].vector3(-kMapLimit, kMapLimit);
  p.size = f["size"].vector3(0.1f, 1000);
  // Only a ramp's "rise" is read: one given for a deck or hurdle is ignored and stays 0.
  if (p.kind == RampPiece::Kind::Ramp) p.rise = f["rise"].number(0.1f, 20);
  if (f.has("yaw")) p.yaw = f["yaw"].number(-360, 360);
  return p;
}

// A missing key gives an empty list, which makes barrels, trolleys and fans optional. The path is
// read the same way, so level() has to check its length itself.
std::vector<sb::Vector3> points(const Field& level, const char* key) {
  std::vector<sb::Vector3> out;
  if (!level.has(key)) return out;
  Field list = level[key];
  for (std::size_t i = 0; i < list.size(); ++i) out.push_back(list.at(i).vector3(-kMapLimit, kMapLimit));
  return out;
}

// Reads one level through pose(), piece() and points(). Pickups and checkpoints may be left out
// and then stay empty, while pieces and path must meet a minimum count.
RampLevel level(const Field& f) {
  RampLevel l;
  l.name = f["name"].text();
  l.instruction = f["instruction"].text();
  l.time = f["time"].number(10, 3600);
  l.start = pose(f["start"]);
  l.finish = pose(f["finish"]);
  Field pieces = f["pieces"];
  for (std::size_t i = 0; i < pieces.size(); ++i) l.pieces.push_back(piece(pieces.at(i)));
  // Reported on the "pieces" field itself, since an empty list has no entry to blame.
  if (l.pieces.empty()) pieces.fail("expects at least one piece of track");
  if (f.has("pickups")) {
    Field list = f["pickups"];
    for (std::size_t i = 0; i < list.size(); ++i) {
      Field p = list.at(i);
      std::string tag = p["kind"].text();
      // The tag is stored as text, so a new kind must be added to this test as well; "fuel" in
      // lower case is refused.
      if (tag != "Score" && tag != "Fuel" && tag != "SpeedUp")
        p["kind"].fail("expects \"Score\", \"Fuel\" or \"SpeedUp\", found \"" + tag + "\"");
      l.pickups.push_back({tag, p["at"].vector3(-kMapLimit, kMapLimit)});
    }
  }
  if (f.has("checkpoints")) {
    Field list = f["checkpoints"];
    for (std::size_t i = 0; i < list.size(); ++i) l.checkpoints.push_back(pose(list.at(i)));
  }
  l.barrels = points(f, "barrels");
  l.trolleys = points(f, "trolleys");
  l.fans = points(f, "fans");
  l.path = points(f, "path");
  // Two points make the shortest line that has a direction. A missing path arrives here as an
  // empty list, so size 0 and size 1 both end in this message.
  if (l.path.size() < 2) f["path"].fail("expects at least two points from the start to the finish");
  return l;
}

RampVehicle vehicle(const Field& f) {
  RampVehicle v;
  v.name = f["name"].text();
  v.color = f["color"].color();
  v.mass = f["mass"].number(200, 20000);
  v.size = f["size"].vector3(0.5f, 20);
  v.wheelRadius = f["wheelRadius"].number(0.2f, 1);
  v.maxSpeed = f["maxSpeed"].number(20, 300);
  v.torque = f["torque"].number(50, 5000);
  v.fuel = f["fuel"].number(1, 500);
  return v;
}

}  // namespace

// The lambda builds the whole layout and readCheckedFile runs it on the file's root field.
// Vehicles are read before levels, and each list is counted only after its entries are read, so a
// bad entry is met before a short list: five good levels pass level() one by one, then fail here
// because 5 is less than 6.
std::optional<RampLayout> loadRampLayout(const std::filesystem::path& file, std::string& error) {
  return fields::readCheckedFile(file, error, [](const Field& root) {
    RampLayout out;
    Field vehicles = root["vehicles"];
    for (std::size_t i = 0; i < vehicles.size(); ++i) out.vehicles.push_back(vehicle(vehicles.at(i)));
    if (static_cast<int>(out.vehicles.size()) < kMinRampVehicles)
      vehicles.fail("expects at least " + std::to_string(kMinRampVehicles) + " vehicles");
    Field levels = root["levels"];
    for (std::size_t i = 0; i < levels.size(); ++i) out.levels.push_back(level(levels.at(i)));
    if (static_cast<int>(out.levels.size()) < kMinRampLevels)
      levels.fail("expects at least " + std::to_string(kMinRampLevels) + " levels");
    return out;
  });
}

}  // namespace game
