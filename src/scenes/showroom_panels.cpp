// The showroom's vehicle screen (nameplate, bars, browsing, prices, buying), its notices, its first-visit
// tutorial and the driver and mode panels that Select opens.
#include <string>

#include "driving/props/can_conrtoller.h"
#include "garage/charactercustomization.h"
#include "garage/in_app_manager.h"
#include "platform/anim/tween.h"
#include "platform/core/builder.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_style.h"
#include "scenes/customization_panels.h"
#include "scenes/screen_theme.h"
#include "scenes/screen_ui.h"
#include "scenes/showroom_nameplate.h"
#include "scenes/showroom_parts.h"
#include "scenes/showroom_scene.h"
#include "state/funds_counter.h"

namespace game {

namespace {

using ui::Anchors;

// The shop's method is named by a string, so the compiler can't check it: renaming a method there
// means changing the text here too. The same button comes back, which lets the calls nest inside
// `ui::withIcon` and `ui::withKey`.
sb::Button& bound(sb::Button& b, InAppManager& shop, const char* op) {
  b.onClick.bind(shop, op);
  return b;
}

// Sets the colour after `ui::label` has built the text, and returns the label so that a caller can
// go on to set its font or keep its address in the shop.
sb::Text& lightLabel(sb::Engine& engine, sb::Object& parent, const std::string& name, const std::string& text,
                     Anchors at, int size, sb::Color colour = theme::kPaper) {
  sb::Text& t = ui::label(engine, parent, name, text, at, size);
  t.color = colour;
  return t;
}

/// A bar of the vehicle card: its name, and a track with a fill that the showroom sets.
sb::Image& bar(sb::Engine& engine, sb::Object& card, const std::string& name, const char* glyph, float y0, float y1) {
  ui::iconLabel(engine, card, name + "Icon", glyph, {{0.04f, y0}, {0.14f, y1}}, 22, theme::kPrimary);
  sb::Text& label = lightLabel(engine, card, name + "Label", name, {{0.15f, y0}, {0.5f, y1}}, 20);
  label.alignment = sb::TextAnchor::MiddleLeft;
  label.bestFit = true;  // one line at any window width
  // The track takes the right half of the row, inset by 0.05 of the card's height above and below.
  // The speed row, 0.5 to 0.72, gets a track from 0.55 to 0.67. A row must be more than 0.1 high,
  // or the track has no height left.
  sb::Object& track = ui::panel(engine, card, name + "Track", {{0.5f, y0 + 0.05f}, {0.95f, y1 - 0.05f}}, theme::kPanelRaised);
  track.getComponent<sb::Image>()->raycastTarget = false;
  track.addComponent<sb::UiStyle>().cornerRadius = 8;
  sb::Object& fill = ui::panel(engine, track, name, {}, theme::kPrimary);
  auto& image = *fill.getComponent<sb::Image>();
  // As a filled image its visible length comes from the fill amount, not from its anchors. The
  // rect stays as large as the track, and changing one number from 0 to 1 moves the bar.
  image.type = sb::Image::Type::Filled;
  image.fillMethod = sb::Image::FillMethod::Horizontal;
  image.raycastTarget = false;
  auto& style = fill.addComponent<sb::UiStyle>();
  style.cornerRadius = 8;
  style.gradient = 0.3f;
  return image;
}

// Builds what belongs to the vehicle on show and leaves handles to the changing parts in `shop`.
// The name, figures and prices start as empty text because no vehicle has been shown yet.
void buildVehicleCard(sb::Engine& engine, InAppManager& shop, sb::Object& inner, const std::vector<std::string>& names,
                      const std::vector<std::string>& lines) {
  sb::Object& plate = ui::card(engine, inner, "Nameplate", {{0.3f, 0.76f}, {0.7f, 0.88f}}, theme::kPanel);
  // Cards that only inform don't catch the pointer, so a drag that starts on one can still reach
  // what lies behind it. Buttons keep catching it.
  plate.getComponent<sb::Image>()->raycastTarget = false;
  auto& np = plate.addComponent<ShowroomNameplate>();
  ui::iconLabel(engine, plate, "BusIcon", theme::icon::kBus, {{0.03f, 0.45f}, {0.13f, 0.95f}}, 28, theme::kPrimary);
  np.name = &lightLabel(engine, plate, "BusName", "", {{0.14f, 0.45f}, {0.86f, 0.97f}}, 32);
  np.name->font = "bold";
  np.line = &lightLabel(engine, plate, "BusLine", "", {{0.03f, 0.05f}, {0.97f, 0.45f}}, 20, {0.85f, 0.88f, 0.94f, 1});
  // Entry i of both lists belongs to `shop.Obj[i]`. The scene builder appends the vehicle, its
  // name and its line in the same loop pass, and sorting or filtering one list alone would put the
  // wrong name on a bus.
  np.names = names;
  np.lines = lines;

  sb::Object& bars = ui::card(engine, inner, "Bars", {{0.02f, 0.56f}, {0.27f, 0.86f}}, theme::kPanel);
  bars.getComponent<sb::Image>()->raycastTarget = false;
  lightLabel(engine, bars, "Title", "Performance", {{0.05f, 0.74f}, {0.95f, 0.96f}}, 22).font = "bold";
  // The list carries no names, so position is what tells the bars apart: speed, brakes, handling.
  // The rows are 0.22 high with gaps of 0.01, from the top down, and a fourth would not fit under
  // the last, which ends at 0.04.
  shop.ImageUpgradePanelValue = {&bar(engine, bars, "Speed", theme::icon::kSpeed, 0.5f, 0.72f),
                                 &bar(engine, bars, "Brakes", theme::icon::kWarning, 0.27f, 0.49f),
                                 &bar(engine, bars, "Handling", theme::icon::kWheel, 0.04f, 0.26f)};

  ui::withIcon(engine, bound(ui::button(engine, inner, "Previous", "", {{0.02f, 0.4f}, {0.08f, 0.52f}}), shop, "PreviouCar"),
               theme::icon::kLeft);
  ui::withIcon(engine, bound(ui::button(engine, inner, "Next", "", {{0.92f, 0.4f}, {0.98f, 0.52f}}), shop, "NextCar"),
               theme::icon::kRight);

  sb::Object& lock = ui::card(engine, inner, "Lock", {{0.42f, 0.6f}, {0.58f, 0.7f}}, theme::kLocked);
  lock.getComponent<sb::Image>()->raycastTarget = false;
  ui::iconLabel(engine, lock, "LockIcon", theme::icon::kLock, {{0.05f, 0}, {0.3f, 1}}, 26, theme::kPaper);
  lightLabel(engine, lock, "Text", "Locked", {{0.3f, 0}, {0.95f, 1}}, 26).font = "bold";
  shop.Lock = &lock;

  // The prices, and what the wallet holds beside each, so a player sees at once whether it will do.
  sb::Object& prices = ui::card(engine, inner, "Prices", {{0.3f, 0.16f}, {0.7f, 0.29f}}, theme::kPanel);
  prices.getComponent<sb::Image>()->raycastTarget = false;
  ui::iconLabel(engine, prices, "CoinIcon", theme::icon::kCoins, {{0.03f, 0.45f}, {0.1f, 0.98f}}, 26, theme::kPrimary);
  // The card has two columns, coins on the left and cash on the right, with the price in the upper
  // row and the player's balance below it.
  shop.Coin_price = &lightLabel(engine, prices, "Coin_price", "", {{0.1f, 0.45f}, {0.48f, 0.98f}}, 28);
  shop.Coin_price->font = "bold";
  ui::iconLabel(engine, prices, "CashIcon", theme::icon::kCash, {{0.53f, 0.45f}, {0.6f, 0.98f}}, 24, theme::kHappy);
  shop.Cash_price = &lightLabel(engine, prices, "Cash_price", "", {{0.6f, 0.45f}, {0.97f, 0.98f}}, 28);
  shop.Cash_price->font = "bold";
  const sb::Color dimText{0.8f, 0.84f, 0.9f, 1};
  lightLabel(engine, prices, "CoinsHave", "You have", {{0.03f, 0.04f}, {0.28f, 0.45f}}, 18, dimText);
  shop.OurCoins = &lightLabel(engine, prices, "OurCoins", "0", {{0.28f, 0.04f}, {0.48f, 0.45f}}, 20, dimText);
  lightLabel(engine, prices, "CashHave", "You have", {{0.53f, 0.04f}, {0.78f, 0.45f}}, 18, dimText);
  shop.Our_Cash = &lightLabel(engine, prices, "Our_Cash", "0", {{0.78f, 0.04f}, {0.97f, 0.45f}}, 20, dimText);

  sb::Button& buy = ui::withIcon(
      engine, bound(ui::button(engine, inner, "Buy", "Buy", {{0.3f, 0.03f}, {0.49f, 0.14f}}, sb::Color::green()), shop, "Buy"),
      theme::icon::kCoins);
  sb::Button& cash = ui::withIcon(
      engine, bound(ui::button(engine, inner, "Cash_Buy", "Buy", {{0.51f, 0.03f}, {0.7f, 0.14f}}, theme::kBlue), shop, "Cash_Buy"),
      theme::icon::kCash);
  // A purchase that went through is celebrated on the turntable.
  for (sb::Button* b : {&buy, &cash})
    b->onClick.addListener([] {
      // This second listener relies on the bound purchase having run first on the same click, so
      // that `isunlock` already tells the outcome; a vehicle that is still locked gets no effect.
      // The shop is looked up at click time, and with no shop or no current vehicle nothing
      // happens.
      if (InAppManager* s = InAppManager::ins.get())
        if (const CarsInfo* car = s->current(); car && car->isunlock) s->Spawn();
    });
  shop.Buybtn = &buy.object();
  shop.Cash_buy_btn = &cash.object();
  // Select covers 0.4 to 0.6 of the same strip in which Buy covers 0.3 to 0.49 and Cash_Buy 0.51
  // to 0.7, so it overlaps both. It can't be shown together with them, and each has its own handle
  // in the shop to be switched by.
  shop.SelectBtn = &ui::withIcon(engine,
                                 bound(ui::button(engine, inner, "Select", "Select", {{0.4f, 0.03f}, {0.6f, 0.14f}},
                                                  sb::Color::yellow()),
                                       shop, "SelectUnlock"),
                                 theme::icon::kCheck)
                        .object();
  shop.Paint_button = &ui::withIcon(engine,
                                    bound(ui::button(engine, inner, "Paint", "Paint", {{0.78f, 0.03f}, {0.97f, 0.14f}}),
                                          shop, "color_panel_and_other_things"),
                                    theme::icon::kPaint)
                           .object();
}

/// Thumbnails, one per vehicle: a hidden first child holds the index, the face shows it counted from 1.
void buildThumbnails(sb::Engine& engine, InAppManager& shop, sb::Object& parent) {
  sb::Object& strip = ui::area(engine, parent, "vehicles", {{0.02f, 0.03f}, {0.28f, 0.13f}});
  // The count is read once, here, so the vehicles have to be in `shop.Obj` before the screen is
  // built. One added later gets no thumbnail.
  const int count = static_cast<int>(shop.Obj.size());
  // Each thumbnail gets an equal share of the strip: five vehicles make 0.2 each, and the third
  // runs from 0.41 to 0.59 after the margins. The lower bound of 1 avoids dividing by zero when
  // there are no vehicles; the loop then makes no buttons.
  const float w = 1.f / static_cast<float>(std::max(count, 1));
  for (int i = 0; i < count; ++i) {
    const float x0 = static_cast<float>(i) * w;
    sb::Button& b = ui::button(engine, strip, "Thumb" + std::to_string(i), "",
                               {{x0 + 0.01f, 0}, {x0 + w - 0.01f, 1}}, theme::kNeutral);
    sb::Object& index = sb::build::object(engine, "Index", &b.object()).object();
    // The button may already have children of its own, so the index is moved to the front
    // explicitly instead of relying on the order of creation.
    index.setSiblingIndex(0);
    index.addComponent<sb::Text>().text = std::to_string(i);
    index.setActive(false);
    sb::Text& face = ui::label(engine, b.object(), "Number", std::to_string(i + 1), {}, 26);
    face.color = theme::kInk;
    face.font = "bold";
    // One handler serves all the thumbnails and is given the button that was pressed, whose index
    // child tells which vehicle is meant. The third button holds "2" and shows "3".
    b.onClick.bind(shop, "Slider_buttons", &b.object());
  }
  shop.vehicles = &strip;
}

// Each notice is built, wired and then hidden, and its handle is left in the shop, which can bring
// it up later by making it active.
void buildNotices(sb::Engine& engine, InAppManager& shop, sb::Object& canvas) {
  sb::Object& warn = ui::modalPanel(engine, canvas, "WarnPanel", {{0.3f, 0.33f}, {0.7f, 0.67f}}, theme::kPanel);
  ui::iconLabel(engine, warn, "Icon", theme::icon::kWarning, {{0.4f, 0.7f}, {0.6f, 0.95f}}, 40, theme::kFuel);
  shop.WarnText = &lightLabel(engine, warn, "WarnText", "", {{0.05f, 0.42f}, {0.95f, 0.7f}}, 28);
  lightLabel(engine, warn, "Hint", "Finish levels to earn more.", {{0.05f, 0.3f}, {0.95f, 0.44f}}, 20,
             {0.8f, 0.84f, 0.9f, 1});
  // The listener holds a reference that can come back empty, not a bare pointer, so a click after
  // the panel has gone does nothing.
  sb::Ref<sb::Object> warnRef(warn);
  ui::withKey(ui::button(engine, warn, "Ok", "OK", {{0.3f, 0.06f}, {0.7f, 0.26f}}), sb::kBackKey, sb::Key::Return)
      .onClick.addListener([warnRef] {
        if (sb::Object* o = warnRef.get()) o->setActive(false);
      });
  warn.setActive(false);
  shop.WarnPanel = &warn;

  // Despite its name, this notice speaks only of paint. A vehicle purchase is marked by the
  // `Spawn` call in the listener on the two buy buttons.
  sb::Object& done = ui::modalPanel(engine, canvas, "buysuccess", {{0.3f, 0.33f}, {0.7f, 0.67f}}, theme::kPanel,
                                    {0, 0, 0, 0.2f});
  ui::iconLabel(engine, done, "Icon", theme::icon::kPaint, {{0.4f, 0.68f}, {0.6f, 0.95f}}, 40, theme::kPrimary);
  lightLabel(engine, done, "Text", "New paint bought!", {{0.05f, 0.4f}, {0.95f, 0.68f}}, 30).font = "bold";
  sb::Ref<sb::Object> doneRef(done);
  ui::withKey(ui::button(engine, done, "Ok", "OK", {{0.3f, 0.08f}, {0.7f, 0.3f}}, sb::Color::green()), sb::kBackKey,
              sb::Key::Return)
      .onClick.addListener([doneRef] {
        if (sb::Object* o = doneRef.get()) o->setActive(false);
      });
  done.setActive(false);
  shop.buysuccess = &done;

  sb::Object& tutorial = ui::modalPanel(engine, canvas, "Tutorial", {{0.22f, 0.3f}, {0.78f, 0.75f}}, theme::kPanel);
  lightLabel(engine, tutorial, "Title", "Welcome to the showroom", {{0.05f, 0.75f}, {0.95f, 0.95f}}, 34).color =
      theme::kPrimary;
  lightLabel(engine, tutorial, "Text",
             "Browse the buses with the arrows, buy one with coins or cash, paint it, then press Select.",
             {{0.07f, 0.32f}, {0.93f, 0.74f}}, 26);
  // The other two notices hide themselves on OK. This one leaves the closing to the shop's
  // `Tutorial_End`, so no listener here switches the panel off.
  ui::withKey(bound(ui::button(engine, tutorial, "Ok", "Got it", {{0.35f, 0.06f}, {0.65f, 0.26f}}, sb::Color::green()),
                    shop, "Tutorial_End"),
              sb::kBackKey, sb::Key::Return);
  tutorial.setActive(false);
  shop.Tutorial = &tutorial;
}

/// The camera back on the bus, as browsing sees it.
void cameraToBus(sb::Engine& engine, InAppManager& shop) {
  sb::Camera* cam = shop.MainCamera.get();
  const sb::Object* to = shop.campos.get();
  // Without a camera or a marker the view stays where it is, and the callers carry on with their
  // panels.
  if (!cam || !to) return;
  auto& tween = engine.service<sb::Tween>();
  // The move and the turn share one duration and one easing, so they finish together. Changing
  // only one would let the bus drift out of frame on the way.
  tween.moveTo(cam->object(), to->transform().position(), InAppManager::kCameraMoveSeconds).setEase(sb::Ease::InOutQuad);
  tween.rotateTo(cam->object(), to->transform().rotation(), InAppManager::kCameraMoveSeconds).setEase(sb::Ease::InOutQuad);
}

/// Back from the driver panels (or the modes after them) to the vehicles: the way Select came, undone.
void backToVehicles(sb::Engine& engine, sb::Object* modes = nullptr) {
  InAppManager* shop = InAppManager::ins.get();
  if (!shop) return;
  if (modes) modes->setActive(false);
  for (const sb::Ref<sb::Object>& o : {shop->customization, shop->characters})
    if (sb::Object* p = o.get()) p->setActive(false);
  // The thumbnail strip lies inside InappPanel but has an active state of its own. Showing the
  // panel would not bring back a strip that had been switched off by itself, so both are set.
  for (const sb::Ref<sb::Object>& o : {shop->InappPanel, shop->vehicles})
    if (sb::Object* p = o.get()) p->setActive(true);
  cameraToBus(engine, *shop);
  // The orbit control sits on the camera's own object. Switching it on again lets the player turn
  // the view while browsing.
  if (sb::Camera* cam = shop->MainCamera.get())
    if (auto* orbit = cam->object().getComponent<CanConrtoller>()) orbit->setEnabled(true);
}

struct ModeChoice {
  // Serves both as the button's object name and as the argument sent to `Mode_Selection`, so it
  // must stay a value the shop knows. The caption is only for display and can be reworded freely.
  const char* mode;
  const char* caption;
  const char* glyph;
};
constexpr ModeChoice kModes[] = {{"City_Day", "City by day", theme::icon::kSun},
                                 {"City_Night", "City by night", theme::icon::kMoon},
                                 {"offRoad", "Off road", theme::icon::kTree},
                                 {"parkingMode", "Parking", theme::icon::kParking}};

/// Metres: where the drivers stand, between the browsing camera and the turntable (they show only while
/// the driver screen is open).
constexpr sb::Vector3 kDriverStage{0, 0, -10.5f};

/// The driver screen in the showroom's `customization` panel: the drivers, their outfits and cart, and
/// Select leading on to the modes. Returns the drivers' holder, which Select shows as `characters`.
sb::Object& mountDriverScreen(sb::Engine& engine, InAppManager& shop, sb::Object& canvas,
                             sb::Object& customization, sb::Object& modes) {
  // The drivers stand in front of the turntable, facing the browsing camera, with the bus behind them.
  CustomizationMountDef def;
  def.kind = Customization::chracter;
  def.panel = &customization;
  def.stage = kDriverStage;
  def.modepnl = &modes;
  // Read from the shop here, so `buildScreen` has to store InappPanel before it builds the driver
  // panels. The browsing marker below must likewise be set already, which the scene builder does
  // before it calls `buildScreen`.
  def.mainmenupnl = shop.InappPanel.get();
  def.carcampos = shop.campos.get();
  Charactercustomization& cc = mountCharacterCustomization(engine, canvas, def);
  sb::Object& drivers = cc.object();
  // Turned to face the browsing camera and the sun, with the bus behind them; their camera marks turn along.
  drivers.transform().setRotation(sb::Quaternion::euler({0, 180, 0}));
  // Select's camera move and the driver screen's own go to the same place.
  shop.InapToCustomPos = cc.campos.get();
  // No mode screen is passed, because this button belongs to the step before it; only the driver
  // panels are put away.
  if (sb::Button* back = cc.back.get()) back->onClick.addListener([&engine] { backToVehicles(engine); });
  // The modes are shown over the bus, so choosing a driver also has to bring the camera back from
  // the drivers to the browsing view.
  if (sb::Button* select = cc.select.get())
    select->onClick.addListener([&engine, &shop] { cameraToBus(engine, shop); });
  return drivers;
}

void buildDriverPanels(sb::Engine& engine, InAppManager& shop, sb::Object& canvas) {
  sb::Object& customization = ui::area(engine, canvas, "customization", {});
  // The modes come once a driver is chosen: the driver screen's Select shows them, over the bus.
  sb::Object& screen = ui::area(engine, canvas, "ModesScreen", {});
  // A pointer copied into the listener stays usable after this function returns, without capturing
  // a local by reference.
  sb::Object* screenPtr = &screen;
  ui::withIcon(engine, ui::withKey(ui::button(engine, screen, "Back", "Buses", {{0.01f, 0.9f}, {0.15f, 0.99f}})),
               theme::icon::kBack)
      .onClick.addListener([&engine, screenPtr] { backToVehicles(engine, screenPtr); });
  sb::Object& modes = ui::card(engine, screen, "Modes", {{0.2f, 0.03f}, {0.98f, 0.3f}}, theme::kPanel);
  lightLabel(engine, modes, "Title", "Choose a mode", {{0.03f, 0.7f}, {0.97f, 0.97f}}, 28).font = "bold";
  for (std::size_t i = 0; i < std::size(kModes); ++i) {
    // Each button is 0.225 wide at steps of 0.245, so the fourth runs from 0.755 to 0.98. A fifth
    // would start at 1.0, outside the card; adding a mode means narrowing the steps.
    const float x0 = 0.02f + static_cast<float>(i) * 0.245f;
    sb::Button& b = ui::withIcon(
        engine, ui::button(engine, modes, kModes[i].mode, kModes[i].caption, {{x0, 0.08f}, {x0 + 0.225f, 0.62f}},
                           i == 0 ? sb::Color::yellow() : sb::Color::white()),
        kModes[i].glyph);
    b.onClick.bind(shop, "Mode_Selection", std::string(kModes[i].mode));
  }
  // Anchors above 1 put this button over the card while it stays its child, so the two show and
  // hide together. The card spans 0.03 to 0.3 of the screen's height, which places the button at
  // about 0.32 to 0.40.
  sb::Button& dress = ui::withIcon(
      engine,
      bound(ui::button(engine, modes, "Dress", "Fitting room", {{0.76f, 1.08f}, {0.98f, 1.38f}}, sb::Color::white()),
            shop, "Character_scene_call"),
      theme::icon::kHappy);
  (void)dress;
  screen.setActive(false);

  // Both areas have to exist by now, since the driver screen is given the panel it fills and the
  // one its Select leads to.
  sb::Object& characters = mountDriverScreen(engine, shop, canvas, customization, screen);
  customization.setActive(false);
  characters.setActive(false);
  shop.customization = &customization;
  shop.characters = &characters;
}

}  // namespace

namespace showroom {

// Expects the scene builder to have filled `shop.Obj` and set the camera markers. The handles are
// stored as the panels are built, and later steps read earlier ones, so the calls can't be
// reordered freely.
void buildScreen(sb::Engine& engine, InAppManager& shop, sb::Object& canvas, const std::vector<std::string>& names,
                 const std::vector<std::string>& lines) {
  sb::Object& inapp = ui::area(engine, canvas, "InappPanel", {});
  shop.InappPanel = &inapp;
  ui::withIcon(engine, bound(ui::withKey(ui::button(engine, inapp, "Back", "Back", {{0.01f, 0.9f}, {0.13f, 0.99f}})), shop, "Back"),
               theme::icon::kBack);
  sb::Object& bar = ui::area(engine, inapp, "TopBar", {{0.55f, 0.9f}, {0.99f, 0.99f}});
  sb::Ref<sb::Text> cash;
  // The coins label is the return value and the cash label comes back through `cash`, which is
  // used below without a check and so must have been filled by this call.
  sb::Text& coins = ui::balances(engine, bar, cash);
  coins.object().addComponent<FundsCounter>().currency = "coins";
  cash->object().addComponent<FundsCounter>().currency = "cash";

  // The vehicle's controls sit in an area of their own, so they can be hidden while Back and the
  // balances stay on screen.
  sb::Object& inner = ui::area(engine, inapp, "InnerInap", {});
  shop.InnerInap = &inner;
  buildVehicleCard(engine, shop, inner, names, lines);
  buildThumbnails(engine, shop, inner);

  buildPaintPanel(engine, shop, canvas);
  buildDriverPanels(engine, shop, canvas);
  buildNotices(engine, shop, canvas);
}

}  // namespace showroom

}  // namespace game
