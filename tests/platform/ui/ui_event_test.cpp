// UI events: bound operations with fixed or dynamic arguments, and listeners changed while raising.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/ui_event.h"

namespace sb {
namespace {

// Raises UI events and records what their targets heard. Menu publishes methods under operation
// names, and an event bound to such a name calls the method with a fixed argument or with the
// raised value. The second test uses plain listeners that add and remove each other during a
// raise. Both rely on calls running in the order they were bound or added.
class Menu : public Component {
  SB_COMPONENT(Menu)
  SB_OPERATIONS(Menu)
 public:
  static void declareOperations(OperationBuilder<Menu>& ops) {
    ops.add("Play", &Menu::play).add("Panel_Buttons", &Menu::panel).add("volume", &Menu::volume);
  }
  void play() { calls.push_back("Play"); }
  void panel(std::string which) { calls.push_back("Panel:" + which); }
  void volume(float v) { calls.push_back("volume:" + std::to_string(v)); }
  std::vector<std::string> calls;
};

TEST(UiEventTest, BindingsPassTheirArgumentOrThePayload) {
  Engine engine;
  Menu& menu = engine.createObject("Menu").addComponent<Menu>();
  UiEvent click;
  click.bind(menu, "Play");
  click.bind(menu, "Panel_Buttons", std::string("Settings"));
  // An unknown name is logged and does not stop the bindings before it.
  click.bind(menu, "Missing");
  click.invoke();
  EXPECT_EQ(menu.calls, (std::vector<std::string>{"Play", "Panel:Settings"}));
  EXPECT_TRUE(engine.log().contains("no operation Missing"));

  menu.calls.clear();
  UiFloatEvent slider;
  // The dynamic binding passes on the raised 0.5, while the fixed one keeps its 0.25 whatever is
  // raised.
  slider.bindDynamic(menu, "volume");
  slider.bind(menu, "volume", 0.25f);
  slider.invoke(0.5f);
  EXPECT_EQ(menu.calls, (std::vector<std::string>{"volume:0.500000", "volume:0.250000"}));

  menu.calls.clear();
  engine.destroyImmediate(menu.object());  // a dead target is skipped
  // The menu is gone with its object, so its calls can no longer be read; the check is that
  // raising returns normally.
  slider.invoke(1.f);
}

TEST(UiEventTest, ListenersChangedDuringARaiseTakeEffectSafely) {
  UiBoolEvent event;
  std::vector<std::string> heard;
  // Declared before the listeners, which capture the ids by reference and read them only once the
  // event is raised.
  UiListenerId second = 0, added = 0;
  event.addListener([&](bool) {
    heard.push_back("first");
    event.removeListener(second);
    added = event.addListener([&](bool) { heard.push_back("added"); });
  });
  second = event.addListener([&](bool) { heard.push_back("second"); });
  UiListenerId selfRemoving = 0;
  selfRemoving = event.addListener([&](bool) {
    heard.push_back("self");
    event.removeListener(selfRemoving);
  });
  event.invoke(true);
  // The removed listener is skipped although its turn had not come, and the one added waits for a
  // later raise.
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "self"}));

  heard.clear();
  event.removeAllListeners();
  // Removing all listeners took this one too, so its id finds nothing.
  EXPECT_FALSE(event.removeListener(added));
  event.invoke(false);
  EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace sb
