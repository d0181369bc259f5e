// The theme's colour mapping and element styles.
#include "scenes/screen_theme.h"

#include "platform/core/object.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_style.h"

namespace game::theme {

namespace {
/// Share by which a button face's top is lighter than its foot.
constexpr float kButtonBevel = 0.14f;

// Reuses the element's style if it has one, so styling twice adjusts the same component, and
// fields that a style doesn't set keep their values.
sb::UiStyle& styleOf(sb::Object& o) {
  if (auto* s = o.getComponent<sb::UiStyle>()) return *s;
  return o.addComponent<sb::UiStyle>();
}
}  // namespace

// Only exact matches are mapped; palette and other colours come back unchanged.
sb::Color face(sb::Color c) {
  if (c == sb::Color::green()) return kGo;
  if (c == sb::Color::red()) return kStop;
  if (c == sb::Color::yellow()) return kPrimary;
  if (c == sb::Color::cyan() || c == sb::Color::blue()) return kBlue;
  if (c == sb::Color::white()) return kNeutral;
  return c;
}

// On a tie ink wins. Yellow kPrimary gets ink, red kStop gets paper.
sb::Color textOn(sb::Color f) { return sb::contrastRatio(f, kInk) >= sb::contrastRatio(f, kPaper) ? kInk : kPaper; }

void styleButton(sb::Object& o) {
  sb::UiStyle& s = styleOf(o);
  s.cornerRadius = kButtonRadius;
  s.shadow = {{0, 0, 0, 0.35f}, {0, -4}, 8};
  s.gradient = kButtonBevel;
}

void stylePanel(sb::Object& o, float radius) {
  sb::UiStyle& s = styleOf(o);
  s.cornerRadius = radius;
  s.shadow = {kShadow, {0, -8}, 26};
  s.borderWidth = 2;
  s.borderColor = {1, 1, 1, 0.12f};
}

// Styles the text's own object and leaves its colour alone, so the caller has to choose a light
// one against the ink outline.
sb::Text& outlined(sb::Text& t, float width) {
  sb::UiStyle& s = styleOf(t.object());
  s.textOutline = width;
  s.outlineColor = kInk;
  s.textShadow = {{0, 0, 0, 0.5f}, {0, -2}, 0};
  return t;
}

}  // namespace game::theme
