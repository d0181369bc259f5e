// Scene loads at the end of the frame, background loads with their gate, reloads and the build list.
#include <gtest/gtest.h>

#include "platform/core/builder.h"
#include "platform/core/engine.h"

namespace sb {
namespace {

// Moves between a start scene and a menu and checks when each switch happens. The fixture
// registers both scenes, counts the menu's builds and enters the first one; tests then request a
// load and tick, as a request is carried out at the end of a frame. This component asks for a load
// from inside an update and records which scene is still active right after asking.
class Loader : public Component {
 public:
  void update() override {
    if (target.empty()) return;
    engine().scenes().loadScene(target);
    // Cleared so that the load is requested once, although this component may live on and be
    // updated again.
    target.clear();
    sceneDuringFrame = engine().scenes().activeScene()->name();
  }
  std::string target, sceneDuringFrame;
};

struct SceneTest : ::testing::Test {
  Engine engine;
  int builds = 0;
  SceneTest() {
    engine.scenes().setBuildList({{"Start", [](Engine& e) { build::object(e, "StartThing"); }},
                                  {"Menu",
                                   [this](Engine& e) {
                                     ++builds;
                                     build::object(e, "MenuThing");
                                   }}});
    engine.scenes().switchNow(0);
  }
};

TEST_F(SceneTest, BuildListMapsNamesAndIndices) {
  EXPECT_EQ(engine.scenes().buildIndexOf("Menu"), 1);
  EXPECT_EQ(engine.scenes().buildIndexOf("Nowhere"), -1);
  EXPECT_EQ(engine.scenes().nameOf(0), "Start");
  EXPECT_EQ(engine.scenes().nameOf(7), "");
}

TEST_F(SceneTest, ALoadTakesEffectAtTheEndOfTheFrame) {
  auto& loader = engine.createObject("Loader").addComponent<Loader>();
  // The loader has to outlive the start scene, because its record is read after the switch.
  engine.dontDestroyOnLoad(loader.object());
  loader.target = "Menu";
  engine.tick(1.0 / 60);
  EXPECT_EQ(loader.sceneDuringFrame, "Start");
  EXPECT_EQ(engine.scenes().activeScene()->name(), "Menu");
  EXPECT_EQ(engine.find("StartThing"), nullptr);
  EXPECT_NE(engine.find("MenuThing"), nullptr);
}

TEST_F(SceneTest, UnknownScenesAreLoggedAndIgnored) {
  engine.scenes().loadScene("Nowhere");
  // The list has two entries, so index 9 is as unknown as the name above.
  engine.scenes().loadScene(9);
  engine.tick(1.0 / 60);
  EXPECT_EQ(engine.scenes().activeScene()->name(), "Start");
  EXPECT_TRUE(engine.log().contains("'Nowhere' couldn't be loaded"));
}

TEST_F(SceneTest, BackgroundLoadHoldsAtNinetyPercentUntilItsGateOpens) {
  auto op = engine.scenes().loadSceneAsync("Menu");
  ASSERT_TRUE(op);
  // The gate is closed before the first tick, or the load could finish in that frame.
  op->allowSceneActivation = false;
  for (int i = 0; i < 10; ++i) engine.tick(1.0 / 60);
  // Ten frames change nothing more: progress stays at 0.9 and the old scene remains active while
  // the gate is closed.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(engine.scenes().activeScene()->name(), "Start");
  op->allowSceneActivation = true;
  engine.tick(1.0 / 60);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.f);
  EXPECT_EQ(engine.scenes().activeScene()->name(), "Menu");
}

TEST_F(SceneTest, ReloadingTheActiveSceneBuildsItAfresh) {
  engine.scenes().loadScene(1);
  engine.tick(1.0 / 60);
  Ref<Object> first = engine.find("MenuThing");
  const int handle = engine.scenes().activeScene()->handle();
  engine.scenes().reloadActiveScene();
  engine.tick(1.0 / 60);
  // One build for the first load and one for the reload, so the scene's objects are made again and
  // not reset.
  EXPECT_EQ(builds, 2);
  EXPECT_FALSE(first);
  EXPECT_NE(engine.find("MenuThing"), nullptr);
  // The name is the same after a reload, so the handle is what tells the two instances apart.
  EXPECT_NE(engine.scenes().activeScene()->handle(), handle);
}

}  // namespace
}  // namespace sb
