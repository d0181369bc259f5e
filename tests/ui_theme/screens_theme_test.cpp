// Every themed screen at three window sizes and at a 200 % text scale: text reads against what lies behind it, and nothing shown overlaps.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gl/frame_renderer.h"
#include "gl/screenshot.h"
#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/sdk/wallet.h"
#include "platform/store/prefs.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_audit.h"
#include "platform/ui/ui_style.h"
#include "support/game_engine.h"
#include "support/temp_folder.h"

namespace {

/// WCAG's ratio for body text.
constexpr float kMinContrast = 4.5f;
/// Pixels two rects may share along both axes before they count as overlapping (anti-aliased edges).
constexpr float kOverlapSlack = 2;
/// Alpha from which what lies behind a text counts as solid: below it the 3D world shows through.
constexpr float kSolid = 0.9f;

struct Size {
  int width, height;
  /// The player's text scale (1 = 100 %).
  float textScale = 1;
};
// The last row repeats the first window with the text doubled, so a failure in that row alone
// points to the text scale and not to the window.
constexpr Size kSizes[] = {{1280, 720}, {800, 600}, {500, 700}, {1280, 720, 2}};

struct Game : sb::test::GameEngine {
  explicit Game(const std::filesystem::path& folder) : GameEngine(folder) {}
  // Switching the scene runs no frames by itself, so two are run here before a caller presses or
  // measures anything.
  void open(const std::string& scene) {
    switchTo(scene);
    play.runFrames(2);
  }
};

// One row of the table: `name` becomes part of the test's name, and `show` brings a newly built
// game to the state to be measured. It is called once for each window size, so it must not count
// on anything an earlier call left behind.
struct Screen {
  const char* name;
  std::function<void(Game&)> show;
};

// Marks the menu as already visited. It has to run before the menu opens; the row that shows the
// tutorial leaves it out.
void seen(Game& r) { r.engine.prefs().setInt("FirsttimeMenu", 1); }
// Opens a driving scene with the mode, level and tutorial flag already stored, so that the scene
// finds them from its first frame. The instruction panel is still up afterwards; rows that want
// the drive itself press its button next.
void level(Game& r, const char* scene) {
  r.engine.prefs().setString("Mode", "City_Day");
  r.engine.prefs().setInt("CurrentLevel", 1);
  r.engine.prefs().setInt("Tutorial_end", 1);
  r.open(scene);
}
// The two frames run whether or not the press succeeded, so that its effects are in place before
// the next press or the measurement.
bool pressed(Game& r, const char* path) {
  const bool ok = r.play.press(path);
  r.play.runFrames(2);
  return ok;
}
/// A level's end or offer panel, shown as the level controller shows it.
void panel(Game& r, const char* name) {
  level(r, "Baked School Bus");
  // The instructions are closed first, or their texts would be measured together with the panel's.
  pressed(r, "Canvas/instructionpnl/BTNOk");
  if (sb::Object* canvas = r.engine.find("Canvas"))
    if (sb::Object* p = canvas->findChild(name)) p->setActive(true);
  r.play.runFrames(2);
}

// Comma operators run each row's steps from left to right, and that order matters: preferences and
// funds are set before the scene that reads them opens, and presses follow it. Each row starts
// from an empty data folder, so it must set up all it needs itself. A new row needs a unique name
// made of letters, digits and spaces.
const Screen kScreens[] = {
    {"main menu tutorial", [](Game& r) { r.open("MainMenu"); }},
    {"main menu", [](Game& r) { seen(r), r.open("MainMenu"); }},
    {"main menu over the town", [](Game& r) { seen(r), r.open("MainMenu"), r.play.runSeconds(1); }},
    {"settings", [](Game& r) { seen(r), r.open("MainMenu"), pressed(r, "MainMenuCanvas/MenuPanel/Settings"); }},
    {"exit question", [](Game& r) { seen(r), r.open("MainMenu"), pressed(r, "MainMenuCanvas/MenuPanel/Exit"); }},
    {"modes", [](Game& r) { r.open("ModeSelection"); }},
    {"levels", [](Game& r) { r.engine.prefs().setString("Mode", "City_Day"), r.open("LevelSelection"); }},
    {"garage", [](Game& r) { r.open("Shop"); }},
    {"instruction", [](Game& r) { level(r, "Baked School Bus"); }},
    {"driving", [](Game& r) { level(r, "Baked School Bus"), pressed(r, "Canvas/instructionpnl/BTNOk"); }},
    {"start", [](Game& r) { r.open("Start"); }},
    {"more modes",
     [](Game& r) { seen(r), r.open("MainMenu"), pressed(r, "MainMenuCanvas/MenuPanel/MoreModes"); }},
    {"garage paint",
     [](Game& r) {
       r.open("Shop"), pressed(r, "Canvas/Garage/Customize"), pressed(r, "Canvas/Garage/CustomizationPanel/Paint");
     }},
    {"showroom tutorial", [](Game& r) { r.open("Showroom"); }},
    {"showroom", [](Game& r) { r.engine.prefs().setInt("FirstimeShop", 1), r.open("Showroom"); }},
    {"showroom locked bus",
     [](Game& r) {
       r.engine.prefs().setInt("FirstimeShop", 1), r.open("Showroom"),
           pressed(r, "ShowroomCanvas/InappPanel/InnerInap/Next");
     }},
    {"showroom paint",
     [](Game& r) {
       r.engine.prefs().setInt("FirstimeShop", 1), r.open("Showroom"),
           pressed(r, "ShowroomCanvas/InappPanel/InnerInap/Paint");
     }},
    {"showroom driver and modes",
     [](Game& r) {
       r.engine.prefs().setInt("FirstimeShop", 1), r.open("Showroom"),
           pressed(r, "ShowroomCanvas/InappPanel/InnerInap/Select");
     }},
    {"level complete", [](Game& r) { panel(r, "leveluppnl"); }},
    {"level failed", [](Game& r) { panel(r, "levelfailpnl"); }},
    {"refill", [](Game& r) { panel(r, "pnlrefill"); }},
    {"night", [](Game& r) { level(r, "Night"), pressed(r, "Canvas/instructionpnl/BTNOk"); }},
    {"parking", [](Game& r) { level(r, "Parking Scene"); }},
    {"ramp", [](Game& r) { r.open("MainScene_RampCar"); }},
    {"profile", [](Game& r) { r.open("Profile"); }},
    {"profile editor", [](Game& r) { r.open("Profile"), pressed(r, "ProfileCanvas/Edit"); }},
    {"stunt levels", [](Game& r) { r.open("StuntsSelection"); }},
    {"other modes loading", [](Game& r) { r.engine.prefs().setInt("FreeMode", 1), r.open("Loading"); }},
    {"free drive", [](Game& r) { r.engine.prefs().setInt("FreeMode", 1), r.open("FreeMode"); }},
    {"free drive running",
     [](Game& r) { r.engine.prefs().setInt("FreeMode", 1), r.open("FreeMode"), pressed(r, "FreeCanvas/InstructionPanel/Go"); }},
    {"free drive paused",
     [](Game& r) {
       // Pause is pressed after Go, once the instruction panel has been answered.
       r.engine.prefs().setInt("FreeMode", 1), r.open("FreeMode"), pressed(r, "FreeCanvas/InstructionPanel/Go"),
           pressed(r, "FreeCanvas/MainUI/Pause");
     }},
    {"customization drivers", [](Game& r) { r.open("Customization"); }},
    {"wardrobe", [](Game& r) { r.open("Customization"), pressed(r, "Canvas/Customization/Character_Panel/Customize"); }},
    {"outfit cart",
     [](Game& r) {
       r.open("Customization"), pressed(r, "Canvas/Customization/Character_Panel/Customize"),
           pressed(r, "Canvas/Customization/Customize_Panel/Wardrobe/Items/1"),
           pressed(r, "Canvas/Customization/Customize_Panel/Cart");
     }},
    {"pause",
     [](Game& r) {
       level(r, "Baked School Bus"), pressed(r, "Canvas/instructionpnl/BTNOk"), pressed(r, "Canvas/HUD/BTNPause");
     }},
    {"drivers", [](Game& r) { r.open("DriverSelection"), pressed(r, "Canvas/Next"); }},
    {"drivers hire",
     [](Game& r) {
       // The coins are put in the wallet before the screen opens. The next row makes the same
       // presses without them, to reach the refusal instead of the hire.
       r.engine.service<sb::Wallet>().setFunds("coins", 900), r.open("DriverSelection"), pressed(r, "Canvas/Next"),
           pressed(r, "Canvas/Buy");
     }},
    {"drivers not enough coins",
     [](Game& r) { r.open("DriverSelection"), pressed(r, "Canvas/Next"), pressed(r, "Canvas/Buy"); }},
    {"drivers unlock", [](Game& r) { r.open("DriverSelection"), pressed(r, "Canvas/UnlockAll"); }},
    {"bikes", [](Game& r) { r.open("BikeSelection"), pressed(r, "Canvas/Next"); }},
    {"bikes offer", [](Game& r) { r.open("BikeSelection"), r.play.runSeconds(1.1); }},
    {"armory", [](Game& r) { r.open("Armory"), pressed(r, "ArmoryCanvas/Next"); }},
    {"armory offers", [](Game& r) { r.open("Armory"), r.play.runSeconds(3.1); }},
    {"armory warning",
     [](Game& r) { r.open("Armory"), pressed(r, "ArmoryCanvas/Next"), pressed(r, "ArmoryCanvas/BuyCard/Select"); }},
    {"gun shop menu", [](Game& r) { r.open("GunShop"); }},
    {"gun shop", [](Game& r) { r.open("GunShop"), pressed(r, "GunShopCanvas/MainMenuPnl/GunShop"); }},
    {"bikes buy", [](Game& r) { r.open("BikeSelection"), pressed(r, "Canvas/Next"), pressed(r, "Canvas/Buy"); }},
    {"armory bought",
     [](Game& r) {
       // With 2000 coins the same presses as in the "armory warning" row lead to the purchase.
       r.engine.service<sb::Wallet>().setFunds("coins", 2000), r.open("Armory"), pressed(r, "ArmoryCanvas/Next"),
           pressed(r, "ArmoryCanvas/BuyCard/Select");
     }},
    {"showroom wardrobe",
     [](Game& r) {
       r.engine.prefs().setInt("FirstimeShop", 1), r.open("Showroom"),
           pressed(r, "ShowroomCanvas/InappPanel/InnerInap/Select"), r.play.runSeconds(1.6),
           pressed(r, "ShowroomCanvas/customization/Character_Panel/Customize");
     }},
    {"car wash home", [](Game& r) { r.open("MainScene"), r.play.runSeconds(1); }},
    {"car wash test drive",
     [](Game& r) {
       // The pedal as the test drive shows it, once the vehicle has left the wash.
       r.open("Gameplay"), r.play.runSeconds(1);
       if (sb::Object* canvas = r.engine.find("Canvas"))
         if (sb::Object* pedal = canvas->findChild("btnGasPedal")) pedal->setActive(true);
       r.play.runFrames(2);
     }},
    {"car wash vehicles", [](Game& r) { r.open("SelectCar"), r.play.runSeconds(1); }},
    {"gun shop exit", [](Game& r) { r.open("GunShop"), r.play.holdKey(sb::Key::Escape, sb::PlayHarness::kFrameSeconds); }},
};

// Position and size for a failure message, such as " (10,20 100x30)". Fractions are cut off, so
// 10.9 prints as 10 and two rects may look a pixel nearer or farther than they were measured.
std::string describe(const sb::Rect& r) {
  return " (" + std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
         std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height)) + ")";
}

// Walks up the parents and puts each name in front, giving a path from the root such as
// "Canvas/Garage/Customize", the form in which the table above names its buttons.
std::string pathOf(const sb::Object& o) {
  std::string p = o.name();
  for (const sb::Object* up = o.parent(); up; up = up->parent()) p = up->name() + "/" + p;
  return p;
}

// A graphic at least as large as the window, less one pixel for rounding: at 1280x720, 1279x719 is
// enough. An alpha of 0.3 already counts, so a dimming veil takes what lies under it out of the
// checks although it still shows through.
bool fullScreen(const sb::UiDrawItem& it, const Size& s) {
  return !it.isText && it.rect.width >= static_cast<float>(s.width) - 1 && it.rect.height >= static_cast<float>(s.height) - 1 &&
         it.color.a >= 0.3f;
}

class ScreensTheme : public ::testing::TestWithParam<Screen> {};

// Each size gets its own game, brought to the screen, rendered once and then read back as a list
// of items in drawing order. Texts are checked for contrast first, then texts and buttons are
// compared in pairs for overlap. EXPECT lets one run report all the faults of a screen.
TEST_P(ScreensTheme, TextReadsAndNothingShownOverlaps) {
  for (const Size size : kSizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " text " +
                 std::to_string(static_cast<int>(size.textScale * 100)) + " %");
    // A folder per size keeps one run's saves out of the next. It is declared before the game so
    // that it is removed after the engine has shut down.
    sb::test::TempFolder folder;
    Game run(folder.path());
    // Scale and window size are set before the screen opens, so that it is laid out with them from
    // the start.
    run.engine.prefs().setFloat(sb::kTextScaleKey, size.textScale);
    run.engine.setScreenSize(static_cast<float>(size.width), static_cast<float>(size.height));
    GetParam().show(run);
    auto& offscreen = run.engine.service<gl::OffscreenRendering>();
    // The render also supplies the text rectangles used below, so nothing can be measured without
    // it. The skip returns from the whole test, leaving the remaining sizes untried.
    if (offscreen.render(size.width, size.height).empty()) GTEST_SKIP() << "no OpenGL: " << offscreen.error();
    // Set again after the render, so that the list below is taken at this row's window size.
    run.engine.setScreenSize(static_cast<float>(size.width), static_cast<float>(size.height));
    const auto& drawn = offscreen.renderer()->ui().drawnTexts();
    // Texts are measured by the rectangle the renderer drew, not by their layout box, which may be
    // larger or smaller than the words. A text missing from the map was not drawn and gets a
    // default rect.
    const auto items = sb::uiDrawList(run.engine, [&](const sb::Text& t) {
      auto it = drawn.find(&t);
      return it == drawn.end() ? sb::Rect{} : it->second;
    });
    // With an empty list the loops below would check nothing and the test would pass.
    ASSERT_FALSE(items.empty());

    // What a later full-screen veil or background covers is out of play.
    std::size_t first = 0;
    // The last covering graphic wins, and the start moves past it, so the veil itself is not
    // examined either. With covers at 0 and 7, checking begins at 8.
    for (std::size_t i = 0; i < items.size(); ++i)
      if (fullScreen(items[i], size)) first = i + 1;

    // Indices into `items` of the texts and buttons to compare for overlap.
    std::vector<std::size_t> shown;
    for (std::size_t i = first; i < items.size(); ++i) {
      const sb::UiDrawItem& it = items[i];
      // Plain pictures are left out of the overlap check, since panels and frames are meant to lie
      // under other things.
      const bool button = !it.isText && it.graphic->getComponent<sb::Button>();
      if (it.isText || button) shown.push_back(i);
      // Disabled text is excused from contrast, but it was added to `shown` above and must still
      // not overlap.
      if (!it.isText || it.disabled) continue;
      const std::string where = pathOf(it.graphic->object());
      // An outlined text carries its own background, so its colour is held against the outline and
      // what lies behind no longer matters.
      if (it.outline.a > 0) {
        EXPECT_GE(sb::contrastRatio(it.color, it.outline), kMinContrast) << where << " against its outline";
        continue;
      }
      const sb::Color behind = sb::backdropAt(items, i, it.rect.center(), sb::Color::clear());
      // A clear world below: the alpha that builds up says how solid the graphics behind are.
      sb::Color solid{0, 0, 0, 0};
      // Starts at 0 and not at `first`, because a veil or background still backs the text even
      // though it is not checked itself. Layers add up: two of alpha 0.7 give 0.7 + 0.3 * 0.7 =
      // 0.91 and pass, while one alone fails.
      for (std::size_t j = 0; j < i; ++j)
        if (!items[j].isText && items[j].rect.contains(it.rect.center())) solid = sb::over(items[j].color, solid);
      EXPECT_GE(solid.a, kSolid) << where << " sits on the 3D world with no outline";
      // The text is blended onto its backdrop first, so a half-transparent text is judged by the
      // colour the player sees.
      EXPECT_GE(sb::contrastRatio(sb::over(it.color, behind), behind), kMinContrast) << where << " on " << behind.toHex();
    }

    for (std::size_t a = 0; a < shown.size(); ++a)
      for (std::size_t b = a + 1; b < shown.size(); ++b) {
        const sb::UiDrawItem &x = items[shown[a]], &y = items[shown[b]];
        const sb::Object &ox = x.graphic->object(), &oy = y.graphic->object();
        // A button and its own label overlap by design, so pairs where one object lies inside the
        // other are passed over.
        if (sb::isWithin(ox, oy) || sb::isWithin(oy, ox)) continue;
        // Width and height of the shared area, negative where the rects are apart. Both must
        // exceed the slack: spans 0 to 100 and 97 to 200 share 3, which fails only if the heights
        // also share more than 2.
        const float w = std::min(x.rect.xMax(), y.rect.xMax()) - std::max(x.rect.xMin(), y.rect.xMin());
        const float h = std::min(x.rect.yMax(), y.rect.yMax()) - std::max(x.rect.yMin(), y.rect.yMin());
        EXPECT_FALSE(w > kOverlapSlack && h > kOverlapSlack) << pathOf(ox) << describe(x.rect) << " overlaps " << pathOf(oy)
                                                     << describe(y.rect);
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreensTheme, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& i) {
                           std::string n = i.param.name;
                           // Test names may not contain spaces, so "main menu" becomes
                           // "main_menu".
                           for (char& c : n)
                             if (c == ' ') c = '_';
                           return n;
                         });

}  // namespace
