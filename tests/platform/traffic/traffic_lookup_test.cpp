// Cars find what is ahead of them wherever it lies in the traffic system's lookups: round the end of a lap,
// level with them, across a grid cell boundary, on a sloped lane, or moved there by a caller.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/traffic/traffic_system.h"

namespace {

struct Town {
  sb::Engine engine;
  sb::Object& holder = engine.createObject("Traffic");
  sb::TrafficSystem& traffic = [this]() -> sb::TrafficSystem& {
    holder.setActive(false);
    return holder.addComponent<sb::TrafficSystem>();
  }();

  /// A straight there-and-back loop along +z from `from`, `length` metres each way.
  void lane(sb::Vector3 from, float length, int cars, float speed = 10) {
    traffic.lanes.emplace_back(std::vector<sb::Vector3>{from, from + sb::Vector3{0, 0, length},
                                                        from + sb::Vector3{0.5f, 0, length}, from + sb::Vector3{0.5f, 0, 0}},
                               speed, cars);
  }
  void start() { holder.setActive(true); }
  sb::TrafficCar& car(int i) { return *traffic.cars().at(static_cast<std::size_t>(i)); }
};

TEST(TrafficLookup, TheCarAheadIsFoundRoundTheEndOfTheLapAndLevelWithIt) {
  Town town;
  town.lane({0, 0, 0}, 500, 3);
  town.start();
  const float lap = town.traffic.lanes[0].length();
  // The leader has just crossed the end of the lap; the follower is 10 m behind it, before the end.
  town.car(0).distance = 4;
  town.car(1).distance = lap - 6;
  town.car(2).distance = 250;
  town.traffic.step(1.f / 60);
  EXPECT_EQ(town.car(1).hold, sb::TrafficHold::CarAhead);
  EXPECT_NEAR(town.car(1).gapAhead, 10 - town.car(0).length, 0.01f);

  // A caller may put a car laps ahead; it is still the one in front.
  town.car(2).distance = 3 * lap + 200;
  town.car(1).distance = 190;
  town.traffic.step(1.f / 60);
  EXPECT_EQ(town.car(1).hold, sb::TrafficHold::CarAhead);
  EXPECT_NEAR(town.car(1).gapAhead, 10 - town.car(2).length, 0.01f);

  // Level cars (zero length, so "ahead" is 0 m) see each other whichever sorts first.
  for (int i = 0; i < 3; ++i) town.car(i).length = 0, town.car(i).distance = 100;
  town.traffic.step(1.f / 60);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(town.car(i).gapAhead, 0) << i;
}

TEST(TrafficLookup, ACarOfAnotherLaneIsProbedAcrossCellsAndSlopes) {
  Town town;
  // Side by side 0.3 m apart, one lane climbing, far from the origin: neighbours by position, not by lane.
  town.lane({1000.3f, 0, 2000}, 300, 1);
  town.traffic.lanes.emplace_back(
      std::vector<sb::Vector3>{{1000.6f, 0, 2000}, {1000.6f, 30, 2300}, {1001.1f, 30, 2300}, {1001.1f, 0, 2000}}, 10.f, 1);
  town.start();
  town.car(0).distance = 20;
  town.car(1).distance = 33;
  // Cars of other lanes are seen where the step before placed them.
  town.traffic.step(1.f / 60);
  town.traffic.step(1.f / 60);
  EXPECT_EQ(town.car(0).hold, sb::TrafficHold::CarAhead);
  EXPECT_NEAR(town.car(0).gapAhead, 8.4f, 0.3f);
}

}  // namespace
