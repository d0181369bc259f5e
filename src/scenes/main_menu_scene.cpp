// "MainMenu": balances, Play, settings panel, first-visit tutorial, exit question and store links.
#include "platform/audio/audio_source.h"
#include "platform/core/builder.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_style.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "scenes/driving_props.h"
#include "scenes/driving_world.h"
#include "scenes/level_layout.h"
#include "scenes/more_modes_panel.h"
#include "scenes/screen_links.h"
#include "scenes/screen_scenes.h"
#include "scenes/screen_theme.h"
#include "scenes/screen_ui.h"
#include "scenes/town_flyover.h"
#include "screens/fade_screen_handler.h"
#include "screens/main_menu.h"
#include "services/interstitial_promo.h"
#include "services/promo_feed.h"

namespace game {

namespace {
/// Opaque: nothing of the menu shows through a panel.
constexpr sb::Color kPanel = theme::kPanel;

void buildBalances(sb::Engine& engine, sb::Object& menuPanel, MainMenu& menu) {
  sb::Object& bar = ui::area(engine, menuPanel, "TopBar", {{0.55f, 0.88f}, {0.98f, 0.98f}});
  // One call serves both figures: `menu.cash` goes in as an argument and the returned reference is
  // kept as `menu.coins`, so the menu can reach the two balances without searching the scene by
  // name.
  menu.coins = &ui::balances(engine, bar, menu.cash);
}

// Builds the settings panel from top to bottom and hands the menu pointers to the parts it has to
// change later. Anchors are fractions of the parent, so each row keeps its place at any screen
// size. Handlers are bound by their text names, and a handler renamed in the menu class has to be
// renamed here as well.
void buildSettings(sb::Engine& engine, sb::Object& canvas, MainMenu& menu) {
  sb::Object& panel = ui::modalPanel(engine, canvas, "SettingPanel", {{0.2f, 0.17f}, {0.8f, 0.9f}}, kPanel);
  menu.SettingPanel = &panel;
  ui::label(engine, panel, "Title", "Settings", {{0.3f, 0.86f}, {0.7f, 0.98f}}, 36).color = sb::Color::white();

  ui::label(engine, panel, "VolumeLabel", "Volume", {{0.05f, 0.68f}, {0.3f, 0.8f}}).color = sb::Color::white();
  sb::Object& track = ui::panel(engine, panel, "Volume", {{0.32f, 0.7f}, {0.92f, 0.78f}}, theme::kPanelRaised);
  theme::styleButton(track);
  auto& slider = track.addComponent<sb::Slider>();
  sb::Object& fill = ui::panel(engine, track, "Fill", {}, theme::kPrimary);
  theme::styleButton(fill);
  // The fill is a child lying over the track. Were it a raycast target, a press on the filled part
  // would land on it instead of on the slider's own track.
  fill.getComponent<sb::Image>()->raycastTarget = false;
  slider.fillRect = &sb::RectTransform::of(fill);
  // The menu makes the volume 1.0 on the first visit; the slider starts where the volume will be.
  const sb::Prefs& prefs = engine.prefs();
  // Set without notifying, and before the handler is bound, so that opening the scene does not
  // count as the player moving the slider. With `FirsttimeMenu` at 0 the slider stands at 1.0; on
  // a later visit with 0.4 stored it stands at 0.4. The key is spelt `volum`, and any other
  // spelling would read a different entry.
  slider.setValueWithoutNotify(prefs.getInt("FirsttimeMenu") == 0 ? 1.0f : prefs.getFloat("volum"));
  slider.onValueChanged.bindDynamic(menu, "volume");

  ui::label(engine, panel, "MusicLabel", "Music", {{0.05f, 0.5f}, {0.3f, 0.62f}}).color = sb::Color::white();
  sb::Button& on = ui::button(engine, panel, "MusicOn", "On", {{0.32f, 0.5f}, {0.5f, 0.62f}}, sb::Color::green());
  on.onClick.bind(menu, "GameMusicVolumnOnBtn");
  // Off takes exactly the same rectangle as On, so the pair reads as one switch only while one of
  // them is hidden. This function leaves both as built and passes both objects to the menu, which
  // can then show the one that fits.
  sb::Button& off = ui::button(engine, panel, "MusicOff", "Off", {{0.32f, 0.5f}, {0.5f, 0.62f}}, sb::Color::red());
  off.onClick.bind(menu, "GameMusicVolumnOffBtn");
  menu.musicOn = &on.object();
  menu.musicOff = &off.object();

  ui::label(engine, panel, "ControlsLabel", "Controls", {{0.05f, 0.32f}, {0.3f, 0.44f}}).color = sb::Color::white();
  sb::Button& arrows = ui::button(engine, panel, "Arrows", "Arrows", {{0.32f, 0.32f}, {0.56f, 0.44f}});
  arrows.onClick.bind(menu, "ArrowControls");
  sb::Button& steering = ui::button(engine, panel, "Steering", "Steering", {{0.6f, 0.32f}, {0.84f, 0.44f}});
  steering.onClick.bind(menu, "SteeringControls");
  // These two are passed as buttons, not as objects like the music pair: both choices stand side
  // by side and neither has to make room for the other.
  menu.arrowControls = &arrows;
  menu.steeringControls = &steering;

  ui::label(engine, panel, "LevelControlsLabel", "In levels", {{0.05f, 0.16f}, {0.3f, 0.28f}}).color =
      sb::Color::white();
  // Both choices of this row go through one handler, and the bound text tells it which was
  // pressed. The text has to match what `Panel_Buttons` compares against, not the caption, which
  // here reads "Wheel" for `steering`.
  ui::button(engine, panel, "Touch", "Touch", {{0.32f, 0.16f}, {0.56f, 0.28f}})
      .onClick.bind(menu, "Panel_Buttons", std::string("touch"));
  ui::button(engine, panel, "SteeringChoice", "Wheel", {{0.6f, 0.16f}, {0.84f, 0.28f}})
      .onClick.bind(menu, "Panel_Buttons", std::string("steering"));

  sb::Button& controls = ui::button(engine, panel, "Controls", "Controls", {{0.05f, 0.02f}, {0.35f, 0.13f}});
  // The listener keeps a reference to the engine, so the engine has to outlive this button.
  controls.onClick.addListener([&engine] { engine.scenes().loadScene("Controls"); });
  controls.object().getComponentInChildren<sb::Text>()->bestFit = true;  // fits at any text scale

  // The handler sits on the panel itself, so closing needs nothing from the menu: X calls the
  // component on its own panel. The exit question and "More games" close in the same way.
  auto& close = panel.addComponent<FadeScreenHandler>();
  ui::withKey(ui::button(engine, panel, "Close", "X", {{0.88f, 0.88f}, {0.98f, 0.98f}})).onClick.bind(close, "False");
}

// Asks before leaving. Only Yes reaches the menu, by calling its `Exit` directly; No merely closes
// the panel. The Exit button on the menu takes another route, `Panel_Buttons` with the text
// "Exit", so the two must not be mixed up.
void buildExitQuestion(sb::Engine& engine, sb::Object& canvas, MainMenu& menu) {
  sb::Object& panel = ui::modalPanel(engine, canvas, "ExitPanel", {{0.3f, 0.3f}, {0.7f, 0.7f}}, kPanel);
  menu.ExitPanel = &panel;
  ui::label(engine, panel, "Question", "Leave the game?", {{0.1f, 0.55f}, {0.9f, 0.85f}}, 32).color =
      sb::Color::white();
  ui::button(engine, panel, "Yes", "Yes", {{0.1f, 0.15f}, {0.45f, 0.4f}}).onClick.bind(menu, "Exit");
  auto& close = panel.addComponent<FadeScreenHandler>();
  ui::withKey(ui::button(engine, panel, "No", "No", {{0.55f, 0.15f}, {0.9f, 0.4f}})).onClick.bind(close, "False");
}

/// A full-screen veil with a box above the Play button, so that OK never reads as part of Play.
/// "More games": one of the publisher's other games as a picture that opens its store page, with the
/// publisher's page for the rest. Until a picture has arrived the panel says so.
void buildMoreGames(sb::Engine& engine, sb::Object& canvas, MainMenu& menu, sb::Button& more) {
  sb::Object& panel = ui::modalPanel(engine, canvas, "MoreGames", {{0.2f, 0.17f}, {0.8f, 0.92f}}, kPanel);
  ui::label(engine, panel, "Title", "More games", {{0.2f, 0.88f}, {0.8f, 0.98f}}, 36).color = sb::Color::white();
  // Takes the same rectangle as the picture built next, so the picture appears in the place of
  // this text and the layout does not shift.
  ui::label(engine, panel, "Waiting", "No game to show yet.", {{0.1f, 0.3f}, {0.9f, 0.86f}}, 28).color =
      sb::Color{0.78f, 0.8f, 0.85f, 1};
  sb::Object& picture = ui::area(engine, panel, "Picture", {{0.1f, 0.3f}, {0.9f, 0.86f}});
  auto& image = picture.addComponent<sb::Image>();
  image.preserveAspect = true;
  // The promo lives on an object of its own at the root of the scene, not under the panel. Closing
  // the panel therefore does not switch off the promo or the feed added to it below.
  auto& promo = sb::build::object(engine, "Promo").add<Interstitial_Promo>();
  promo.Interst_promoImage = &image;
  picture.addComponent<sb::Button>().onClick.bind(promo, "play_InterstLink");
  // Under the picture and with it, so that it is never a hint about nothing.
  ui::label(engine, picture, "Hint", "Tap the picture to see the game in the store.", {{0, -0.17f}, {1, -0.02f}}, 22)
      .color = sb::Color::white();
  ui::button(engine, panel, "AllGames", "All our games", {{0.08f, 0.04f}, {0.48f, 0.16f}})
      .onClick.bind(menu, "Panel_Buttons", std::string("More"));
  auto& close = panel.addComponent<FadeScreenHandler>();
  sb::Button& back = ui::withKey(ui::button(engine, panel, "Close", "Close", {{0.56f, 0.04f}, {0.92f, 0.16f}}));
  // Close has two handlers, bound in this order: the promo puts its picture away, then the panel
  // closes. Dropping the first would leave the promo unaware that its panel is gone.
  back.onClick.bind(promo, "destroyInterstPromo");
  back.onClick.bind(close, "False");
  // The panel starts closed; the listener on the More button below is what opens it.
  panel.setActive(false);

  auto& feed = promo.object().addComponent<PromoFeed>();
  feed.promo = &promo;
  // The two lists run in parallel: entry i of `storeIds` and entry i of `imgLinks` belong to the
  // same game. Both are filled in one pass to keep them equally long, and with no promotions
  // configured both stay empty.
  for (const Promotion& p : engine.service<ScreenLinkSettings>().links.promotions) {
    feed.storeIds.push_back(p.storePage);
    feed.imgLinks.push_back(p.picture);
  }
  // The listener keeps a `Ref` instead of a plain reference and does nothing when `get()` returns
  // null, so it never touches a panel that has been destroyed.
  sb::Ref<sb::Object> shown(panel);
  more.onClick.addListener([shown] {
    if (sb::Object* o = shown.get()) o->setActive(true);
  });
  // Bound after the listener that opens the panel, so one press opens the panel and then asks the
  // promo for its picture.
  more.onClick.bind(promo, "showPopUp");
}

/// The town behind the menu: the day city, unpeopled, seen from a camera circling above it. False (with the
/// reason logged by the loader) when its layout cannot be read.
bool buildTownView(sb::Engine& engine) {
  const auto assets = assetsDir();
  std::optional<SceneLayout> layout = loadSceneLayout(sceneFileFor("Baked School Bus", assets), assets, engine.log());
  // Nothing has been created up to here, so a failed load leaves no half-built town or stray
  // camera behind, and the caller can keep its painted backdrop.
  if (!layout) return false;
  PropKit kit;
  buildDrivingWorld(engine, *layout, kit);
  // Only looked at: nothing drives here. Switched off while the scene is built, its colliders never reach the
  // physics world, which so has nothing to keep, and the menu's first frame has no bodies to add or remove.
  for (sb::Collider* c : engine.findObjectsOfType<sb::Collider>(true)) c->setEnabled(false);
  auto cam = sb::build::object(engine, "Main Camera").tag("MainCamera");
  cam.add<sb::Camera>();
  // The circle grows with the town: a world size of 1000 gives a radius of 300, well inside the
  // edge, which lies 500 from the centre.
  cam.add<TownFlyover>().radius = layout->world.size * 0.3f;
  return true;
}

void buildTutorial(sb::Engine& engine, sb::Object& canvas, MainMenu& menu) {
  sb::Object& panel = ui::panel(engine, canvas, "Tutorial", {}, ui::kDim);
  // The menu gets the whole veil, so hiding this one object also removes the box, the text and the
  // OK button.
  menu.Tutorial = &panel;
  // The box, the text and OK are siblings under the veil, so all their anchors are fractions of
  // the screen, not of the box. Moving the box means moving the other two. OK spans 0.53 to 0.64
  // in height, inside the box that starts at 0.5, while Play ends at 0.48.
  ui::card(engine, panel, "Box", {{0.2f, 0.5f}, {0.8f, 0.85f}}, kPanel);
  ui::label(engine, panel, "Text", "Press Play, pick your bus, choose a mode and a level, then drive!",
            {{0.22f, 0.66f}, {0.78f, 0.83f}}, 30)
      .color = sb::Color::white();
  ui::withKey(ui::button(engine, panel, "Ok", "OK", {{0.42f, 0.53f}, {0.58f, 0.64f}}, sb::Color::green()),
              sb::kBackKey, sb::Key::Return)
      .onClick.bind(menu, "Tutorial_end");
}
}  // namespace

void buildMainMenuScene(sb::Engine& engine) {
  const auto& settings = engine.service<ScreenLinkSettings>();

  sb::Object& musicObject = engine.createObject("Music");
  auto& music = musicObject.addComponent<sb::AudioSource>();
  music.clip = sb::AudioClip::makeTone("menu music", sb::ToneKind::MenuMusic, 28.8f, 262);
  music.loop = true;

  auto& menu = sb::build::object(engine, "MainMenu").add<MainMenu>();
  menu.music = &music;
  menu.rateUrl = settings.storePage();
  menu.moreUrl = settings.links.publisherPage;

  sb::Object& canvas = ui::canvas(engine, "MainMenuCanvas");
  // A sky over a street in the bus's own colours, until the live town behind the menu is built; then a veil
  // along the foot sets the buttons apart from it.
  sb::Object& background = ui::panel(engine, canvas, "Background", {}, theme::kSkyDeep);
  background.addComponent<sb::UiStyle>().gradient = 0.35f;
  sb::Object& street = ui::panel(engine, background, "Street", {{0, 0}, {1, 0.2f}}, {0.25f, 0.28f, 0.32f, 1});
  sb::Object& kerb = ui::panel(engine, background, "Kerb", {{0, 0.2f}, {1, 0.23f}}, theme::kPrimary);
  sb::Object& foot = ui::panel(engine, background, "Foot", {{0, 0}, {1, 0.2f}}, {0.05f, 0.07f, 0.12f, 0.55f});
  for (sb::Object* o : {&street, &kerb, &foot}) o->getComponent<sb::Image>()->raycastTarget = false;
  foot.setActive(false);
  auto& town = sb::build::object(engine, "TownBackdrop").add<TownBackdrop>();
  town.build = [&engine, sky = sb::Ref<sb::Object>(background), street = sb::Ref<sb::Object>(street),
                kerb = sb::Ref<sb::Object>(kerb), foot = sb::Ref<sb::Object>(foot)] {
    if (!buildTownView(engine)) return;
    if (sb::Object* o = sky.get()) o->getComponent<sb::Image>()->color = sb::Color::clear();
    for (const sb::Ref<sb::Object>& r : {street, kerb}) if (sb::Object* o = r.get()) o->setActive(false);
    if (sb::Object* o = foot.get()) o->setActive(true);
  };
  sb::Object& menuPanel = ui::area(engine, canvas, "MenuPanel", {});
  menu.MenuPanel = &menuPanel;
  theme::outlined(ui::label(engine, menuPanel, "Title", "School Bus", {{0.25f, 0.62f}, {0.75f, 0.8f}}, 88), 4)
      .color = theme::kPrimary;
  theme::outlined(ui::label(engine, menuPanel, "Tagline", "Drive the town's school bus", {{0.3f, 0.55f}, {0.7f, 0.62f}}, 28))
      .color = theme::kPaper;
  buildBalances(engine, menuPanel, menu);
  sb::Button& play = ui::withIcon(
      engine, ui::button(engine, menuPanel, "Play", "Play", {{0.38f, 0.3f}, {0.62f, 0.48f}}, sb::Color::yellow()),
      theme::icon::kPlay);
  play.onClick.bind(menu, "Panel_Buttons", std::string("Play"));
  play.onClick.bind(menu, "PlayGame");
  // Under Play, the showroom: buses to buy with the wallet's coins and cash, and their paint.
  ui::withIcon(engine, ui::button(engine, menuPanel, "Showroom", "Showroom", {{0.38f, 0.212f}, {0.62f, 0.284f}}),
               theme::icon::kCar)
      .onClick.addListener([&engine] { engine.scenes().loadScene("Showroom"); });
  ui::withIcon(engine, ui::button(engine, menuPanel, "Settings", "Settings", {{0.02f, 0.04f}, {0.16f, 0.14f}}),
               theme::icon::kCog)
      .onClick.bind(menu, "Panel_Buttons", std::string("Settings"));
  ui::withIcon(engine, ui::button(engine, menuPanel, "Rate", "Rate", {{0.18f, 0.04f}, {0.32f, 0.14f}}),
               theme::icon::kThumbsUp)
      .onClick.bind(menu, "Panel_Buttons", std::string("Rate"));
  sb::Button& more = ui::withIcon(
      engine, ui::button(engine, menuPanel, "More", "More games", {{0.34f, 0.04f}, {0.52f, 0.14f}}), theme::icon::kGames);
  // Escape with nothing open asks whether to leave.
  ui::withIcon(engine, ui::withKey(ui::button(engine, menuPanel, "Exit", "Exit", {{0.84f, 0.04f}, {0.98f, 0.14f}})),
               theme::icon::kExit)
      .onClick.bind(menu, "Panel_Buttons", std::string("Exit"));

  buildMoreModes(engine, canvas, menuPanel);
  buildSettings(engine, canvas, menu);
  buildExitQuestion(engine, canvas, menu);
  buildMoreGames(engine, canvas, menu, more);
  menu.ProfilePanel = &ui::modalPanel(engine, canvas, "ProfilePanel", {{0.2f, 0.2f}, {0.8f, 0.8f}}, kPanel);
  buildTutorial(engine, canvas, menu);
}

}  // namespace game
