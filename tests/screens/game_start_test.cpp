// The older start screen: its settings keys, panels, balances and scene moves.
#include "screens/game_start.h"

#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/sdk/wallet.h"
#include "platform/ui/text.h"
#include "screens/screen_game.h"

namespace {

// The fixture runs GameStart in a small build list of its own, with one built scene and two empty
// ones to move to. Stored settings and wallet funds are set first, then the scene is built and
// given one frame, so the tests see the screen after it has read them. Each test then calls the
// screen's methods directly and checks the preferences, the audio volume, the panels or the
// current scene.
struct GameStartTest : ::testing::Test {
  GameStartTest() {
    game.prefs().setInt("Totalgems", 12);
    game.prefs().setFloat("volum", 0.4f);
    game.engine.service<sb::Wallet>().setFunds("coins", 300);
    // Replaces the list that GameRun set in its constructor. The lambda captures the fixture,
    // which is sound because the engine holding the list is part of that fixture.
    game.engine.scenes().setBuildList({{"Old", [this](sb::Engine& e) { build(e); }},
                                       {"Shop", nullptr},
                                       {"LevelSelection", nullptr}});
    game.engine.scenes().switchNow(0);
    game.play.runFrames(1);
  }
  void build(sb::Engine& e) {
    screen = &e.createObject("GameStart").addComponent<GameStart>();
    screen->ExitWind = &e.createObject("ExitWind");
    // Both pointers name one object, so Exit, checked through pnlexit, and ExitLater, checked
    // through ExitWind, act on the same panel.
    screen->pnlexit = screen->ExitWind;
    screen->pnlsetting = &e.createObject("Settings");
    screen->totalcash = &e.createObject("Cash").addComponent<sb::Text>();
    screen->totalgems = &e.createObject("Gems").addComponent<sb::Text>();
  }

  // Declared before game because members are built in order: the path must exist when game starts,
  // and the folder is destroyed only after the engine has shut down.
  sb::test::TempFolder folder;
  screens_test::GameRun game{folder.path()};
  GameStart* screen = nullptr;
};

TEST_F(GameStartTest, ShowsGemsAndWalletCoinsAndAppliesTheVolume) {
  EXPECT_EQ(GameStart::ins.get(), screen);
  EXPECT_EQ(screen->totalgems->text, "12");
  EXPECT_EQ(screen->totalcash->text, "300");
  EXPECT_FALSE(screen->ExitWind->activeSelf());
  EXPECT_FLOAT_EQ(game.engine.service<sb::Audio>().volume(), 0.4f);
  screen->volume(0.8f);
  game.play.runFrames(1);
  EXPECT_TRUE(screen->issound);
  EXPECT_FLOAT_EQ(game.engine.service<sb::Audio>().volume(), 0.8f);
}

TEST_F(GameStartTest, ButtonsStoreTheirChoicesAndMove) {
  screen->handlecontrol();
  EXPECT_EQ(game.prefs().getInt("control"), 2);
  screen->arrowcontrol();
  EXPECT_EQ(game.prefs().getInt("control"), 1);
  screen->Setting();
  EXPECT_TRUE(screen->pnlsetting->activeSelf());
  screen->setingcross();
  EXPECT_FALSE(screen->pnlsetting->activeSelf());
  screen->Exit();
  EXPECT_TRUE(screen->pnlexit->activeSelf());
  screen->ExitLater();
  EXPECT_FALSE(screen->ExitWind->activeSelf());
  screen->btnhelicoptermode();
  EXPECT_EQ(game.prefs().getString("Modeselection"), "parking");
  // The scene move is checked after one more frame, unlike the stored mode, which is there as soon
  // as the call returns.
  game.play.runFrames(1);
  EXPECT_EQ(game.scene(), "Shop");
}

}  // namespace
