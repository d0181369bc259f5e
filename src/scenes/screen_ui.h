// Small helpers that build anchored UI for the screen scenes.
#pragma once

#include <string>

#include "platform/core/handle.h"
#include "platform/core/input.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace sb {
class Button;
class Engine;
class Object;
class Text;
}  // namespace sb

namespace game::ui {

/// The corners of an element as fractions of its parent's rectangle.
struct Anchors {
  sb::Vector2 min{0, 0}, max{1, 1};
};

/// A root canvas laid out for 1280 × 720 and scaled with the window.
sb::Object& canvas(sb::Engine& engine, const std::string& name);
/// An element spanning `at` of its parent, with no graphic.
sb::Object& area(sb::Engine& engine, sb::Object& parent, const std::string& name, Anchors at);
/// A filled rectangle (which also stops the pointer from reaching what lies below).
sb::Object& panel(sb::Engine& engine, sb::Object& parent, const std::string& name, Anchors at, sb::Color color);
/// A label that lets the pointer through.
sb::Text& label(sb::Engine& engine, sb::Object& parent, const std::string& name, const std::string& text,
                Anchors at, int fontSize = 28);
/// A themed button with a caption: a rounded face in the palette's colour for `color` (the pure named
/// colours map onto the palette), its caption in ink or paper, whichever reads on it.
sb::Button& button(sb::Engine& engine, sb::Object& parent, const std::string& name, const std::string& caption,
                   Anchors at, sb::Color color = sb::Color::white());
/// An icon glyph ("Icon", after the caption) at the left of a button, the caption moved over beside it;
/// a button with no caption shows the icon alone, centred.
sb::Button& withIcon(sb::Engine& engine, sb::Button& button, const char* glyph);
/// A rounded card with a soft shadow and no pointer handling of its own beyond stopping presses.
sb::Object& card(sb::Engine& engine, sb::Object& parent, const std::string& name, Anchors at, sb::Color color);
/// The coins and cash pills of a top bar spanning `bar` of `parent`: "CoinsIcon", "Coins", "CashIcon", "Cash"
/// (and their glyphs and pills) under `parent`; returns the coins text and sets `cash` to the cash text.
sb::Text& balances(sb::Engine& engine, sb::Object& parent, sb::Ref<sb::Text>& cash, Anchors bar = {});
/// A label with an icon before it, both in `color`: balances, HUD readings.
sb::Text& iconLabel(sb::Engine& engine, sb::Object& parent, const std::string& name, const char* glyph,
                    Anchors at, int fontSize, sb::Color color);

/// The veil behind a modal panel.
inline constexpr sb::Color kDim{0, 0, 0, 0.55f};
/// A panel that blocks every press behind it while it is shown: a full-screen backdrop of `dim` is made
/// just before it under the same (full-screen) parent and comes and goes with it.
sb::Object& modalPanel(sb::Engine& engine, sb::Object& parent, const std::string& name, Anchors at, sb::Color color,
                       sb::Color dim = kDim);
/// `key` (Escape by default) presses the button whenever a click at its centre would reach it.
sb::Button& withKey(sb::Button& button, sb::Key key = sb::kBackKey, sb::Key altKey = sb::Key::None);

}  // namespace game::ui
