// What the showroom's scene builder and its panel builder share.
#pragma once

#include <string>
#include <vector>

class InAppManager;

namespace sb {
class Engine;
class Object;
}  // namespace sb

namespace game::showroom {

/// Coins a colour costs.
inline constexpr int kColourPrice = 500;

/// Builds every panel of the screen under `canvas` and wires them into `shop`; `names` and `lines` are
/// the nameplate's, one per vehicle.
void buildScreen(sb::Engine& engine, InAppManager& shop, sb::Object& canvas, const std::vector<std::string>& names,
                 const std::vector<std::string>& lines);

/// The paint panel (hidden) with its colour picker, coat buttons, sliders and colour purchase.
void buildPaintPanel(sb::Engine& engine, InAppManager& shop, sb::Object& canvas);

}  // namespace game::showroom
