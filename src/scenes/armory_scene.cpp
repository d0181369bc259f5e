// Builds "Armory": the weapons on their turntable, the stat card, skins, price and buy controls, and panels.
#include <string>

#include "othermodes/choice_highlight.h"
#include "othermodes/in_app_manager_armory.h"
#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/othermodes_scenes.h"
#include "scenes/screen_theme.h"
#include "scenes/screen_ui.h"
#include "scenes/weapon_stage.h"
#include "services/ad_available.h"

namespace game {

namespace {

using ui::Anchors;

/// One weapon's figures: coins, bar fills 0..1 (damage, accuracy, power, range), skin prices after skin 0.
struct WeaponFigures {
  // Coins for the weapon; buildArmoryScene also uses it as the price of skin 0.
  int price;
  float damage, accuracy, power, range;
  int skin1, skin2;
};
// Row i belongs to stage.weapons[i], so the rows must follow the stage's order. A new weapon kind
// without a row would compile and get zeros: free, with empty bars.
const WeaponFigures kFigures[art::kWeaponKinds] = {
    {0, 0.45f, 0.7f, 0.4f, 0.6f, 150, 250},
    {800, 0.6f, 0.55f, 0.5f, 0.5f, 200, 300},
    {1500, 0.8f, 0.4f, 0.85f, 0.45f, 300, 450},
    {2500, 0.7f, 0.65f, 0.7f, 0.8f, 400, 600},
};
// Runs parallel to kStatColours and sets the order in which buildStats fills the armory's stat
// lists, so all of them must change together.
const char* const kStatNames[] = {"Damage", "Accuracy", "Power", "Range"};
const sb::Color kStatColours[] = {
    {0.95f, 0.4f, 0.35f, 1}, {0.35f, 0.75f, 0.95f, 1}, theme::kPrimary, theme::kHappy};

// Returns the label so that callers can set its alignment in the same statement or keep its
// address for the armory.
sb::Text& paperLabel(sb::Engine& engine, sb::Object& parent, const std::string& name, const std::string& text,
                     Anchors at, int size) {
  sb::Text& t = ui::label(engine, parent, name, text, at, size);
  t.color = theme::kPaper;
  return t;
}

/// A pill of the top bar: a glyph and a number.
sb::Text& pill(sb::Engine& engine, sb::Object& canvas, const std::string& name, const char* glyph,
               sb::Color tint, Anchors at) {
  // The card and glyph take suffixed names, while the number keeps the bare `name`. The returned
  // text shows "0" until the armory writes to it.
  sb::Object& card = ui::card(engine, canvas, name + "Pill", at, theme::kPanel);
  ui::iconLabel(engine, card, name + "Glyph", glyph, {{0.04f, 0}, {0.3f, 1}}, 26, tint);
  sb::Text& value = paperLabel(engine, card, name, "0", {{0.3f, 0}, {0.95f, 1}}, 30);
  return value;
}

// Builds one row per stat and appends its number and bar to two armory lists, so entry i in both
// is stat i.
void buildStats(sb::Engine& engine, sb::Object& canvas, InAppManagerArmory& armory) {
  sb::Object& card = ui::card(engine, canvas, "StatsCard", {{0.015f, 0.32f}, {0.3f, 0.8f}}, theme::kPanel);
  armory.WeaponName = &paperLabel(engine, card, "WeaponName", "", {{0.05f, 0.82f}, {0.95f, 0.97f}}, 30);
  armory.WeaponName->font = "bold";
  for (int i = 0; i < 4; ++i) {
    // Rows start at 0.78, 0.59, 0.40 and 0.21 of the card's height. Each takes 0.16 (text above,
    // bar below), which leaves 0.03 between rows and ends the last one at 0.05.
    const float top = 0.78f - 0.19f * static_cast<float>(i);
    paperLabel(engine, card, std::string(kStatNames[i]) + "Label", kStatNames[i],
               {{0.06f, top - 0.08f}, {0.7f, top}}, 22)
        .alignment = sb::TextAnchor::MiddleLeft;
    sb::Text& value = paperLabel(engine, card, std::string(kStatNames[i]) + "Value", "",
                                 {{0.7f, top - 0.08f}, {0.94f, top}}, 22);
    value.alignment = sb::TextAnchor::MiddleRight;
    armory.UpgradePanelValue.emplace_back(value);
    sb::Object& track = ui::panel(engine, card, std::string(kStatNames[i]) + "Track",
                                  {{0.06f, top - 0.16f}, {0.94f, top - 0.09f}}, theme::kPanelRaised);
    theme::styleButton(track);
    sb::Object& fill = ui::panel(engine, track, "Fill", {}, kStatColours[i]);
    auto& bar = *fill.getComponent<sb::Image>();
    // A filled image is cut off at its fill amount, so a 0..1 figure can drive the bar without
    // resizing it.
    bar.type = sb::Image::Type::Filled;
    bar.fillMethod = sb::Image::FillMethod::Horizontal;
    bar.raycastTarget = false;
    armory.ImageUpgradePanelValue.emplace_back(bar);
  }
}

// Builds three skin buttons, each with a picture that the armory can change and a ring that
// follows the armory's chosen skin.
void buildSkins(sb::Engine& engine, sb::Object& canvas, InAppManagerArmory& armory) {
  sb::Object& card = ui::card(engine, canvas, "SkinsCard", {{0.015f, 0.03f}, {0.45f, 0.29f}}, theme::kPanel);
  paperLabel(engine, card, "Title", "Skins", {{0.04f, 0.74f}, {0.96f, 0.97f}}, 24).alignment =
      sb::TextAnchor::MiddleLeft;
  // Handlers are bound by name, so a misspelling here would not be caught by the compiler. The
  // names count from 1 while skin indexes count from 0: BTN_Skin_1 sits on skin 0.
  const char* const ops[] = {"BTN_Skin_1", "BTN_Skin_2", "BTN_Skin_3"};
  for (int s = 0; s < 3; ++s) {
    // Left edges fall at 0.04, 0.36 and 0.68; a width of 0.28 leaves gaps of 0.04 and a right
    // margin equal to the left.
    const float x = 0.04f + 0.32f * static_cast<float>(s);
    sb::Button& b =
        ui::button(engine, card, "Skin" + std::to_string(s + 1), "", {{x, 0.08f}, {x + 0.28f, 0.74f}});
    b.onClick.bind(armory, ops[s]);
    auto& look = b.object().addComponent<ChoiceHighlight>();
    // The ring asks the armory for its current skin instead of being told, so no handler has to
    // update it. It holds a Ref, which is tested first, and its own copy of `s`, because the loop
    // variable is gone by the time it runs.
    look.chosen = [ref = sb::Ref<InAppManagerArmory>(armory), s] { return ref && ref->skin_indx == s; };
    look.ringWidth = 5;
    look.ring = theme::kPrimary;
    sb::Object& picture =
        ui::panel(engine, b.object(), "Picture", {{0.07f, 0.1f}, {0.93f, 0.9f}}, sb::Color::white());
    auto& image = *picture.getComponent<sb::Image>();
    // The picture covers most of the button, so it must not be a pointer target itself.
    image.raycastTarget = false;
    // Appended in loop order, so btnSkin[s] is the picture of skin s.
    armory.btnSkin.emplace_back(image);
  }
}

// Lays the card out in columns from left to right: swatch, labels, coin glyphs, numbers, then the
// two buttons. The numbers end at 0.49 and the first button starts at 0.5, so widening one means
// moving the next.
void buildBuying(sb::Engine& engine, sb::Object& canvas, InAppManagerArmory& armory) {
  sb::Object& card = ui::card(engine, canvas, "BuyCard", {{0.47f, 0.03f}, {0.985f, 0.29f}}, theme::kPanel);
  sb::Object& swatch =
      ui::panel(engine, card, "SkinShown", {{0.025f, 0.12f}, {0.19f, 0.88f}}, sb::Color::white());
  theme::styleButton(swatch);
  // The armory's vehicleimg is this swatch, separate from the three small pictures in btnSkin.
  armory.vehicleimg = swatch.getComponent<sb::Image>();
  swatch.getComponent<sb::Image>()->raycastTarget = false;
  // The price and the balance it is checked against, one over the other.
  paperLabel(engine, card, "PriceLabel", "Price", {{0.21f, 0.52f}, {0.33f, 0.9f}}, 22).alignment =
      sb::TextAnchor::MiddleLeft;
  ui::iconLabel(engine, card, "PriceGlyph", theme::icon::kCoins, {{0.33f, 0.52f}, {0.37f, 0.9f}}, 26,
                theme::kPrimary);
  armory.PricePanelValue = &paperLabel(engine, card, "Price", "", {{0.37f, 0.52f}, {0.49f, 0.9f}}, 30);
  armory.PricePanelValue->font = "bold";
  // "Unlocked" and long prices shrink to the narrow column rather than break mid-word.
  armory.PricePanelValue->bestFit = true;
  paperLabel(engine, card, "BalanceLabel", "Coins", {{0.21f, 0.1f}, {0.33f, 0.48f}}, 20).alignment =
      sb::TextAnchor::MiddleLeft;
  ui::iconLabel(engine, card, "BalanceGlyph", theme::icon::kCoins, {{0.33f, 0.1f}, {0.37f, 0.48f}}, 22,
                theme::kPrimary);
  armory.CoinsPanelValue =
      &paperLabel(engine, card, "CoinsPanelValue", "0", {{0.37f, 0.1f}, {0.49f, 0.48f}}, 24);
  armory.CoinsPanelValue->bestFit = true;

  sb::Button& buySkin =
      ui::button(engine, card, "BuySkin", "Buy skin", {{0.5f, 0.14f}, {0.73f, 0.86f}}, sb::Color::yellow());
  buySkin.onClick.bind(armory, "Skin_Buy");
  ui::withIcon(engine, buySkin, theme::icon::kCart);
  // The armory gets the button's whole object, not the Button component, so it can act on icon and
  // caption together.
  armory.btnBuySkin = &buySkin.object();

  sb::Button& select =
      ui::button(engine, card, "Select", "Play", {{0.75f, 0.14f}, {0.98f, 0.86f}}, sb::Color::green());
  select.onClick.bind(armory, "SelectUnlock");
  armory.SelectBtn = &select.object();
  // Relies on ui::button naming its text child "Caption"; the result is used directly, so a rename
  // there has to be matched here.
  armory.ButtonText = select.object().findChild("Caption")->getComponent<sb::Text>();
}

// Builds the warning panel with its text, a video offer and an OK button, and leaves it hidden.
// The armory receives the panel and the text.
void buildWarning(sb::Engine& engine, sb::Object& canvas, InAppManagerArmory& armory) {
  sb::Object& panel =
      ui::modalPanel(engine, canvas, "WarnPanel", {{0.3f, 0.32f}, {0.7f, 0.68f}}, theme::kPanel);
  ui::iconLabel(engine, panel, "Glyph", theme::icon::kWarning, {{0.42f, 0.72f}, {0.58f, 0.95f}}, 36,
                theme::kPrimary);
  armory.WarnText = &paperLabel(engine, panel, "WarnText", "", {{0.05f, 0.46f}, {0.95f, 0.72f}}, 28);
  // The caption takes its amount from the armory's constant, so changing the reward changes the
  // text too.
  sb::Button& watch = ui::button(engine, panel, "WatchVideo",
                                 "Watch video +" + std::to_string(InAppManagerArmory::kVideoCoins),
                                 {{0.05f, 0.1f}, {0.62f, 0.38f}}, sb::Color::yellow());
  ui::withIcon(engine, watch, theme::icon::kVideo);
  // Until adAvailable's first frame says otherwise, there is no video.
  watch.interactable = false;
  watch.object().addComponent<adAvailable>();
  watch.onClick.bind(armory, "watchVideo");
  // The listener runs long after this function has returned, so it captures a Ref by value and
  // checks it, not the local reference.
  sb::Ref<sb::Object> ref(panel);
  ui::withKey(ui::button(engine, panel, "Ok", "OK", {{0.66f, 0.1f}, {0.95f, 0.38f}}), sb::kBackKey,
              sb::Key::Return)
      .onClick.addListener([ref] {
        if (sb::Object* o = ref.get()) o->setActive(false);
      });
  armory.WarnPanel = &panel;
  // Hidden only after its children are built and wired; the warning starts out of sight.
  panel.setActive(false);
}

void buildOffers(sb::Engine& engine, sb::Object& canvas, InAppManagerArmory& armory) {
  sb::Object& panel =
      ui::modalPanel(engine, canvas, "BuyPanel", {{0.28f, 0.24f}, {0.72f, 0.78f}}, theme::kPanel);
  ui::iconLabel(engine, panel, "Glyph", theme::icon::kStar, {{0.06f, 0.8f}, {0.16f, 0.96f}}, 34,
                theme::kPrimary);
  paperLabel(engine, panel, "Title", "Armory offers", {{0.16f, 0.8f}, {0.84f, 0.96f}}, 40);
  paperLabel(engine, panel, "About", "Every weapon at once, or a video for coins.",
             {{0.05f, 0.64f}, {0.95f, 0.78f}}, 22);
  sb::Ref<sb::Object> ref(panel);
  // Adds a listener that hides the panel, on top of whatever the button is already bound to.
  // Unlocking or watching therefore also closes the offers, while the X button has no other
  // action.
  auto closes = [ref](sb::Button& b) {
    b.onClick.addListener([ref] {
      if (sb::Object* o = ref.get()) o->setActive(false);
    });
    return &b;
  };
  sb::Button& all = ui::button(engine, panel, "UnlockAll", "Unlock every weapon",
                               {{0.1f, 0.38f}, {0.9f, 0.58f}}, sb::Color::green());
  // Bound before `closes` adds its listener, so one press both calls the armory and hides the
  // panel.
  all.onClick.bind(armory, "unlock_all_Weapons");
  closes(ui::withIcon(engine, all, theme::icon::kLock));
  sb::Button& earn = ui::button(engine, panel, "EarnCoins",
                                "Watch video +" + std::to_string(InAppManagerArmory::kEarnCoins) + " coins",
                                {{0.1f, 0.12f}, {0.9f, 0.32f}}, sb::Color::yellow());
  // Starts disabled for the same reason as the warning panel's video button, and carries its own
  // adAvailable.
  earn.interactable = false;
  earn.object().addComponent<adAvailable>();
  earn.onClick.bind(armory, "watchVideoForCoins");
  closes(ui::withIcon(engine, earn, theme::icon::kVideo));
  closes(ui::withKey(
      ui::button(engine, panel, "Close", "X", {{0.88f, 0.86f}, {0.98f, 0.98f}}, sb::Color::red())));
  armory.BuyPanel = &panel;
}

}  // namespace

// Builds the stage first, because the weapon records need its models and skins, then the armory
// component, and last the widgets, which are bound to that component and stored in its fields.
void buildArmoryScene(sb::Engine& engine) {
  WeaponStage stage = buildWeaponStage(engine);
  auto holder = sb::build::object(engine, "InAppManagerArmory");
  auto& armory = holder.add<InAppManagerArmory>();
  // One index reads both the stage and the figures table, and the records are appended in that
  // order, so Weapons[i] is the same weapon in all three.
  for (int i = 0; i < art::kWeaponKinds; ++i) {
    const StagedWeapon& w = stage.weapons[static_cast<std::size_t>(i)];
    const WeaponFigures& f = kFigures[i];
    Armory a;
    a.WeaponName = art::weaponTitle(w.kind);
    a.Weapom = w.model;
    a.WeaponPrice = f.price;
    a.Damage = f.damage;
    a.Accuracy = f.accuracy;
    a.Power = f.power;
    a.Range = f.range;
    a.vehiclemat = w.skin;
    a.Skins = w.skins;
    // Lines up with skin indexes 0, 1 and 2, with the weapon's own price in front. The second
    // weapon gives {800, 200, 300}.
    a.Skin_Price = {f.price, f.skin1, f.skin2};
    // One picture per skin texture, in the same order as Skins, so a skin index is valid for both
    // lists.
    for (const auto& t : w.skins) a.Skin_sprite.push_back(sb::Sprite::create(t->name + " picture", t));
    // Moved because the record carries several lists and is not used again.
    armory.Weapons.push_back(std::move(a));
  }

  sb::Object& canvas = ui::canvas(engine, "ArmoryCanvas");
  ui::withIcon(engine,
               ui::withKey(ui::button(engine, canvas, "Home", "Home", {{0.01f, 0.9f}, {0.13f, 0.99f}})),
               theme::icon::kHome)
      .onClick.bind(armory, "home");
  ui::withIcon(engine, ui::button(engine, canvas, "Offers", "Offers", {{0.14f, 0.9f}, {0.27f, 0.99f}}),
               theme::icon::kStar)
      .onClick.bind(armory, "ShowBuyPanel");
  // The top bar's coin count is a different text from CoinsPanelValue on the buy card; a change of
  // balance has to reach both.
  armory.totalcash =
      &pill(engine, canvas, "Coins", theme::icon::kCoins, theme::kPrimary, {{0.7f, 0.905f}, {0.84f, 0.985f}});
  armory.totalgems = &pill(engine, canvas, "Gems", theme::icon::kGem, {0.55f, 0.8f, 1, 1},
                           {{0.85f, 0.905f}, {0.99f, 0.985f}});

  sb::Object& plate = ui::card(engine, canvas, "Nameplate", {{0.34f, 0.84f}, {0.68f, 0.98f}}, theme::kPanel);
  armory.WeaponNumber = &ui::label(engine, plate, "WeaponNumber", "", {{0.03f, 0.1f}, {0.16f, 0.9f}}, 34);
  armory.WeaponNumber->color = theme::kPrimary;
  armory.WeaponNumber->font = "bold";
  // Name is the large title on this plate, and WeaponName is the smaller one on the stat card.
  // Both are separate fields that start empty.
  armory.Name = &paperLabel(engine, plate, "Name", "", {{0.16f, 0.1f}, {0.97f, 0.9f}}, 36);
  armory.Name->font = "bold";
  sb::Object& lock = ui::card(engine, canvas, "Lock", {{0.45f, 0.75f}, {0.6f, 0.825f}}, theme::kLocked);
  ui::iconLabel(engine, lock, "Glyph", theme::icon::kLock, {{0.05f, 0}, {0.3f, 1}}, 24, theme::kPaper);
  paperLabel(engine, lock, "Text", "Locked", {{0.3f, 0}, {0.95f, 1}}, 24);
  // The lock is only a sign, so pointer presses should not stop at its card.
  lock.getComponent<sb::Image>()->raycastTarget = false;
  armory.Lock = &lock;

  // The arrows have no caption, only an icon. The handler names, "PreviouCar" included, must match
  // the armory's spelling exactly.
  ui::withIcon(engine, ui::button(engine, canvas, "Prev", "", {{0.315f, 0.47f}, {0.375f, 0.6f}}),
               theme::icon::kLeft)
      .onClick.bind(armory, "PreviouCar");
  ui::withIcon(engine, ui::button(engine, canvas, "Next", "", {{0.925f, 0.47f}, {0.985f, 0.6f}}),
               theme::icon::kRight)
      .onClick.bind(armory, "NextCar");

  // Each builder creates its widgets and also fills the armory fields that refer to them, so
  // leaving out a call leaves those fields unset.
  buildStats(engine, canvas, armory);
  buildSkins(engine, canvas, armory);
  buildBuying(engine, canvas, armory);
  buildOffers(engine, canvas, armory);
  buildWarning(engine, canvas, armory);
}

}  // namespace game
