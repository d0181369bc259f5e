// The showroom's paint panel: a colour picker over the bus's paint, plain or custom coat, metallic, gloss
// and turntable sliders, and the colour's price and purchase.
#include <cmath>
#include <utility>
#include <string>

#include "garage/in_app_manager.h"
#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "platform/render/resources.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/colour_picker.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_style.h"
#include "scenes/screen_theme.h"
#include "scenes/screen_ui.h"
#include "scenes/showroom_parts.h"

namespace game::showroom {

namespace {

using ui::Anchors;

/// Texture pixels along the hue bar and across the square's fades.
constexpr int kRampPixels = 128;
/// The veil behind the paint panel: light, since the bus shows the choice.
constexpr sb::Color kLightDim{0, 0, 0, 0.12f};

/// A sprite registered once per run under `name`, made by `make`.
template <class Make>
std::string sprite(sb::Engine& engine, const std::string& name, Make make) {
  auto& res = engine.service<sb::Resources>();
  // The name is the key: `make` runs only when nothing is registered under it. Two different
  // textures therefore need different names, or the second caller gets the first one's sprite.
  if (!res.hasSprite(name)) {
    auto t = make();
    // Clamping keeps the stretched ramp's two ends from blending into each other at the edges.
    t->wrap = sb::TextureWrap::Clamp;
    res.addSprite(sb::Sprite::create(name, t));
  }
  return name;
}

// One row of fully saturated, fully bright hues. The factor 0.999 keeps the last pixel just below
// hue 1, which is the same red as hue 0: x = 0 gives 0, x = 64 about 0.503 and x = 127 gives
// 0.999.
std::shared_ptr<sb::Texture> hueRamp() {
  auto t = std::make_shared<sb::Texture>("Hue Ramp", kRampPixels, 1);
  for (int x = 0; x < kRampPixels; ++x)
    t->setPixel(x, 0, sb::fromHsv({static_cast<float>(x) / (kRampPixels - 1) * 0.999f, 1, 1}));
  return t;
}

/// White at one end fading to clear at the other: across (saturation) or up (value, black at the foot).
std::shared_ptr<sb::Texture> fade(const std::string& name, sb::Color c, bool across) {
  // The texture is one pixel thick, since the colour varies along one axis only; stretching the
  // sprite fills the other.
  auto t = std::make_shared<sb::Texture>(name, across ? kRampPixels : 1, across ? 1 : kRampPixels);
  for (int i = 0; i < kRampPixels; ++i) {
    // Dividing by the last index, not the count, makes both ends exact: pixel 0 has alpha 1 and
    // pixel 127 has alpha 0.
    const float k = static_cast<float>(i) / (kRampPixels - 1);
    t->setPixel(across ? i : 0, across ? 0 : i, {c.r, c.g, c.b, 1 - k});
  }
  return t;
}

// A picture laid over its parent that ignores the pointer, so a press on the fades still lands on
// the square underneath.
sb::Object& layer(sb::Engine& engine, sb::Object& parent, const std::string& name, const std::string& spriteName) {
  sb::Object& o = ui::panel(engine, parent, name, {}, sb::Color::white());
  auto& image = *o.getComponent<sb::Image>();
  image.sprite = spriteName;
  image.raycastTarget = false;
  return o;
}

/// A small ring that marks the choice: dark rim, light face.
sb::RectTransform& handle(sb::Engine& engine, sb::Object& parent, const std::string& name, sb::Vector2 size) {
  // Both anchors are the same point, so the ring's size comes from `sizeDelta` alone and does not
  // stretch with the parent.
  sb::Object& rim = ui::panel(engine, parent, name, {{0.5f, 0.5f}, {0.5f, 0.5f}}, theme::kInk);
  auto& rt = sb::RectTransform::of(rim);
  rt.sizeDelta = size;
  rim.getComponent<sb::Image>()->raycastTarget = false;
  // Half the width as radius makes a 26 by 26 handle a circle and the 18 by 34 one a capsule. The
  // face spans 0.6 of the width, so its radius is 0.3 of it: 15.6 wide with radius 7.8.
  rim.addComponent<sb::UiStyle>().cornerRadius = size.x * 0.5f;
  sb::Object& face = ui::panel(engine, rim, "Face", {{0.2f, 0.2f}, {0.8f, 0.8f}}, theme::kPaper);
  face.getComponent<sb::Image>()->raycastTarget = false;
  face.addComponent<sb::UiStyle>().cornerRadius = size.x * 0.3f;
  return rt;
}

// The square mixes its colour from stacked layers: the pure hue, then white fading out to the
// right, then black fading out upwards. Halfway across and halfway up over red, white gives (1,
// 0.5, 0.5) and black halves that to (0.5, 0.25, 0.25), which is exactly saturation 0.5 and value
// 0.5. The layers must keep this order, with the handle added last so that it stays visible above
// them.
sb::ColorPicker& buildPicker(sb::Engine& engine, sb::Object& panel) {
  sb::Object& root = ui::area(engine, panel, "Picker", {{0.05f, 0.47f}, {0.95f, 0.9f}});
  auto& picker = root.addComponent<sb::ColorPicker>();
  sb::Object& square = ui::panel(engine, root, "Square", {{0, 0.2f}, {0.78f, 1}}, sb::Color::red());
  layer(engine, square, "White", sprite(engine, "Picker Saturation", [] { return fade("Picker Saturation", sb::Color::white(), true); }));
  layer(engine, square, "Black", sprite(engine, "Picker Value", [] {
          auto t = fade("Picker Value", sb::Color::black(), false);
          // Black at the foot, clear at the top: the ramp the other way up.
          for (int i = 0; i < kRampPixels; ++i) t->setPixel(0, i, {0, 0, 0, 1 - static_cast<float>(i) / (kRampPixels - 1)});
          return t;
        }));
  picker.svSquare = &sb::RectTransform::of(square);
  picker.svBase = square.getComponent<sb::Image>();
  picker.svHandle = &handle(engine, square, "Handle", {26, 26});

  sb::Object& hue = ui::panel(engine, root, "Hue", {{0, 0}, {1, 0.13f}}, sb::Color::white());
  hue.getComponent<sb::Image>()->sprite = sprite(engine, "Picker Hue", hueRamp);
  picker.hueBar = &sb::RectTransform::of(hue);
  sb::RectTransform& hueMark = handle(engine, hue, "Handle", {18, 34});
  hueMark.anchorMin.y = 0.5f;
  hueMark.anchorMax.y = 0.5f;
  picker.hueHandle = &hueMark;

  sb::Object& preview = ui::card(engine, root, "Preview", {{0.82f, 0.2f}, {1, 1}}, sb::Color::white());
  preview.getComponent<sb::Image>()->raycastTarget = false;
  picker.preview = preview.getComponent<sb::Image>();
  return picker;
}

// Builds a caption and a track on one row, the track inset by 0.012 at top and bottom so
// neighbouring rows don't touch. `op` is kept as a bare pointer in the listener, so it must
// outlive the slider; the callers pass string literals.
sb::Slider& slider(sb::Engine& engine, sb::Object& panel, const std::string& name, const std::string& caption,
                   float y0, float y1, float lo, float hi, InAppManager& shop, const char* op) {
  ui::label(engine, panel, name + "Label", caption, {{0.05f, y0}, {0.36f, y1}}, 20).color = theme::kPaper;
  sb::Object& track = ui::panel(engine, panel, name, {{0.38f, y0 + 0.012f}, {0.95f, y1 - 0.012f}}, theme::kPanelRaised);
  theme::styleButton(track);
  auto& s = track.addComponent<sb::Slider>();
  s.minValue = lo;
  s.maxValue = hi;
  sb::Object& fill = ui::panel(engine, track, "Fill", {}, theme::kPrimary);
  theme::styleButton(fill);
  fill.getComponent<sb::Image>()->raycastTarget = false;
  s.fillRect = &sb::RectTransform::of(fill);
  // The new value is not handed on: the operation is called by name with no arguments. The handle
  // makes a late event harmless once the shop is gone.
  s.onValueChanged.addListener([ref = sb::Ref<InAppManager>(shop), op](float) {
    if (InAppManager* m = ref.get()) m->call(op, {});
  });
  return s;
}

/// The coat worn shows on its button: a yellow face for the chosen one.
void markCoat(const sb::Ref<sb::Object>& plain, const sb::Ref<sb::Object>& custom, bool isCustom) {
  // Exactly one of the two pairs has `chosen` true, so marking one button also clears the other. A
  // missing button or image is skipped.
  for (auto [button, chosen] : {std::pair{plain, !isCustom}, std::pair{custom, isCustom}})
    if (sb::Object* o = button.get())
      if (auto* image = o->getComponent<sb::Image>()) image->color = chosen ? theme::kPrimary : theme::kNeutral;
}

}  // namespace

// Builds the panel hidden and stores its parts in the shop's fields. `shop.Paint_button` must
// already be set and carry a Button, because listeners are added to it here without a check.
void buildPaintPanel(sb::Engine& engine, InAppManager& shop, sb::Object& canvas) {
  sb::Object& panel = ui::modalPanel(engine, canvas, "colorPanel", {{0.63f, 0.03f}, {0.99f, 0.88f}}, theme::kPanel, kLightDim);
  shop.colorPanel = &panel;
  sb::Text& title = ui::label(engine, panel, "Title", "Paint", {{0.05f, 0.92f}, {0.6f, 0.99f}}, 30);
  title.color = theme::kPaper;
  title.font = "bold";
  ui::withKey(ui::button(engine, panel, "Close", "X", {{0.84f, 0.915f}, {0.96f, 0.985f}}, sb::Color::red()))
      .onClick.bind(shop, "color_to_inapp");

  sb::ColorPicker& picker = buildPicker(engine, panel);
  // The picker paints the bus as the player chooses; closing without buying puts the bought colour back.
  picker.onValueChanged.push_back([](sb::Color c) {
    // Only the material changes here; `Vehicle_colour` is left alone, so the next opening can
    // start the picker from it again.
    if (InAppManager* s = InAppManager::ins.get())
      if (CarsInfo* car = s->current(); car && car->Vehicle_material) car->Vehicle_material->color = c;
  });
  // Opening the panel starts the picker from the colour the bus wears.
  shop.Paint_button->getComponent<sb::Button>()->onClick.addListener([ref = sb::Ref<sb::ColorPicker>(picker)] {
    InAppManager* s = InAppManager::ins.get();
    CarsInfo* car = s ? s->current() : nullptr;
    if (!car) return;
    // Set without notifying, since loading a value is not a choice by the player and must not run
    // the picker's listeners.
    if (ref) ref->setValueWithoutNotify(car->Vehicle_colour);
    // The sliders show the coat as it is, whichever shader it wears.
    if (car->Vehicle_material) {
      // Likewise silent: a notifying set would call the shop's Metalicity or Glossiness operation
      // merely because the panel opened.
      if (sb::Slider* m = s->MetallicSlider.get()) m->setValueWithoutNotify(car->Vehicle_material->getFloat("_Metallic"));
      if (sb::Slider* g = s->GlossinesSLider.get()) g->setValueWithoutNotify(car->Vehicle_material->getFloat("_Glossiness"));
    }
  });

  sb::Button& plain = ui::button(engine, panel, "Plain", "Plain", {{0.05f, 0.37f}, {0.48f, 0.44f}});
  sb::Button& custom = ui::button(engine, panel, "Custom", "Two-tone", {{0.52f, 0.37f}, {0.95f, 0.44f}});
  plain.onClick.bind(shop, "DiffuseShader");
  custom.onClick.bind(shop, "CustomShader");
  // The listeners outlive this function, so they capture copies of these handles rather than
  // references to the locals.
  const sb::Ref<sb::Object> plainRef(plain.object()), customRef(custom.object());
  plain.onClick.addListener([plainRef, customRef] { markCoat(plainRef, customRef, false); });
  custom.onClick.addListener([plainRef, customRef] { markCoat(plainRef, customRef, true); });
  // On opening, the mark is worked out from the shader the material wears, as the car shown may
  // have changed since a coat button was last pressed. With no car or material the marks stay as
  // they were.
  shop.Paint_button->getComponent<sb::Button>()->onClick.addListener([plainRef, customRef] {
    if (InAppManager* s = InAppManager::ins.get())
      if (CarsInfo* car = s->current(); car && car->Vehicle_material)
        markCoat(plainRef, customRef, car->Vehicle_material->shader == s->ShaderCustom);
  });
  shop.MetallicSlider = &slider(engine, panel, "MetallicSlider", "Metallic", 0.28f, 0.35f, 0, 1, shop, "Metalicity");
  shop.GlossinesSLider = &slider(engine, panel, "GlossinesSLider", "Gloss", 0.2f, 0.27f, 0, 1, shop, "Glossiness");
  shop.RotateSlider = &slider(engine, panel, "RotateSlider", "Turn", 0.12f, 0.19f, -90, 90, shop, "rotate_slider");
  // Puts the handle at the turntable's starting speed without calling rotate_slider during the
  // build. The range runs from -90 to 90, so the middle of the track is 0.
  shop.RotateSlider->setValueWithoutNotify(InAppManager::kTurntableSpeed);

  const sb::Color dimText{0.8f, 0.84f, 0.9f, 1};
  ui::iconLabel(engine, panel, "PriceIcon", theme::icon::kCoins, {{0.05f, 0.085f}, {0.13f, 0.115f}}, 20, theme::kPrimary);
  sb::Text& price = ui::label(engine, panel, "color_pricetext", std::to_string(kColourPrice), {{0.13f, 0.08f}, {0.35f, 0.12f}}, 22);
  price.color = theme::kPaper;
  price.font = "bold";
  shop.color_pricetext = &price;
  ui::label(engine, panel, "HaveLabel", "You have", {{0.45f, 0.08f}, {0.7f, 0.12f}}, 18).color = dimText;
  sb::Text& have = ui::label(engine, panel, "color_coinsText", "0", {{0.7f, 0.08f}, {0.95f, 0.12f}}, 20);
  have.color = dimText;
  shop.color_coinsText = &have;
  sb::Button& buy = ui::withIcon(
      engine, ui::button(engine, panel, "Buy", "Buy this paint", {{0.05f, 0.01f}, {0.95f, 0.075f}}, sb::Color::green()),
      theme::icon::kCheck);
  buy.onClick.bind(shop, "select_color");
  // Added after the select_color binding because it reads that operation's outcome: Spawn is
  // called only if the `buysuccess` object is active by then.
  buy.onClick.addListener([] {
    if (InAppManager* s = InAppManager::ins.get())
      if (sb::Object* done = s->buysuccess.get(); done && done->activeSelf()) s->Spawn();
  });
  panel.setActive(false);
}

}  // namespace game::showroom
