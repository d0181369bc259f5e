// The game's one UI theme: its palette, icon glyphs and the styles that the screen builders put on elements.
#pragma once

#include "platform/math/color.h"

namespace sb {
class Object;
class Text;
}  // namespace sb

namespace game::theme {

// Colours are sRGB components 0..1; each pairing of text and face below reads at 4.5:1 or better.

/// Text on light faces, and the outline of light text laid over the 3D world.
inline constexpr sb::Color kInk{0.122f, 0.141f, 0.188f, 1};      // #1F2430
/// Text on dark faces.
inline constexpr sb::Color kPaper{1, 1, 1, 1};
/// School-bus yellow: the main action on every screen.
inline constexpr sb::Color kPrimary{1, 0.788f, 0.157f, 1};       // #FFC928
/// Deep navy of panels and cards.
inline constexpr sb::Color kPanel{0.118f, 0.165f, 0.267f, 1};    // #1E2A44
/// A track or well inside a panel.
inline constexpr sb::Color kPanelRaised{0.165f, 0.224f, 0.345f, 1};
/// Confirm, buy and go.
inline constexpr sb::Color kGo{0.106f, 0.498f, 0.243f, 1};       // #1B7F3E
/// Close, refuse and stop.
inline constexpr sb::Color kStop{0.753f, 0.224f, 0.169f, 1};     // #C0392B
/// Secondary actions with light text.
inline constexpr sb::Color kBlue{0.169f, 0.424f, 0.690f, 1};     // #2B6CB0
/// Secondary buttons: a light face.
inline constexpr sb::Color kNeutral{0.910f, 0.933f, 0.969f, 1};  // #E8EEF7
/// Locked things.
inline constexpr sb::Color kLocked{0.420f, 0.447f, 0.502f, 1};   // #6B7280
/// The menus' sky at its foot; the renderer's gradient lightens it toward the top.
inline constexpr sb::Color kSkyDeep{0.149f, 0.400f, 0.667f, 1};
/// The fuel gauge and its icon.
inline constexpr sb::Color kFuel{0.96f, 0.6f, 0.15f, 1};
/// The happiness bar, its icon, and cash.
inline constexpr sb::Color kHappy{0.36f, 0.82f, 0.4f, 1};
/// A panel's drop shadow.
inline constexpr sb::Color kShadow{0, 0, 0, 0.45f};

/// Layout units of corner rounding.
inline constexpr float kButtonRadius = 14, kPanelRadius = 22;

/// Icon glyphs of the icon font (font name "icons").
namespace icon {
inline constexpr const char* kPlay = "\uf04b";
inline constexpr const char* kPause = "\uf04c";
inline constexpr const char* kCog = "\uf013";
inline constexpr const char* kStar = "\uf005";
inline constexpr const char* kLock = "\uf023";
inline constexpr const char* kHome = "\uf015";
inline constexpr const char* kBack = "\uf060";
inline constexpr const char* kLeft = "\uf053";
inline constexpr const char* kRight = "\uf054";
inline constexpr const char* kClose = "\uf00d";
inline constexpr const char* kCheck = "\uf00c";
inline constexpr const char* kRetry = "\uf01e";
inline constexpr const char* kNext = "\uf051";
inline constexpr const char* kVolumeOn = "\uf028";
inline constexpr const char* kVolumeOff = "\uf026";
inline constexpr const char* kMusic = "\uf001";
inline constexpr const char* kBus = "\uf207";
inline constexpr const char* kCar = "\uf1b9";
inline constexpr const char* kFuel = "\uf043";
inline constexpr const char* kHappy = "\uf118";
inline constexpr const char* kSpeed = "\uf0e4";
inline constexpr const char* kClock = "\uf017";
inline constexpr const char* kCoins = "\uf155";
inline constexpr const char* kCash = "\uf0d6";
inline constexpr const char* kGem = "\uf219";
inline constexpr const char* kVideo = "\uf03d";
inline constexpr const char* kExit = "\uf08b";
inline constexpr const char* kSun = "\uf185";
inline constexpr const char* kMoon = "\uf186";
inline constexpr const char* kTree = "\uf1bb";
inline constexpr const char* kParking = "\uf041";
inline constexpr const char* kWash = "\uf2cc";
inline constexpr const char* kPaint = "\uf1fc";
inline constexpr const char* kWheel = "\uf1cd";
inline constexpr const char* kZoomIn = "\uf00e";
inline constexpr const char* kZoomOut = "\uf010";
inline constexpr const char* kThumbsUp = "\uf164";
inline constexpr const char* kGames = "\uf11b";
inline constexpr const char* kHorn = "\uf0a1";
inline constexpr const char* kTrophy = "\uf091";
inline constexpr const char* kWarning = "\uf071";
inline constexpr const char* kCart = "\uf07a";
inline constexpr const char* kRocket = "\uf135";
inline constexpr const char* kSteerLeft = "\uf0d9";
inline constexpr const char* kSteerRight = "\uf0da";
inline constexpr const char* kIndicatorLeft = "\uf0a8";
inline constexpr const char* kIndicatorRight = "\uf0a9";
}  // namespace icon

/// The face colour the theme uses for a colour a builder names (the pure named colours map onto the palette).
sb::Color face(sb::Color named);
/// Ink or paper, whichever reads better on `face`.
sb::Color textOn(sb::Color face);

/// A raised, rounded face with a soft shadow (buttons).
void styleButton(sb::Object& o);
/// A rounded panel or card with a deeper shadow.
void stylePanel(sb::Object& o, float radius = kPanelRadius);
/// Light text with a dark outline, readable over anything (the 3D world, pictures).
sb::Text& outlined(sb::Text& t, float width = 2);

}  // namespace game::theme
