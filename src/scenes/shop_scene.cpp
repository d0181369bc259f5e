// Builds the garage: buses on a turntable, showroom and close views, and every panel of the garage screen.
#include "scenes/shop_scene.h"

#include <fmt/format.h>

#include <string>

#include "driving/props/can_conrtoller.h"
#include "garage/button_ref.h"
#include "garage/mouse_drag_car_rot.h"
#include "garage/shop_manager.h"
#include "garage/vehicle_customization.h"
#include "platform/audio/audio_source.h"
#include "platform/core/builder.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/vehicle/bus_prefab.h"
#include "platform/vehicle/vehicle_operations.h"
#include "scenes/bus_catalog.h"
#include "scenes/props.h"
#include "scenes/screen_theme.h"
#include "scenes/screen_ui.h"
#include "scenes/shop_nameplate.h"
#include "services/ad_available.h"
#include "services/rewarded_coins.h"

namespace {

using game::ui::Anchors;
namespace ui = game::ui;
namespace theme = game::theme;

/// Opaque, so that no button behind a panel seems to belong to it.
constexpr sb::Color kPanel{0.12f, 0.14f, 0.2f, 1};
/// The veil behind the paint and wheel panels: light, since the bus shows the choice.
constexpr sb::Color kLightDim{0, 0, 0, 0.2f};
/// Degrees per second the turntable turns.
constexpr float kTurntableSpeed = 8;
/// Metres: the stage's radius, and where the showroom and close cameras stand.
constexpr float kStageRadius = 7;
constexpr sb::Vector3 kShowroomView{0, 4.5f, -14};
constexpr sb::Vector3 kCloseView{4, 2.2f, -6};
/// Coins a video watched from the "Not enough coins" notice pays.
constexpr int kVideoCoins = 500;
/// Buttons per row of a panel, and each one's share of the row.
constexpr int kButtonsPerRow = 5;
// Columns start 0.2 apart, so a share of 0.19 leaves a gap of 0.01 between neighbours. With the
// left margin of 0.005, the fifth button ends at 0.8 + 0.005 + 0.19 = 0.995, just inside the row.
constexpr float kButtonShare = 0.19f;

void hide(sb::Object& o) { o.setActive(false); }

/// A panel button that places itself by how many buttons its parent already has.
sb::Prefab itemButton(sb::Ref<sb::Object> parent, sb::Color color) {
  // The shop keeps this builder and the buttons come later, so the parent's handle and the colour
  // are captured by value: the arguments themselves are gone by then.
  return [parent, color](sb::Engine& engine) -> sb::Object& {
    // Counted before the new object exists, and that object is created without a parent. Each
    // button must therefore be put under `parent` before the next one is built, or both get the
    // same slot.
    const int slot = parent ? parent->childCount() : 0;
    // Slots fill from left to right, then downward. Slot 6 is column 1 of row 1: x0 = 0.205 and y1
    // = 0.5, so the button spans 0.205 to 0.395 across and 0.02 to 0.5 up. Two rows of five fill
    // the area; an eleventh button would start at its bottom edge and hang below it.
    const float x0 = static_cast<float>(slot % kButtonsPerRow) * 0.2f + 0.005f;
    const float y1 = 1.f - static_cast<float>(slot / kButtonsPerRow) * 0.5f;
    sb::Object& o = engine.createObject("Item");
    auto& rt = sb::RectTransform::of(o);
    rt.anchorMin = {x0, y1 - 0.48f};
    rt.anchorMax = {x0 + kButtonShare, y1};
    rt.sizeDelta = {0, 0};
    o.addComponent<sb::Image>().color = color;
    o.addComponent<sb::Button>();
    auto& ref = o.addComponent<ButtonRef>();
    // The words sit on strips of their own: the paint behind them can be any colour.
    for (const Anchors& strip : {Anchors{{0, 0}, {1, 0.3f}}, Anchors{{0, 0.7f}, {1, 1}}})
      ui::panel(engine, o, "Strip", strip, {theme::kPanel.r, theme::kPanel.g, theme::kPanel.b, 0.92f})
          .getComponent<sb::Image>()
          ->raycastTarget = false;
    // The texts take the same spans as the strips and are made after them, so that the words lie
    // on top.
    ref.busPriceInCoins = &ui::label(engine, o, "Price", "", {{0, 0}, {1, 0.3f}}, 20);
    ref.busOwnedTxt = &ui::label(engine, o, "Owned", "", {{0, 0.7f}, {1, 1}}, 18);
    ref.busPriceInCoins->color = ref.busOwnedTxt->color = theme::kPaper;
    return o;
  };
}

// Puts one bus per catalogue entry on the stage and appends its record to `shop.busData`. The
// records keep the catalogue's order, and so do the nameplate's lists, which are read by the
// shop's current bus index. Leaving out a bus here alone would pair the later buses with the wrong
// names.
void buildBuses(sb::Engine& engine, ShopManager& shop, sb::Object& stage, const std::vector<game::BusDef>& buses,
                sb::Object& cameraObject, CanConrtoller& orbit, sb::Object& showroom, sb::Object& close) {
  for (std::size_t i = 0; i < buses.size(); ++i) {
    const game::BusDef& def = buses[i];
    const int index = static_cast<int>(i);
    sb::VehicleController& vehicle = sb::buildBus(engine, stage.transform().position(), {}, turntableBus(def));
    sb::Object& bus = vehicle.object();
    bus.setName(def.name);
    bus.setParent(&stage);
    // Gravity and forces do not move a kinematic body, so the bus stays where the stage carries
    // it.
    if (auto* rb = bus.getComponent<sb::Rigidbody>()) rb->setIsKinematic(true);
    sb::Object& shell = game::props::dressBus(engine, vehicle, def);

    auto& wheels = bus.addComponent<VehicleCustomization>();
    // Both lists grow by one entry per wheel, even when a wheel has no visual or no hub (the entry
    // is then null). The same index therefore means the same wheel in both.
    for (sb::VehicleWheel& w : sb::VehicleWheels(vehicle)) {
      wheels.defaultWheels.push_back(w.visual);
      // The own hub goes with the own tyre, so it never shows through a catalogue wheel.
      wheels.defaultBreaks.emplace_back(w.visual ? w.visual->findChild("Hub") : nullptr);
    }
    auto& drag = bus.addComponent<MouseDragCarRot>();
    // Only the cameras and the two views are known at this point. `shopcanvas` and `btnback` are
    // filled in by buildShopScene, once the button that leaves the close view exists.
    drag.cancontrol = &orbit;
    drag.camera = &cameraObject;
    drag.campos = &close;
    drag.camerapostion = &showroom;

    BusData data;
    data.busId = game::props::busKey(index);
    data.Name = def.name;
    data.player = &bus;
    // The light is a pale tint of the body colour: a pure red body (1, 0, 0) gives (1, 0.6, 0.6).
    // The share of white keeps a dark bus from getting a dark light.
    data.animationCamere = &sb::build::object(engine, "CameraRig " + def.name)
                                .at({0, 8, -4})
                                .with<sb::Light>([&](sb::Light& l) { l.color = def.body * 0.4f + sb::Color::white() * 0.6f; })
                                .object();
    data.price = def.price;
    // The first bus is marked as owned from the start, as is the first paint of each bus below, so
    // that there is something to use before anything is bought.
    data.isOwned = index == 0;
    data.MeshRend = shell.getComponent<sb::MeshRenderer>();
    data.DefaultTyers = wheels.defaultWheels;
    const auto paints = game::props::busPaints(def, index);
    for (std::size_t p = 0; p < paints.size(); ++p) {
      BusTextures t;
      t.texId = game::props::paintKey(index, static_cast<int>(p));
      t.tex = paints[p];
      // The price depends on the paint's place in the list alone, while the key also takes the bus
      // index. The same place costs the same on each bus, yet each bus has its paints under keys
      // of its own.
      t.price = game::props::paintPrice(static_cast<int>(p));
      t.isTextureUnlocked = p == 0;
      t.texBtnImage = sb::Sprite::create(paints[p]->name, paints[p]);
      data.busTextures.push_back(std::move(t));
    }
    shop.busData.push_back(std::move(data));
  }
}

// Makes a themed button whose click calls the ShopManager method named by the string `op`; a null
// `op` leaves it unbound. It returns the object, not the button, because the shop's fields show
// and hide objects.
sb::Object& toggled(sb::Engine& engine, sb::Object& parent, const std::string& name, const std::string& caption,
                    Anchors at, sb::Color color, ShopManager& shop, const char* op) {
  sb::Button& b = ui::button(engine, parent, name, caption, at, color);
  if (op) b.onClick.bind(shop, op);
  return b.object();
}

// Adds a listener that sets the target's active state to `on`, beside whatever the button already
// does. Two calls on one button swap two panels. The target is held by a handle looked up on each
// click, so a click after it is gone does nothing.
void showOnClick(sb::Button& b, sb::Object& target, bool on) {
  sb::Ref<sb::Object> ref(target);
  b.onClick.addListener([ref, on] {
    if (sb::Object* o = ref.get()) o->setActive(on);
  });
}

void buildScreen(sb::Engine& engine, ShopManager& shop, sb::Object& canvas) {
  sb::Object& bar = ui::area(engine, canvas, "TopBar", {{0.55f, 0.9f}, {0.99f, 0.99f}});
  shop.coinsText = &ui::balances(engine, bar, shop.cashText);

  toggled(engine, canvas, "Left", "<", {{0.02f, 0.45f}, {0.09f, 0.58f}}, sb::Color::white(), shop, "LeftArrow");
  toggled(engine, canvas, "Right", ">", {{0.91f, 0.45f}, {0.98f, 0.58f}}, sb::Color::white(), shop, "RightArrow");
  // Escape works here only while a click at the button's centre would reach it. Once a panel is
  // open its backdrop is in the way, so the same key presses that panel's own closing button
  // instead of leaving the garage.
  ui::withKey(*toggled(engine, canvas, "Back", "Back", {{0.01f, 0.9f}, {0.12f, 0.99f}}, sb::Color::white(), shop, "BackBtn")
                   .getComponent<sb::Button>());
  shop.pointTxt = &ui::label(engine, canvas, "Points", "", {{0.3f, 0.9f}, {0.5f, 0.99f}}, 22);

  shop.iconLock = &ui::label(engine, canvas, "Lock", "LOCKED", {{0.42f, 0.6f}, {0.58f, 0.68f}}, 30).object();
  shop.priceTag = &ui::panel(engine, canvas, "PriceTag", {{0.42f, 0.2f}, {0.58f, 0.28f}}, sb::Color::yellow());
  // A child of the tag, so the price comes and goes with it.
  shop.priceTxt = &ui::label(engine, *shop.priceTag, "Price", "", {}, 28);
  shop.buyBtn = &toggled(engine, canvas, "Buy", "Buy", {{0.42f, 0.08f}, {0.58f, 0.18f}}, sb::Color::green(), shop,
                         "BuyBusWithCoinsFunction");
  sb::Object& play = toggled(engine, canvas, "Play", "Play", {{0.78f, 0.04f}, {0.97f, 0.16f}}, sb::Color::green(), shop,
                             "KillAllEngine");
  // A second call on the same button, bound after the KillAllEngine given when it was made.
  play.getComponent<sb::Button>()->onClick.bind(shop, "PlayBtn");
  ui::withIcon(engine, *play.getComponent<sb::Button>(), theme::icon::kPlay);
  // Found by name, so this must stay the same as the name given to the button above.
  ui::withIcon(engine, *canvas.findChild("Back")->getComponent<sb::Button>(), theme::icon::kBack);
  shop.playBtn = &play;

  // Customization: a choice of paint or wheels.
  sb::Object& custom = ui::modalPanel(engine, canvas, "CustomizationPanel", {{0.25f, 0.2f}, {0.75f, 0.45f}}, kPanel);
  showOnClick(ui::withKey(ui::button(engine, custom, "Close", "X", {{0.9f, 0.7f}, {0.98f, 0.95f}}, sb::Color::red())),
              custom, false);
  sb::Button& customize = ui::withIcon(
      engine, ui::button(engine, canvas, "Customize", "Customize", {{0.03f, 0.04f}, {0.22f, 0.16f}}), theme::icon::kPaint);
  showOnClick(customize, custom, true);
  shop.customizationBtn = &customize.object();
  // Between Customize and Buy: the drivers are chosen on a screen of their own and come back here.
  ui::withIcon(engine, ui::button(engine, canvas, "Drivers", "Drivers", {{0.235f, 0.04f}, {0.4f, 0.16f}}),
               theme::icon::kHappy)
      .onClick.addListener([&engine] { engine.scenes().loadScene("DriverSelection"); });

  sb::Object& texPanel =
      ui::modalPanel(engine, canvas, "TexturePanel", {{0.05f, 0.02f}, {0.95f, 0.36f}}, kPanel, kLightDim);
  // Holds nothing but the paint buttons: itemButton places each one by counting this area's
  // children, so anything else put in here would shift them. The wheel panel's area follows the
  // same rule.
  sb::Object& texButtons = ui::area(engine, texPanel, "Buttons", {{0.02f, 0.05f}, {0.7f, 0.95f}});
  shop.instenTexBtnPos = &texButtons;
  shop.instenTexBtn = itemButton(sb::Ref<sb::Object>(texButtons), sb::Color::white());
  shop.texturePriceTag = &ui::panel(engine, texPanel, "TexturePriceTag", {{0.72f, 0.55f}, {0.86f, 0.9f}}, sb::Color::yellow());
  shop.texturePriceTxt = &ui::label(engine, *shop.texturePriceTag, "Price", "", {}, 26);
  shop.textureBuyBtn = &toggled(engine, texPanel, "TextureBuy", "Buy", {{0.72f, 0.1f}, {0.86f, 0.45f}}, sb::Color::green(),
                                shop, "BuyTextureWithCoinsFunction");
  sb::Button& texClose =
      ui::withKey(ui::button(engine, texPanel, "Close", "X", {{0.9f, 0.7f}, {0.98f, 0.95f}}, sb::Color::red()));
  // Closing with this button also calls the shop's Reset. Code that hides the panel in another way
  // has to make that call itself if it is wanted; ResetWheels on the wheel panel is the same.
  texClose.onClick.bind(shop, "Reset");
  showOnClick(texClose, texPanel, false);

  sb::Object& wheelPanel =
      ui::modalPanel(engine, canvas, "WheelPanel", {{0.05f, 0.02f}, {0.95f, 0.36f}}, kPanel, kLightDim);
  sb::Object& wheelButtons = ui::area(engine, wheelPanel, "Buttons", {{0.02f, 0.05f}, {0.7f, 0.95f}});
  shop.instenWheelBtnPos = &wheelButtons;
  shop.instenWheelBtn = itemButton(sb::Ref<sb::Object>(wheelButtons), {0.8f, 0.8f, 0.8f, 1});
  shop.wheelPriceTag = &ui::panel(engine, wheelPanel, "WheelPriceTag", {{0.72f, 0.55f}, {0.86f, 0.9f}}, sb::Color::yellow());
  shop.wheelPriceTxt = &ui::label(engine, *shop.wheelPriceTag, "Price", "", {}, 26);
  // Unlike the paint's Buy, this one is not bound to a purchase. Its click opens the question
  // below, and the Yes there calls BuyWheelWithCoinsFunction.
  sb::Button& wheelBuy = ui::button(engine, wheelPanel, "WheelBuy", "Buy", {{0.72f, 0.1f}, {0.86f, 0.45f}}, sb::Color::green());
  shop.wheelBuyBtn = &wheelBuy.object();
  sb::Button& wheelClose =
      ui::withKey(ui::button(engine, wheelPanel, "Close", "X", {{0.9f, 0.7f}, {0.98f, 0.95f}}, sb::Color::red()));
  wheelClose.onClick.bind(shop, "ResetWheels");
  showOnClick(wheelClose, wheelPanel, false);

  // One click does three things: it tells the shop, opens the paint panel and closes this choice,
  // so the two panels do not stay open together. Wheels works the same way.
  sb::Button& paintChoice = ui::button(engine, custom, "Paint", "Paint", {{0.05f, 0.15f}, {0.42f, 0.7f}});
  paintChoice.onClick.bind(shop, "OnClickTexBtn");
  showOnClick(paintChoice, texPanel, true);
  showOnClick(paintChoice, custom, false);
  sb::Button& wheelChoice = ui::button(engine, custom, "Wheels", "Wheels", {{0.48f, 0.15f}, {0.85f, 0.7f}});
  wheelChoice.onClick.bind(shop, "OnClickWheelBtn");
  showOnClick(wheelChoice, wheelPanel, true);
  showOnClick(wheelChoice, custom, false);

  // Built after the wheel panel, which stays open beneath it, so that this backdrop covers that
  // panel's buttons and Escape answers No rather than closing the wheels.
  sb::Object& confirm = ui::modalPanel(engine, canvas, "WheelConfirm", {{0.3f, 0.35f}, {0.7f, 0.65f}}, kPanel);
  ui::label(engine, confirm, "Question", "Buy these wheels?", {{0.05f, 0.55f}, {0.95f, 0.9f}}, 28).color = sb::Color::white();
  toggled(engine, confirm, "Yes", "Yes", {{0.1f, 0.1f}, {0.45f, 0.4f}}, sb::Color::green(), shop, "BuyWheelWithCoinsFunction");
  showOnClick(ui::withKey(ui::button(engine, confirm, "No", "No", {{0.55f, 0.1f}, {0.9f, 0.4f}})), confirm, false);
  showOnClick(wheelBuy, confirm, true);
  shop.buyConformationPanelWheels = &confirm;

  // The last of the panels, so that its backdrop covers any other that is still open.
  sb::Object& broke = ui::modalPanel(engine, canvas, "NotEnoughCoins", {{0.3f, 0.35f}, {0.7f, 0.65f}}, kPanel);
  ui::label(engine, broke, "Notice", "Not enough coins", {{0.05f, 0.55f}, {0.95f, 0.9f}}, 30).color = sb::Color::white();
  // A way to earn them here and now; pressable only while a video is ready.
  sb::Button& watch =
      ui::button(engine, broke, "WatchVideo", "Watch video +" + std::to_string(kVideoCoins), {{0.05f, 0.1f}, {0.6f, 0.4f}},
                 sb::Color::yellow());
  // Until adAvailable's first frame says otherwise, there is no video.
  watch.interactable = false;
  watch.object().addComponent<adAvailable>();
  auto& reward = watch.object().addComponent<RewardedCoins>();
  // The caption is made from the same constant, so the sum promised and the sum paid agree.
  reward.amount = kVideoCoins;
  watch.onClick.bind(reward, "watch");
  // Return presses OK as well as Escape; the other panels take Escape alone.
  showOnClick(ui::withKey(ui::button(engine, broke, "Ok", "OK", {{0.65f, 0.1f}, {0.95f, 0.4f}}), sb::kBackKey,
                          sb::Key::Return),
              broke, false);
  shop.dontHaveEnoughMoney = &broke;

  // The panels are made active and hidden here once wired. A new modal panel must join this list,
  // or it stands open with its veil when the garage appears.
  for (sb::Object* panel : {&custom, &texPanel, &wheelPanel, &confirm, &broke}) hide(*panel);
}

/// "Top speed 80 km/h · 9.0 t · 11.5 m long": what tells one bus from another at a glance.
std::string figures(const game::BusDef& bus) {
  // The mass is in kilograms, so 9000 prints as "9.0 t"; the bus's length runs along z.
  return fmt::format("Top speed {:.0f} km/h \u00b7 {:.1f} t \u00b7 {:.1f} m long", bus.maxSpeed, bus.mass / 1000,
                     bus.size.z);
}

void buildNameplate(sb::Engine& engine, sb::Object& screen, const std::vector<game::BusDef>& buses) {
  sb::Object& plate = ui::card(engine, screen, "Nameplate", {{0.3f, 0.74f}, {0.7f, 0.88f}}, theme::kPanel);
  // A card normally stops presses; this one only shows text, so the pointer passes through to what
  // lies behind.
  plate.getComponent<sb::Image>()->raycastTarget = false;
  auto& np = plate.addComponent<game::ShopNameplate>();
  ui::iconLabel(engine, plate, "BusIcon", theme::icon::kBus, {{0.03f, 0.45f}, {0.13f, 0.95f}}, 28,
                           theme::kPrimary);
  // Left empty here: ShopNameplate starts with no bus shown, so its first update with a valid
  // index writes both lines.
  np.name = &ui::label(engine, plate, "BusName", "", {{0.14f, 0.45f}, {0.86f, 0.97f}}, 32);
  np.name->color = theme::kPaper;
  np.name->font = "bold";
  np.stats = &ui::label(engine, plate, "BusStats", "", {{0.03f, 0.05f}, {0.97f, 0.45f}}, 20);
  np.stats->color = {0.85f, 0.88f, 0.94f, 1};
  for (const game::BusDef& b : buses) {
    np.names.push_back(b.name);
    np.statLines.push_back(figures(b));
  }
}

}  // namespace

// The order of steps matters. The shop must exist before buildScreen and buildBuses fill its
// fields, and the buses before the leave button is bound to the drag component of each.
void buildShopScene(sb::Engine& engine) {
  game::props::useWheelCatalogue(engine);
  const auto buses = game::loadBusCatalogOrDefault(SB_ASSETS_DIR, engine.log());

  auto sun = sb::build::object(engine, "Sun").rotated({50, -30, 0});
  sun.add<sb::Light>().shadows = sb::LightShadows::Soft;  // the bus stands on the turntable, not above it
  auto floorObj = sb::build::object(engine, "Floor").scaled({6, 1, 6});
  auto& floor = floorObj.add<sb::MeshRenderer>();
  floor.mesh = sb::Mesh::primitive(sb::PrimitiveType::Plane);
  floor.material()->setMainTexture(sb::Texture::checker("Showroom Floor", {0.75f, 0.75f, 0.78f, 1}, {0.6f, 0.6f, 0.65f, 1}, 16));

  sb::Object& stage = game::props::turntable(engine, {0, 0.05f, 0}, kStageRadius, kTurntableSpeed);
  // This object and CloseView are bare poses without a camera of their own; each bus's drag
  // component is given both. They are placed before lookAt, because the direction depends on the
  // position.
  auto showroom = sb::build::object(engine, "ShowroomView").at(kShowroomView);
  showroom->transform().lookAt(stage.transform().position() + sb::Vector3{0, 1.5f, 0});
  auto close = sb::build::object(engine, "CloseView").at(kCloseView);
  close->transform().lookAt(stage.transform().position() + sb::Vector3{0, 1.2f, 0});
  auto cam = sb::build::object(engine, "Main Camera").tag("MainCamera").at(kShowroomView);
  // The camera takes over the showroom view's position and rotation, so the scene opens on exactly
  // that view.
  cam->transform().setRotation(showroom->transform().rotation());
  cam.add<sb::Camera>();
  cam.add<sb::AudioListener>();
  CanConrtoller& orbit = game::props::orbitCamera(engine, cam, stage);

  sb::Object& canvas = ui::canvas(engine, "Canvas");
  auto shopObj = sb::build::object(engine, "ShopManager");
  auto& shop = shopObj.add<ShopManager>();
  shop.music = &shopObj.add<sb::AudioSource>();
  // The garage's own tune: the calm menu loop a fourth lower (four bars of 2.4 s, three times over).
  shop.music->clip = sb::AudioClip::makeTone("garage music", sb::ToneKind::MenuMusic, 28.8f, 196);
  shop.music->loop = true;
  shop.mainCamera = cam->getComponent<sb::Camera>();
  shop.numberOfTexBtn = game::props::kPaintsPerBus;
  shop.numberOfWheelBtn = 6;

  // Before the garage screen, so that its panels' backdrops cover them too; clear of the ">" arrow below them.
  ui::button(engine, canvas, "ZoomIn", "+", {{0.93f, 0.78f}, {0.99f, 0.88f}})
      .onClick.addListener([&engine] {
        // The bus is looked up at the moment of the click, so one pair of zoom buttons serves
        // whichever bus is current. With no shop, no current bus or no drag component, the click
        // does nothing.
        if (auto* s = ShopManager::instance.get())
          if (BusData* b = s->currentBus())
            if (auto* d = b->player->getComponent<MouseDragCarRot>()) d->zoomin();
      });
  ui::button(engine, canvas, "ZoomOut", "-", {{0.93f, 0.66f}, {0.99f, 0.76f}})
      .onClick.addListener([] {
        if (auto* s = ShopManager::instance.get())
          if (BusData* b = s->currentBus())
            if (auto* d = b->player->getComponent<MouseDragCarRot>()) d->zoomout();
      });
  // The garage's panels, buttons and nameplate all sit under this one area, so a single call shows
  // or hides them. The zoom and leave buttons stay outside it and remain usable without it.
  sb::Object& screen = ui::area(engine, canvas, "Garage", {});
  buildScreen(engine, shop, screen);
  buildBuses(engine, shop, stage, buses, cam, orbit, showroom, close);

  // Takes the same rectangle and the same key as the garage's own Back. The two do not compete,
  // because this one is hidden at the start and hides itself again when its click brings the
  // garage screen back.
  sb::Button& leave = ui::withIcon(
      engine, ui::withKey(ui::button(engine, canvas, "BtnBack", "Back", {{0.01f, 0.9f}, {0.12f, 0.99f}})), theme::icon::kBack);
  // The button is shared by all the buses: each drag component gets it and the screen, and a click
  // calls `back` on every one of them, not just on the current bus.
  for (BusData& bus : shop.busData)
    if (auto* drag = bus.player->getComponent<MouseDragCarRot>()) {
      drag->shopcanvas = &screen;
      drag->btnback = &leave.object();
      leave.onClick.bind(*drag, "back");
    }
  showOnClick(leave, screen, true);
  showOnClick(leave, leave.object(), false);
  hide(leave.object());
  buildNameplate(engine, screen, buses);
  game::props::fpsLabel(engine, canvas);
}
