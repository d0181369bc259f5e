// Traffic cars keep their distance on a lane and stop for the bus; the road graph routes along roads.
#include <gtest/gtest.h>

#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/minimap/road_graph.h"
#include "platform/traffic/traffic_system.h"

namespace {

// Steps a small traffic world at 60 Hz and reads back each car's speed, position and reason for
// holding; the road graph is tested on its own, without an engine. SetUp builds a scene whose
// traffic system starts disabled. A fixture test then adds its lane, enables the system and runs a
// few ticks, because the cars do not exist before that. Obstacles are plain objects set on the
// lane by distance and registered with the system.
struct TrafficFixture : ::testing::Test {
  sb::Engine engine;
  // Filled in by the scene's builder during switchNow; the scene's object owns the component.
  sb::TrafficSystem* traffic = nullptr;

  void SetUp() override {
    engine.scenes().setBuildList({{"Town", [this](sb::Engine& e) {
                                     auto holder = sb::build::object(e, "Traffic");
                                     traffic = &holder.add<sb::TrafficSystem>();
                                     traffic->setEnabled(false);
                                   }}});
    engine.scenes().switchNow(0);
  }
  /// A 100 x 40 m loop.
  sb::TrafficLane loop(int cars, float speed = 10) {
    // One lap is 100 + 40 + 100 + 40 = 280 m, beginning at the origin and heading along +z.
    return sb::TrafficLane({{0, 0, 0}, {0, 0, 100}, {40, 0, 100}, {40, 0, 0}}, speed, cars);
  }
  void run(double seconds) {
    // The count is cut to a whole number of ticks: run(0.05) gives 3 and run(5) gives 300.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.tick(1.0 / 60);
  }
};

TEST_F(TrafficFixture, CarsSpawnWhenEnabledAndDriveTheLoop) {
  traffic->lanes.push_back(loop(2));
  run(0.5);
  EXPECT_TRUE(traffic->cars().empty());
  traffic->setEnabled(true);
  run(0.1);
  ASSERT_EQ(traffic->cars().size(), 2u);
  float start = traffic->cars()[0]->distance;
  run(5);
  // At 10 m/s five seconds cover at most 50 m, so 20 leaves room for pulling away.
  EXPECT_GT(traffic->cars()[0]->distance - start, 20.f);
  EXPECT_LE(traffic->cars()[0]->speed, 10.f);
}

TEST_F(TrafficFixture, FollowerKeepsItsGapBehindAStoppedLeader) {
  traffic->lanes.push_back(loop(2, 12));
  traffic->setEnabled(true);
  run(0.05);
  auto cars = traffic->cars();
  ASSERT_EQ(cars.size(), 2u);
  // Put the leader 20 m ahead of the follower and hold it still with an obstacle just ahead of it.
  cars[0]->distance = 10, cars[1]->distance = 30;
  auto block = sb::build::object(engine, "Block").at(traffic->lanes[0].poseAt(36).position);
  traffic->addObstacle(&block.object(), 1);
  float closest = 1e9f;
  // Ten seconds, measured at each tick, so that a gap which closes too far and opens again is
  // still caught.
  for (int i = 0; i < 600; ++i) {
    engine.tick(1.0 / 60);
    // Centre to centre, less one car length. The wrap keeps the gap right across the lap's seam: a
    // leader at 5 and a follower at 275 are 10 m apart on the 280 m lap, not -270.
    float gap = traffic->lanes[0].wrap(cars[1]->distance - cars[0]->distance) - cars[0]->length;
    closest = std::min(closest, gap);
  }
  EXPECT_LT(cars[1]->speed, 0.05f);
  EXPECT_EQ(cars[1]->hold, sb::TrafficHold::Obstacle);
  EXPECT_LT(cars[0]->speed, 0.05f);
  EXPECT_EQ(cars[0]->hold, sb::TrafficHold::CarAhead);
  EXPECT_GE(closest, traffic->standingGap * 0.5f);
  // Together with the line above this bounds the gap from both sides: a standing gap of 2 would
  // allow 1 up to just under 3.
  EXPECT_LT(closest, traffic->standingGap + 1);
}

TEST_F(TrafficFixture, StopsForTheBusAndGoesOnWhenItLeaves) {
  traffic->lanes.push_back(loop(1, 10));
  traffic->setEnabled(true);
  run(0.05);
  sb::TrafficCar* car = traffic->cars().at(0);
  auto bus = sb::build::object(engine, "Bus").at(traffic->lanes[0].poseAt(car->distance + 30).position);
  traffic->addObstacle(&bus.object(), 3);
  run(8);
  EXPECT_LT(car->speed, 0.05f);
  EXPECT_EQ(car->hold, sb::TrafficHold::Obstacle);
  // The position is the car's middle, so half its length is added to reach the front bumper.
  float frontToBus = sb::distance(car->transform().position() + car->transform().forward() * (car->length / 2),
                                  bus->transform().position());
  EXPECT_GE(frontToBus, 3 + traffic->standingGap * 0.5f);
  // The bus stays registered as an obstacle; being inactive must be enough to free the lane.
  bus->setActive(false);
  run(3);
  EXPECT_GT(car->speed, 3.f);
  EXPECT_EQ(car->hold, sb::TrafficHold::None);
}

TEST(RoadGraph, RoutesAroundTheBlockAndFallsBackToAStraightLine) {
  sb::RoadGraph g;
  g.addRoad({0, 0, 0}, {0, 0, 100});
  g.addRoad({0, 0, 100}, {100, 0, 100});
  g.addRoad({100, 0, 100}, {100, 0, 0});
  auto path = g.path({0, 0, 5}, {100, 0, 5});
  // The two corners are expected at 2 and 3, so two points come before them and two after.
  ASSERT_EQ(path.size(), 6u);
  EXPECT_EQ(path[2], (sb::Vector3{0, 0, 100}));
  EXPECT_EQ(path[3], (sb::Vector3{100, 0, 100}));
  sb::RoadGraph empty;
  EXPECT_EQ(empty.path({1, 0, 1}, {2, 0, 2}).size(), 2u);
  // Three roads have six ends at most, so 7 cannot be the index of an existing node.
  EXPECT_FALSE(g.addRoad(0, 7));
}

}  // namespace
