// The bike selection where it differs from the driver selection: the delayed unlock offer, the stored
// volume, the camera spot, Play to the level list, its own unlock key; and entries without a bike.
#include <gtest/gtest.h>

#include <string>

#include "othermodes/shop.h"
#include "platform/audio/audio.h"
#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/sdk/wallet.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "support/bare_screen.h"

namespace {

// Builds a bare bike selection scene around the shop component and drives it by calling the
// component's methods directly, then reads panels, keys, wallet and scene name. The build callback
// runs when the scene opens, so a test sets the bike count and stored keys before open(). Opening
// again builds a new component over the same prefs, and screen then refers to the new one.
struct BikeScreen : sb::test::BareScreen {
  sb::Ref<shop> screen;
  /// Bikes the scene supplies; 0 keeps the component's own two empty entries.
  int bikes = 3;

  BikeScreen() {
    // The scenes with a null builder serve as destinations, whose names the tests compare.
    engine.scenes().setBuildList({{"MainMenu", nullptr},
                                  {"Shop", nullptr},
                                  {"LevelSelection", nullptr},
                                  {"BikeSelection", [this](sb::Engine& e) { build(e); }}});
  }

  void open() { openScene("BikeSelection"); }
  shop& bs() { return *screen; }

 private:
  void build(sb::Engine& e) {
    auto& s = sb::build::object(e, "BikeSelection").add<shop>();
    screen = &s;
    if (bikes > 0) s.Players.clear();
    for (int i = 0; i < bikes; ++i) {
      shop::IAP bike;
      // The object's name is also the key under which ownership is stored: B1 in prefs belongs to
      // the second bike.
      bike.item = &sb::build::object(e, "B" + std::to_string(i)).active(false).object();
      // Prices are 0, 1000 and 2000, so the first bike is free.
      bike.p_Price = i * 1000;
      bike.p_CameraPosition = &sb::build::object(e, "Spot" + std::to_string(i)).object();
      s.Players.push_back(bike);
    }
    sb::test::addBuyControls(e, s);
    s.pnlUnlockBikes = &sb::build::object(e, "pnlUnlockBikes").active(false).object();
  }
};

TEST_F(BikeScreen, OffersUnlockingAllOneSecondAfterStartAndCanBeClosed) {
  open();
  seconds(0.9);
  EXPECT_FALSE(shown(bs().pnlUnlockBikes));
  // Together the two waits make 1.05 seconds, which puts the offer between 0.9 and 1.05.
  seconds(0.15);
  EXPECT_TRUE(shown(bs().pnlUnlockBikes));
  bs().pnlunlckbikes();
  EXPECT_FALSE(shown(bs().pnlUnlockBikes));
}

TEST_F(BikeScreen, StartsAtTheStoredVolumeWithTheFirstBikesCameraSpot) {
  // The value -1 stands for a missing key, for which volume 0 is expected.
  for (float volum : {0.3f, -1.f}) {
    SCOPED_TRACE(volum);
    if (volum < 0)
      engine.prefs().deleteKey("volum");
    else
      engine.prefs().setFloat("volum", volum);
    open();
    EXPECT_FLOAT_EQ(engine.service<sb::Audio>().volume(), volum < 0 ? 0 : volum);
    EXPECT_EQ(bs().CamPosition.get(), bs().Players[0].p_CameraPosition.get());
    EXPECT_EQ(engine.prefs().getInt("B0"), 1);
  }
}

TEST_F(BikeScreen, PlayStoresTheShownBikeAndOpensTheLevelList) {
  // Prev from the first bike wraps round to index 2. That bike must be owned beforehand, or Play
  // would not show for it.
  engine.prefs().setInt("B2", 1);
  open();
  bs().Prev();
  EXPECT_TRUE(bs().Players[2].item->activeSelf()) << "Prev shows the new bike";
  EXPECT_FALSE(bs().Players[0].item->activeSelf());
  frames(1);
  ASSERT_TRUE(shown(bs().btnPlay));
  bs().PlayLevel();
  EXPECT_EQ(engine.prefs().getInt("PlayerIndex"), 2);
  EXPECT_FLOAT_EQ(engine.service<sb::Audio>().volume(), 1);
  frames(1);
  EXPECT_EQ(scene(), "LevelSelection");
}

TEST_F(BikeScreen, UnlockAllUsesTheBikeKeyAndStillLeavesForTheGarageOnce) {
  open();
  bs().UnlockBikes();
  EXPECT_EQ(engine.prefs().getInt("B1"), 1);
  EXPECT_EQ(engine.prefs().getInt("B2"), 1);
  EXPECT_EQ(engine.prefs().getInt("IsBikeLocked"), 1);
  EXPECT_EQ(engine.prefs().getInt("IsDriverLocked"), 0);
  EXPECT_EQ(bs().IsBikeUnlocked, 1);
  frames(1);
  EXPECT_EQ(scene(), "Shop");
  // IsBikeLocked is already 1 from the first visit, so unlocking again must not leave the screen.
  open();
  bs().UnlockBikes();
  frames(1);
  EXPECT_EQ(scene(), "BikeSelection");
}

TEST_F(BikeScreen, EntriesWithoutABikeAreLoggedAndNeverOwnedOrStored) {
  // Set before open(), so the scene keeps the component's two entries without objects.
  bikes = 0;
  engine.service<sb::Wallet>().setFunds("coins", 100);
  open();
  ASSERT_EQ(bs().Players.size(), 2u);
  bs().Next();
  bs().Buy();
  ASSERT_TRUE(shown(bs().pnlBuy)) << "a free entry";
  bs().Buy_Yes();
  frames(1);
  // Confirming the purchase changes nothing: no ownership, Buy still showing and all 100 coins
  // kept.
  EXPECT_EQ(bs().PlayerPurchased, 0);
  EXPECT_TRUE(shown(bs().btnBuy));
  EXPECT_EQ(engine.service<sb::Wallet>().getFunds("coins"), 100);
  bs().UnlockBikes();
  EXPECT_FALSE(engine.prefs().hasKey(""));
}

}  // namespace
