// The car wash's screens around the wash: "Splash", "MainScene" and "SelectCar", and the parts they share.
#pragma once

#include <string>

#include "scenes/screen_ui.h"

namespace sb {
class Engine;
class Object;
}  // namespace sb

namespace game {

void buildCarWashSplashScene(sb::Engine& engine);
void buildCarWashHomeScene(sb::Engine& engine);
void buildCarWashSelectScene(sb::Engine& engine);

namespace washmenu {
/// The orthographic camera tagged "MainCamera" (the back key's receiver), with the 2D pointer view.
sb::Object& camera(sb::Engine& engine);
/// What every car-wash screen holds: the keeper, the back key, the sound player, "EventSystem" and the fader.
void keepers(sb::Engine& engine);
/// The sky, the wash-bay floor and a few soap bubbles behind a screen.
void scenery(sb::Engine& engine);
/// "Canvas" with the pop-up manager; its own click is muted, since the sound player clicks.
sb::Object& canvas(sb::Engine& engine);
/// "BlockAll", the last child of `canvas`, letting presses through until something blocks them.
sb::Object& blockAll(sb::Engine& engine, sb::Object& canvas);
/// A hidden pop-up `name` under `canvas`: a dimmed screen, "AnimationHolder" and the card "Body" spanning
/// `body`, with a title; returns "Body".
sb::Object& popUp(sb::Engine& engine, sb::Object& canvas, const std::string& name, const std::string& title,
                  ui::Anchors body);
/// The settings pop-up "PopUpSettings" with the sound and music switches and their off-marks.
sb::Object& settingsPopUp(sb::Engine& engine, sb::Object& canvas);
/// A big title in the theme's outlined light text.
void title(sb::Engine& engine, sb::Object& canvas, const std::string& text, ui::Anchors at, int size = 64);
}  // namespace washmenu

}  // namespace game
