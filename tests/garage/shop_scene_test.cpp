// The built garage scene: its buses, paints and wheels, and a player's way through it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "garage/shop_manager.h"
#include "garage/vehicle_customization.h"
#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "scenes/shop_scene.h"
#include "state/global_value.h"

namespace {

// Plays the scene made by buildShopScene through presses, drags and keys, and reads the outcome
// from the ShopManager, the preferences and the camera. The constructor opens the shop and runs
// two frames, after which the helpers may use the shop instance and the main camera. Since a press
// needs a control that is shown and reachable, tests open panels in the order a player would.
// Several tests turn on the bus lying behind the interface, so helpers project it to the screen,
// move a panel over it or drag across it.
struct ShopScene : ::testing::Test {
  sb::Engine engine;
  sb::PlayHarness play{engine};
  ShopScene() {
    // The shop has to stay at index 2, which switchNow(2) below opens. The neighbouring entries
    // give Play and Back a scene to go to.
    engine.scenes().setBuildList({{"Start", nullptr},
                                  {"MainMenu", nullptr},
                                  {"Shop", buildShopScene},
                                  {"ModeSelection", nullptr}});
    engine.scenes().switchNow(2);
    play.runFrames(2);
  }
  ShopManager& shop() { return *ShopManager::instance; }
  // The reference belongs to the bus on show at the time of the call, so a test that browses has
  // to call this again.
  sb::Object& bus() { return *shop().currentBus()->player; }

  /// True when a ray from the screen point meets the shown bus (what the bus drag looks for).
  bool busUnder(sb::Vector2 screen) {
    const sb::Ray ray = sb::Camera::main(engine)->screenPointToRay(screen);
    auto hit = engine.service<sb::PhysicsWorld>().raycast(ray.origin, ray.direction, 1000);
    if (!hit || !hit->collider) return false;
    // The collider may sit on a child of the bus, so a hit on the bus object or on anything below
    // it counts.
    const sb::Object& struck = hit->collider->object();
    return &struck == &bus() || struck.isChildOf(bus());
  }
  sb::Vector2 busOnScreen() {
    // Aims 1.5 units above the bus's origin. Whether that point really meets the bus is not
    // checked here, so callers confirm it with busUnder().
    const sb::Vector3 p = sb::Camera::main(engine)->worldToScreenPoint(bus().transform().position() + sb::Vector3{0, 1.5f, 0});
    return {p.x, p.y};
  }
  /// Moves the panel at `path` so that its child `button` lies over the bus.
  void moveOverBus(const std::string& path, const std::string& button) {
    const sb::Vector2 from = play.screenCentreOf(path + "/" + button);
    auto& rt = sb::RectTransform::of(*engine.find(path));
    // The offset is measured in screen pixels, but anchoredPosition is in canvas units, hence the
    // division. At a scale factor of 2, a gap of 100 pixels moves the panel by 50 units.
    rt.anchoredPosition += (busOnScreen() - from) / rt.scaleFactor();
    play.runFrames(1);
  }
  /// The mouse pressed at `from`, moved to `to` and released, as the window hands it over. (The harness's
  /// drag wants a pointer target under `from`, and the bus is none: it reads the mouse itself.)
  void mouseDrag(sb::Vector2 from, sb::Vector2 to) {
    sb::Input& in = engine.input();
    // The pointer rests at the start for one frame before the button goes down, so that the jump
    // to this point is not taken for part of the drag.
    in.setPointerPosition(from);
    play.runFrames(1);
    in.setPointerButton(0, true);
    for (int i = 1; i <= 10; ++i) {
      play.runFrames(1);
      // Ten equal steps: a drag of 300 pixels moves 30 per frame, and i = 10 lands exactly on the
      // end point.
      in.setPointerPosition(sb::lerp(from, to, static_cast<float>(i) / 10));
    }
    // This frame lets the last step be seen with the button still held. The frame after the
    // release lets the drag end.
    play.runFrames(1);
    in.setPointerButton(0, false);
    play.runFrames(1);
  }
  // The key is held for a single frame, so that one call stands for one press and closes one
  // panel.
  void escape() { play.holdKey(sb::Key::Escape, sb::PlayHarness::kFrameSeconds); }
};

TEST_F(ShopScene, OffersDistinctBusesWithPaintsAndWheels) {
  ASSERT_GE(shop().busData.size(), 4u);
  // A set drops duplicates, so its size equals the number of buses only when no two share a price.
  std::set<int> prices;
  for (const BusData& bus : shop().busData) {
    prices.insert(bus.price);
    // Each paint button needs a paint behind it on every bus.
    EXPECT_GE(static_cast<int>(bus.busTextures.size()), shop().numberOfTexBtn);
    EXPECT_TRUE(bus.MeshRend);
    EXPECT_TRUE(bus.player->getComponent<VehicleCustomization>());
  }
  EXPECT_EQ(prices.size(), shop().busData.size());
  EXPECT_TRUE(shop().busData[0].isOwned);
  EXPECT_TRUE(play.shown("Garage/Play"));
  EXPECT_FALSE(play.shown("Garage/Buy"));
}

TEST_F(ShopScene, PlayerBrowsesBuysWheelsAndPlays) {
  GlobalValue::SetCurrentCoinAmount(engine.prefs(), 5000);
  ASSERT_TRUE(play.press("Garage/Right"));
  EXPECT_EQ(shop().currentBusIndex, 1);
  EXPECT_TRUE(play.shown("Garage/Buy"));
  // Goes back to bus 0, which is owned: Play is offered there, whereas bus 1 shows Buy.
  ASSERT_TRUE(play.press("Garage/Left"));
  ASSERT_TRUE(play.press("Garage/Customize"));
  ASSERT_TRUE(play.press("Garage/CustomizationPanel/Wheels"));
  ASSERT_TRUE(play.press("Garage/WheelPanel/Buttons/1"));
  ASSERT_TRUE(play.press("Garage/WheelPanel/WheelBuy"));
  ASSERT_TRUE(play.press("Garage/WheelConfirm/Yes"));
  // Unlike a bought paint, bought wheels are selected by the purchase itself, without a second
  // press.
  EXPECT_EQ(engine.prefs().getInt("@Wheel"), 1);
  ASSERT_TRUE(play.press("Garage/WheelPanel/Close"));
  // Closing the panel removes only unowned previews, so the bought set must still be fitted.
  EXPECT_EQ(shop().vc->currentWheelIndex, 1);
  ASSERT_TRUE(play.press("Garage/Play"));
  EXPECT_TRUE(play.waitForScene("ModeSelection", 1));
}

TEST_F(ShopScene, AWheelYesLyingOverTheBusBuysTheWheels) {
  GlobalValue::SetCurrentCoinAmount(engine.prefs(), 5000);
  for (const char* b : {"Garage/Customize", "Garage/CustomizationPanel/Wheels", "Garage/WheelPanel/Buttons/1",
                        "Garage/WheelPanel/WheelBuy"})
    ASSERT_TRUE(play.press(b)) << b;
  // Shifting the whole question panel puts its Yes button in front of the bus, where one press
  // could be read both as a click and as the start of a drag.
  moveOverBus("Garage/WheelConfirm", "Yes");
  ASSERT_TRUE(busUnder(play.screenCentreOf("Garage/WheelConfirm/Yes"))) << "the case needs the bus behind Yes";

  ASSERT_TRUE(play.press("Garage/WheelConfirm/Yes"));
  EXPECT_EQ(engine.prefs().getInt("@Wheel"), 1);
  EXPECT_LT(GlobalValue::CurrentCoinAmount(engine.prefs()), 5000);
  EXPECT_TRUE(play.shown("Garage")) << "the press did not become a drag of the bus";
  EXPECT_FALSE(play.shown("BtnBack"));
}

TEST_F(ShopScene, TheNotEnoughCoinsNoticeBlocksEveryPressBehindIt) {
  // With no coins at all, Buy on the unowned bus 1 is certain to bring up the notice.
  GlobalValue::SetCurrentCoinAmount(engine.prefs(), 0);
  ASSERT_TRUE(play.press("Garage/Right"));
  ASSERT_TRUE(play.press("Garage/Buy"));
  ASSERT_TRUE(play.shown("Garage/NotEnoughCoins"));
  // Rotation and field of view are noted with the notice already open, so any later difference
  // comes from the taps and the drag.
  const sb::Quaternion turned = bus().transform().localRotation();
  const float fov = sb::Camera::main(engine)->fieldOfView;
  // Taps and a drag where the controls and the bus lie: none gets through.
  for (const char* behind : {"Garage/Left", "Garage/Right", "Garage/Back", "Garage/Buy", "ZoomIn"}) {
    SCOPED_TRACE(behind);
    // The click goes to a place on the screen and not to a named control, so whatever lies on top
    // receives it. Had Left or Right got it, the index would have become 0 or 2.
    play.clickAt(play.screenCentreOf(behind));
    EXPECT_EQ(shop().currentBusIndex, 1);
    EXPECT_EQ(play.sceneName(), "Shop");
    EXPECT_TRUE(play.shown("Garage/NotEnoughCoins"));
  }
  const sb::Vector2 onBus = busOnScreen();
  ASSERT_TRUE(busUnder(onBus));
  mouseDrag(onBus, onBus + sb::Vector2{300, 0});
  EXPECT_TRUE(play.shown("Garage")) << "no close view";
  EXPECT_EQ(bus().transform().localRotation(), turned);
  // The zoom may take several frames to show, so a second passes before the field of view is
  // compared.
  play.runSeconds(1);
  EXPECT_EQ(sb::Camera::main(engine)->fieldOfView, fov) << "no zoom";

  // Once the notice is closed, the same Left button works, which shows that the notice was what
  // held it back.
  ASSERT_TRUE(play.press("Garage/NotEnoughCoins/Ok"));
  EXPECT_TRUE(play.press("Garage/Left"));
}

TEST_F(ShopScene, NoTwoControlsOfTheGarageTouchOnAnyOfItsPanels) {
  GlobalValue::SetCurrentCoinAmount(engine.prefs(), 5000);
  // Each step opens the next panel; the pressable controls shown then (those not under a backdrop) are
  // checked against each other.
  for (const char* open : {"", "Garage/Customize", "Garage/CustomizationPanel/Wheels", "Garage/WheelPanel/Buttons/1",
                           "Garage/WheelPanel/WheelBuy"}) {
    SCOPED_TRACE(open);
    // The first entry is empty and presses nothing: it checks the garage as it stands when opened.
    if (*open) {
      ASSERT_TRUE(play.press(open));
    }
    std::vector<sb::Button*> shown;
    auto& events = engine.service<sb::EventSystem>();
    for (sb::Button* b : engine.findObjectsOfType<sb::Button>())
      if (play.shown(b->object().path()) &&
          events.receiverAt(sb::RectTransform::of(b->object()).screenRect().center(), sb::kPointerClick) == &b->object())
        shown.push_back(b);
    ASSERT_GE(shown.size(), 2u);
    for (std::size_t i = 0; i < shown.size(); ++i)
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        const sb::Rect a = sb::RectTransform::of(shown[i]->object()).screenRect();
        const sb::Rect b = sb::RectTransform::of(shown[j]->object()).screenRect();
        // The comparisons are strict, so controls that merely share an edge count as touching. If
        // a ends at x = 100 and b starts at x = 100, they are not apart unless a gap exists
        // vertically.
        const bool apart = a.xMax() < b.xMin() || b.xMax() < a.xMin() || a.yMax() < b.yMin() || b.yMax() < a.yMin();
        EXPECT_TRUE(apart) << shown[i]->object().path() << " touches " << shown[j]->object().path();
      }
  }
}

TEST_F(ShopScene, EscapeClosesTheTopmostPanelThenLeaves) {
  GlobalValue::SetCurrentCoinAmount(engine.prefs(), 5000);
  struct Step {
    const char* open;    // pressed before Escape ("" for none)
    const char* closed;  // hidden by the Escape
  };
  for (Step s : {Step{"Garage/Customize", "Garage/CustomizationPanel"},
                 Step{"Garage/CustomizationPanel/Wheels", "Garage/WheelPanel"}}) {
    SCOPED_TRACE(s.open);
    // The wheel panel is reached through the customization panel, which the Escape of the first
    // step has closed, so it is opened again.
    if (std::string(s.open) == "Garage/CustomizationPanel/Wheels") {
      ASSERT_TRUE(play.press("Garage/Customize"));
    }
    ASSERT_TRUE(play.press(s.open));
    ASSERT_TRUE(play.shown(s.closed));
    escape();
    EXPECT_FALSE(play.shown(s.closed));
    EXPECT_EQ(play.sceneName(), "Shop");
  }
  // The wheel question over the wheel panel: Escape answers No and leaves the panel open.
  ASSERT_TRUE(play.press("Garage/Customize"));
  ASSERT_TRUE(play.press("Garage/CustomizationPanel/Wheels"));
  ASSERT_TRUE(play.press("Garage/WheelPanel/Buttons/2"));
  ASSERT_TRUE(play.press("Garage/WheelPanel/WheelBuy"));
  escape();
  EXPECT_FALSE(play.shown("Garage/WheelConfirm"));
  EXPECT_TRUE(play.shown("Garage/WheelPanel"));
  EXPECT_EQ(engine.prefs().getInt("@Wheel"), 0) << "nothing bought";
  // The question was on top and took the first Escape, so the wheel panel needs one of its own.
  escape();
  EXPECT_FALSE(play.shown("Garage/WheelPanel"));

  // The close view: Escape is its Back.
  const sb::Vector2 onBus = busOnScreen();
  ASSERT_TRUE(busUnder(onBus));
  // Dragging the bus switches to the close view, which hides the garage panel and shows BtnBack.
  mouseDrag(onBus, onBus + sb::Vector2{200, 0});
  ASSERT_TRUE(play.shown("BtnBack"));
  escape();
  EXPECT_TRUE(play.shown("Garage"));
  EXPECT_EQ(play.sceneName(), "Shop");

  // With no panel and no close view left, Escape now leaves the shop for the main menu.
  escape();
  EXPECT_TRUE(play.waitForScene("MainMenu", 0.1));
}

}  // namespace
