// "MainScene": the car wash's home screen with Play, settings and Back, the rating request and the daily
// reward.
#include "carwash/daily_rewards.h"
#include "carwash/home_scene.h"
#include "carwash/menu_manager.h"
#include "carwash/notifications_manager.h"
#include "carwash/rate.h"
#include "carwash/wash_menu_bot.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/carwash_art.h"
#include "scenes/carwash_menu_scenes.h"
#include "scenes/carwash_pictures.h"
#include "scenes/carwash_vehicles.h"
#include "scenes/level_layout.h"
#include "scenes/screen_theme.h"

namespace game {

namespace {

// Builds the home screen in layers: camera and shared keepers first, then the backdrop with a show
// vehicle, then the canvas with its buttons and pop-ups. Buttons are tied to handlers by method
// name, so renaming a handler means changing the string here too. The rating and daily reward
// pop-ups start hidden, and the menu manager on the canvas receives references to both, while the
// home component on the camera receives the settings pop-up. The canvas has to exist before any of
// these, since its menu manager is fetched from it.
sb::Object& ratePopUp(sb::Engine& e, sb::Object& canvas) {
  sb::Object& body =
      washmenu::popUp(e, canvas, "PopUpRate", "ENJOYING THE CAR WASH?", {{0.22f, 0.18f}, {0.78f, 0.82f}});
  // popUp returns the card, which sits two levels below the pop-up's root. A level added or
  // removed there would make this climb end on the wrong object.
  sb::Object& root = *body.parent()->parent();
  auto& rate = root.addComponent<Rate>();
  ui::label(e, body, "Question", "How many stars would you give us?", {{0.05f, 0.66f}, {0.95f, 0.78f}}, 28)
      .color = theme::kPaper;
  sb::Object& content = ui::area(e, body, "ContentHolder", {{0.05f, 0.38f}, {0.95f, 0.64f}});
  sb::Object& stars = ui::area(e, content, "StarsHolder", {});
  // Counts from 1 because i is also the rating passed to RateClicked. Each star is 0.16 wide at
  // steps of 0.186, so the fifth runs from 0.784 to 0.944 of the row.
  for (int i = 1; i <= 5; ++i) {
    const float x0 = 0.04f + 0.186f * static_cast<float>(i - 1);
    sb::Button& b = ui::withIcon(e,
                                 ui::button(e, stars, "StarBG" + std::to_string(i), "",
                                            {{x0, 0.05f}, {x0 + 0.16f, 0.95f}}, theme::kPanelRaised),
                                 theme::icon::kStar);
    b.onClick.bind(rate, "RateClicked", i);
    // The lit star is a second glyph in the primary colour, laid over the button and hidden at
    // first, so lighting a star means activating this child.
    sb::Text& lit = ui::label(e, b.object(), "Star", theme::icon::kStar, {}, 44);
    lit.font = "icons";
    lit.color = theme::kPrimary;
    lit.object().setActive(false);
  }
  ui::button(e, body, "NoThanks", "No, thanks", {{0.3f, 0.08f}, {0.7f, 0.24f}}, theme::kNeutral)
      .onClick.bind(rate, "NoThanks");
  return root;
}

// The component goes on the canvas and not on the pop-up's root, which popUp leaves inactive; this
// way its own object stays active while the pop-up is hidden. It reaches the pop-up through the
// popUp reference. The Rate component, in contrast, sits on its pop-up's root.
DailyRewards& dailyReward(sb::Engine& e, sb::Object& canvas) {
  sb::Object& body =
      washmenu::popUp(e, canvas, "DailyReward", "DAILY REWARD", {{0.15f, 0.12f}, {0.85f, 0.88f}});
  sb::Object& root = *body.parent()->parent();
  auto& rewards = canvas.addComponent<DailyRewards>();
  rewards.popUp = sb::Ref<sb::Object>(root);
  sb::Object& coins = ui::area(e, body, "CoinsHolder", {{0.35f, 0.66f}, {0.65f, 0.8f}});
  sb::Object& pill = ui::panel(e, coins, "AnimationHolder", {}, theme::kPanelRaised);
  ui::iconLabel(e, pill, "StarIcon", theme::icon::kStar, {{0.05f, 0}, {0.3f, 1}}, 34, theme::kPrimary);
  auto& total = ui::label(e, pill, "Text", "0", {{0.3f, 0}, {0.95f, 1}}, 40);
  total.color = theme::kPaper;
  sb::Object& days = ui::area(e, body, "Days", {{0.03f, 0.26f}, {0.97f, 0.62f}});
  // Six cards 0.15 wide at steps of 0.165 leave gaps of 0.015; the last ends at 0.985. A seventh
  // would start at 1.0, outside the row.
  for (int d = 1; d <= 6; ++d) {
    const float x0 = 0.01f + 0.165f * static_cast<float>(d - 1);
    sb::Object& day =
        ui::panel(e, days, "Day" + std::to_string(d), {{x0, 0.04f}, {x0 + 0.15f, 0.96f}}, theme::kNeutral);
    ui::label(e, day, "DayName", "Day " + std::to_string(d), {{0, 0.72f}, {1, 0.96f}}, 24);
    // A gold star with a dark rim reads on the pale day card; it keeps left of the day's tick.
    theme::outlined(
        ui::iconLabel(e, day, "StarIcon", theme::icon::kStar, {{0.04f, 0.36f}, {0.64f, 0.7f}}, 40, theme::kPrimary), 2)
        .bestFit = true;
    ui::label(e, day, "NumberText", "0", {{0, 0.08f}, {1, 0.34f}}, 30);
    // The tick of a day already reached in the streak.
    sb::Object& tick = ui::panel(e, day, "Image", {{0.66f, 0.4f}, {0.96f, 0.66f}}, theme::kGo);
    // The tick is only a mark, so it takes no pointer hits.
    tick.getComponent<sb::Image>()->raycastTarget = false;
    ui::iconLabel(e, tick, "Tick", theme::icon::kCheck, {}, 22, theme::kPaper);
    tick.setActive(false);
  }
  ui::withIcon(e, ui::button(e, body, "Collect", "Collect", {{0.32f, 0.05f}, {0.68f, 0.2f}}, theme::kGo),
               theme::icon::kCheck)
      .onClick.bind(rewards, "Collect");
  return rewards;
}

}  // namespace

// Pop-ups are wired after the buttons, which works because the handlers run on a click, once the
// whole scene stands.
void buildCarWashHomeScene(sb::Engine& e) {
  sb::Object& cam = washmenu::camera(e);
  auto& home = cam.addComponent<HomeScene>();
  washmenu::keepers(e);
  washmenu::scenery(e);
  // A clean vehicle gleaming in the bay.
  auto vehicles = loadWashVehicles(assetsDir() / "carwash" / "vehicles.json", e.log());
  // With no vehicles loaded the bay stays empty and the rest of the screen is built as usual.
  if (!vehicles.empty()) {
    // The stand carries both place and scale, so the picture below it needs no changes of its own
    // and shows at 0.55 of its size.
    sb::Object& stand = washart::node(e, nullptr, "ShowVehicle", {0, -2.2f});
    stand.transform().setLocalScale({0.55f, 0.55f, 1});
    sb::Object& car = e.instantiate(washCarouselPicture(vehicles.front()), &stand);
    // Relative to the stand, so the vehicle ends up at (0, -2.2) in the scene.
    car.transform().setLocalPosition({0, 0, 0});
  }
  sb::Object& canvas = washmenu::canvas(e);
  // Dereferenced without a check because washmenu::canvas adds this component to the canvas it
  // returns.
  auto& menus = *canvas.getComponent<MenuManager>();
  home.menuManager = sb::Ref<MenuManager>(menus);
  washmenu::title(e, canvas, "CAR WASH", {{0.2f, 0.72f}, {0.8f, 0.94f}}, 96);

  ui::withIcon(e, ui::button(e, canvas, "btnPlay", "PLAY", {{0.38f, 0.06f}, {0.62f, 0.2f}}, theme::kPrimary),
               theme::icon::kPlay)
      .onClick.bind(home, "btnPlayClick");
  ui::withIcon(e, ui::button(e, canvas, "btnSettings", "", {{0.9f, 0.86f}, {0.98f, 0.98f}}, theme::kBlue),
               theme::icon::kCog)
      .onClick.bind(home, "btnSettingsClicked");
  ui::withIcon(e, ui::button(e, canvas, "btnBack", "", {{0.02f, 0.86f}, {0.1f, 0.98f}}, theme::kNeutral),
               theme::icon::kBack)
      .onClick.bind(menus, "BtnBack");

  home.PopUpSettings = sb::Ref<sb::Object>(washmenu::settingsPopUp(e, canvas));
  menus.ratePopUp = sb::Ref<sb::Object>(ratePopUp(e, canvas));
  menus.dailyaReward = sb::Ref<DailyRewards>(dailyReward(e, canvas));
  e.createObject("NotificationsManager").addComponent<NotificationsManager>();
  washmenu::blockAll(e, canvas);
  // The bot is placed in the scene switched off and does nothing until it is enabled.
  e.createObject("CarWashMenuBot").addComponent<WashMenuBot>().setEnabled(false);
}

}  // namespace game
