// The kit's models drawn offscreen: each pose of a figure shows its limbs, and the pictures land in a folder
// for review.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "gl/screenshot.h"
#include "art/building_model.h"
#include "art/bus_model.h"
#include "art/car_model.h"
#include "art/figure_model.h"
#include "art/figure_pose.h"
#include "art/kit_cache.h"
#include "art/mesh_builder.h"
#include "art/nature_model.h"
#include "art/pickup_models.h"
#include "art/street_props.h"
#include "art/wheel_model.h"
#include "platform/anim/animator.h"
#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/formats/png.h"
#include "platform/harness/play_harness.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/store/atomic_file.h"
#include "scenes/bus_catalog.h"
#include "scenes/props.h"
#include "support/temp_folder.h"

namespace {

/// Where pictures go: $SB_GALLERY_DIR when set (to look at them), else a folder that is removed after.
std::filesystem::path galleryFolder(const sb::test::TempFolder& temp) {
  const char* dir = std::getenv("SB_GALLERY_DIR");
  if (!dir) return temp.path();
  // Creates missing parent folders too and accepts a folder that exists, so the pictures can be
  // written straight into it.
  std::filesystem::create_directories(dir);
  return dir;
}

// Everything one picture needs: an engine with camera and sun, and a folder for the file. Member
// order matters: play is built from the engine, so the engine must be declared before it, and on
// destruction play goes first and the temporary folder last.
struct Stage {
  sb::test::TempFolder temp;
  sb::Engine engine;
  sb::PlayHarness play{engine};

  explicit Stage(sb::Vector3 eye, sb::Vector3 target) {
    auto cam = sb::build::object(engine, "Main Camera").tag("MainCamera").at(eye);
    cam->transform().lookAt(target);
    auto& camera = cam.add<sb::Camera>();
    // As bytes this colour is about 191, 217, 242, the very numbers inkOf() subtracts. Change both
    // together, or the empty background counts as ink.
    camera.backgroundColor = {0.75f, 0.85f, 0.95f, 1};
    // A plain colour behind the models is what lets inkOf() tell drawn pixels from empty ones.
    camera.clearFlags = sb::CameraClearFlags::SolidColor;
    // The sun shines over the camera's shoulder, so the faces in view are lit.
    auto sun = sb::build::object(engine, "Sun").at(eye + sb::Vector3{3, 12, 0});
    // Aimed at the same target as the camera, from 12 m higher and 3 m to the side.
    sun->transform().lookAt(target);
    sun.add<sb::Light>().intensity = 1;
  }
  // Draws the scene as it stands, writes it to a file and reads that file back, so the picture
  // left in the folder is the one that gets measured. The result is empty when drawing or reading
  // fails, and the tests then skip. Run frames before calling it, so that components have had
  // their updates.
  std::optional<sb::PixelImage> shot(const std::string& name) {
    const auto file = galleryFolder(temp) / name;
    if (!gl::renderScreenshot(engine, file.string(), 640, 360)) return std::nullopt;
    auto bytes = sb::readWholeFile(file);
    if (!bytes) return std::nullopt;
    return sb::decodeImage({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
  }
};

/// Pixels unlike the background colour.
int inkOf(const sb::PixelImage& image) {
  // Pixels are four bytes each and the fourth is ignored. The three differences are summed against
  // a margin of 40: (180, 200, 230) differs by 11 + 17 + 12 = 40 and is still background, while
  // one step darker in any channel makes it ink.
  int ink = 0;
  for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4)
    if (std::abs(image.pixels[i] - 191) + std::abs(image.pixels[i + 1] - 217) +
            std::abs(image.pixels[i + 2] - 242) >
        40)
      ++ink;
  return ink;
}

TEST(FigureGallery, EveryClipShowsAWholeFigure) {
  const art::FigureClip clips[] = {art::FigureClip::Idle, art::FigureClip::Walk, art::FigureClip::Sit,
                                   art::FigureClip::Wave, art::FigureClip::Climb};
  Stage stage({0, 1.6f, 4.5f}, {0, 0.8f, 0});
  int i = 0;
  for (art::FigureClip clip : clips) {
    // Places the five at x -3.2, -1.6, 0, 1.6 and 3.2, centred on the camera's line of sight. A
    // sixth clip would need a new spacing.
    auto person = sb::build::object(stage.engine, "Person" + std::to_string(i)).at({-3.2f + 1.6f * i, 0, 0});
    person->transform().setLocalEulerAngles({0, 35, 0});
    art::FigureDef def = art::variedFigure(static_cast<std::uint32_t>(i));
    // These people have no animator to name a state, so the wanted clip is handed over as the one
    // shown when idle.
    def.idleClip = clip;
    art::createFigure(stage.engine, person, def, nullptr);
    ++i;
  }
  // Gives the pose components time to move the limbs before the picture is taken.
  stage.play.runFrames(20);
  auto image = stage.shot("figures.png");
  // A machine without a graphics context skips only the pixel count. Building the figures and
  // running their frames has been exercised by then.
  if (!image) GTEST_SKIP() << "no OpenGL context for offscreen drawing here";
  // Five figures of about 0.5 x 1.7 m at 5.5 m cover a few thousand pixels at 640 x 360.
  EXPECT_GT(inkOf(*image), 5000);
}

TEST(CarGallery, EveryKindOfCarIsDrawn) {
  Stage stage({4, 3, 9}, {0, 0.8f, 0});
  for (int i = 0; i < 3; ++i) {
    // Three cars at x -3.5, 0 and 3.5, each turned 60 degrees so that side and end are both in
    // view.
    auto car = sb::build::object(stage.engine, "Car" + std::to_string(i)).at({-3.5f + 3.5f * i, 0, 0});
    car->transform().setLocalEulerAngles({0, 60, 0});
    art::createCar(stage.engine, car, art::trafficCar(i));
  }
  stage.play.runFrames(2);
  auto image = stage.shot("cars.png");
  if (!image) GTEST_SKIP() << "no OpenGL context for offscreen drawing here";
  EXPECT_GT(inkOf(*image), 8000);
}

TEST(StreetGallery, ShelterLampsTreesAndHousesAreDrawn) {
  Stage stage({0, 4, 16}, {0, 2, 0});
  // Puts a finished mesh into the scene without a parent. The helper takes only a position, so the
  // turn about y is set afterwards on the object it returns.
  auto at = [&](const char* name, std::shared_ptr<sb::Mesh> mesh, sb::Vector3 p, float yaw = 0) {
    art::meshObject(stage.engine, nullptr, name, std::move(mesh), art::vertexColourMaterial(), p)
        .object()
        .transform()
        .setLocalEulerAngles({0, yaw, 0});
  };
  at("Shelter", art::shelterMesh({}), {-4, 0, 2}, 180);
  at("Sign", art::stopSignMesh(), {-1, 0, 3});
  at("Lamp", art::lampPostMesh({6}), {1, 0, 3});
  at("Can", art::fuelCanMesh(), {5, 0, 7}, -20);
  at("Clock", art::stopwatchMesh(), {-7.5f, 1.5f, 6}, 20);
  at("Barrel", art::barrelMesh(), {-0.5f, 0.5f, 8});
  at("House", art::buildingMesh({{6, 4, 5}, {0.85f, 0.8f, 0.7f, 1}, 2, false}), {7, 0, -3}, 20);
  // Walls and windows are separate meshes: they line up only when both get the same definition,
  // position and turn.
  at("HouseWindows", art::buildingWindowsMesh({{6, 4, 5}, {0.85f, 0.8f, 0.7f, 1}, 2, false}), {7, 0, -3}, 20);
  // These parts add themselves to a builder, so several end up in one mesh. Placement applies to
  // what is added after it: the traffic light stays at the mesh's origin, the bench goes to (3, 0,
  // 5) and the fence to (-2, 0, 7).
  art::MeshBuilder b;
  art::addTrafficLight(b);
  b.place({3, 0, 5});
  art::addBench(b);
  b.place({-2, 0, 7});
  art::addFence(b, 6);
  // The plants carry their own positions. Without the reset they would be shifted by the fence's
  // placement as well.
  b.resetPlacement();
  art::addPlant(b, {art::PlantKind::RoundTree, {-9, 0, -4}, 1, 3});
  art::addPlant(b, {art::PlantKind::Conifer, {-11, 0, 0}, 1, 4});
  art::addPlant(b, {art::PlantKind::Bush, {4, 0, 6}, 1, 5});
  art::addPlant(b, {art::PlantKind::Rock, {-6, 0, 7}, 1, 6});
  // The object itself stands at x 3, which moves every part: the bench ends up at (6, 0, 5) and
  // the round tree at x -6.
  art::meshObject(stage.engine, nullptr, "Parts", b.build("Parts"), art::vertexColourMaterial(), {3, 0, 0});
  stage.play.runFrames(2);
  auto image = stage.shot("street.png");
  if (!image) GTEST_SKIP() << "no OpenGL context for offscreen drawing here";
  EXPECT_GT(inkOf(*image), 15000);
}

TEST(BusGallery, EveryCatalogueBusShowsItsSideLetteringAndWheels) {
  sb::Log log;
  const auto buses = game::loadBusCatalogOrDefault(SB_SOURCE_DIR "/assets", log);
  // Chooses the paint and numbers the picture, so it may advance only after both have used it.
  int i = 0;
  for (const game::BusDef& bus : buses) {
    SCOPED_TRACE(bus.name);
    // Each from its right front quarter, in a paint of its own.
    Stage stage({9, 3, 8}, {0, 1.4f, 0});
    auto root = sb::build::object(stage.engine, bus.name);
    // The catalogue height counts from the ground, and the body starts 0.5 m above it. A bus 3 m
    // high gets a body of 2.5 m centred at 1.75, which spans 0.5 to 3.
    auto body =
        sb::build::object(stage.engine, "Body", &root.object()).at({0, 0.5f + (bus.size.y - 0.5f) / 2, 0});
    art::BusModelDef def;
    def.size = {bus.size.x, bus.size.y - 0.5f, bus.size.z};
    def.bonnet = bus.bonnet;
    def.body = bus.body;
    def.trim = bus.trim;
    def.glass = bus.glass;
    def.door = bus.door;
    // Axles sit 1.8 m in from each end, at ±2.7 on a 9 m bus. Their height is relative to the
    // body's centre, so minus half its height is its lower edge, 0.5 m above the ground, where the
    // wheels below are centred.
    const float axle = bus.size.z / 2 - 1.8f;
    def.axles = {{axle, -def.size.y / 2}, {-axle, -def.size.y / 2}};
    auto paint = std::make_shared<sb::Material>("Paint");
    // The remainder keeps the index within one bus's paints: with three per bus, the fourth bus
    // would start again at the first.
    paint->setMainTexture(
        game::props::busPaints(bus, i)[static_cast<std::size_t>(i % game::props::kPaintsPerBus)]);
    art::createBusModel(stage.engine, body, def, paint);
    // Wheels hang on the root, not the body, so their heights count from the ground. Each centre
    // lies 0.2 m inside the bus's side.
    for (float z : {axle, -axle})
      for (float x : {-bus.size.x / 2 + 0.2f, bus.size.x / 2 - 0.2f}) {
        auto wheel = sb::build::object(stage.engine, "Wheel", &root.object()).at({x, 0.5f, z});
        art::createWheel(stage.engine, wheel, {});
      }
    stage.play.runFrames(2);
    auto image = stage.shot("bus" + std::to_string(i++) + ".png");
    // Leaves the whole test at the first bus without a picture.
    if (!image) GTEST_SKIP() << "no OpenGL context for offscreen drawing here";
    EXPECT_GT(inkOf(*image), 12000);
  }
}

}  // namespace
