// ColourSafeBars: the marks are built once at start, from the setting as it is when the level begins.
#include "driving/colour_safe_bars.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

/// Stripes across the happiness bar: count, and width in layout units.
constexpr int kStripes = 8;
constexpr float kStripeWidth = 6;

// Hangs the text just outside the right edge of `back`: the anchor sits at that edge's middle, and
// a pivot x of 0 makes the 8 units a gap between the edge and the label's left side.
void label(sb::Engine& e, sb::Object& back, const std::string& text) {
  sb::Object& o = e.createObject("A11yLabel", &back);
  auto& rt = sb::RectTransform::of(o);
  rt.anchorMin = rt.anchorMax = {1, 0.5f};
  rt.pivot = {0, 0.5f};
  rt.anchoredPosition = {8, 0};
  rt.sizeDelta = {110, 24};
  auto& t = o.addComponent<sb::Text>();
  t.text = text;
  t.fontSize = 20;
  t.bestFit = true;
  t.alignment = sb::TextAnchor::MiddleLeft;
  t.color = sb::Color::white();
  // The label is only for reading, so it must not catch touches meant for the HUD.
  t.raycastTarget = false;
}

}  // namespace

ColourSafeBars& ColourSafeBars::attach(sb::Object& hud, sb::Ref<sb::Image> fuel,
                                       sb::Ref<sb::Image> happiness) {
  auto& c = hud.addComponent<ColourSafeBars>();
  c.fuel = fuel;
  c.happiness = happiness;
  return c;
}

void ColourSafeBars::start() {
  if (!sb::accessibilityOn(engine(), sb::kColourSafeHudKey)) return;
  // Both bars are resolved before either is changed, so a missing one never leaves the HUD half
  // recoloured.
  sb::Image* f = fuel.get();
  sb::Image* h = happiness.get();
  if (!f || !h) {
    log().warning("ColourSafeBars: a bar is missing; the HUD keeps its colours");
    return;
  }
  f->color = kSafeFuelColour;
  h->color = kSafeHappinessColour;
  for (int i = 0; i < kStripes; ++i) {
    sb::Object& s = engine().createObject("A11yStripe", &h->object());
    auto& rt = sb::RectTransform::of(s);
    // Centres the stripes in eight equal slots: i = 0 gives 0.5 / 8 = 0.0625 of the bar's width
    // and i = 7 gives 0.9375.
    const float x = (static_cast<float>(i) + 0.5f) / kStripes;
    rt.anchorMin = {x, 0};
    rt.anchorMax = {x, 1};
    // The anchors already span the bar's full height, so the 0 adds nothing to it, while the width
    // stays fixed.
    rt.sizeDelta = {kStripeWidth, 0};
    auto& img = s.addComponent<sb::Image>();
    img.color = {1, 1, 1, 0.35f};
    img.raycastTarget = false;
  }
  if (sb::Object* back = f->object().parent())
    label(engine(), *back, "▮ Fuel");  // the font has no fuel-pump glyph
  // The label goes on the bar's parent, so a bar without one is still recoloured but gets no
  // label.
  if (sb::Object* back = h->object().parent()) label(engine(), *back, "☺ Happy");
  log().info("ColourSafeBars: the HUD's bars are striped and labelled");
}
