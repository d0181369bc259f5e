// The wash's tool ids as the lists write them ("03,") and the names of their buttons.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace wash {

/// Index id - 1.
inline constexpr std::array<std::string_view, 11> kToolButtonNames = {
    "btnCleanLeaves", "btnCutBranches", "btnCleanDirt",    "btnCleanStains", "btnWheelBrush", "btnBubbles",
    "btnRotatingBrush", "btnWaxCar",    "btnPolishCar", "btnInflateTires", "btnFuel"};

/// "01" to "11".
inline std::string toolIdText(int id) { return (id < 10 ? "0" : "") + std::to_string(id); }

/// Whether a list of ids ("05,06,07,") holds `id`. Every id in a list is two digits with a comma after it
/// (or at the very end), so no two neighbours can be mistaken for a third id.
inline bool listed(const std::string& list, int id) { return list.find(toolIdText(id)) != std::string::npos; }

}  // namespace wash
