// Anchored canvases, panels, labels and buttons.
#include "scenes/screen_ui.h"

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/modal_backdrop.h"

namespace game::ui {

namespace {
/// Layout units the screens are made for.
constexpr sb::Vector2 kReferenceResolution{1280, 720};
}  // namespace

sb::Object& canvas(sb::Engine& engine, const std::string& name) {
  sb::Object& o = engine.createObject(name);
  auto& c = o.addComponent<sb::Canvas>();
  c.referenceResolution = kReferenceResolution;
  c.matchWidthOrHeight = 0.5f;
  sb::RectTransform::of(o).stretch();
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
  t.color = sb::Color::black();
  t.raycastTarget = false;
  return t;
}

sb::Button& button(sb::Engine& engine, sb::Object& parent, const std::string& name, const std::string& caption,
                   Anchors at, sb::Color color) {
  sb::Object& o = panel(engine, parent, name, at, color);
  auto& b = o.addComponent<sb::Button>();
  if (!caption.empty()) label(engine, o, "Caption", caption, {});
  return b;
}

sb::Object& modalPanel(sb::Engine& engine, sb::Object& parent, const std::string& name, Anchors at, sb::Color color,
                       sb::Color dim) {
  sb::Object& backdrop = panel(engine, parent, name + "Backdrop", {}, dim);
  // The panel shows it when it wakes; a panel built hidden leaves it hidden.
  backdrop.setActive(false);
  sb::Object& o = panel(engine, parent, name, at, color);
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
