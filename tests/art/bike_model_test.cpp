// The kit's bikes: sound meshes of a bike's size, three kinds that tell apart, wheels on the ground.
#include <gtest/gtest.h>

#include <set>

#include "art/bike_model.h"
#include "sound_mesh.h"
#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/render/bounds.h"

namespace {

// Takes the listed kinds through two stages: the bare body mesh is measured and checked as a
// surface, then a whole bike is built in an engine and its wheel positions are compared with the
// numbers of that kind's layout. A kind added here goes through both tests, but the counts of
// distinct lengths and heights expect three.
constexpr art::BikeKind kKinds[] = {art::BikeKind::Sport, art::BikeKind::Cruiser, art::BikeKind::Dirt};

TEST(BikeModel, EachKindIsASoundBodyWithinABikesSize) {
  std::set<int> lengths, heights;
  for (art::BikeKind kind : kKinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    auto mesh = art::bikeBodyMesh({kind});
    ASSERT_GT(mesh->triangleCount(), 200);
    art_test::expectSoundSurface(*mesh);
    const sb::Bounds& b = mesh->bounds();
    EXPECT_LE(b.size().x, 0.9f);
    EXPECT_LE(b.size().y, 1.4f);
    EXPECT_LE(b.size().z, 2.5f);
    EXPECT_GE(b.size().z, 1.4f);
    EXPECT_GE(b.min().y, -0.01f) << "nothing below the ground";
    // Sizes are cut to whole centimetres before they enter the set, so 2.053 m and 2.058 m both
    // become 205 and would count as one length.
    lengths.insert(static_cast<int>(b.size().z * 100));
    heights.insert(static_cast<int>(b.size().y * 100));
  }
  EXPECT_EQ(lengths.size(), 3u) << "each kind has its own length";
  EXPECT_EQ(heights.size(), 3u) << "and its own height";
}

TEST(BikeModel, WheelsStandOnTheGroundAtTheAxles) {
  sb::Engine engine;
  for (art::BikeKind kind : kKinds) {
    auto bike = sb::build::object(engine, "Bike");
    art::createBike(engine, bike, {kind});
    const art::BikeLayout l = art::bikeLayout(kind);
    sb::Object* front = bike->findChild("WheelFront");
    sb::Object* rear = bike->findChild("WheelRear");
    ASSERT_TRUE(front && rear && bike->findChild("Body"));
    EXPECT_TRUE(front->findChild("Tyre") && front->findChild("Hub"));
    // A wheel whose centre is as high as its radius touches y 0.
    EXPECT_FLOAT_EQ(front->transform().localPosition().y, l.frontRadius);
    EXPECT_FLOAT_EQ(rear->transform().localPosition().y, l.rearRadius);
    // The difference is signed: the front wheel must lie towards +z.
    EXPECT_FLOAT_EQ(front->transform().localPosition().z - rear->transform().localPosition().z, l.wheelbase);
  }
  engine.shutdown();
}

}  // namespace
