// A "Coming soon" screen with a log line and Back, for scenes still to come.
#include "scenes/placeholder_scenes.h"

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/screen_ui.h"

namespace game {

namespace {
constexpr sb::Color kBackground{0.3f, 0.32f, 0.38f, 1};
}  // namespace

std::function<void(sb::Engine&)> placeholderScene(std::string name, std::string backTo) {
  // Both strings are captured by value because the builder runs after this call's parameters are
  // gone.
  return [name, backTo](sb::Engine& engine) {
    engine.log().warning("Scene '" + name + "' is not in this build yet: it opens as a placeholder");
    sb::Object& canvas = ui::canvas(engine, "Placeholder");
    ui::panel(engine, canvas, "Background", {}, kBackground);
    ui::label(engine, canvas, "Title", name, {{0.2f, 0.56f}, {0.8f, 0.7f}}, 48).color = sb::Color::white();
    ui::label(engine, canvas, "Text", "Coming soon", {{0.2f, 0.42f}, {0.8f, 0.54f}}, 36).color = sb::Color::white();
    // The listener holds the engine by reference, so the engine must outlive the button.
    ui::withKey(ui::button(engine, canvas, "Back", "Back", {{0.02f, 0.86f}, {0.14f, 0.96f}}))
        .onClick.addListener([&engine, backTo] { engine.scenes().loadScene(backTo); });
  };
}

}  // namespace game
