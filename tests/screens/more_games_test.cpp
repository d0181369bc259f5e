// "More games" on the main menu: one of the publisher's other games, never this one, with a way back.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/sdk/texture_codec.h"
#include "platform/render/texture.h"
#include "scenes/screen_links.h"
#include "screens/screen_game.h"

namespace {

using screens_test::GameRun;

// The fixture stands in for the publisher's site with a folder of pictures reached by file links,
// and promotes two games, one of them this app itself. Links and preferences are set before
// MainMenu opens, so the menu starts with them. One test leaves the pictures out and checks the
// waiting state; the other waits for both to arrive, then opens the panel several times and
// compares the links that were followed.
constexpr const char* kPanel = "MainMenuCanvas/MoreGames";

struct MoreGames : ::testing::Test {
  // Both folders come before game, which needs the data path when it is built and must shut down
  // before that folder goes.
  sb::test::TempFolder data, web;
  GameRun game{data.path()};
  std::string own, other = "market://details?id=other.game";

  /// `pictures` false: the promotion pictures are not there (yet), so none can arrive.
  explicit MoreGames(bool pictures = true) {
    sb::Texture picture("p", 16, 9);
    picture.fill(sb::Color::red());
    // Both files hold the same image, so the tests tell the two games apart by the link that
    // opens, not by what is shown.
    const auto png = sb::encodeTexturePng(picture);
    for (const char* name : {"own.png", "other.png"}) {
      // The promotions below are set either way; without the files their links simply lead to
      // nothing.
      if (!pictures) break;
      std::ofstream(web.path() / name, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                               static_cast<std::streamsize>(png.size()));
    }
    own = "market://details?id=" + game.engine.application().identifier;
    const std::string files = "file://" + web.path().string() + "/";
    game.engine.service<game::ScreenLinkSettings>().links.promotions = {{own, files + "own.png"},
                                                                         {other, files + "other.png"}};
    game.prefs().setInt("FirsttimeMenu", 1);
    game.open("MainMenu");
  }
  /// Frames until both pictures are kept in the data folder (bounded in wall-clock time).
  void downloaded() {
    // The short sleep gives loading real time to finish between frames; 1000 passes allow at least
    // two seconds. Waiting for own.png as well matters, because this game's picture must be
    // available for its absence from the panel to mean anything. Running out of passes raises no
    // failure here.
    for (int i = 0; i < 1000 && !(std::filesystem::exists(data.path() / "other.png") &&
                                  std::filesystem::exists(data.path() / "own.png"));
         ++i) {
      game.play.runFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
};

struct MoreGamesWithoutPictures : MoreGames {
  MoreGamesWithoutPictures() : MoreGames(false) {}
};

TEST_F(MoreGamesWithoutPictures, BeforeAnyPictureHasArrivedThePanelSaysSoAndEscapeCloses) {
  ASSERT_TRUE(game.play.press("MainMenuCanvas/MenuPanel/More"));
  EXPECT_TRUE(game.play.shown(kPanel));
  EXPECT_FALSE(game.play.shown(std::string(kPanel) + "/Picture"));
  EXPECT_TRUE(game.play.shown(std::string(kPanel) + "/Waiting"));
  game.escape();
  EXPECT_FALSE(game.play.shown(kPanel));
  EXPECT_EQ(game.scene(), "MainMenu");
}

TEST_F(MoreGames, ShowsAnotherGameWhosePictureOpensItsStorePage) {
  downloaded();
  // Repeated so that one lucky choice is not enough: five visits must give five copies of the
  // other game's link.
  for (int visit = 0; visit < 5; ++visit) {
    SCOPED_TRACE(visit);
    ASSERT_TRUE(game.play.press("MainMenuCanvas/MenuPanel/More"));
    ASSERT_TRUE(game.play.press(std::string(kPanel) + "/Picture"));
    ASSERT_TRUE(game.play.press(std::string(kPanel) + "/Close"));
    EXPECT_FALSE(game.play.shown(kPanel));
  }
  const auto& opened = game.engine.application().openedLinks();
  EXPECT_EQ(opened, std::vector<std::string>(5, other)) << "never this game's own page";
}

}  // namespace
