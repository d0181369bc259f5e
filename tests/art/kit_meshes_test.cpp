// Every kit mesh is sound (valid, closed, wound outward, sensibly sized) and the bus paint maps the right
// way.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "art/building_model.h"
#include "art/bus_model.h"
#include "art/car_model.h"
#include "art/mesh_builder.h"
#include "art/mesh_check.h"
#include "art/nature_model.h"
#include "sound_mesh.h"
#include "art/pickup_models.h"
#include "art/road_model.h"
#include "art/street_props.h"
#include "art/terrain_model.h"
#include "art/wheel_model.h"
#include "platform/math/vector.h"
#include "platform/render/bounds.h"

namespace {

// Runs kit meshes through tables of cases, each holding a function that builds the mesh and the
// limits it must keep. Solid bodies must be closed and of a given size, flat sheets must face the
// right way, and the bus shell's texture must run in the directions that lettering needs. Two
// sample buses, one flat-fronted and one with a bonnet, supply the bus cases and the wheel
// clearance test. Kerbs and terrain colours have their own tests, as what matters there is
// position and slope.
art::BusModelDef flatBus() {
  art::BusModelDef d;
  d.name = "Flat";
  d.size = {2.4f, 2.5f, 9};
  d.axles = {{2.7f, -1.25f}, {-2.7f, -1.25f}};
  d.door = {1.2f, 0, 3.2f};
  return d;
}

// Starts from the flat bus, so whatever is not set again here, such as the door, is shared by
// both. A change to the flat bus can therefore move this one's results too.
art::BusModelDef bonnetBus() {
  art::BusModelDef d = flatBus();
  d.name = "Bonnet";
  d.bonnet = 0.6f;
  d.size = {2.5f, 2.35f, 10.5f};
  d.axles = {{3.45f, -1.4f}, {-3.45f, -1.4f}};
  return d;
}

// Turns the report's sample of open edges into pairs of end points, so that a failure says where
// the hole is. It returns an empty string when there are none.
std::string describe(const art::MeshReport& r) {
  std::string s;
  for (const auto& [a, b] : r.someOpenEdges)
    s += "(" + std::to_string(a.x) + "," + std::to_string(a.y) + "," + std::to_string(a.z) + ")-(" +
         std::to_string(b.x) + "," + std::to_string(b.y) + "," + std::to_string(b.z) + ") ";
  return s;
}

// Both parts go into one mesh before the check, because an edge of the shell can only find its
// partner in the cabin when the two are inspected together.
std::shared_ptr<sb::Mesh> shellAndCabin(const art::BusModelDef& d) {
  art::MeshBuilder b;
  b.append(*art::busShellMesh(d));
  b.append(*art::busInteriorMesh(d));
  return b.build("ShellAndCabin");
}

struct MeshCase {
  // Also becomes the end of the test's name, so within one table it must be unique and hold only
  // letters, digits and underscores, as GoogleTest requires.
  const char* name;
  // A function and not a finished mesh, so that the geometry is built when the test runs and not
  // while the tables are being registered.
  std::function<std::shared_ptr<sb::Mesh>()> make;
  sb::Vector3 minSize, maxSize;  ///< m, the bounds' extent must lie between
};

// GoogleTest calls this to show the parameter; without it a failure would print the struct as raw
// bytes.
void PrintTo(const MeshCase& c, std::ostream* os) { *os << c.name; }

class KitMesh : public ::testing::TestWithParam<MeshCase> {};

TEST_P(KitMesh, IsClosedWoundOutwardAndSensiblySized) {
  const MeshCase& c = GetParam();
  auto mesh = c.make();
  ASSERT_NE(mesh, nullptr);
  // These checks stop the test, since an absent mesh cannot be read and an empty one has no
  // surface to judge.
  ASSERT_GT(mesh->triangleCount(), 0);
  const art::MeshReport r = art_test::expectSoundSurface(*mesh);
  EXPECT_EQ(r.openEdges, 0) << "holes in the surface, e.g. " << describe(r);
  // The signed volume of a closed surface is positive when its faces are wound outward and
  // negative when the whole is turned inside out.
  EXPECT_GT(r.volume, 0) << "faces point inward";
  EXPECT_EQ(mesh->colors().size(), mesh->vertices().size());
  const sb::Vector3 size = mesh->bounds().size();
  // Both limits are inclusive, so an axis whose smallest and largest size are equal must match
  // exactly.
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(size[i], c.minSize[i]) << "axis " << i;
    EXPECT_LE(size[i], c.maxSize[i]) << "axis " << i;
  }
}

const art::WheelModelDef kWheel{};

// Only the kind varies; the other values are fixed, so the size limits in the table belong to this
// one plant of each kind.
std::shared_ptr<sb::Mesh> plant(art::PlantKind kind) {
  art::MeshBuilder b;
  art::addPlant(b, {kind, {}, 1, 5});
  return b.build("Plant");
}

// The body limits lie 1 cm either side of the bus's own size, so a shell that outgrows its
// definition fails. The end glass shows how the buses differ: the flat one's spans 9 to 9.1 m in
// z, so it has panes at both ends, while the bonneted one's is at most 0.1 m deep and so sits in
// one place.
INSTANTIATE_TEST_SUITE_P(
    Bus, KitMesh,
    ::testing::Values(
        // The shell is open at its end windows, where the cabin's lining takes over: together, closed.
        MeshCase{"FlatShell",
                 [] { return shellAndCabin(flatBus()); },
                 {2.39f, 2.49f, 8.99f},
                 {2.41f, 2.51f, 9.01f}},
        MeshCase{"BonnetShell",
                 [] { return shellAndCabin(bonnetBus()); },
                 {2.49f, 2.34f, 10.49f},
                 {2.51f, 2.36f, 10.51f}},
        MeshCase{"FlatEndGlass",
                 [] { return art::busClearGlassMesh(flatBus()); },
                 {1.9f, 0.5f, 9},
                 {2.4f, 2.5f, 9.1f}},
        MeshCase{"BonnetEndGlass",
                 [] { return art::busClearGlassMesh(bonnetBus()); },
                 {1.9f, 0.5f, 0},
                 {2.4f, 1, 0.1f}},
        MeshCase{
            "FlatGlass", [] { return art::busGlassMesh(flatBus()); }, {2.4f, 0.9f, 7.5f}, {2.5f, 2.5f, 9.1f}},
        MeshCase{
            "BonnetGlass", [] { return art::busGlassMesh(bonnetBus()); }, {2.5f, 1, 9}, {2.6f, 2.4f, 10.6f}},
        MeshCase{"Trim", [] { return art::busTrimMesh(bonnetBus()); }, {2.5f, 1, 10.5f}, {3.2f, 2.4f, 11}},
        MeshCase{"Lamps", [] { return art::busLampMesh(flatBus()); }, {1.5f, 1, 9}, {2.4f, 2.5f, 9.2f}},
        MeshCase{"StopArm", [] { return art::stopArmMesh(); }, {0.03f, 0.4f, 0.4f}, {0.1f, 0.5f, 0.6f}},
        MeshCase{"Door",
                 [] {
                   // The door must measure exactly 1 by 1 in x and y, as both limits are 1 there;
                   // only its depth may vary, up to 1.31.
                   return art::doorMesh({0.1f, 0.1f, 0.1f, 1}, {0.5f, 0.6f, 0.7f, 1});
                 },
                 {1, 1, 1},
                 {1, 1, 1.31f}},
        MeshCase{"Tyre", [] { return art::tyreMesh(kWheel); }, {0.31f, 0.98f, 0.98f}, {0.33f, 1.01f, 1.01f}},
        MeshCase{"Rim", [] { return art::rimMesh(kWheel); }, {0.33f, 0.6f, 0.6f}, {0.45f, 0.65f, 0.65f}}),
    [](const auto& info) { return std::string(info.param.name); });

// Traffic cars must fit the collider they drive in (1.9 x 1.9 x 4.4 m, standing on the ground).
INSTANTIATE_TEST_SUITE_P(Traffic, KitMesh,
                         ::testing::Values(MeshCase{"Saloon",
                                                    [] { return art::carMesh({art::CarKind::Saloon}); },
                                                    {1.7f, 1.3f, 4.2f},
                                                    {1.9f, 1.9f, 4.4f}},
                                           MeshCase{"Hatchback",
                                                    [] { return art::carMesh({art::CarKind::Hatchback}); },
                                                    {1.7f, 1.3f, 3.7f},
                                                    {1.9f, 1.9f, 4.4f}},
                                           MeshCase{"CarLamps",
                                                    [] { return art::carLampMesh(art::CarKind::Saloon); },
                                                    {1.4f, 0.2f, 4.1f},
                                                    {1.9f, 0.9f, 4.3f}},
                                           MeshCase{"Van",
                                                    [] { return art::carMesh({art::CarKind::Van}); },
                                                    {1.8f, 1.7f, 4.2f},
                                                    {1.9f, 1.9f, 4.4f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Lets functions that add to an existing builder serve as mesh factories: it hands them an empty
// builder and returns it, ready for `build`. Plain functions such as `addBench` and lambdas with
// extra arguments both fit.
art::MeshBuilder builderOf(const std::function<void(art::MeshBuilder&)>& parts) {
  art::MeshBuilder b;
  parts(b);
  return b;
}

// Where a length is asked for, the limits begin at that length and leave room for an overhang: a
// fence of 10 may measure up to 10.2, an arch of 14 up to 14.7.
INSTANTIATE_TEST_SUITE_P(
    Town, KitMesh,
    ::testing::Values(
        MeshCase{"Tower",
                 [] {
                   // The size given is not the full extent: a tower 24 m high must come out
                   // between 26 and 28 m.
                   return art::buildingMesh({{15, 24, 12}, {0.7f, 0.6f, 0.5f, 1}, 3, false});
                 },
                 {15, 26, 12},
                 {17.5f, 28, 14.5f}},  // awnings reach 1.2 m over the pavement
        MeshCase{"House",
                 [] {
                   // The mesh must reach past the box it is given on each axis: 6 m wide becomes
                   // 6.5 to 7, and 4 m high becomes 5 to 7.
                   return art::buildingMesh({{6, 4, 5}, {0.8f, 0.8f, 0.7f, 1}, 2, false});
                 },
                 {6.5f, 5, 5.5f},
                 {7, 7, 6}},
        MeshCase{"LampPost", [] { return art::lampPostMesh({6}); }, {0.3f, 6.5f, 0.3f}, {0.8f, 6.6f, 0.8f}},
        MeshCase{"Lantern", [] { return art::lanternMesh(); }, {0.4f, 0.5f, 0.4f}, {0.7f, 0.7f, 0.7f}},
        MeshCase{"Shelter", [] { return art::shelterMesh({}); }, {4.4f, 2.7f, 2}, {4.6f, 2.9f, 2.4f}},
        MeshCase{"StopSign", [] { return art::stopSignMesh(); }, {0.6f, 2.6f, 0.1f}, {0.7f, 2.7f, 0.2f}},
        MeshCase{"Bench",
                 [] { return builderOf(art::addBench).build("Bench"); },
                 {1.8f, 0.8f, 0.4f},
                 {2, 1, 0.5f}},
        MeshCase{"Fence",
                 [] { return builderOf([](auto& b) { art::addFence(b, 10); }).build("Fence"); },
                 {10, 0.9f, 0.05f},
                 {10.2f, 0.95f, 0.1f}},
        MeshCase{"TrafficLight",
                 [] { return builderOf(art::addTrafficLight).build("Light"); },
                 {0.3f, 4, 0.3f},
                 {0.5f, 4.2f, 0.5f}},
        MeshCase{"FuelCan", [] { return art::fuelCanMesh(); }, {0.5f, 0.8f, 0.3f}, {0.6f, 0.9f, 0.35f}},
        MeshCase{
            "Stopwatch", [] { return art::stopwatchMesh(); }, {1.19f, 1.4f, 0.16f}, {1.21f, 1.45f, 0.2f}},
        MeshCase{"Barrel", [] { return art::barrelMesh(); }, {0.99f, 1, 0.99f}, {1, 1, 1}},
        MeshCase{"FinishArch", [] { return art::finishArchMesh(14); }, {14, 5.4f, 0.3f}, {14.7f, 5.6f, 0.7f}},
        MeshCase{"RoundTree", [] { return plant(art::PlantKind::RoundTree); }, {2.5f, 5, 2.5f}, {5, 7.5f, 5}},
        MeshCase{"Conifer", [] { return plant(art::PlantKind::Conifer); }, {2.5f, 5, 2.5f}, {4, 7.5f, 4}},
        MeshCase{"Bush", [] { return plant(art::PlantKind::Bush); }, {1.2f, 0.8f, 1}, {2.2f, 1.4f, 2}},
        MeshCase{"Rock", [] { return plant(art::PlantKind::Rock); }, {1.2f, 0.7f, 1}, {2.4f, 1.3f, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

/// Flat kit meshes (windows, markings, ground): sound, and every face looks out the way it should.
struct SheetCase {
  const char* name;
  std::function<std::shared_ptr<sb::Mesh>()> make;
  // Receives the position as well as the normal, because for a wall the right way depends on which
  // side of the building the vertex is.
  std::function<bool(sb::Vector3 position, sb::Vector3 normal)> facesRightWay;
};

void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.name; }

class KitSheet : public ::testing::TestWithParam<SheetCase> {};

TEST_P(KitSheet, IsValidAndFacesOut) {
  auto mesh = GetParam().make();
  ASSERT_GT(mesh->triangleCount(), 0);
  // The returned report is not used: a sheet has free edges, so being closed and having a volume
  // do not apply to it.
  art_test::expectSoundSurface(*mesh);
  // Wrong vertices are counted and reported once, so a sheet turned over gives one failure instead
  // of one for each vertex.
  int wrong = 0;
  for (std::size_t i = 0; i < mesh->vertices().size(); ++i)
    if (!GetParam().facesRightWay(mesh->vertices()[i], mesh->normals()[i])) ++wrong;
  EXPECT_EQ(wrong, 0);
}

// For a unit normal, 0.5 allows a tilt of up to 60 degrees, so hilly ground passes and only walls
// and undersides fail.
bool facesUp(sb::Vector3, sb::Vector3 n) { return n.y > 0.5f; }
/// Away from the vertical axis through the origin, and level.
bool facesOutward(sb::Vector3 p, sb::Vector3 n) {
  // The sum is positive when the normal points away from the axis: at x 7.5 a normal of +x gives
  // 7.5, and -x gives -7.5. This only works for a building centred on the origin.
  return std::fabs(n.y) < 1e-3f && p.x * n.x + p.z * n.z > 0;
}

INSTANTIATE_TEST_SUITE_P(
    Ground, KitSheet,
    ::testing::Values(
        SheetCase{"DayWindows",
                  [] {
                    return art::buildingWindowsMesh({{15, 24, 12}, {0.7f, 0.6f, 0.5f, 1}, 3, false});
                  },
                  facesOutward},
        SheetCase{"HouseWindows",
                  [] {
                    return art::buildingWindowsMesh({{6, 4, 5}, {0.8f, 0.8f, 0.7f, 1}, 2, true});
                  },
                  facesOutward},
        SheetCase{"Terrain",
                  [] {
                    art::TerrainModelDef t;
                    t.resolution = 9;
                    t.size = 80;
                    // The steepest slope is 6 * 0.1 = 0.6, about 31 degrees, which keeps the
                    // normals' y near 0.86 or above and so well within what `facesUp` accepts.
                    t.height = [](float x, float z) { return 6 * std::sin(x * 0.1f) * std::cos(z * 0.07f); };
                    return art::terrainMesh(t);
                  },
                  facesUp},
        SheetCase{"Water", [] { return art::waterMesh({}); }, facesUp},
        SheetCase{"RoadMarkings",
                  [] {
                    art::RoadMarkingsDef d;
                    // The roads leave a shared end at right angles, so markings are made along
                    // both axes and also towards negative coordinates.
                    d.roads = {{{0, 0}, {75, 0}}, {{0, 0}, {0, -75}}};
                    return art::roadMarkingsMesh(d);
                  },
                  facesUp}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Kerbs, RingEveryPavementAtItsTop) {
  art::KerbDef d;
  d.pavements = {{{10, 20}, {30, 20}, 0}, {{-40, 0}, {12, 12}, 45}};
  auto mesh = art::kerbMesh(d);
  const art::MeshReport r = art::inspect(*mesh);
  EXPECT_TRUE(r.indicesValid);
  EXPECT_EQ(r.inwardTriangles, 0);
  const sb::Bounds b = mesh->bounds();
  // The kerb's top stands 0.02 above the height in the definition.
  EXPECT_NEAR(b.max().y, d.height + 0.02f, 1e-3f);
  EXPECT_NEAR(b.min().y, 0, 1e-3f);
  // The second pavement, turned 45°, reaches out to its corners' diagonal.
  EXPECT_NEAR(b.min().x, -40 - 6 * std::sqrt(2.f), 1e-2f);
}

TEST(Terrain, SteepFacesAreNotGrass) {
  art::TerrainModelDef t;
  t.resolution = 3;
  t.size = 20;
  t.height = [](float x, float) { return x > 5 ? 12.f : 0.f; };
  auto mesh = art::terrainMesh(t);
  for (std::size_t i = 0; i < mesh->vertices().size(); ++i) {
    const sb::Color c = mesh->colors()[i];
    // A normal's y of 0.7 is a tilt of about 46 degrees. Values from 0.7 to 0.999 meet neither
    // check, which leaves the colour of moderate slopes open.
    if (mesh->normals()[i].y < 0.7f) {
      // Green minus red measures how grassy a colour is: grey gives 0, and brown gives less than
      // 0.
      EXPECT_LT(c.g - c.r, 0.05f) << "a cliff drawn green";
    }
    if (mesh->normals()[i].y > 0.999f) {
      EXPECT_GT(c.g - c.r, 0.05f) << "flat ground not green";
    }
  }
}

/// The directions in which texture u and v grow across a triangle, in mesh space.
struct UvFrame {
  sb::Vector3 normal, alongU, alongV;
};

std::vector<UvFrame> uvFrames(const sb::Mesh& mesh) {
  std::vector<UvFrame> frames;
  const auto& p = mesh.vertices();
  const auto& t = mesh.uv();
  const auto& idx = mesh.indices();
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    const sb::Vector3 e1 = p[idx[i + 1]] - p[idx[i]], e2 = p[idx[i + 2]] - p[idx[i]];
    const sb::Vector2 d1 = t[idx[i + 1]] - t[idx[i]], d2 = t[idx[i + 2]] - t[idx[i]];
    const float det = d1.x * d2.y - d2.x * d1.y;
    // The determinant is twice the triangle's signed area in the texture. At zero the directions
    // are undefined and the division below would fail, so such faces give no frame and the result
    // can be shorter than the triangle list.
    if (std::fabs(det) < 1e-9f) continue;  // a face in one colour patch
    // Solves e1 = d1.x * U + d1.y * V and the same for e2. With e1 (0,0,2), d1 (0.5,0), e2 (0,1,0)
    // and d2 (0,0.25), the determinant is 0.125, U is (0,0,4) and V is (0,4,0): one whole step in
    // u covers 4 along z. The first corner's normal stands for the whole face.
    frames.push_back({mesh.normals()[idx[i]], (e1 * d2.y - e2 * d1.y) / det, (e2 * d1.x - e1 * d2.x) / det});
  }
  return frames;
}

struct PaintCase {
  const char* face;
  sb::Vector3 normal;
  sb::Vector3 textUp;     ///< where the lettering's top must point
  sb::Vector3 textAlong;  ///< where the lettering must run, left to right as seen from outside
};

void PrintTo(const PaintCase& c, std::ostream* os) { *os << c.face; }

class PaintMapping : public ::testing::TestWithParam<PaintCase> {};

TEST_P(PaintMapping, LetteringReadsUprightAndUnmirroredFromOutside) {
  const PaintCase& c = GetParam();
  for (const art::BusModelDef& def : {flatBus(), bonnetBus()}) {
    SCOPED_TRACE(def.name);
    int faces = 0;
    for (const UvFrame& f : uvFrames(*art::busShellMesh(def))) {
      // Only faces within about 8 degrees of the wanted direction count, so rounded edges and the
      // other sides are passed over.
      if (sb::dot(f.normal, c.normal) < 0.99f) continue;
      ++faces;
      // Normalised first, because the length depends on how far the texture is stretched and only
      // the direction matters here.
      EXPECT_GT(sb::dot(f.alongV.normalized(), c.textUp), 0.99f);
      EXPECT_GT(sb::dot(f.alongU.normalized(), c.textAlong), 0.99f);
      // Seen from outside, u to the right of v: not mirrored.
      EXPECT_GT(sb::dot(sb::cross(f.normal, f.alongV), f.alongU), 0);
    }
    // Without this count, a shell with no face in that direction would pass, since the loop would
    // have checked nothing.
    EXPECT_GT(faces, 0) << "no face looks that way";
  }
}

// In each row the cross product of normal and text top gives the text direction, as in (1,0,0) x
// (0,1,0) = (0,0,1); a new row must keep to this or the mirror check fails. The two sides run
// opposite ways along z because they are read from opposite sides.
INSTANTIATE_TEST_SUITE_P(Shell, PaintMapping,
                         ::testing::Values(PaintCase{"RightSide", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                           PaintCase{"LeftSide", {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
                                           PaintCase{"Roof", {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.face); });

TEST(BusShell, LeavesRoomForEveryWheel) {
  for (const art::BusModelDef& def : {flatBus(), bonnetBus()}) {
    SCOPED_TRACE(def.name);
    const auto shell = art::busShellMesh(def);
    for (sb::Vector2 axle : def.axles)
      for (const sb::Vector3& v : shell->vertices()) {
        // An axle's x holds its place along z and its y the height, so this is the distance in
        // side view. Width is ignored: with the flat bus's axle at 2.7, -1.25, a vertex at z 2.7,
        // y -0.7 is 0.55 away wherever it lies across the bus.
        const float d = std::hypot(v.z - axle.x, v.y - axle.y);
        ASSERT_GE(d, def.wheelRadius) << "the body cuts into the tyre at z " << v.z << ", y " << v.y;
      }
  }
}

}  // namespace
