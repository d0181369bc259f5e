// Anchored canvases, panels, labels and buttons.
#include "scenes/screen_ui.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/screen_theme.h"
#include "screens/modal_backdrop.h"

namespace game::ui {

namespace {
/// Layout units the screens are made for.
constexpr sb::Vector2 kReferenceResolution{1280, 720};
/// The UI click: seconds and pitch, Hz.
constexpr float kClickSeconds = 0.06f, kClickHz = 1400;
/// Layout units from which a label is a heading.
constexpr int kHeadingSize = 40;
/// Share of a button's width its icon takes when it has a caption too.
constexpr float kIconShare = 0.28f;
/// Share of a button between its icon and its caption.
constexpr float kIconGap = 0.03f;
/// Layout units of a caption beside an icon at most: smaller, so that two words keep to one line.
constexpr int kIconCaptionSize = 24;
}  // namespace

sb::Object& canvas(sb::Engine& engine, const std::string& name) {
  sb::Object& o = engine.createObject(name);
  auto& c = o.addComponent<sb::Canvas>();
  c.referenceResolution = kReferenceResolution;
  c.matchWidthOrHeight = 0.5f;
  sb::RectTransform::of(o).stretch();
  // Every themed button under the canvas clicks through this one source.
  auto& click = o.addComponent<sb::AudioSource>();
  click.clip = sb::AudioClip::makeTone("ui click", sb::ToneKind::Click, kClickSeconds, kClickHz);
  click.playOnAwake = false;
  return o;
}

sb::Object& area(sb::Engine& engine, sb::Object& parent, const std::string& name, Anchors at) {
  sb::Object& o = engine.createObject(name, &parent);
  auto& rt = sb::RectTransform::of(o);
  rt.anchorMin = at.min;
  rt.anchorMax = at.max;
  rt.sizeDelta = {0, 0};
  return o;
}

sb::Object& panel(sb::Engine& engine, sb::Object& parent, const std::string& name, Anchors at, sb::Color color) {
  sb::Object& o = area(engine, parent, name, at);
  o.addComponent<sb::Image>().color = color;
  return o;
}

sb::Text& label(sb::Engine& engine, sb::Object& parent, const std::string& name, const std::string& text,
                Anchors at, int fontSize) {
  sb::Object& o = area(engine, parent, name, at);
  auto& t = o.addComponent<sb::Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.alignment = sb::TextAnchor::MiddleCenter;
  t.color = theme::kInk;
  t.raycastTarget = false;
  // Headings in the heavy face.
  if (fontSize >= kHeadingSize) t.font = "bold";
  return t;
}

sb::Button& button(sb::Engine& engine, sb::Object& parent, const std::string& name, const std::string& caption,
                   Anchors at, sb::Color color) {
  const sb::Color f = theme::face(color);
  sb::Object& o = panel(engine, parent, name, at, f);
  theme::styleButton(o);
  auto& b = o.addComponent<sb::Button>();
  for (sb::Object* up = &parent; up; up = up->parent())
    if (auto* click = up->getComponent<sb::AudioSource>(); click && up->getComponent<sb::Canvas>()) {
      sb::Ref<sb::AudioSource> source(*click);
      b.onClick.addListener([source] {
        if (sb::AudioSource* s = source.get()) s->playOneShot(s->clip);
      });
      break;
    }
  if (!caption.empty()) {
    sb::Text& t = label(engine, o, "Caption", caption, {{0.04f, 0}, {0.96f, 1}});
    t.color = theme::textOn(f);
    t.font = "bold";
    t.bestFit = true;
  }
  return b;
}

sb::Button& withIcon(sb::Engine& engine, sb::Button& button, const char* glyph) {
  sb::Object& o = button.object();
  sb::Object* caption = o.findChild("Caption");
  const sb::Image* faceImage = o.getComponent<sb::Image>();
  const sb::Color ink = theme::textOn(faceImage ? faceImage->color : theme::kNeutral);
  Anchors at{{0.06f, 0.1f}, {kIconShare, 0.9f}};
  if (!caption) at = {{0, 0.1f}, {1, 0.9f}};
  else {
    // A gap between icon and caption, so a caption grown by the text scale never touches the icon.
    sb::RectTransform::of(*caption).anchorMin.x = kIconShare + kIconGap;
    if (auto* t = caption->getComponent<sb::Text>()) t->fontSize = std::min(t->fontSize, kIconCaptionSize);
  }
  sb::Text& icon = label(engine, o, "Icon", glyph, at, 30);
  icon.font = "icons";
  icon.color = ink;
  icon.bestFit = true;
  if (caption) icon.alignment = sb::TextAnchor::MiddleRight;
  return button;
}

sb::Object& card(sb::Engine& engine, sb::Object& parent, const std::string& name, Anchors at, sb::Color color) {
  sb::Object& o = panel(engine, parent, name, at, color);
  theme::stylePanel(o);
  return o;
}

sb::Text& iconLabel(sb::Engine& engine, sb::Object& parent, const std::string& name, const char* glyph, Anchors at,
                    int fontSize, sb::Color color) {
  sb::Text& t = label(engine, parent, name, glyph, at, fontSize);
  t.font = "icons";
  t.color = color;
  return t;
}

sb::Object& modalPanel(sb::Engine& engine, sb::Object& parent, const std::string& name, Anchors at, sb::Color color,
                       sb::Color dim) {
  sb::Object& backdrop = panel(engine, parent, name + "Backdrop", {}, dim);
  // The panel shows it when it wakes; a panel built hidden leaves it hidden.
  backdrop.setActive(false);
  sb::Object& o = card(engine, parent, name, at, color);
  o.addComponent<ModalBackdrop>().backdrop = &backdrop;
  return o;
}

sb::Button& withKey(sb::Button& button, sb::Key key, sb::Key altKey) {
  auto& shortcut = button.object().addComponent<sb::KeyShortcut>();
  shortcut.key = key;
  shortcut.altKey = altKey;
  return button;
}

}  // namespace game::ui

namespace game::ui {

sb::Text& balances(sb::Engine& engine, sb::Object& parent, sb::Ref<sb::Text>& cash, Anchors bar) {
  // Spans of the bar, mapped into the parent's rectangle.
  auto in = [&](float x0, float y0, float x1, float y1) {
    const sb::Vector2 span = bar.max - bar.min;
    return Anchors{{bar.min.x + x0 * span.x, bar.min.y + y0 * span.y}, {bar.min.x + x1 * span.x, bar.min.y + y1 * span.y}};
  };
  card(engine, parent, "CoinsPill", in(0, 0.05f, 0.48f, 0.95f), theme::kPanel);
  card(engine, parent, "CashPill", in(0.52f, 0.05f, 1, 0.95f), theme::kPanel);
  // The words stay for whoever cannot read the icons; the icons make the pair readable at a glance.
  iconLabel(engine, parent, "CoinsGlyph", theme::icon::kCoins, in(0.02f, 0, 0.09f, 1), 26, theme::kPrimary);
  // In a narrow window the words and sums shrink rather than break ("Coin" over "s").
  sb::Text& coinsWord = label(engine, parent, "CoinsIcon", "Coins", in(0.09f, 0, 0.22f, 1), 20);
  coinsWord.color = theme::kPaper;
  coinsWord.bestFit = true;
  sb::Text& coins = label(engine, parent, "Coins", "0", in(0.22f, 0, 0.46f, 1), 30);
  coins.color = theme::kPaper;
  coins.bestFit = true;
  iconLabel(engine, parent, "CashGlyph", theme::icon::kCash, in(0.54f, 0, 0.61f, 1), 24, theme::kHappy);
  sb::Text& cashWord = label(engine, parent, "CashIcon", "Cash", in(0.61f, 0, 0.74f, 1), 20);
  cashWord.color = theme::kPaper;
  cashWord.bestFit = true;
  sb::Text& c = label(engine, parent, "Cash", "0", in(0.74f, 0, 0.98f, 1), 30);
  c.color = theme::kPaper;
  c.bestFit = true;
  cash = &c;
  return coins;
}

}  // namespace game::ui
