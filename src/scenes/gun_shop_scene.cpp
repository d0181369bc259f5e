// Builds "GunShop": the other modes' menu panel (worlds, free mode, links, sound) and the gun-and-skin shop.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "othermodes/choice_highlight.h"
#include "othermodes/inappurchase.h"
#include "othermodes/platform_dip.h"
#include "platform/anim/animator.h"
#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/resources.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/othermodes_scenes.h"
#include "scenes/screen_links.h"
#include "scenes/screen_theme.h"
#include "scenes/screen_ui.h"
#include "scenes/weapon_stage.h"
#include "services/ad_available.h"

namespace game {

namespace {

using ui::Anchors;

/// Each skin's figures, 0..100: damage, power, range, accuracy.
const GunSpecs kSpecs[art::kWeaponKinds][art::kSkinsPerWeapon] = {
    {{45, 40, 60, 70}, {50, 45, 62, 72}, {55, 50, 66, 75}},
    {{60, 50, 50, 55}, {64, 55, 52, 58}, {70, 58, 56, 60}},
    {{80, 85, 45, 40}, {84, 88, 48, 42}, {90, 92, 50, 45}},
    {{70, 70, 80, 65}, {74, 74, 84, 68}, {78, 80, 90, 72}},
};
/// Coins per skin; every skin of this shop is given, so they only say what a skin is worth.
constexpr int kSkinPrices[] = {0, 300, 600};
/// Pixels along each side of the drawn icons.
constexpr int kIconSize = 64;

// Makes a label through ui::label and then overrides its colour with the paper tone. It returns
// the label itself, so callers can go on to set font or alignment in the same statement.
sb::Text& paperLabel(sb::Engine& engine, sb::Object& parent, const std::string& name, const std::string& text,
                     Anchors at, int size) {
  sb::Text& t = ui::label(engine, parent, name, text, at, size);
  t.color = theme::kPaper;
  return t;
}

// Registers the texture as a sprite under its own name and hands that name back, since images here
// refer to sprites by name. If the name is already registered, the first sprite stays and the new
// texture is ignored, so building the scene again is harmless, but two different pictures must
// never share a name.
std::string addSprite(sb::Engine& engine, const std::shared_ptr<sb::Texture>& t) {
  auto& resources = engine.service<sb::Resources>();
  if (!resources.hasSprite(t->name)) resources.addSprite(sb::Sprite::create(t->name, t));
  return t->name;
}

/// A speaker, with sound waves or with a cross: the sound button's two faces.
std::string speakerSprite(sb::Engine& engine, bool on) {
  // The two faces need different names, because addSprite would otherwise return the first one for
  // both.
  auto t = std::make_shared<sb::Texture>(on ? "Speaker On" : "Speaker Off", kIconSize, kIconSize);
  // Everything starts transparent; the loop writes only the inked pixels and leaves the rest
  // alone.
  t->fill({0, 0, 0, 0});
  const sb::Color ink = theme::kInk;
  for (int y = 0; y < kIconSize; ++y)
    for (int x = 0; x < kIconSize; ++x) {
      // fy is measured from the middle row, 32, so one test on its absolute value covers the upper
      // and lower halves. fx still counts from the left edge.
      const float fx = static_cast<float>(x), fy = static_cast<float>(y) - 32;
      // A box for the magnet, columns 8 to 19, then a cone that widens by one pixel per column on
      // each side: half-height 8 at x = 20, and 21 at x = 33.
      bool dot = (x >= 8 && x < 20 && std::fabs(fy) < 8) ||
                 (x >= 20 && x < 34 && std::fabs(fy) < 8 + (fx - 20) * 1.0f);
      if (on) {
        const float r = std::hypot(fx - 34, fy);
        // Two rings centred on the cone's mouth at x = 34, cut to a wedge by the limit on fy. On
        // the middle row, x = 46 gives r = 12 and is inked, while x = 50 gives r = 16 and falls in
        // the gap between the waves.
        dot = dot || (x > 38 && ((r > 10 && r < 14) || (r > 19 && r < 23)) && std::fabs(fy) < r * 0.75f);
      } else {
        // a and b are zero on the two diagonals that cross at x = 50 on the middle row, so small
        // values of either draw the strokes of the cross. At x = 55, fy = 5, a is 0 and the pixel
        // is inked; the column and row limits trim the ends.
        const float a = std::fabs((fx - 50) - fy), b = std::fabs((fx - 50) + fy);
        dot = dot || (x > 40 && x < 60 && std::fabs(fy) < 10 && (a < 2.5f || b < 2.5f));
      }
      if (dot) t->setPixel(x, y, ink);
    }
  return addSprite(engine, t);
}

/// A gull in flight, two shallow arcs, for the menu's sky.
std::string gullSprite(sb::Engine& engine) {
  auto t = std::make_shared<sb::Texture>("Gull", kIconSize, kIconSize / 2);
  t->fill({0, 0, 0, 0});
  for (int x = 0; x < kIconSize; ++x) {
    // u is 0 at the middle column and grows towards 1 at both edges, which mirrors one wing into
    // the other.
    const float u = std::fabs(static_cast<float>(x) - 32) / 32;
    // The sine covers about half a turn per wing, so y starts at 10 by the body, reaches about 21
    // near mid-wing and comes back to about 10 at the tip. With the two pixels added on either
    // side below, rows stay within 8 to 23 of the 32 available.
    const float y = 10 + 14 * std::sin(u * 3.1f) * (1 - u * 0.4f);
    for (int d = -2; d <= 2; ++d) t->setPixel(x, static_cast<int>(y) + d, {1, 1, 1, 0.9f});
  }
  return addSprite(engine, t);
}

/// The shop's frame: clear in the middle, where the gun turns, deepening to navy at the edges.
std::string vignetteSprite(sb::Engine& engine) {
  auto t = std::make_shared<sb::Texture>("Gun Shop Frame", kIconSize, kIconSize);
  for (int y = 0; y < kIconSize; ++y)
    for (int x = 0; x < kIconSize; ++x) {
      // Sampling at pixel centres keeps the frame symmetric: column 0 gives about -0.98 and column
      // 63 about +0.98.
      const float u = (static_cast<float>(x) + 0.5f) / kIconSize * 2 - 1,
                  v = (static_cast<float>(y) + 0.5f) / kIconSize * 2 - 1;
      // Distances up to 0.7 stay fully clear and those from 1.3 on reach full strength. The middle
      // of the top edge comes to about 0.47, while a corner, at about 1.32, is clamped to 1 and
      // gets the full 0.75 alpha. The 0.8 makes the clear area wider than it is high.
      const float edge = std::clamp((std::sqrt(u * u * 0.8f + v * v) - 0.7f) / 0.6f, 0.f, 1.f);
      t->setPixel(x, y, {theme::kPanel.r, theme::kPanel.g, theme::kPanel.b, 0.75f * edge});
    }
  // Stops filtering at the border from blending in pixels of the opposite edge when the small
  // texture is stretched.
  t->wrap = sb::TextureWrap::Clamp;
  return addSprite(engine, t);
}

// A one-layer controller that rests in Idle. No transition leads into Move, so code has to start
// that state by name; the single transition then takes it back to Idle. The state names are plain
// strings and must agree between the state list, the default and the transition.
std::shared_ptr<const sb::AnimatorControllerDef> standController() {
  auto def = std::make_shared<sb::AnimatorControllerDef>();
  def->name = "Gun Stand";
  sb::AnimatorLayerDef layer;
  layer.states = {{"Idle", 1, true, 1}, {"Move", 1, false, 1}};
  layer.defaultState = "Idle";
  sb::AnimatorTransitionDef back;
  back.from = "Move";
  back.to = "Idle";
  // The transition is given no other condition, so the exit time is what brings the stand back to
  // Idle.
  back.hasExitTime = true;
  layer.transitions.push_back(back);
  def->layers.push_back(layer);
  return def;
}

// Builds the coin display and returns only its number label. Each panel has its own pill, so the
// caller must add the label to shop.scoretxt for the shop to reach it; "0" is just the starting
// text.
sb::Text& coinsPill(sb::Engine& engine, sb::Object& parent, Anchors at) {
  sb::Object& card = ui::card(engine, parent, "CoinsPill", at, theme::kPanel);
  ui::iconLabel(engine, card, "Glyph", theme::icon::kCoins, {{0.04f, 0}, {0.25f, 1}}, 26, theme::kPrimary);
  return paperLabel(engine, card, "Coins", "0", {{0.25f, 0}, {0.95f, 1}}, 30);
}

/// A ring round the skin button whose skin is on show.
void ringed(sb::Button& b, std::function<bool()> chosen) {
  auto& look = b.object().addComponent<ChoiceHighlight>();
  // The test is kept by the component and outlives this call, so callers should capture an sb::Ref
  // and check it rather than hold a plain reference.
  look.chosen = std::move(chosen);
  look.ringWidth = 5;
  look.ring = theme::kPrimary;
}

// Makes a press on the button deactivate the panel, without going through the shop. The listener
// holds a Ref, so a press after the panel is gone does nothing. The same button is returned for
// further chaining.
sb::Button& hides(sb::Button& b, sb::Object& panel) {
  sb::Ref<sb::Object> ref(panel);
  b.onClick.addListener([ref] {
    if (sb::Object* o = ref.get()) o->setActive(false);
  });
  return b;
}

// Builds the mode menu and stores in the shop the parts it has to change later. Handlers are bound
// by their names as strings, so renaming a method of inappurchase means changing the matching text
// here too; the compiler won't point it out.
void buildMenuPanel(sb::Engine& engine, sb::Object& canvas, inappurchase& shop) {
  sb::Object& menu = ui::area(engine, canvas, "MainMenuPnl", {});
  shop.MainMenuPnl = &menu;
  sb::Object& gulls = ui::area(engine, menu, "Seagles", {});
  const std::string gull = gullSprite(engine);
  for (Anchors at : {Anchors{{0.12f, 0.8f}, {0.18f, 0.85f}}, Anchors{{0.2f, 0.86f}, {0.24f, 0.89f}},
                     Anchors{{0.8f, 0.78f}, {0.86f, 0.83f}}}) {
    sb::Object& g = ui::panel(engine, gulls, "Gull", at, sb::Color::white());
    g.getComponent<sb::Image>()->sprite = gull;
    // Decoration only: the gulls must not catch presses meant for the controls.
    g.getComponent<sb::Image>()->raycastTarget = false;
  }
  shop.Seagles = &gulls;

  sb::Object& title = ui::card(engine, menu, "TitleCard", {{0.3f, 0.78f}, {0.7f, 0.95f}}, theme::kPanel);
  paperLabel(engine, title, "Title", "Splash Range", {{0.05f, 0.42f}, {0.95f, 0.95f}}, 44);
  paperLabel(engine, title, "About", "Pick a world to play, or fit out your blaster first.",
             {{0.05f, 0.06f}, {0.95f, 0.42f}}, 22);
  shop.scoretxt.emplace_back(coinsPill(engine, menu, {{0.82f, 0.9f}, {0.99f, 0.985f}}));

  struct World {
    const char* name;
    const char* caption;
    const char* about;
    const char* glyph;
    sb::Color face;
  };
  // The position in this table is the number passed to chooseWorld, so reordering the rows changes
  // which world a button asks for. Night is bound like the others, with index 2; only its face and
  // text mark it out.
  const World worlds[] = {
      {"Town", "Town range", "The town's driving levels", theme::icon::kSun, theme::kBlue},
      {"Stunts", "Stunt park", "The ramp stunt levels", theme::icon::kRocket, theme::kGo},
      {"Night", "Night range", "Coming soon", theme::icon::kMoon, theme::kLocked}};
  for (int i = 0; i < 3; ++i) {
    // Cards start at 0.1, 0.375 and 0.65 and are 0.255 wide, which leaves gaps of 0.02 and ends
    // the last one at 0.905.
    const float x = 0.1f + 0.275f * static_cast<float>(i);
    sb::Button& b =
        ui::button(engine, menu, worlds[i].name, "", {{x, 0.38f}, {x + 0.255f, 0.72f}}, worlds[i].face);
    b.onClick.bind(shop, "chooseWorld", i);
    ui::iconLabel(engine, b.object(), "Glyph", worlds[i].glyph, {{0.3f, 0.5f}, {0.7f, 0.92f}}, 52,
                  theme::kPaper);
    paperLabel(engine, b.object(), "Caption", worlds[i].caption, {{0.05f, 0.26f}, {0.95f, 0.5f}}, 30).font =
        "bold";
    paperLabel(engine, b.object(), "About", worlds[i].about, {{0.05f, 0.06f}, {0.95f, 0.26f}}, 20);
  }
  ui::withIcon(
      engine,
      ui::button(engine, menu, "GunShop", "Gun shop", {{0.25f, 0.2f}, {0.49f, 0.32f}}, sb::Color::yellow()),
      theme::icon::kCart)
      .onClick.bind(shop, "StartInApp");
  ui::withIcon(
      engine,
      ui::button(engine, menu, "FreeMode", "Free mode", {{0.51f, 0.2f}, {0.75f, 0.32f}}, sb::Color::green()),
      theme::icon::kPlay)
      .onClick.bind(shop, "GoToFreeMode", 1);

  ui::withIcon(engine, ui::button(engine, menu, "Home", "Home", {{0.02f, 0.03f}, {0.17f, 0.13f}}),
               theme::icon::kHome)
      .onClick.bind(shop, "GotoHome");
  ui::withIcon(engine, ui::button(engine, menu, "MoreGames", "More games", {{0.19f, 0.03f}, {0.4f, 0.13f}}),
               theme::icon::kGames)
      .onClick.bind(shop, "moregames");
  ui::withIcon(engine, ui::button(engine, menu, "Rate", "Rate", {{0.42f, 0.03f}, {0.57f, 0.13f}}),
               theme::icon::kThumbsUp)
      .onClick.bind(shop, "RateNow");
  sb::Button& sound = ui::button(engine, menu, "Sound", "", {{0.59f, 0.03f}, {0.67f, 0.13f}});
  sound.onClick.bind(shop, "triggerAudio");
  sb::Object& speaker =
      ui::panel(engine, sound.object(), "Speaker", {{0.15f, 0.1f}, {0.85f, 0.9f}}, sb::Color::white());
  // The picture covers most of the button, so it must let presses through to it.
  speaker.getComponent<sb::Image>()->raycastTarget = false;
  speaker.getComponent<sb::Image>()->preserveAspect = true;
  // This is the picture inside the button, not the button's own face, so changing its sprite
  // leaves the button's look as it is.
  shop.volumeBtn = speaker.getComponent<sb::Image>();
  // Index 0 holds the muted face and index 1 the sounding one, both as sprite names; keep that
  // order.
  shop.volImg = {speakerSprite(engine, false), speakerSprite(engine, true)};
  ui::withIcon(engine, ui::button(engine, menu, "Exit", "Exit", {{0.83f, 0.03f}, {0.98f, 0.13f}}),
               theme::icon::kExit)
      .onClick.bind(shop, "ExitWindow");
}

// Lays out the gun's name and four rows of caption, number and bar, and hands the changeable parts
// to the shop. Everything starts empty or at zero here; no figures are read from the guns at this
// point.
void buildStats(sb::Engine& engine, sb::Object& panel, inappurchase& shop) {
  sb::Object& card = ui::card(engine, panel, "StatsCard", {{0.015f, 0.3f}, {0.29f, 0.76f}}, theme::kPanel);
  shop.GunName = &paperLabel(engine, card, "GunName", "", {{0.05f, 0.82f}, {0.95f, 0.97f}}, 30);
  shop.GunName->font = "bold";
  const char* const names[] = {"Damage", "Power", "Range", "Accuracy"};
  const sb::Color colours[] = {
      {0.95f, 0.4f, 0.35f, 1}, theme::kPrimary, theme::kHappy, {0.35f, 0.75f, 0.95f, 1}};
  // These two arrays run parallel to names and colours, in the same order as the figures in
  // kSpecs. A new or moved entry has to be changed in all of them, or a bar would show another
  // figure's value.
  sb::Ref<sb::Image>* bars[] = {&shop.Damage_Img, &shop.Power_Img, &shop.Range_Img, &shop.Accuracy_Img};
  sb::Ref<sb::Text>* labels[] = {&shop.Damage_Txt, &shop.Power_Txt, &shop.Range_Txt, &shop.Accuracy_Txt};
  for (int i = 0; i < 4; ++i) {
    // Row tops fall at 0.78, 0.59, 0.40 and 0.21. Each row uses 0.16 below its top, so the last
    // bar ends at 0.05, still inside the card.
    const float top = 0.78f - 0.19f * static_cast<float>(i);
    paperLabel(engine, card, std::string(names[i]) + "Label", names[i], {{0.06f, top - 0.08f}, {0.7f, top}},
               22)
        .alignment = sb::TextAnchor::MiddleLeft;
    sb::Text& value = paperLabel(engine, card, names[i] + std::string("_Txt"), "0",
                                 {{0.7f, top - 0.08f}, {0.94f, top}}, 22);
    value.alignment = sb::TextAnchor::MiddleRight;
    *labels[i] = &value;
    sb::Object& track = ui::panel(engine, card, std::string(names[i]) + "Track",
                                  {{0.06f, top - 0.16f}, {0.94f, top - 0.09f}}, theme::kPanelRaised);
    theme::styleButton(track);
    sb::Object& fill = ui::panel(engine, track, names[i] + std::string("_Img"), {}, colours[i]);
    auto& bar = *fill.getComponent<sb::Image>();
    // A filled image shows only the share given by fillAmount, from 0 to 1, whereas the figures
    // run to 100: a damage of 45 corresponds to 0.45.
    bar.type = sb::Image::Type::Filled;
    bar.fillMethod = sb::Image::FillMethod::Horizontal;
    bar.fillAmount = 0.f;
    bar.raycastTarget = false;
    *bars[i] = &bar;
  }
}

// Builds the shop's controls around the gun on the stage. shop.PlayerData must be filled
// beforehand, because the skin rows are made from it and written back into it; with an empty list
// no skin could be picked. The panel is left hidden, so the menu is what shows first.
void buildShopPanel(sb::Engine& engine, sb::Object& canvas, inappurchase& shop, const WeaponStage& stage) {
  sb::Object& panel = ui::area(engine, canvas, "InAppPnl", {});
  shop.InAppPnl = &panel;
  ui::withIcon(engine, ui::button(engine, panel, "Back", "Menu", {{0.01f, 0.9f}, {0.13f, 0.99f}}),
               theme::icon::kBack)
      .onClick.bind(shop, "StartMainMenu");
  shop.scoretxt.emplace_back(coinsPill(engine, panel, {{0.7f, 0.905f}, {0.85f, 0.985f}}));
  ui::withIcon(engine,
               ui::button(engine, panel, "GetCoins", "Get coins", {{0.86f, 0.9f}, {0.99f, 0.99f}},
                          sb::Color::yellow()),
               theme::icon::kVideo)
      .onClick.addListener([ref = sb::Ref<inappurchase>(shop)] {
        // The dialog is looked up when the button is pressed, not when it is built, because
        // buildPanels sets watchVideoPanel only after this panel is done.
        if (ref && ref->watchVideoPanel) ref->watchVideoPanel->setActive(true);
      });

  for (int i = 0; i < art::kWeaponKinds; ++i) {
    // Four tabs end at 0.685, just short of the coin pill at 0.7; a fifth at this spacing would
    // run under it.
    const float x = 0.15f + 0.135f * static_cast<float>(i);
    sb::Button& tab = ui::button(engine, panel, "Type" + std::to_string(i),
                                 art::weaponTitle(stage.weapons[static_cast<std::size_t>(i)].kind),
                                 {{x, 0.9f}, {x + 0.13f, 0.99f}}, theme::kBlue);
    // The tab's number indexes stage.weapons here and PlayerData in the shop, which are filled in
    // the same order.
    tab.onClick.bind(shop, "changeGun", i);
    auto& look = tab.object().addComponent<ChoiceHighlight>();
    // The tab works out its state from PlayerType, so changing the gun by another route, such as
    // the arrows, needs no extra call to the tabs.
    look.chosen = [ref = sb::Ref<inappurchase>(shop), i] { return ref && ref->PlayerType == i; };
    look.recolour = true;
    look.face = theme::kBlue;
    look.caption = theme::textOn(theme::kBlue);
    look.chosenFace = theme::kPrimary;
    look.chosenCaption = theme::textOn(theme::kPrimary);
  }
  buildStats(engine, panel, shop);
  ui::withIcon(engine, ui::button(engine, panel, "Prev", "", {{0.305f, 0.47f}, {0.365f, 0.6f}}),
               theme::icon::kLeft)
      .onClick.bind(shop, "Prev");
  ui::withIcon(engine, ui::button(engine, panel, "Next", "", {{0.925f, 0.47f}, {0.985f, 0.6f}}),
               theme::icon::kRight)
      .onClick.bind(shop, "Next");

  sb::Object& skins = ui::card(engine, panel, "SkinsCard", {{0.015f, 0.03f}, {0.45f, 0.27f}}, theme::kPanel);
  paperLabel(engine, skins, "Title", "Skins", {{0.04f, 0.74f}, {0.96f, 0.97f}}, 24).alignment =
      sb::TextAnchor::MiddleLeft;
  // One row of skin buttons per gun, all laid over the same spot, so at most one should be active
  // at a time.
  for (std::size_t g = 0; g < shop.PlayerData.size(); ++g) {
    sb::Object& row = ui::area(engine, skins, "SkinBtns" + std::to_string(g), {{0, 0}, {1, 0.74f}});
    shop.PlayerData[g].skinBtns = &row;
    const auto& textures = shop.PlayerData[g].GunTextures;
    for (int s = 0; s < static_cast<int>(textures.size()); ++s) {
      // Buttons start at 0.04, 0.36 and 0.68 and the third ends at 0.96. A fourth would begin at
      // the card's right edge, so more skins need a new layout.
      const float x = 0.04f + 0.32f * static_cast<float>(s);
      sb::Button& b =
          ui::button(engine, row, "Skin" + std::to_string(s + 1), "", {{x, 0.1f}, {x + 0.28f, 0.98f}});
      // The handler gets the index from zero, while the object's name counts from one: "Skin1"
      // selects 0.
      b.onClick.bind(shop, "selectSkin", s);
      // Only the skin's index is compared, not the gun. That is enough while the rows of the other
      // guns stay hidden.
      ringed(b, [ref = sb::Ref<inappurchase>(shop), s] { return ref && ref->PlayerIndex == s; });
      sb::Object& picture =
          ui::panel(engine, b.object(), "Picture", {{0.07f, 0.1f}, {0.93f, 0.9f}}, sb::Color::white());
      picture.getComponent<sb::Image>()->sprite = spriteOf(engine, textures[static_cast<std::size_t>(s)]);
      picture.getComponent<sb::Image>()->raycastTarget = false;
    }
    // Every row starts hidden; the reference kept in skinBtns is how the shop can bring up the one
    // for the current gun.
    row.setActive(false);
  }

  sb::Object& buy = ui::card(engine, panel, "PriceCard", {{0.55f, 0.03f}, {0.985f, 0.2f}}, theme::kPanel);
  paperLabel(engine, buy, "PriceLabel", "Skin", {{0.03f, 0.55f}, {0.35f, 0.92f}}, 22);
  shop.Text_Price = &paperLabel(engine, buy, "Text_Price", "", {{0.03f, 0.1f}, {0.35f, 0.54f}}, 30);
  shop.Text_Price->font = "bold";
  sb::Button& buyBtn =
      ui::button(engine, buy, "BuyBtn", "Buy", {{0.4f, 0.12f}, {0.68f, 0.88f}}, sb::Color::yellow());
  buyBtn.onClick.addListener([ref = sb::Ref<inappurchase>(shop)] {
    // Only opens the notice; this press spends no coins. BuyPnl too is set later, by buildPanels,
    // hence the check at press time.
    if (ref && ref->BuyPnl) ref->BuyPnl->setActive(true);
  });
  shop.BuyBtn = &buyBtn.object();
  sb::Button& play = ui::withIcon(
      engine, ui::button(engine, buy, "PlayBtn", "Play", {{0.7f, 0.12f}, {0.98f, 0.88f}}, sb::Color::green()),
      theme::icon::kPlay);
  play.onClick.bind(shop, "play");
  shop.PlayBtn = &play.object();
  panel.setActive(false);
}

// Builds the three dialogs for leaving, the video offer and the purchase notice, and stores each
// in the shop so that other buttons can open it.
void buildPanels(sb::Engine& engine, sb::Object& canvas, inappurchase& shop) {
  sb::Object& exit = ui::modalPanel(engine, canvas, "ExitPnl", {{0.3f, 0.3f}, {0.7f, 0.72f}}, theme::kPanel);
  paperLabel(engine, exit, "Question", "Leave the range?", {{0.05f, 0.7f}, {0.95f, 0.92f}}, 34);
  ui::withIcon(
      engine,
      ui::button(engine, exit, "MainMenu", "Main menu", {{0.08f, 0.4f}, {0.92f, 0.62f}}, sb::Color::yellow()),
      theme::icon::kHome)
      .onClick.bind(shop, "GotoHome");
  ui::button(engine, exit, "Yes", "Quit game", {{0.08f, 0.1f}, {0.48f, 0.32f}}, sb::Color::red())
      .onClick.bind(shop, "Exityes");
  hides(ui::button(engine, exit, "No", "Stay", {{0.52f, 0.1f}, {0.92f, 0.32f}}), exit);
  shop.ExitPnl = &exit;

  sb::Object& video =
      ui::modalPanel(engine, canvas, "watchVideoPanel", {{0.3f, 0.32f}, {0.7f, 0.68f}}, theme::kPanel);
  // The amount is put into the text once, at build time, so a later change to videoCoins would not
  // show here.
  paperLabel(engine, video, "Offer", "Watch a short video for " + std::to_string(shop.videoCoins) + " coins?",
             {{0.05f, 0.5f}, {0.95f, 0.9f}}, 28);
  sb::Button& watch = ui::withIcon(
      engine,
      ui::button(engine, video, "Watch", "Watch", {{0.06f, 0.1f}, {0.5f, 0.38f}}, sb::Color::yellow()),
      theme::icon::kVideo);
  // Starts switched off, and nothing else in this function switches it on, so the offer can't be
  // taken up the moment the dialog opens.
  watch.interactable = false;
  watch.object().addComponent<adAvailable>();
  watch.onClick.bind(shop, "getCoins");
  ui::withKey(ui::button(engine, video, "NotNow", "Not now", {{0.54f, 0.1f}, {0.94f, 0.38f}}))
      .onClick.bind(shop, "close");
  shop.watchVideoPanel = &video;

  sb::Object& buy = ui::modalPanel(engine, canvas, "BuyPnl", {{0.32f, 0.36f}, {0.68f, 0.64f}}, theme::kPanel);
  paperLabel(engine, buy, "Text", "Every skin here is yours to use.", {{0.05f, 0.5f}, {0.95f, 0.9f}}, 26);
  // OK answers to the back key as well as to Return, so the notice can be dismissed without a
  // pointer.
  ui::withKey(ui::button(engine, buy, "Ok", "OK", {{0.3f, 0.1f}, {0.7f, 0.4f}}), sb::kBackKey,
              sb::Key::Return)
      .onClick.bind(shop, "close");
  shop.BuyPnl = &buy;
  // Hidden only once complete; each is shown later through the reference stored in the shop.
  for (sb::Object* p : {&exit, &video, &buy}) p->setActive(false);
}

}  // namespace

// Sets up the whole scene, and the order matters: the stage supplies the guns, the guns fill
// shop.PlayerData, and only then can the panels that read it be built.
void buildGunShopScene(sb::Engine& engine) {
  WeaponStage stage = buildWeaponStage(engine);
  auto holder = sb::build::object(engine, "inappurchase");
  auto& shop = holder.add<inappurchase>();
  const auto& links = engine.service<ScreenLinkSettings>();
  shop.publisherPage = links.links.publisherPage;
  shop.storePage = links.storePage();

  for (std::size_t i = 0; i < stage.weapons.size(); ++i) {
    const StagedWeapon& w = stage.weapons[i];
    PlayerShop gun;
    gun.Gun = w.model;
    // Relies on each model having a child named "Body" that carries the mesh renderer, since that
    // is the part whose skin is changed.
    gun.Skin = w.model->findChild("Body")->getComponent<sb::MeshRenderer>();
    gun.TypeName = art::weaponTitle(w.kind);
    gun.GunTextures = w.skins;
    // All guns share one price list, matched to the skins by position: the third skin of any gun
    // is marked 600.
    gun.Prices.assign(std::begin(kSkinPrices), std::end(kSkinPrices));
    // Row i of kSpecs belongs to the i-th staged weapon, so the stage's order and the table's must
    // match, and there can't be more weapons than rows. The second gun's third skin, for example,
    // gets 70, 58, 56, 60.
    gun.gunSpecs.assign(std::begin(kSpecs[i]), std::end(kSpecs[i]));
    shop.PlayerData.push_back(std::move(gun));
  }
  shop.PlayerMain = stage.table;
  auto& anim = stage.stand->addComponent<sb::Animator>();
  anim.setController(standController());
  stage.stand->addComponent<PlatformDip>();
  shop.PlateformAnim = &anim;

  // Sparkles rising round the stand while the shop is open.
  auto sparkles = sb::build::object(engine, "fireObj", stage.table).at({0, 0.2f, 0});
  auto& ps = sparkles.add<sb::ParticleSystem>();
  ps.shape = sb::ParticleShape::Circle;
  ps.shapeRadius = 1.4f;
  // At 14 a second, each living 2.2 seconds, about 31 sparkles are in the air at once.
  ps.rateOverTime = 14;
  ps.startLifetime = 2.2f;
  ps.startSpeed = 0.5f;
  ps.startSize = 0.06f;
  ps.startColor = {1, 0.9f, 0.45f, 1};
  // Slightly negative, so the sparkles drift upwards instead of falling.
  ps.gravityModifier = -0.02f;
  ps.fadeOut = true;
  shop.fireObj = &sparkles.object();

  sb::Object& canvas = ui::canvas(engine, "GunShopCanvas");
  // Added to the canvas before the panels so that it draws behind them, and it lets presses
  // through.
  sb::Object& bg = ui::panel(engine, canvas, "BG", {}, sb::Color::white());
  bg.getComponent<sb::Image>()->raycastTarget = false;
  shop.BG = bg.getComponent<sb::Image>();
  // Both backdrops are kept as sprite names for the shop to put on BG; neither is applied here.
  // The menu's sky is a full gradient, while the shop's frame has a clear middle so that the gun
  // behind the canvas can be seen.
  shop.MM_Image =
      addSprite(engine, sb::Texture::gradient("Range Menu Sky", theme::kSkyDeep, {0.55f, 0.78f, 0.95f, 1}));
  shop.IAP_image = vignetteSprite(engine);

  buildMenuPanel(engine, canvas, shop);
  buildShopPanel(engine, canvas, shop, stage);
  // Last, so that they draw over both panels and their backdrops block every press behind them.
  buildPanels(engine, canvas, shop);
}

}  // namespace game
