// Reads and checks the parking yards: every point inside the yard's limits, every list well formed.
#include "scenes/parking_layout.h"


#include "scenes/driving_json_fields.h"

namespace game {

namespace {

using fields::Field;

/// Metres any point of a yard may lie from its origin.
constexpr float kYardLimit = 500;

// A missing `yaw` means 0. A full turn is allowed either way, so -90 and 270 are both accepted for
// the same heading.
YardPose pose(const Field& f) { return {f["at"].point(kYardLimit), f.has("yaw") ? f["yaw"].number(-360, 360) : 0.f}; }

// Position, heading and length stand side by side in one JSON object. The lower bound keeps a line
// from shrinking to nothing.
YardLine line(const Field& f) { return {pose(f), f["length"].number(0.5f, 200)}; }

ParkingLevelLayout level(const Field& f) {
  ParkingLevelLayout l;
  l.name = f["name"].text();
  l.start = pose(f["start"]);
  l.bay = pose(f["bay"]);
  Field size = f["bay"]["size"];
  // Checked before the two entries are read, so a list of the wrong length is reported as such and
  // a third number is not silently ignored.
  if (size.size() != 2) size.fail("expects [width, length]");
  l.baySize = {size.at(0).number(2.5f, 10), size.at(1).number(8, 30)};
  Field cones = f["cones"];
  for (std::size_t i = 0; i < cones.size(); ++i) l.cones.push_back(cones.at(i).point(kYardLimit));
  Field barriers = f["barriers"];
  for (std::size_t i = 0; i < barriers.size(); ++i) l.barriers.push_back(line(barriers.at(i)));
  Field kerbs = f["kerbs"];
  for (std::size_t i = 0; i < kerbs.size(); ++i) l.kerbs.push_back(line(kerbs.at(i)));
  Field cars = f["cars"];
  for (std::size_t i = 0; i < cars.size(); ++i) l.cars.push_back(pose(cars.at(i)));
  Field path = f["path"];
  // The order in the file is the order of driving. The last point matters twice: its `reverse`
  // also decides at which end of the bay the scene puts the finish.
  for (std::size_t i = 0; i < path.size(); ++i)
    l.path.push_back({path.at(i)["at"].point(kYardLimit), path.at(i)["reverse"].flag()});
  if (l.path.empty()) path.fail("expects at least one point to drive to");
  return l;
}

}  // namespace

std::optional<std::vector<ParkingLevelLayout>> loadParkingLayout(const std::filesystem::path& file,
                                                                 std::string& error) {
  // The yards are read one after another, and their number is checked last. The caller gets the
  // complete list or none, so a file with only 8 good yards is refused as a whole.
  return fields::readCheckedFile(file, error, [](const Field& root) {
    Field levels = root["levels"];
    std::vector<ParkingLevelLayout> out;
    for (std::size_t i = 0; i < levels.size(); ++i) out.push_back(level(levels.at(i)));
    if (static_cast<int>(out.size()) < kMinParkingLevels)
      levels.fail("expects at least " + std::to_string(kMinParkingLevels) + " levels");
    return out;
  });
}

}  // namespace game
