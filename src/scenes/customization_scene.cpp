// The customization scene: a lit stage, the camera, the screen, and where choosing a driver leads.
#include "scenes/customization_scene.h"

#include "garage/charactercustomization.h"
#include "garage/driver_nameplate.h"
#include "platform/audio/audio_source.h"
#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/customization_panels.h"
#include "scenes/driver_cast.h"
#include "scenes/props.h"
#include "scenes/screen_theme.h"
#include "scenes/screen_ui.h"

namespace {

namespace ui = game::ui;
namespace theme = game::theme;

/// Metres: the stage's radius and height.
constexpr float kStageRadius = 1.4f, kStageHeight = 0.12f;
/// The scene Back returns to.
constexpr const char* kBackTo = "Shop";
/// The scene choosing a driver leads on to.
constexpr const char* kOnTo = "ModeSelection";

// Builds the light, a checkered floor and the podium. The podium must agree with `def.stage` in
// buildCustomizationScene, as the drivers' position is set apart from it.
void buildStage(sb::Engine& engine) {
  auto sun = sb::build::object(engine, "Sun").rotated({45, 150, 0});
  sun.add<sb::Light>().shadows = sb::LightShadows::Soft;
  auto floorObj = sb::build::object(engine, "Floor").scaled({4, 1, 4});
  auto& floor = floorObj.add<sb::MeshRenderer>();
  floor.mesh = sb::Mesh::primitive(sb::PrimitiveType::Plane);
  floor.material()->setMainTexture(
      sb::Texture::checker("Stage Floor", {0.75f, 0.75f, 0.78f, 1}, {0.6f, 0.6f, 0.65f, 1}, 16));
  // The cylinder mesh is two units tall and one wide, so a Y scale of 0.06 gives the 0.12 m height
  // and 2.8 gives the 1.4 m radius. Centred at 0.06, it rests on the floor with its top at 0.12.
  auto stage = sb::build::object(engine, "Stage").at({0, kStageHeight * 0.5f, 0}).scaled(
      {kStageRadius * 2, kStageHeight * 0.5f, kStageRadius * 2});
  auto& podium = stage.add<sb::MeshRenderer>();
  podium.mesh = sb::Mesh::primitive(sb::PrimitiveType::Cylinder);
  podium.material()->color = theme::kPrimary;
}

// Returns the panel hidden, with two things left to the caller: the title is empty until a
// nameplate is put on it, and "Change" has no listener, since that needs the mounted screen. Title
// and text read as one sentence, the driver's name followed by "drives the bus from now on."
sb::Object& buildReadyPanel(sb::Engine& engine, sb::Object& canvas) {
  sb::Object& ready = ui::modalPanel(engine, canvas, "modepnl", {{0.24f, 0.3f}, {0.76f, 0.7f}}, theme::kPanel);
  sb::Text& title = ui::label(engine, ready, "Title", "", {{0.05f, 0.7f}, {0.95f, 0.94f}}, 36);
  title.color = theme::kPaper;
  title.font = "bold";
  ui::label(engine, ready, "Text", "drives the bus from now on.", {{0.05f, 0.5f}, {0.95f, 0.7f}}, 24).color =
      theme::kPaper;
  ui::withIcon(engine, ui::button(engine, ready, "Modes", "Choose a mode", {{0.08f, 0.1f}, {0.52f, 0.34f}}, theme::kGo),
               theme::icon::kPlay)
      .onClick.addListener([&engine] { engine.scenes().loadScene(kOnTo); });
  ui::withKey(ui::button(engine, ready, "Change", "Change driver", {{0.56f, 0.1f}, {0.92f, 0.34f}}));
  ready.setActive(false);
  return ready;
}

}  // namespace

void buildCustomizationScene(sb::Engine& engine) {
  buildStage(engine);
  // This is only a starting pose. The overview marker made by the mount lies closer, at z 2.9 and
  // 1.352 m up: 0.12 of podium, 1 of focus height and 0.232 of rise.
  auto cam = sb::build::object(engine, "Main Camera").tag("MainCamera").at({0, 1.4f, 4.2f});
  cam->transform().lookAt({0, 1.3f, 0});
  cam.add<sb::Camera>();
  cam.add<sb::AudioListener>();

  sb::Object& canvas = ui::canvas(engine, "Canvas");
  game::CustomizationMountDef def;
  // The drivers' origin sits on the podium's top, not on the floor.
  def.stage = {0, kStageHeight, 0};
  Charactercustomization& cc = game::mountCharacterCustomization(engine, canvas, def);
  // After the screen, so that it is drawn over it.
  sb::Object& ready = buildReadyPanel(engine, canvas);
  // Set after the mount instead of through `def`, because the panel has to be built after the
  // screen.
  cc.modepnl = ready;

  if (sb::Text* title = ready.findChild("Title")->getComponent<sb::Text>()) {
    // The same component as on the driver panel's plate, again with its names in driver index
    // order.
    auto& plate = title->object().addComponent<DriverNameplate>();
    plate.screen = cc;
    for (int i = 0; i < game::driverCount(); ++i) plate.names.push_back(game::driverName(i));
  }
  // Changing the driver brings the screen back; its component wakes with it and refreshes.
  sb::Ref<sb::Object> screen = cc.customizationpnl, drivers = cc.chracterscript, readyRef(ready);
  // Undoes what led to the ready panel: screen and drivers come back, then the panel goes. The
  // Refs are copied into the listener, so it does not rely on this function's locals.
  ready.findChild("Change")->getComponent<sb::Button>()->onClick.addListener([screen, drivers, readyRef] {
    // The screen comes before the drivers because the component sits on the drivers' root and
    // refreshes as it wakes; by then the screen is active again.
    for (const auto& o : {screen, drivers})
      if (sb::Object* p = o.get()) p->setActive(true);
    if (sb::Object* r = readyRef.get()) r->setActive(false);
  });
  // The mounted screen does not know which scene hosts it, so leaving the scene is added here as a
  // further listener on Back.
  if (sb::Button* back = cc.back.get())
    back->onClick.addListener([&engine] { engine.scenes().loadScene(kBackTo); });
  game::props::fpsLabel(engine, canvas);
}
