// The driver customization screen as a player uses it: first visit, browsing, dressing, the cart and taking
// it, what survives a restart and a scene change.
#include <gtest/gtest.h>

#include "garage/customization_fixture.h"
#include "platform/anim/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace {

using namespace customization_test;

// The key builders are called directly, with no engine. A stored value is found again only under
// exactly the same string, so a changed space or digit would lose a player's outfit.
TEST(OutfitKeys, AreNamedAsTheSavesOfEarlierRunsHaveThem) {
  struct Case {
    Customization kind;
    int driver;
    const char* owner;
  };
  // The number kind + driver names the prefix: the kinds' own names first, then digits.
  for (Case c : {Case{Customization::chracter, 0, "chracter"}, Case{Customization::chracter, 1, "2"},
                 Case{Customization::chracter, 2, "3"}, Case{Customization::vehicle, 0, "vehicle"},
                 Case{Customization::vehicle, 1, "chracter"}, Case{Customization::vehicle, 2, "2"}}) {
    SCOPED_TRACE(c.owner);
    // With vehicle as 0 and chracter as 1, chracter driver 1 gives 2 and the prefix "2", while
    // vehicle driver 1 gives 1 and the prefix "chracter". Vehicle driver 2 also gives 2, so both
    // kinds can arrive at the same prefix.
    EXPECT_EQ(outfit_keys::ownerPrefix(c.kind, c.driver), c.owner);
  }
  // Unlike the owner prefix, these keys begin with the kind's own name and carry the driver's
  // number separately: driver 1, a space, category 3.
  EXPECT_EQ(outfit_keys::itemId(Customization::chracter, 1, 3), "chracterItemId1 3");
  // Driver 2 and hair item 4 are joined without a space, giving "24".
  EXPECT_EQ(outfit_keys::hairColor(Customization::vehicle, 2, 4), "vehicleHairColor24");
  EXPECT_EQ(outfit_keys::kindRecord(Customization::chracter), "1cutomisation");
  EXPECT_EQ(outfit_keys::kindRecord(Customization::vehicle), "0cutomisation");
  EXPECT_EQ(outfit_keys::purchased(Customization::chracter, 0), "chracterIsCharacterPurchased0");
}

// The folder starts empty, so every value read here was written by opening the scene, before any
// press.
TEST(Customization, FirstVisitChoosesDriverZeroInEveryFirstItem) {
  sb::test::TempFolder folder;
  GameOnFolder game(folder.path());
  game.open();
  auto& p = game.prefs();
  EXPECT_EQ(p.getInt("chracterFirstTimeCustomization"), 1);
  // The fallback of -1 tells a stored driver 0 from a key that was never written.
  EXPECT_EQ(p.getInt("chracterActivePlayer", -1), 0);
  EXPECT_EQ(p.getInt("chracterIsCharacterPurchased0"), 1);
  EXPECT_EQ(p.getInt("chracterTotalCategories"), 5);
  EXPECT_EQ(p.getString("1cutomisation"), "chracter");
  for (int g = Hair; g <= Hats; ++g) {
    SCOPED_TRACE(g);
    EXPECT_TRUE(p.hasKey("chracterItemId0 " + std::to_string(g)));
    EXPECT_EQ(p.getInt("chracterItemId0 " + std::to_string(g), -1), 0);
    // worn() looks at the figure's objects and materials, not at the prefs, so the record and the
    // visible outfit are checked independently.
    EXPECT_EQ(game.worn(0, g), 0);
  }
  // The two digits are driver 0 and hair item 0.
  EXPECT_TRUE(p.hasKey("chracterHairColor00"));
  EXPECT_TRUE(game.play.shown("Characters/Driver 0"));
  EXPECT_FALSE(game.play.shown("Characters/Driver 1"));
  EXPECT_EQ(game.play.text(kDrivers + "Price/Price_Panel_Val"), "Free");
  EXPECT_EQ(game.play.text(kDrivers + "Select/Caption"), "Select");
  EXPECT_EQ(game.play.text(kDrivers + "Nameplate/DriverName"), "Sam");
}

TEST(Customization, BrowsingWrapsBothWaysAndShowsOneDriver) {
  sb::test::TempFolder folder;
  GameOnFolder game(folder.path());
  game.open();
  // There are three drivers: one step back from 0 wraps to 2, and the two steps forward below go
  // from 2 over 0 to 1.
  ASSERT_TRUE(game.press(kDrivers + "Previous"));
  EXPECT_EQ(game.cc().Character_Index, 2);
  EXPECT_TRUE(game.play.shown("Characters/Driver 2"));
  EXPECT_FALSE(game.play.shown("Characters/Driver 0")) << "the driver left is switched off";
  ASSERT_TRUE(game.press(kDrivers + "Next"));
  ASSERT_TRUE(game.press(kDrivers + "Next"));
  EXPECT_EQ(game.cc().Character_Index, 1);
  // Checking all three drivers catches one left switched on by the wrap as well as a missing one.
  for (int c = 0; c < 3; ++c)
    EXPECT_EQ(game.play.shown("Characters/Driver " + std::to_string(c)), c == 1) << c;
  EXPECT_EQ(game.play.text(kDrivers + "Price/Price_Panel_Val"), "Free");
  EXPECT_EQ(game.play.text(kDrivers + "Select/Caption"), "Select");
}

TEST(Customization, EveryItemButtonSaysOpenAndEveryCartEntryFree) {
  sb::test::TempFolder folder;
  GameOnFolder game(folder.path());
  game.open();
  ASSERT_TRUE(game.openWardrobe());
  for (const char* category : {"Hair", "Tops", "Legs", "Glasses", "Hats"}) {
    SCOPED_TRACE(category);
    ASSERT_TRUE(game.openCategory(category));
    EXPECT_EQ(game.play.text(kWardrobe + "PanelText"), category);
    sb::Object* items = game.engine.find(kWardrobe + "Items");
    ASSERT_NE(items, nullptr);
    // At least three items keeps the loop below from passing on an empty list and leaves an item 1
    // to try.
    ASSERT_GE(items->childCount(), 3);
    for (int k = 0; k < items->childCount(); ++k) {
      EXPECT_EQ(game.play.text(kWardrobe + "Items/" + std::to_string(k) + "/Coins"), "Open");
      EXPECT_EQ(game.play.text(kWardrobe + "Items/" + std::to_string(k) + "/Cash"), "Open");
    }
    // One item tried per category fills the cart with five entries, which the loop over the cart
    // reads.
    ASSERT_TRUE(game.tryItem(1));
  }
  ASSERT_TRUE(game.press(kScreen + "Customize_Panel/Cart"));
  // Cart entries are named by category index, so Hair is entry 0 and Hats entry 4.
  for (int g = Hair; g <= Hats; ++g) EXPECT_EQ(game.play.text(kCart + "Entries/" + std::to_string(g) + "/Coins"), "Free");
  EXPECT_EQ(game.play.text(kCart + "totalprice_coins"), "0");
  EXPECT_EQ(game.play.text(kCart + "totalprice_cash"), "0");
}

TEST(Customization, ItemsOfDriverOneAreOwnedUnderKeysBeginningWithTwo) {
  sb::test::TempFolder folder;
  GameOnFolder game(folder.path());
  game.wallet().setFunds("coins", 120);
  game.open();
  ASSERT_TRUE(game.press(kDrivers + "Next"));
  ASSERT_TRUE(game.openWardrobe());
  ASSERT_TRUE(game.openCategory("Hats"));
  ASSERT_TRUE(game.tryItem(2));
  ASSERT_TRUE(game.openCategory("Legs"));
  ASSERT_TRUE(game.tryItem(1));
  ASSERT_TRUE(game.takeCart());
  auto& p = game.prefs();
  // Owning and wearing are separate records. "2Hats 2" says that item 2 of Hats is owned under
  // prefix 2; "chracterItemId1 4" below says that driver 1 wears, in category 4 (Hats), the item
  // whose index it holds.
  EXPECT_EQ(p.getInt("2Hats 2"), 1);
  EXPECT_EQ(p.getInt("2Legs 1"), 1);
  EXPECT_EQ(p.getInt("chracterHats 2"), 0) << "driver 0's prefix is not used for driver 1";
  EXPECT_EQ(p.getInt("chracterItemId1 4"), 2);
  EXPECT_EQ(p.getInt("chracterItemId1 2"), 1);
  EXPECT_EQ(p.getInt("chracterItemId0 4"), 0) << "driver 0 keeps its outfit";
  EXPECT_EQ(game.worn(1, Hats), 2) << "worn after the refresh";
  // The wallet was given 120 coins so that any deduction would show.
  EXPECT_EQ(game.wallet().getFunds("coins"), 120) << "everything is free";
  EXPECT_TRUE(game.play.shown(kScreen + "successpanel"));
  EXPECT_TRUE(game.play.shown(kDrivers + "Select")) << "back among the drivers";
}

TEST(Customization, ACartEntryToggledOutAndInRestoresItsItemAndTotals) {
  sb::test::TempFolder folder;
  GameOnFolder game(folder.path());
  game.open();
  ASSERT_TRUE(game.openWardrobe());
  // The wardrobe opens on Hair, so no category is pressed first.
  ASSERT_TRUE(game.tryItem(2));  // hair
  ASSERT_TRUE(game.openCategory("Tops"));
  ASSERT_TRUE(game.tryItem(3));
  ASSERT_TRUE(game.press(kScreen + "Customize_Panel/Cart"));
  const std::string hair = kCart + "Entries/0";
  ASSERT_TRUE(game.play.shown(hair + "/InCart"));

  // Pressing an entry toggles it. Out of the cart, its category's selected index is -1, while the
  // item tried last is remembered for the way back.
  ASSERT_TRUE(game.press(hair));
  EXPECT_FALSE(game.play.shown(hair + "/InCart"));
  EXPECT_EQ(game.cc().Selected_Item_Index[Hair], -1);
  // Both items are free, so the totals read 0 with the hair in or out; the selected index and the
  // InCart mark tell the two states apart.
  EXPECT_EQ(game.play.text(kCart + "totalprice_coins"), "0");
  ASSERT_TRUE(game.press(hair));
  EXPECT_TRUE(game.play.shown(hair + "/InCart"));
  EXPECT_EQ(game.cc().Selected_Item_Index[Hair], 2) << "the item tried last comes back";
  EXPECT_EQ(game.play.text(kCart + "totalprice_coins"), "0");
  EXPECT_EQ(game.play.text(kCart + "totalprice_cash"), "0");

  // Out again, then the cart shown afresh: the entry is gone and what is taken leaves it out.
  ASSERT_TRUE(game.press(hair));
  ASSERT_TRUE(game.press(kCart + "Close"));
  ASSERT_TRUE(game.press(kScreen + "Customize_Panel/Cart"));
  // find() returning null means the entry does not exist in the new list, not that it is hidden.
  // Tops keeps the name 1, as entries are not renumbered when one is left out.
  EXPECT_EQ(game.engine.find(hair), nullptr);
  EXPECT_NE(game.engine.find(kCart + "Entries/1"), nullptr);
  // The presses are written out because takeCart() begins by pressing Cart, and the cart is
  // already open here.
  ASSERT_TRUE(game.press(kCart + "CoinsBuy"));
  ASSERT_TRUE(game.press(kConfirm + "Buy_button"));
  EXPECT_EQ(game.prefs().getInt("chracterItemId0 0"), 0) << "hair left out of the cart is not stored";
  // Tops is category 1, and its tried item 3 is stored although the hair beside it was dropped.
  EXPECT_EQ(game.prefs().getInt("chracterItemId0 1"), 3);
  EXPECT_EQ(game.worn(0, Hair), 0) << "the refresh takes the tried-on hair off again";
}

TEST(Customization, CoinsThenCashBeforeConfirmingTakesTheCartOnceThroughCash) {
  sb::test::TempFolder folder;
  GameOnFolder game(folder.path());
  game.wallet().setFunds("coins", 40);
  game.wallet().setFunds("cash", 7);
  game.open();
  ASSERT_TRUE(game.openWardrobe());
  ASSERT_TRUE(game.openCategory("Glasses"));
  ASSERT_TRUE(game.tryItem(3));
  ASSERT_TRUE(game.press(kScreen + "Customize_Panel/Cart"));
  ASSERT_TRUE(game.press(kCart + "CoinsBuy"));
  EXPECT_EQ(game.play.text(kConfirm + "Confirm_message"), "You really want to buy these item by Coins?");
  // No leaves the Coins choice behind. Choosing Cash must then replace what the Yes button is
  // bound to: a second binding beside the first would take the cart twice.
  ASSERT_TRUE(game.press(kConfirm + "No"));
  ASSERT_TRUE(game.press(kCart + "CashBuy"));
  EXPECT_EQ(game.play.text(kConfirm + "Confirm_message"), "You really want to buy these item by Cash?");

  int changes = 0;
  // The address of the counter doubles as the subscription's owner. The lambda refers to a local
  // variable, so it is unsubscribed right after the press, before that variable goes out of scope.
  game.wallet().dataChanged.subscribe([&changes] { ++changes; }, &changes);
  ASSERT_TRUE(game.press(kConfirm + "Buy_button"));
  game.wallet().dataChanged.unsubscribeOwner(&changes);
  EXPECT_EQ(changes, 1) << "one press takes the cart once";
  const auto& bindings = game.cc().Buy_button->onClick.bindings;
  // This has to stop the test on failure, since the next line reads the first binding.
  ASSERT_EQ(bindings.size(), 1u);
  EXPECT_EQ(bindings[0].operation, "Buy_through_cash");
  // Taking free items still announces a wallet change, yet both balances stay as they were set.
  EXPECT_EQ(game.wallet().getFunds("cash"), 7);
  EXPECT_EQ(game.wallet().getFunds("coins"), 40);
  EXPECT_EQ(game.prefs().getInt("chracterGlasses 3"), 1);
  EXPECT_EQ(game.prefs().getInt("chracterItemId0 3"), 3);
}

TEST(Customization, TakenItemsAndTheirColourAreWornAgainAfterARestart) {
  sb::test::TempFolder folder;
  {
    // The block destroys the first game before another opens the same folder, so the outfit seen
    // afterwards has to come from what was stored.
    GameOnFolder game(folder.path());
    game.open();
    ASSERT_TRUE(game.press(kDrivers + "Next"));
    ASSERT_TRUE(game.openWardrobe());
    ASSERT_TRUE(game.tryItem(3));
    // The colour applies to hair item 3, tried just before. The items tried later must not draw
    // the choice to themselves.
    ASSERT_TRUE(game.press(kWardrobe + "Colours/Colour 6"));
    // Tried last is a hat: the colour still belongs to the hair it was chosen for.
    ASSERT_TRUE(game.openCategory("Hats"));
    ASSERT_TRUE(game.tryItem(1));
    ASSERT_TRUE(game.openCategory("Tops"));
    ASSERT_TRUE(game.tryItem(4));
    ASSERT_TRUE(game.takeCart("CashBuy"));
    // Key 13 is driver 1 with hair item 3, and button "Colour 6" stores 5, as the stored index
    // counts from zero. Key 11 would be the one written if the hat's index 1 were mistaken for the
    // hair's.
    EXPECT_EQ(game.prefs().getInt("chracterHairColor13"), 5);
    EXPECT_EQ(game.prefs().getInt("chracterHairColor11"), 0);
  }
  GameOnFolder again(folder.path());
  again.open();
  ASSERT_TRUE(again.press(kDrivers + "Next"));
  EXPECT_EQ(again.worn(1, Hair), 3);
  EXPECT_EQ(again.worn(1, Hats), 1);
  EXPECT_EQ(again.worn(1, Tops), 4);
  // Legs were never tried, so the first item is still worn.
  EXPECT_EQ(again.worn(1, Legs), 0);
  const Items& hair = again.item(1, Hair, 3);
  // The stored colour must reach the material as well: index 5 picks the same texture as in the
  // first run.
  EXPECT_EQ(hair.Texturize_Material->mainTexture(), hair.Colorize_Texture[5]);
  EXPECT_EQ(again.worn(0, Hats), 0) << "driver 0 is still in its first items";
}

TEST(Customization, OutlivesTheSceneAndItsNextVisitTakesOver) {
  sb::test::TempFolder folder;
  GameOnFolder game(folder.path());
  game.open();
  // This copy goes on watching the first instance after ins has moved to another, and turns false
  // once that instance is destroyed.
  sb::Ref<Charactercustomization> first = Charactercustomization::ins;
  game.play.holdKey(sb::Key::Escape, sb::PlayHarness::kFrameSeconds);
  ASSERT_TRUE(game.play.waitForScene("Shop", 1));
  EXPECT_TRUE(first) << "the component survives the scene change";
  EXPECT_EQ(Charactercustomization::ins.get(), first.get());

  game.open();
  game.play.runFrames(1);
  EXPECT_FALSE(first) << "the stale instance gives way to the new one";
  ASSERT_TRUE(Charactercustomization::ins);
  int live = 0;
  // Counting over all objects also finds a leftover instance that ins no longer points to.
  game.engine.forEachObject([&live](sb::Object& o) { live += o.getComponent<Charactercustomization>() ? 1 : 0; });
  EXPECT_EQ(live, 1);
}

TEST(Customization, ChoosingADriverLeadsOnAndChangingItBindsTheControlsOnce) {
  sb::test::TempFolder folder;
  GameOnFolder game(folder.path());
  game.open();
  // Two steps lead from driver 0 to driver 2, the last one, so a later Next has to wrap.
  ASSERT_TRUE(game.press(kDrivers + "Next"));
  ASSERT_TRUE(game.press(kDrivers + "Next"));
  ASSERT_TRUE(game.press(kDrivers + "Select"));
  EXPECT_EQ(game.prefs().getInt("chracterActivePlayer"), 2);
  EXPECT_EQ(game.prefs().getInt("chracterIsCharacterPurchased2"), 1) << "a free driver chosen is owned";
  EXPECT_TRUE(game.play.shown("Canvas/modepnl"));
  EXPECT_FALSE(game.play.shown("Canvas/Customization"));

  // Escape on the ready panel is "Change driver": the screen comes back, bound once again.
  game.play.holdKey(sb::Key::Escape, sb::PlayHarness::kFrameSeconds);
  ASSERT_TRUE(game.play.shown(kDrivers + "Next"));
  ASSERT_TRUE(game.press(kDrivers + "Next"));
  // From driver 2 one step wraps to 0. Controls bound a second time when the screen came back
  // would take two steps and end at 1.
  EXPECT_EQ(game.cc().Character_Index, 0) << "one press, one step";
  ASSERT_TRUE(game.press(kDrivers + "Select"));
  ASSERT_TRUE(game.press("Canvas/modepnl/Modes"));
  EXPECT_TRUE(game.play.waitForScene("ModeSelection", 1));
}

// Each Escape undoes one level: the cart, then the wardrobe, and only from the drivers does it
// leave the scene.
TEST(Customization, EscapeClosesTheWardrobeBeforeLeaving) {
  sb::test::TempFolder folder;
  GameOnFolder game(folder.path());
  game.open();
  ASSERT_TRUE(game.openWardrobe());
  ASSERT_TRUE(game.press(kScreen + "Customize_Panel/Cart"));
  game.play.holdKey(sb::Key::Escape, sb::PlayHarness::kFrameSeconds);
  EXPECT_FALSE(game.play.shown(kCart));
  EXPECT_TRUE(game.play.shown(kWardrobe));
  game.play.holdKey(sb::Key::Escape, sb::PlayHarness::kFrameSeconds);
  EXPECT_FALSE(game.play.shown(kWardrobe));
  EXPECT_TRUE(game.play.shown(kDrivers + "Select"));
  EXPECT_EQ(game.scene(), "Customization");
  game.play.holdKey(sb::Key::Escape, sb::PlayHarness::kFrameSeconds);
  EXPECT_TRUE(game.play.waitForScene("Shop", 1));
}

TEST(Customization, SayHiPlaysOneOfTheTwelveEmotesOnTheShownDriver) {
  sb::test::TempFolder folder;
  GameOnFolder game(folder.path());
  game.open();
  ASSERT_TRUE(game.press(kDrivers + "Emote"));
  // The animator belongs to driver 0, the one shown on a first visit.
  sb::Animator* a = game.driver(0).Character->getComponent<sb::Animator>();
  ASSERT_NE(a, nullptr);
  const std::string state = a->getCurrentAnimatorStateInfo(0).name;
  ASSERT_FALSE(state.empty());
  // An emote's state is named by its number. std::stoi throws on a name with no leading digits, so
  // a figure still in "Idle" fails here.
  const int n = std::stoi(state);
  EXPECT_GE(n, 0);
  EXPECT_LT(n, 12);
  // Three seconds are enough for the emote to run out.
  game.play.runSeconds(3);
  EXPECT_EQ(a->getCurrentAnimatorStateInfo(0).name, "Idle") << "the emote ends back at idle";
}

}  // namespace

namespace {

TEST(Customization, AnItemOfNeitherKindIsReportedAndChangesNothingWorn) {
  sb::test::TempFolder folder;
  GameOnFolder game(folder.path());
  game.open();
  // Scene content with a mistake in it: an item that neither switches objects nor sets textures.
  game.item(0, Hats, 2).Type = Customize_Type::Tyers;
  ASSERT_TRUE(game.openWardrobe());
  ASSERT_TRUE(game.openCategory("Hats"));
  // item() returns a reference into the live screen, so the changed type is what this press meets.
  ASSERT_TRUE(game.tryItem(2));
  EXPECT_TRUE(game.engine.log().contains("You missed something in inspector panel, please check it and try again"));
  // worn() judges the altered hat by its objects, as its type is not Texture. Had the press
  // switched them on, the answer would be 2, or -1 with two hats showing.
  EXPECT_EQ(game.worn(0, Hats), 0);
  EXPECT_TRUE(game.engine.log().contains("Button was pressed")) << "the cart still takes it";
}

}  // namespace
