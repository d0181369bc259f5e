// "SelectCar": the car wash's carousel of the 22 vehicles on podiums, the star total, settings, Back, and the
// congratulation after a wash.
#include "carwash/_2d_game_data.h"
#include "carwash/_2d_tutorial.h"
#include "carwash/items_slider.h"
#include "carwash/menu_manager.h"
#include "carwash/select_car.h"
#include "carwash/wash_menu_bot.h"
#include "platform/core/engine.h"
#include "platform/physics/2d/collider2d.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/carwash_art.h"
#include "scenes/carwash_menu_scenes.h"
#include "scenes/carwash_pictures.h"
#include "scenes/carwash_scene.h"
#include "scenes/level_layout.h"
#include "scenes/screen_theme.h"

namespace game {

namespace {

/// world units between two carousel panels, and where the middle one stands
constexpr float kSpacing = 9.5f;
constexpr sb::Vector3 kActivePlace{0, -1.8f, 0};

// Builds one panel as a scene root, not as a child of "Carousel", so `x` and kActivePlace add up
// in world units while the parts below are placed relative to the panel.
sb::Object& panel(sb::Engine& e, const std::string& name, float x) {
  using sb::Shape2D;
  using washart::Look;
  sb::Object& p = washart::node(e, nullptr, name, {kActivePlace.x + x, kActivePlace.y});
  // The strip "PodiumTop" is drawn one order above the podium and covers its upper edge: the
  // podium ends at -1.15 + 0.35 = -0.80, the strip at -0.86 + 0.08 = -0.78.
  washart::sprite(e, &p, "Podium", {0, -1.15f}, {8, 0.7f},
                  Look{Shape2D::RoundedBox, {0.2f, 0.5f, 0.85f, 1}, "Background", 10});
  washart::sprite(e, &p, "PodiumTop", {0, -0.86f}, {7.6f, 0.16f},
                  Look{Shape2D::RoundedBox, {0.55f, 0.8f, 1, 1}, "Background", 11});
  washart::node(e, &p, "Item");
  washart::sprite(e, &p, "Lock", {0, 2}, {1, 1}, Look{Shape2D::Disc, {0.42f, 0.45f, 0.5f, 1}, "Effects", 0})
      .setActive(false);
  washart::sprite(e, &p, "TextBG", {0, -1.1f}, {3, 0.6f},
                  Look{Shape2D::RoundedBox, {0.12f, 0.16f, 0.27f, 1}, "Effects", 0})
      .setActive(false);
  return p;
}

// Fills the card that popUp() makes and hands its count text to `select`. `canvas` must already
// carry a MenuManager, because the result of the lookup is used without a check.
sb::Object& congratsPopUp(sb::Engine& e, sb::Object& canvas, SelectCar& select) {
  sb::Object& body =
      washmenu::popUp(e, canvas, "PopUpCongrats", "WELL DONE!", {{0.32f, 0.06f}, {0.68f, 0.68f}});
  ui::iconLabel(e, body, "BigStar", theme::icon::kStar, {{0.3f, 0.5f}, {0.7f, 0.78f}}, 110, theme::kPrimary);
  auto& won = ui::label(e, body, "txtCollectedStars", "", {{0.05f, 0.26f}, {0.95f, 0.5f}}, 40);
  won.color = theme::kPaper;
  select.txtCollectedStars = sb::Ref<sb::Text>(won);
  // The string argument has to match the name given to popUp() above; a rename in one place only
  // would leave OK asking for a pop-up that is not there.
  ui::withIcon(e, ui::button(e, body, "OK", "OK", {{0.3f, 0.06f}, {0.7f, 0.22f}}, theme::kGo),
               theme::icon::kCheck)
      .onClick.bind(*canvas.getComponent<MenuManager>(), "ClosePopUpMenu", std::string("PopUpCongrats"));
  // popUp() returns "Body"; one parent up is "AnimationHolder" and two up is the pop-up itself,
  // which is what the caller stores.
  return *body.parent()->parent();
}

}  // namespace

// SelectCar is added early, and its texts and pop-ups are filled in as the parts get made; the
// slider likewise gets its panels, pictures, buttons and name text step by step.
void buildCarWashSelectScene(sb::Engine& e) {
  _2DGameData::Init(e.prefs(), e.log());
  sb::Object& cam = washmenu::camera(e);
  // The component sits on the camera's object because that object, tagged "MainCamera", is the
  // receiver of the back key.
  auto& select = cam.addComponent<SelectCar>();
  washmenu::keepers(e);
  washmenu::scenery(e);
  // The help pointer shows a first-time player which vehicle to tap.
  washscene::buildHelpPointer(e);

  sb::Object& carousel = washart::node(e, nullptr, "Carousel", {0, -0.6f});
  // One wide box takes the presses for the whole carousel: around y -0.6 it reaches from x -8.9 to
  // 8.9 and from y -3.6 to 2.4.
  carousel.addComponent<sb::BoxCollider2D>().setSize({17.8f, 6});
  auto& slider = carousel.addComponent<ItemsSlider>();
  slider.ActiveItemPosition = kActivePlace;
  // The order runs left to right: previous, current, next.
  slider.ItemPanels = {sb::Ref<sb::Object>(panel(e, "ItemPanelPrev", -kSpacing)),
                       sb::Ref<sb::Object>(panel(e, "ItemPanel", 0)),
                       sb::Ref<sb::Object>(panel(e, "ItemPanelNext", kSpacing))};
  // Only the builders are stored here, and no picture is made yet. The gameplay scene reads the
  // same catalogue in the same order, so an index means the same vehicle in both lists.
  for (auto& def : loadWashVehicles(assetsDir() / "carwash" / "vehicles.json", e.log()))
    slider.ItemPrefabs.push_back(washCarouselPicture(def));

  sb::Object& canvas = washmenu::canvas(e);
  washmenu::title(e, canvas, "CHOOSE A VEHICLE", {{0.2f, 0.84f}, {0.8f, 0.98f}}, 56);
  ui::withIcon(e, ui::button(e, canvas, "btnBack", "", {{0.02f, 0.86f}, {0.1f, 0.98f}}, theme::kNeutral),
               theme::icon::kBack)
      .onClick.bind(select, "btnBackClick");
  ui::withIcon(e, ui::button(e, canvas, "btnSettings", "", {{0.9f, 0.86f}, {0.98f, 0.98f}}, theme::kBlue),
               theme::icon::kCog)
      .onClick.bind(select, "btnSettingsClicked");
  sb::Object& pill = ui::panel(e, canvas, "StarsPill", {{0.4f, 0.72f}, {0.6f, 0.83f}}, theme::kPanel);
  // Both shrink with a narrow window, so the star never runs into the count.
  ui::iconLabel(e, pill, "StarIcon", theme::icon::kStar, {{0.04f, 0}, {0.34f, 1}}, 40, theme::kPrimary).bestFit = true;
  auto& stars = ui::label(e, pill, "Stars", "0", {{0.36f, 0}, {0.96f, 1}}, 44);
  stars.bestFit = true;
  stars.color = theme::kPaper;
  select.txtDispalyStars.push_back(sb::Ref<sb::Text>(stars));

  sb::Button& prev =
      ui::withIcon(e, ui::button(e, canvas, "Prev", "", {{0.02f, 0.42f}, {0.09f, 0.58f}}, theme::kPrimary),
                   theme::icon::kLeft);
  prev.onClick.bind(slider, "btnPreviousCar");
  sb::Button& next =
      ui::withIcon(e, ui::button(e, canvas, "Next", "", {{0.91f, 0.42f}, {0.98f, 0.58f}}, theme::kPrimary),
                   theme::icon::kRight);
  next.onClick.bind(slider, "btnNextCar");
  // The slider holds both arrows as well as receiving their clicks.
  slider.Prev = sb::Ref<sb::Button>(prev);
  slider.Next = sb::Ref<sb::Button>(next);
  auto& name = ui::label(e, canvas, "CarName", "", {{0.3f, 0.09f}, {0.7f, 0.17f}}, 40);
  name.color = theme::kPaper;
  theme::outlined(name, 2);
  slider.txtCarName = sb::Ref<sb::Text>(name);
  auto& hint = ui::label(e, canvas, "Hint", "Swipe to choose, tap the vehicle to wash it",
                         {{0.25f, 0.02f}, {0.75f, 0.08f}}, 24);
  hint.color = theme::kPaper;
  theme::outlined(hint, 2);

  // The pop-ups come after the buttons and labels, so they are drawn over them once shown.
  select.PopUpSettings = sb::Ref<sb::Object>(washmenu::settingsPopUp(e, canvas));
  select.PopUpCongrats = sb::Ref<sb::Object>(congratsPopUp(e, canvas, select));
  // This call has to stay after the last thing added to the canvas, or later children would lie
  // above the cover and escape its block.
  washmenu::blockAll(e, canvas);
  // The bot is present but switched off, so it does nothing until something enables it.
  e.createObject("CarWashMenuBot").addComponent<WashMenuBot>().setEnabled(false);
}

}  // namespace game
