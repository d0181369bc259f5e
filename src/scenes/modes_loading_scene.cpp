// "Loading": what is being opened, a filling bar, and a way out while it fills.
#include "othermodes/modes_loading.h"
#include "platform/core/builder.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_style.h"
#include "scenes/othermodes_scenes.h"
#include "scenes/screen_theme.h"
#include "scenes/screen_ui.h"

namespace game {

// Builds the widgets first-hand and gives the ModesLoading component pointers to the two that
// change, its status text and its bar; the text starts blank and the bar empty, so nothing here
// states what is being opened.
void buildModesLoadingScene(sb::Engine& engine) {
  sb::Object& canvas = ui::canvas(engine, "LoadingCanvas");
  ui::panel(engine, canvas, "Background", {}, theme::kSkyDeep).addComponent<sb::UiStyle>().gradient = 0.35f;
  ui::iconLabel(engine, canvas, "Icon", theme::icon::kCar, {{0.45f, 0.56f}, {0.55f, 0.72f}}, 90, theme::kPaper);
  auto& loader = sb::build::object(engine, "ModesLoading").add<ModesLoading>();
  loader.status = &theme::outlined(ui::label(engine, canvas, "Status", "", {{0.2f, 0.42f}, {0.8f, 0.54f}}, 44), 3);
  loader.status->color = theme::kPaper;
  ui::label(engine, canvas, "Tip", "Arrow keys or WASD drive, Space brakes, P pauses.", {{0.2f, 0.3f}, {0.8f, 0.38f}}, 24)
      .color = theme::kPaper;

  sb::Object& bar = ui::panel(engine, canvas, "LoadingBar", {{0.2f, 0.16f}, {0.8f, 0.21f}}, theme::kPanel);
  theme::styleButton(bar);
  sb::Image* fill = ui::panel(engine, bar, "Fill", {}, theme::kPrimary).getComponent<sb::Image>();
  theme::styleButton(fill->object());
  // Progress shows through fillAmount, a 0 to 1 share of the width, while the rectangle keeps the
  // full size of the bar: 0.5 draws half of it. Starting at 0 keeps a full bar from showing before
  // any progress.
  fill->type = sb::Image::Type::Filled;
  fill->fillMethod = sb::Image::FillMethod::Horizontal;
  fill->fillAmount = 0;
  loader.bar = fill;

  // Leaves straight for the menu without going through the loader. The listener holds the engine
  // by reference, so the engine must outlive this button.
  ui::withIcon(engine, ui::withKey(ui::button(engine, canvas, "Back", "Back", {{0.02f, 0.87f}, {0.14f, 0.97f}})),
               theme::icon::kBack)
      .onClick.addListener([&engine] { engine.scenes().loadScene("MainMenu"); });
}

}  // namespace game
