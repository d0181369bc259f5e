// "Loading_Scene": a loading picture and the router that opens the chosen mode's driving scene.
#include "platform/core/builder.h"
#include "platform/ui/text.h"
#include "scenes/screen_scenes.h"
#include "scenes/screen_ui.h"
#include "screens/mode_router.h"

namespace game {

void buildLoadingScene(sb::Engine& engine) {
  sb::Object& canvas = ui::canvas(engine, "LoadingCanvas");
  ui::panel(engine, canvas, "Background", {}, sb::Color::black());
  ui::label(engine, canvas, "Text", "Loading...", {{0.3f, 0.4f}, {0.7f, 0.6f}}, 48).color = sb::Color::white();
  sb::build::object(engine, "Router").add<loading>();
}

}  // namespace game
