// The game's drivers as dressable kit figures, with their outfit records for the customization screen and
// the levels.
#pragma once

#include <string>
#include <vector>

#include "garage/outfit_records.h"
#include "platform/math/vector.h"

namespace sb {
class Engine;
class Object;
}  // namespace sb

namespace game {

struct DriverCastDef {
  /// Seated figures (in a bus) sink their hips to the parent's origin; standing ones stand on it.
  bool seated = false;
  /// Each driver gets an animator with an idle state and the emote states "0" to "11".
  bool emotes = false;
};

/// Where the camera looks while a category is open, in the figure's space (m).
struct CategoryView {
  sb::Vector3 focus;
  float distance = 2.5f;  ///< m from the focus
};

struct DriverCast {
  std::vector<Characters> drivers;
  /// One per category, in the categories' order.
  std::vector<CategoryView> views;
};

/// The number of drivers the game has.
int driverCount();
/// Display name of driver `index` ("" past the last).
std::string driverName(int index);

/// Builds every driver as a child "Driver i" of `parent` (all shown, nothing worn yet); item names are
/// already "Category k", as the shop rebuilds them.
DriverCast buildDriverCast(sb::Engine& engine, sb::Object& parent, const DriverCastDef& def = {});

}  // namespace game
