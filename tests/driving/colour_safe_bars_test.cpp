// The colour-blind-safe HUD's two bars stay apart under simulated protanopia, deuteranopia and tritanopia.
#include "driving/colour_safe_bars.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "platform/ui/colour_vision.h"

namespace sb {
namespace {

constexpr ColourVision kAll[] = {ColourVision::Typical, ColourVision::Protanopia, ColourVision::Deuteranopia,
                                 ColourVision::Tritanopia};
/// ΔE*ab: well past "clearly different at a glance" (about 10) for a small bar seen from the side of the eye.
constexpr float kApart = 20;

TEST(ColourVision, TheSafeBarsStayApartUnderEverySimulationWhereTheOldPairDidNot) {
  const Color oldFuel{0.95f, 0.55f, 0.1f, 1}, oldHappy{0.3f, 0.85f, 0.35f, 1};
  std::string table = "vision          old pair  safe pair (dE*ab)\n";
  float oldWorst = 1e9f;
  for (ColourVision v : kAll) {
    const float safe = deltaE(simulate(kSafeFuelColour, v), simulate(kSafeHappinessColour, v));
    const float old = deltaE(simulate(oldFuel, v), simulate(oldHappy, v));
    oldWorst = std::min(oldWorst, old);
    table += fmt::format("{:<14}  {:8.1f}  {:9.1f}\n", colourVisionName(v), old, safe);
    EXPECT_GT(safe, kApart) << colourVisionName(v);
  }
  std::cout << table;
  EXPECT_LT(oldWorst, kApart) << "the test tells a confusable pair from a safe one";
}

}  // namespace
}  // namespace sb
