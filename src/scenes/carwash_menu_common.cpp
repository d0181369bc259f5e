// The parts every car-wash screen shares: camera, keepers, scenery, canvas, input block, pop-ups and
// settings.
#include "carwash/_2d_shop.h"
#include "carwash/escape_button_manager.h"
#include "carwash/level_transition.h"
#include "carwash/menu.h"
#include "carwash/menu_manager.h"
#include "carwash/sound_manager.h"
#include "carwash/sound_settings.h"
#include "carwash/wash_animators.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render2d/pointer_view2d.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/carwash_art.h"
#include "scenes/carwash_menu_scenes.h"
#include "scenes/carwash_scene.h"
#include "scenes/screen_theme.h"

namespace game::washmenu {

namespace {
/// The wash bay's sky behind every car-wash screen.
constexpr sb::Color kSky{0.55f, 0.78f, 0.9f, 1};
}  // namespace

// Supplies the building blocks from which the car-wash screens are put together: an orthographic
// camera, long-lived helpers with sounds and a fade veil, a painted backdrop, the canvas and its
// pop-ups. A screen calls them in turn and adds its own parts to what they return. The canvas must
// come before the settings pop-up, which looks up the menu manager on it. Stacking is set by
// numbers: sorting orders 0 to 5 within the backdrop, 10 for the menu canvas and 50 for the veil.
sb::Object& camera(sb::Engine& e) {
  sb::Object& cam = e.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 0, -10});
  auto& camera = cam.addComponent<sb::Camera>();
  camera.orthographic = true;
  camera.orthographicSize = 5;
  camera.clearFlags = sb::CameraClearFlags::SolidColor;
  camera.backgroundColor = kSky;
  camera.nearClipPlane = 0.1f;
  camera.farClipPlane = 200;
  cam.addComponent<sb::PointerView2D>();
  return cam;
}

// Creates the helpers as separate objects, each found or used by its own component. Sounds must be
// built before the lookup of "SoundManager" below, because that lookup decides whether music and
// menu effects are added at all.
void keepers(sb::Engine& e) {
  e.createObject("_2DShop").addComponent<_2DShop>();
  e.createObject("EscapeButtonManager").addComponent<EscapeButtonManager>();
  // The event system itself is the engine's; the object marks where a scene expects it.
  e.createObject("EventSystem");
  game::washscene::buildSounds(e);
  if (sb::Object* player = e.find("SoundManager")) {
    // The music sits on the player itself, apart from the effects the sound switch mutes.
    auto& music = player->addComponent<sb::AudioSource>();
    // An 8 second tone at 262 Hz, looped. It does not start by itself; something has to play it.
    music.clip = sb::AudioClip::makeTone("CarWashMusic", sb::ToneKind::Music, 8, 262);
    music.loop = true;
    music.playOnAwake = false;
    music.setVolume(0.4f);
    struct Effect {
      const char* name;
      sb::ToneKind tone;
      float seconds, hz;
    };
    // Every effect gets its own child object and source, so one can sound without cutting another
    // short.
    for (const Effect& fx : {Effect{"Coins", sb::ToneKind::Jingle, 0.6f, 990},
                             Effect{"PopUpShow", sb::ToneKind::Chime, 0.25f, 660},
                             Effect{"PopUpHide", sb::ToneKind::Click, 0.1f, 500},
                             Effect{"Error", sb::ToneKind::FailJingle, 0.5f, 300}}) {
      auto& src = e.createObject(fx.name, player).addComponent<sb::AudioSource>();
      src.clip = sb::AudioClip::makeTone(fx.name, fx.tone, fx.seconds, fx.hz);
      src.playOnAwake = false;
    }
  }
  sb::Object& faderCanvas = ui::canvas(e, "FaderCanvas");
  // Above the menu canvas at 10, so the veil covers buttons and pop-ups as well.
  faderCanvas.getComponent<sb::Canvas>()->sortingOrder = 50;
  // The canvas may come with a click sound of its own; it is muted if present.
  if (auto* click = faderCanvas.getComponent<sb::AudioSource>()) click->mute = true;
  sb::Object& veil = ui::panel(e, faderCanvas, "Fader", {}, {0, 0, 0, 1});
  // The veil lies over the whole canvas, so taking pointer hits would block every button beneath
  // it, even when faded out.
  veil.getComponent<sb::Image>()->raycastTarget = false;
  // The animator and its controller are in place before LevelTransition joins the same object.
  veil.addComponent<sb::Animator>().setController(
      wash::controller("LevelTransition", {}, {"tOpen", "tClose"}, 1, true));
  veil.addComponent<LevelTransition>();
}

// Paints from back to front by rising order numbers, so the order of the calls does not matter for
// what covers what.
void scenery(sb::Engine& e) {
  using sb::Shape2D;
  using washart::Look;
  washart::sprite(e, nullptr, "Wall", {0, 1.2f}, {18, 7.8f},
                  Look{Shape2D::Box, {0.82f, 0.9f, 0.95f, 1}, "Background", 0});
  for (int i = 0; i < 5; ++i)
    washart::sprite(e, nullptr, "Stripe" + std::to_string(i), {-7.2f + 3.6f * static_cast<float>(i), 1.2f},
                    {0.12f, 7.8f}, Look{Shape2D::Box, {0.72f, 0.82f, 0.9f, 1}, "Background", 1});
  // The floor's top edge is at -4 + 1.3 = -2.7, exactly where the wall ends (1.2 - 3.9).
  washart::sprite(e, nullptr, "Floor", {0, -4}, {18, 2.6f},
                  Look{Shape2D::Box, {0.45f, 0.52f, 0.6f, 1}, "Background", 2});
  // Reaches from -2.83 to -2.67 and so hides the seam between wall and floor.
  washart::sprite(e, nullptr, "FloorEdge", {0, -2.75f}, {18, 0.16f},
                  Look{Shape2D::Box, {0.3f, 0.36f, 0.44f, 1}, "Background", 3});
  // x and y are the place; z holds the diameter, not a depth.
  const sb::Vector3 bubbles[] = {{-7.4f, 3.2f, 0.9f},  {-6.1f, 1.4f, 0.5f}, {-7.8f, -0.6f, 0.6f},
                                 {7.3f, 2.6f, 1.0f},   {6.2f, 0.6f, 0.45f}, {7.7f, -1.2f, 0.7f},
                                 {-4.8f, 3.9f, 0.35f}, {5.0f, 3.8f, 0.4f}};
  for (std::size_t i = 0; i < std::size(bubbles); ++i) {
    const auto& b = bubbles[i];
    washart::sprite(e, nullptr, "Bubble" + std::to_string(i), {b.x, b.y}, {b.z, b.z},
                    Look{Shape2D::Disc, {1, 1, 1, 0.45f}, "Background", 4});
    washart::sprite(e, nullptr, "BubbleRim" + std::to_string(i), {b.x, b.y}, {b.z, b.z},
                    Look{Shape2D::Ring, {1, 1, 1, 0.9f}, "Background", 5});
  }
}

// Adds the MenuManager that settingsPopUp and the screen builders fetch from the canvas without a
// null check.
sb::Object& canvas(sb::Engine& e) {
  sb::Object& c = ui::canvas(e, "Canvas");
  c.getComponent<sb::Canvas>()->sortingOrder = 10;
  if (auto* click = c.getComponent<sb::AudioSource>()) click->mute = true;
  c.addComponent<MenuManager>();
  return c;
}

// Fully transparent and deaf to the pointer at first, so it blocks nothing until its raycastTarget
// is switched on.
sb::Object& blockAll(sb::Engine& e, sb::Object& canvas) {
  sb::Object& block = ui::panel(e, canvas, "BlockAll", {}, {0, 0, 0, 0});
  block.getComponent<sb::Image>()->raycastTarget = false;
  return block;
}

void title(sb::Engine& e, sb::Object& canvas, const std::string& text, ui::Anchors at, int size) {
  auto& t = ui::label(e, canvas, "Title", text, at, size);
  t.color = theme::kPrimary;
  theme::outlined(t, 3);
}

// Nests root, "AnimationHolder" and "Body", and returns the innermost so callers can fill it
// straight away. Callers that need the root climb two parents, so this depth must stay as it is.
// The dim root spans the canvas behind the card.
sb::Object& popUp(sb::Engine& e, sb::Object& canvas, const std::string& name, const std::string& heading,
                  ui::Anchors body) {
  sb::Object& root = ui::panel(e, canvas, name, {}, ui::kDim);
  root.addComponent<sb::CanvasGroup>();
  root.addComponent<Menu>();
  sb::Object& holder = ui::area(e, root, "AnimationHolder", {});
  sb::Object& card = ui::card(e, holder, "Body", body, theme::kPanel);
  auto& t = ui::label(e, card, "Title", heading, {{0.05f, 0.8f}, {0.95f, 0.96f}}, 40);
  t.color = theme::kPrimary;
  // Hidden until opened; content can still be added to the card meanwhile.
  root.setActive(false);
  return card;
}

// Returns the root, unlike popUp, because callers keep it as the thing to open.
sb::Object& settingsPopUp(sb::Engine& e, sb::Object& canvas) {
  sb::Object& body = popUp(e, canvas, "PopUpSettings", "SETTINGS", {{0.3f, 0.2f}, {0.7f, 0.8f}});
  sb::Object& root = *body.parent()->parent();
  auto& settings = root.addComponent<SoundSettings>();
  struct Switch {
    const char* name;
    const char* caption;
    const char* glyph;
    float y;
  };
  // The name serves three times: "SoundOnOff" gives the button "SoundOnOffButton", the handler
  // called on SoundSettings and the off-mark's object. The two switches fill heights 0.52 to 0.72
  // and 0.3 to 0.5, clear of Close, which ends at 0.22.
  for (const Switch& s : {Switch{"SoundOnOff", "Sound", theme::icon::kVolumeOn, 0.52f},
                          Switch{"MusicOnOff", "Music", theme::icon::kMusic, 0.3f}}) {
    sb::Button& b = ui::withIcon(e,
                                 ui::button(e, body, std::string(s.name) + "Button", s.caption,
                                            {{0.12f, s.y}, {0.88f, s.y + 0.2f}}, theme::kBlue),
                                 s.glyph);
    b.onClick.bind(settings, s.name);
    // The off-mark: a red "OFF" badge over the switch's right end.
    sb::Object& mark = ui::panel(e, b.object(), s.name, {{0.78f, 0.2f}, {0.96f, 0.8f}}, theme::kStop);
    // The badge overlaps the button, so it lets taps through to the switch.
    mark.getComponent<sb::Image>()->raycastTarget = false;
    ui::label(e, mark, "Off", "OFF", {}, 24).color = theme::kPaper;
    mark.setActive(false);
  }
  // The argument has to match the object name given to popUp above.
  ui::withIcon(e, ui::button(e, body, "Close", "Close", {{0.3f, 0.06f}, {0.7f, 0.22f}}, theme::kPrimary),
               theme::icon::kCheck)
      .onClick.bind(*canvas.getComponent<MenuManager>(), "ClosePopUpMenu", std::string("PopUpSettings"));
  return root;
}

}  // namespace game::washmenu
