// The simulated colour-vision deficiencies: greys stay grey, the known confusions merge.
#include "platform/ui/colour_vision.h"

#include <gtest/gtest.h>

namespace sb {
namespace {

// Runs white, black and a red and green pair through the colour-vision simulation and judges the
// results by colour difference, so small shifts pass. Typical vision is in the list as well and
// must also leave white and black nearly unchanged.
constexpr ColourVision kAll[] = {ColourVision::Typical, ColourVision::Protanopia, ColourVision::Deuteranopia,
                                 ColourVision::Tritanopia};

TEST(ColourVision, TheSimulationKeepsGreysAndMergesTheClassicConfusions) {
  for (ColourVision v : kAll) {
    SCOPED_TRACE(colourVisionName(v));
    EXPECT_LT(deltaE(simulate(Color::white(), v), Color::white()), 1.5f);
    EXPECT_LT(deltaE(simulate(Color::black(), v), Color::black()), 0.5f);
  }
  const Color red{0.8f, 0.2f, 0.2f, 1}, green{0.4f, 0.45f, 0.1f, 1};
  // The bound is relative: the simulated pair must lie at less than half the distance of the pair
  // as given.
  EXPECT_LT(deltaE(simulate(red, ColourVision::Deuteranopia), simulate(green, ColourVision::Deuteranopia)),
            deltaE(red, green) / 2)
      << "red and olive green are the deuteranope's confusion";
}

}  // namespace
}  // namespace sb
