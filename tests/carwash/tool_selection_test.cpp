// Which tools a vehicle gets: the draws of the tool selection over many seeds and every vehicle.
#include <gtest/gtest.h>

#include <array>

#include "carwash/_2d_gameplay.h"
#include "platform/core/engine.h"

namespace {

// Draws the tools for 40 seeds and 22 vehicles, 880 fresh engines in all, and checks each removal
// list against the rules and against the buttons that are left. Ids are looked up as two digits,
// so tool 1 is searched as "01" and does not match inside "10" or "11".
bool listed(const std::string& list, int id) {
  const std::string text = (id < 10 ? "0" : "") + std::to_string(id);
  return list.find(text) != std::string::npos;
}

TEST(ToolSelection, KeepsTheHoseRemovesThreeFirstHalfSlotsAndOneSecondHalfPair) {
  for (std::uint64_t seed = 1; seed <= 40; ++seed)
    for (int vehicle = 0; vehicle < 22; ++vehicle) {
      sb::EngineDef def;
      def.seed = seed;
      sb::Engine engine(def);
      auto& flow = engine.createObject("Flow").addComponent<_2DGameplay>();
      std::array<sb::Ref<sb::Object>, 11> buttons;
      for (int i = 0; i < 11; ++i) buttons[static_cast<std::size_t>(i)] = sb::Ref<sb::Object>(engine.createObject("b"));
      flow.SetGameTools(vehicle, buttons);
      // The tick comes before the button check, so that removals put off to the frame's end have
      // happened.
      engine.tick(1.0 / 60);
      const std::string& removed = flow.RemovedToolsList;
      SCOPED_TRACE("seed " + std::to_string(seed) + ", vehicle " + std::to_string(vehicle) + ": " + removed);

      int firstHalf = 0;
      for (int id = 1; id <= 7; ++id) firstHalf += listed(removed, id);
      EXPECT_EQ(firstHalf, 3);
      EXPECT_FALSE(listed(removed, 3));
      // Tools 6 and 7 go or stay together. As 3 always stays, the three removed are either this
      // pair and one of 1, 2, 4 and 5, or three of those four.
      EXPECT_EQ(listed(removed, 6), listed(removed, 7));
      const bool noWheels = vehicle == 15 || vehicle == 20 || vehicle == 21;
      if (noWheels) {
        EXPECT_TRUE(listed(removed, 5) && listed(removed, 10) && listed(removed, 11));
        EXPECT_FALSE(listed(removed, 8) || listed(removed, 9));
      } else {
        // Unequal means that exactly one of the two pairs is removed completely.
        EXPECT_NE(listed(removed, 8) && listed(removed, 9), listed(removed, 10) && listed(removed, 11));
      }
      for (int id = 1; id <= 11; ++id)
        EXPECT_EQ(!buttons[static_cast<std::size_t>(id - 1)], listed(removed, id)) << "button of tool " << id;
    }
}

}  // namespace
