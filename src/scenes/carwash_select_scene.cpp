// "SelectCar" as a small stand-in: previous, next, the vehicle's name and stars, Play, and Back (Escape).
#include "carwash/select_car_stand_in.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/carwash_scene.h"
#include "scenes/carwash_vehicles.h"
#include "scenes/level_layout.h"
#include "scenes/screen_ui.h"

namespace game {

// Builds the vehicle selection screen: an orthographic camera, a scaled-down preview object, and a
// canvas with labels and buttons. The SelectCarStandIn component ties them together, as it
// receives the vehicle prefabs, the preview and the two changing labels, and is the target of
// Prev, Next and Play. Back bypasses it and loads the mode screen directly.
void buildCarWashSelectStandIn(sb::Engine& engine) {
  sb::Object& cam = engine.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 0, -10});
  auto& camera = cam.addComponent<sb::Camera>();
  camera.orthographic = true;
  camera.orthographicSize = 5;
  camera.clearFlags = sb::CameraClearFlags::SolidColor;
  camera.backgroundColor = {0.25f, 0.55f, 0.8f, 1};
  sb::Object& preview = engine.createObject("Preview");
  preview.transform().setPosition({0, -1.6f, 0});
  // Vehicles are built at a hundred times the stage's scale, so 300 units under the preview
  // measure 3 here; the wash stage's VehicleHolder uses the same factor.
  preview.transform().setLocalScale({0.01f, 0.01f, 0.01f});

  sb::Object& canvas = ui::canvas(engine, "SelectCarCanvas");
  auto& select = engine.createObject("SelectCar").addComponent<SelectCarStandIn>();
  // The wash scene fills its own list from the same file in the same order, so an index means the
  // same vehicle in both.
  for (auto& def : loadWashVehicles(assetsDir() / "carwash" / "vehicles.json", engine.log()))
    select.vehicles.push_back(washVehiclePrefab(def));
  select.preview = sb::Ref<sb::Object>(preview);
  ui::label(engine, canvas, "Title", "Choose a vehicle to wash", {{0.2f, 0.82f}, {0.8f, 0.94f}}, 44).color = sb::Color::white();
  auto& name = ui::label(engine, canvas, "VehicleName", "", {{0.2f, 0.62f}, {0.8f, 0.74f}}, 44);
  name.color = sb::Color::white();
  auto& stars = ui::label(engine, canvas, "Stars", "", {{0.3f, 0.74f}, {0.7f, 0.8f}}, 32);
  stars.color = {1, 0.9f, 0.3f, 1};
  // Both labels are created with empty text and handed over by reference, as what they show
  // depends on the chosen vehicle.
  select.vehicleName = sb::Ref<sb::Text>(name);
  select.stars = sb::Ref<sb::Text>(stars);
  // The handler is given by name as a string, so renaming the method on SelectCarStandIn means
  // changing it here as well.
  ui::button(engine, canvas, "Prev", "<", {{0.08f, 0.5f}, {0.16f, 0.64f}}).onClick.bind(select, "Prev");
  ui::button(engine, canvas, "Next", ">", {{0.84f, 0.5f}, {0.92f, 0.64f}}).onClick.bind(select, "Next");
  ui::button(engine, canvas, "Play", "Wash", {{0.4f, 0.04f}, {0.6f, 0.16f}}, {0.4f, 0.9f, 0.45f, 1}).onClick.bind(select, "Play");
  // The listener holds the engine by reference, so the engine must outlive the button.
  ui::withKey(ui::button(engine, canvas, "Back", "Back", {{0.02f, 0.86f}, {0.14f, 0.96f}}))
      .onClick.addListener([&engine] { engine.scenes().loadScene("ModeSelection"); });
}

}  // namespace game
