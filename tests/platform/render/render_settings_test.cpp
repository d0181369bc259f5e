// A scene's look belongs to it: every scene switch starts from the default settings, and what a builder
// sets holds for its scene (a reload too).
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/render_world.h"

namespace sb {
namespace {

TEST(RenderSettingsPerScene, EachSwitchStartsFromTheDefaultsAndKeepsWhatTheBuilderSets) {
  Engine engine;
  const RenderSettings defaults;
  engine.scenes().setBuildList({{"Night",
                                 [](Engine& e) {
                                   auto& s = e.service<RenderWorld>().settings;
                                   s.night = true;
                                   s.ambientLight = Color{0.1f, 0.1f, 0.2f, 1};
                                   s.fog = true;
                                 }},
                                {"Garage", [](Engine&) {}}});
  auto& settings = engine.service<RenderWorld>().settings;
  for (const char* scene : {"Night", "Garage", "Night", "Night", "Garage"}) {
    SCOPED_TRACE(scene);
    engine.scenes().switchNow(engine.scenes().buildIndexOf(scene));
    engine.tick(1.0 / 60);
    const bool night = std::string(scene) == "Night";
    EXPECT_EQ(settings.night, night);
    EXPECT_EQ(settings.fog, night);
    EXPECT_EQ(settings.ambientLight, night ? Color(0.1f, 0.1f, 0.2f, 1) : defaults.ambientLight);
  }
}

}  // namespace
}  // namespace sb
