// Lifecycle order, deferred destruction and safe references.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/builder.h"
#include "platform/core/engine.h"

namespace sb {
namespace {

using Journal = std::vector<std::string>;

/// Writes every handler it receives into a journal, as "name.handler".
class Recorder : public Component {
  SB_COMPONENT(Recorder)
 public:
  // The journal is held by reference and must outlive the component, which writes to it even while
  // being destroyed.
  Recorder(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  void awake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void update() override {
    if (recordUpdates) note("update");
    // Runs after the note, so an update whose callback throws is still in the journal.
    if (onUpdate) onUpdate();
  }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }
  // Turned off by tests that want a component to act on each frame without filling the journal.
  bool recordUpdates = true;
  std::function<void()> onUpdate;

 private:
  void note(const char* what) { journal_.push_back(name_ + "." + what); }
  Journal& journal_;
  std::string name_;
};

struct LifecycleTest : ::testing::Test {
  Journal journal;  // outlives the engine, whose end still calls onDisable and onDestroy
  Engine engine;
  // Makes the given function the only scene and switches to it at once. No frame is run, so a test
  // can look at what loading alone has called before the first tick adds start and update.
  void loadScene(std::function<void(Engine&)> build) {
    engine.scenes().setBuildList({{"Level", std::move(build)}});
    engine.scenes().switchNow(0);
  }
};

TEST_F(LifecycleTest, LoadedSceneWakesEveryComponentBeforeAnyStart) {
  loadScene([&](Engine& e) {
    build::object(e, "A").add<Recorder>(journal, "A");
    auto b = build::object(e, "B");
    b.add<Recorder>(journal, "B");
    b.child("C").add<Recorder>(journal, "C");
  });
  // Awake and onEnable come as a pair for each component, in the order the objects were built, and
  // no start is among them because no frame has run yet.
  EXPECT_EQ(journal, (Journal{"A.awake", "A.onEnable", "B.awake", "B.onEnable", "C.awake", "C.onEnable"}));
  journal.clear();
  engine.tick(1.0 / 60);
  // Every start comes before the first update, so an update may rely on what the start of any
  // other component in the scene has set up.
  EXPECT_EQ(journal, (Journal{"A.start", "B.start", "C.start", "A.update", "B.update", "C.update"}));
}

TEST_F(LifecycleTest, ObjectCreatedMidFrameWakesAtOnceAndStartsBeforeItsFirstUpdate) {
  bool spawned = false;
  loadScene([&](Engine& e) {
    auto& spawner = build::object(e, "Spawner").add<Recorder>(journal, "S");
    spawner.recordUpdates = false;
    spawner.onUpdate = [&] {
      // The callback runs on each frame; without this guard the second tick would spawn another
      // object and change the expected journal.
      if (spawned) return;
      spawned = true;
      journal.push_back("spawning");
      engine.createObject("New").addComponent<Recorder>(journal, "N");
      journal.push_back("spawned");
    };
  });
  journal.clear();
  engine.tick(1.0 / 60);
  // The new object wakes inside addComponent, between the two markers, but gets neither start nor
  // update in the frame that made it. Both follow in the next tick.
  EXPECT_EQ(journal, (Journal{"S.start", "spawning", "N.awake", "N.onEnable", "spawned"}));
  journal.clear();
  engine.tick(1.0 / 60);
  EXPECT_EQ(journal, (Journal{"N.start", "N.update"}));
}

TEST_F(LifecycleTest, AnInactiveObjectWakesWhenFirstActivated) {
  Object* hidden = nullptr;
  loadScene([&](Engine& e) {
    // The object is made inactive before the component is added; on an active object the component
    // would wake straight away.
    auto h = build::object(e, "Hidden").active(false);
    h.add<Recorder>(journal, "H");
    hidden = &h.object();
  });
  engine.tick(1.0 / 60);
  // A whole frame goes by without a single call, not even awake, so code on a hidden object cannot
  // count on having been set up.
  EXPECT_TRUE(journal.empty());
  hidden->setActive(true);
  engine.tick(1.0 / 60);
  EXPECT_EQ(journal, (Journal{"H.awake", "H.onEnable", "H.start", "H.update"}));
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrameAndThenReferencesReadNull) {
  Ref<Object> parentRef;
  Ref<Recorder> childComponent;
  loadScene([&](Engine& e) {
    auto p = build::object(e, "Parent");
    parentRef = p.object();
    childComponent = p.child("Child").add<Recorder>(journal, "C");
    p.child("Child2");
  });
  engine.tick(1.0 / 60);
  // Drops the entries from loading, so what is found later comes from the destruction.
  journal.clear();
  Object* killer = &engine.createObject("Killer");
  auto& k = killer->addComponent<Recorder>(journal, "K");
  k.recordUpdates = false;
  k.onUpdate = [&] {
    // The reference turns null once the parent is gone, so a later frame must not dereference it.
    if (!parentRef) return;
    engine.destroy(*parentRef);
    // Still there for the rest of the frame.
    EXPECT_TRUE(parentRef);
    // The child can still be found by its path in the frame of the destroy call, so components
    // updated later in that frame see a complete tree.
    EXPECT_NE(engine.find("Parent/Child"), nullptr);
  };
  engine.tick(1.0 / 60);
  EXPECT_FALSE(parentRef);
  // Only the parent was passed to destroy. The child goes with it, and a reference to the child's
  // component reads null as well.
  EXPECT_FALSE(childComponent);
  EXPECT_EQ(engine.find("Parent"), nullptr);
  EXPECT_NE(std::find(journal.begin(), journal.end(), "C.onDestroy"), journal.end());
}

TEST_F(LifecycleTest, ObjectsOfAnUnloadedSceneReadNullAndSurvivorsKeepTheirState) {
  Ref<Recorder> inScene, survivor;
  engine.scenes().setBuildList({{"First",
                                 [&](Engine& e) {
                                   inScene = build::object(e, "Local").add<Recorder>(journal, "L");
                                   auto keep = build::object(e, "Keeper");
                                   survivor = keep.add<Recorder>(journal, "K");
                                   // Takes the keeper out of the scene's fate; Local has no such
                                   // call and disappears with the scene.
                                   e.dontDestroyOnLoad(keep);
                                 }},
                                {"Second", nullptr}});
  engine.scenes().switchNow(0);
  engine.tick(1.0 / 60);
  survivor->recordUpdates = false;  // state set during the first scene
  engine.scenes().loadScene("Second");
  engine.tick(1.0 / 60);
  EXPECT_FALSE(inScene);
  ASSERT_TRUE(survivor);
  // The flag was changed after the build, so finding it still false shows that this is the same
  // component and not one built anew.
  EXPECT_FALSE(survivor->recordUpdates);
  EXPECT_EQ(engine.scenes().activeScene()->name(), "Second");
  EXPECT_NE(engine.find("Keeper"), nullptr);
}

TEST_F(LifecycleTest, DisablingAComponentCallsOnDisableAndStopsItsUpdates) {
  Ref<Recorder> r;
  loadScene([&](Engine& e) { r = build::object(e, "R").add<Recorder>(journal, "R"); });
  engine.tick(1.0 / 60);
  journal.clear();
  r->setEnabled(false);
  // This frame leaves nothing in the journal: a disabled component gets no update. Enabling it
  // again calls onEnable but no second awake or start.
  engine.tick(1.0 / 60);
  r->setEnabled(true);
  EXPECT_EQ(journal, (Journal{"R.onDisable", "R.onEnable"}));
}

TEST_F(LifecycleTest, AnExceptionInOneHandlerIsLoggedAndTheOthersGoOn) {
  loadScene([&](Engine& e) {
    auto& bad = build::object(e, "Bad").add<Recorder>(journal, "B");
    // The update is noted before this callback throws. The exception has to be caught around the
    // single handler, or Good would miss its update in the same frame.
    bad.onUpdate = [] { throw std::runtime_error("boom"); };
    build::object(e, "Good").add<Recorder>(journal, "G");
  });
  engine.tick(1.0 / 60);
  engine.tick(1.0 / 60);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "G.update"), 2);
  EXPECT_TRUE(engine.log().has("Exception in Recorder.update on 'Bad': boom"));
}

TEST_F(LifecycleTest, FindSeesActiveObjectsOnlyWhileChildLookupSeesInactiveOnes) {
  Object* root = nullptr;
  loadScene([&](Engine& e) {
    auto r = build::object(e, "Canvas");
    root = &r.object();
    r.child("Panel").active(false).child("Button");
  });
  // Button was never deactivated itself, but its parent Panel is inactive, and that hides it from
  // find both by path and by name.
  EXPECT_EQ(engine.find("Canvas/Panel/Button"), nullptr);
  EXPECT_EQ(engine.find("Button"), nullptr);
  ASSERT_NE(root->findChild("Panel/Button"), nullptr);
  // Activating the panel is enough to make the button visible to find.
  root->findChild("Panel")->setActive(true);
  EXPECT_NE(engine.find("Canvas/Panel/Button"), nullptr);
  EXPECT_NE(engine.find("/Canvas/Panel"), nullptr);
  // A leading slash ties the path to a root object. Panel is active by now but lies under Canvas,
  // so this finds nothing.
  EXPECT_EQ(engine.find("/Panel"), nullptr);
}

}  // namespace
}  // namespace sb

namespace sb {
namespace {

TEST(Reparenting, ASubtreeMovedUnderASurvivorOutlivesItsSceneAndCanBeUnparentedLater) {
  Engine engine;
  Object* keeper = nullptr;
  Ref<Object> grandchild;
  engine.scenes().setBuildList({{"First",
                                 [&](Engine& e) {
                                   keeper = &e.createObject("Keeper");
                                   e.dontDestroyOnLoad(*keeper);
                                   auto local = build::object(e, "Local");
                                   grandchild = local.child("Child").child("Grandchild").object();
                                   // Local was never marked to survive; it does so because its new
                                   // parent is a survivor, and its whole subtree moves along.
                                   local->setParent(keeper);
                                 }},
                                {"Second", nullptr}});
  engine.scenes().switchNow(0);
  engine.scenes().switchNow(1);
  ASSERT_TRUE(grandchild);
  // The scene is checked two levels below the moved object, so the move must have updated
  // descendants and not just Local.
  EXPECT_EQ(grandchild->scene(), &engine.scenes().survivors());
  grandchild->setParent(nullptr);  // joins the survivors' roots, not the unloaded scene's
  engine.scenes().switchNow(0);
  EXPECT_TRUE(grandchild);
}

}  // namespace
}  // namespace sb

namespace sb {
namespace {

// Creates an object from onDestroy, at the moment when its own scene is being taken down.
class LeavesSomethingBehind : public Component {
 public:
  void onDestroy() override { engine().createObject("Leftover"); }
};

TEST(SceneUnload, ObjectsCreatedWhileTheSceneUnloadsGoWithIt) {
  Engine engine;
  engine.scenes().setBuildList({{"First", [](Engine& e) { e.createObject("Host").addComponent<LeavesSomethingBehind>(); }},
                                {"Second", nullptr}});
  engine.scenes().switchNow(0);
  engine.tick(1.0 / 60);
  engine.scenes().loadScene("Second");
  engine.tick(1.0 / 60);
  // The leftover was born during the unload and must not slip into the next scene or stay without
  // one.
  EXPECT_EQ(engine.find("Leftover"), nullptr);
  EXPECT_EQ(engine.find("Host"), nullptr);
  // Runs a frame with both objects gone; it has no expectation of its own and passes by returning.
  engine.tick(1.0 / 60);
}

}  // namespace
}  // namespace sb
