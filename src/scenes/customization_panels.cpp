// The character customization screen: the drivers on their root, the driver panel and the outfit shop.
#include "scenes/customization_panels.h"

#include <string>

#include "garage/charactercustomization.h"
#include "garage/driver_nameplate.h"
#include "platform/audio/audio_source.h"
#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/customization_shop_panels.h"
#include "scenes/driver_cast.h"
#include "scenes/screen_theme.h"
#include "scenes/screen_ui.h"
#include "state/funds_counter.h"

namespace game {

namespace {

using ui::Anchors;
namespace theme = game::theme;

/// Metres: how far in front of a driver the overview camera stands, and how high.
constexpr float kOverviewDistance = 2.9f, kOverviewHeight = 1.0f;
/// Share of a close view's distance the camera stands aside, so the driver shows clear of the wardrobe.
constexpr float kAside = 0.32f;

// Makes an empty object for a camera pose: `distance` in front of the focus along +Z, raised by 8%
// of it, and turned to look back. Position and target shift by the same side offset, so the line
// of sight keeps its direction and the driver just moves off centre. The overview, with distance
// 2.9, focus height 1 and no aside, stands 1.232 m above the parent's origin. The parent's
// rotation is not applied to these offsets.
sb::Object& marker(sb::Engine& engine, sb::Object& parent, const std::string& name, sb::Vector3 focus, float distance,
                   float aside = kAside) {
  const sb::Vector3 side{distance * aside, 0, 0};
  sb::Object& m = sb::build::object(engine, name, &parent).object();
  m.transform().setPosition(parent.transform().position() + focus + side + sb::Vector3{0, distance * 0.08f, distance});
  m.transform().lookAt(parent.transform().position() + focus + side);
  return m;
}

// Makes the driver panel's controls and hands them to `cc` as references. Back, Previous, Next and
// Select get no click action here; Customize and Emote do.
void buildDriverPanel(sb::Engine& engine, sb::Object& screen, Charactercustomization& cc) {
  sb::Object& panel = ui::area(engine, screen, "Character_Panel", {});
  cc.Character_Panel = panel;

  sb::Button& back = ui::withIcon(
      engine, ui::withKey(ui::button(engine, panel, "Back", "Back", {{0.01f, 0.9f}, {0.12f, 0.99f}})), theme::icon::kBack);
  cc.back = back;

  sb::Object& plate = ui::card(engine, panel, "Nameplate", {{0.36f, 0.76f}, {0.64f, 0.88f}}, theme::kPanel);
  // The plate is display only, so it must not catch pointer hits meant for what lies behind it.
  plate.getComponent<sb::Image>()->raycastTarget = false;
  sb::Text& name = ui::label(engine, plate, "DriverName", "", {{0.05f, 0.4f}, {0.95f, 0.98f}}, 34);
  name.color = theme::kPaper;
  name.font = "bold";
  auto& nameplate = name.object().addComponent<DriverNameplate>();
  nameplate.screen = cc;
  // Names are pushed in driver index order, the same order in which buildDriverCast fills
  // `cc.Character`, so one index serves both lists.
  for (int i = 0; i < driverCount(); ++i) nameplate.names.push_back(driverName(i));
  ui::label(engine, plate, "Role", "School-bus driver", {{0.05f, 0.04f}, {0.95f, 0.42f}}, 20).color = {0.85f, 0.88f, 0.94f, 1};

  sb::Object& lock = ui::iconLabel(engine, panel, "Lock", theme::icon::kLock, {{0.46f, 0.5f}, {0.54f, 0.62f}}, 48,
                                   theme::kLocked)
                         .object();
  cc.Lock = lock;
  sb::Object& price = ui::card(engine, panel, "Price", {{0.66f, 0.79f}, {0.78f, 0.86f}}, theme::kPanel);
  sb::Text& priceText = ui::label(engine, price, "Price_Panel_Val", "", {}, 26);
  priceText.color = theme::kHappy;
  priceText.font = "bold";
  cc.Price_Panel_Val = &priceText;

  cc.previos = ui::withIcon(engine, ui::button(engine, panel, "Previous", "", {{0.26f, 0.42f}, {0.32f, 0.56f}}),
                            theme::icon::kLeft);
  cc.next = ui::withIcon(engine, ui::button(engine, panel, "Next", "", {{0.68f, 0.42f}, {0.74f, 0.56f}}),
                         theme::icon::kRight);
  sb::Button& select = ui::withIcon(
      engine, ui::button(engine, panel, "Select", "Select", {{0.39f, 0.04f}, {0.61f, 0.15f}}, theme::kGo),
      theme::icon::kCheck);
  cc.select = select;
  // The button's own caption doubles as the component's text, found by name: the child must stay
  // called "Caption".
  cc.Character_Buy_Text = select.object().findChild("Caption")->getComponent<sb::Text>();
  sb::Button& customize = ui::withIcon(
      engine, ui::button(engine, panel, "Customize", "Customize", {{0.14f, 0.04f}, {0.36f, 0.15f}}, theme::kPrimary),
      theme::icon::kPaint);
  cc.btn_customization = customize;
  // The wardrobe takes the screen; the refresh brings this panel back.
  sb::Ref<sb::Object> panelRef(panel);
  // The listener keeps a Ref and asks it at click time, so a click after the panel is gone does
  // nothing.
  customize.onClick.addListener([panelRef] {
    if (sb::Object* p = panelRef.get()) p->setActive(false);
  });
  sb::Button& emote = ui::withIcon(
      engine, ui::button(engine, panel, "Emote", "Say hi", {{0.64f, 0.04f}, {0.86f, 0.15f}}, theme::kBlue),
      theme::icon::kHappy);
  // The method is bound by its name as a string; renaming it means changing this line too.
  emote.onClick.bind(cc, "Emotes");
}

// The coins text is returned while the cash text comes back through `cash`, which is checked
// before it gets a counter. `Our_coins` and `Character_Coins_val` point at the same text, so a
// write through one shows in the other.
void buildBalances(sb::Engine& engine, sb::Object& screen, Charactercustomization& cc) {
  sb::Object& bar = ui::area(engine, screen, "TopBar", {{0.62f, 0.9f}, {0.99f, 0.99f}});
  sb::Ref<sb::Text> cash;
  sb::Text& coins = ui::balances(engine, bar, cash);
  coins.object().addComponent<FundsCounter>().currency = "coins";
  if (sb::Text* c = cash.get()) c->object().addComponent<FundsCounter>().currency = "cash";
  cc.Our_coins = &coins;
  cc.Our_cash = cash;
  cc.Character_Coins_val = &coins;
}

}  // namespace

// The order matters: the cast is built first, its records move into the component, each category
// gets its camera marker, and then the panels are built. The colour panel walks `cc.Character`, so
// the drivers must be in place before buildShopPanels runs.
Charactercustomization& mountCharacterCustomization(sb::Engine& engine, sb::Object& canvas,
                                                    const CustomizationMountDef& def) {
  sb::Object& root = def.characters ? *def.characters : sb::build::object(engine, "Characters").at(def.stage).object();
  DriverCast cast = buildDriverCast(engine, root, {false, true});
  // All drivers stand on the same spot, so the figures after the first start hidden; otherwise
  // they would overlap.
  for (std::size_t i = 1; i < cast.drivers.size(); ++i)
    if (sb::Object* figure = cast.drivers[i].Character.get()) figure->setActive(false);

  auto& cc = root.addComponent<Charactercustomization>();
  cc.customization = def.kind;
  cc.Character = std::move(cast.drivers);
  for (Characters& driver : cc.Character)
    for (std::size_t g = 0; g < driver.Category.size() && g < cast.views.size(); ++g)
      if (g < cast.views.size()) {
        // The drivers stand on one spot: one camera pose per category serves them all.
        const std::string name = "View " + driver.Category[g].Name;
        // The first driver to have a category creates its marker, and later drivers find it by
        // name. A marker of that name already on a root passed in by the host is used as it is.
        sb::Object* view = root.findChild(name);
        if (!view) view = &marker(engine, root, name, cast.views[g].focus, cast.views[g].distance);
        driver.Category[g].CameraTransformPosition = view;
      }
  // A host's own marker wins. The one made here passes 0 for `aside`, because no wardrobe covers
  // the overview and the driver can stand in the centre.
  sb::Object& overview = def.campos ? *def.campos
                                    : marker(engine, root, "Overview", {0, kOverviewHeight, 0}, kOverviewDistance, 0);
  cc.campos = overview;
  // Without a host marker this falls back to the overview, so the reference is set in either case.
  cc.carcampos = def.carcampos ? def.carcampos : &overview;
  cc.modepnl = def.modepnl;
  cc.mainmenupnl = def.mainmenupnl;
  cc.vehiclescript = def.vehiclescript;
  // The root carries the component as well as the drivers, so deactivating it through this
  // reference also stops the component until something else wakes the root.
  cc.chracterscript = root;
  // The canvas clicks for every themed button already; the shop plays that same source.
  cc.Click = canvas.getComponent<sb::AudioSource>();

  sb::Object& screen = def.panel ? *def.panel : ui::area(engine, canvas, "Customization", {});
  cc.customizationpnl = screen;
  // Panels built later are drawn over earlier ones, so the balances come last and stay visible
  // above the driver panel and the shop.
  buildDriverPanel(engine, screen, cc);
  customization::buildShopPanels(engine, screen, cc);
  buildBalances(engine, screen, cc);
  // This can arise when the host passes in a root that has a parent; the default "Characters"
  // object is made without one. The screen is still returned, only with the warning logged.
  if (root.transform().parent() != nullptr)
    engine.log().warning("The drivers' holder is not a root object: the customization screen will not outlive its scene");
  return cc;
}

}  // namespace game
