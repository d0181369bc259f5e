// Builds the on-screen driving controls of the driving scenes from the vehicle package's parts.
#include "scenes/driving_controls.h"
#include "scenes/on_screen_controls_prefs.h"

#include <memory>
#include <string>

#include "driving/game_controller.h"
#include "driving/player_misc_controller.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/render/resources.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_style.h"
#include "scenes/screen_theme.h"
#include "platform/vehicle/on_screen_controls.h"
#include "platform/vehicle/steering_wheel.h"

namespace game {

namespace {

// Layout units of the 1280 x 720 canvas. Every target is at least 130 units across: a thumb's width on a
// phone, and easy for the mouse.
const sb::Color kSteerColour{0.05f, 0.07f, 0.12f, 0.5f};
const sb::Color kGasColour{theme::kGo.r, theme::kGo.g, theme::kGo.b, 0.7f};
const sb::Color kBrakeColour{theme::kStop.r, theme::kStop.g, theme::kStop.b, 0.7f};
/// The indicator lamps' amber, on the on-screen indicator keys.
const sb::Color kIndicatorAmber{1, 0.68f, 0.1f, 1};
const sb::Color kIgnitionColour{theme::kPrimary.r, theme::kPrimary.g, theme::kPrimary.b, 0.95f};
const char* const kWheelSprite = "SteeringWheelRing";
const char* const kMarkSprite = "SteeringWheelMark";

sb::Object& rect(sb::Engine& e, const std::string& name, sb::Object* parent, sb::Vector2 anchor, sb::Vector2 pos,
                 sb::Vector2 size) {
  sb::Object& o = e.createObject(name, parent);
  auto& rt = sb::RectTransform::of(o);
  rt.anchorMin = rt.anchorMax = anchor;
  rt.anchoredPosition = pos;
  rt.sizeDelta = size;
  return o;
}

sb::Object& group(sb::Engine& e, const std::string& name, sb::Object& parent) {
  sb::Object& o = e.createObject(name, &parent);
  sb::RectTransform::of(o).stretch();
  return o;
}

sb::Text& label(sb::Engine& e, sb::Object& on, const std::string& text, int size, sb::Color colour = sb::Color::white()) {
  sb::Object& o = e.createObject("Text", &on);
  sb::RectTransform::of(o).stretch();
  auto& t = o.addComponent<sb::Text>();
  t.text = text;
  t.fontSize = size;
  t.color = colour;
  t.alignment = sb::TextAnchor::MiddleCenter;
  t.raycastTarget = false;
  t.bestFit = true;  // a large text scale shrinks a caption to its button rather than wrap it
  t.font = "bold";
  // The controls are see-through over the world: their words need an edge to read on it.
  theme::outlined(t, 1.5f);
  return t;
}

/// A control that holds `key` while pressed; its Button gives it the pressed look and lets a script press it.
sb::Object& keyButton(sb::Engine& e, const std::string& name, sb::Object& parent, sb::Vector2 anchor,
                      sb::Vector2 pos, sb::Vector2 size, sb::Color colour, sb::Key key, const std::string& text,
                      int fontSize = 30) {
  sb::Object& o = rect(e, name, &parent, anchor, pos, size);
  o.addComponent<sb::Image>().color = colour;
  theme::styleButton(o);
  o.addComponent<sb::Button>();
  o.addComponent<sb::ControlButton>().key = key;
  label(e, o, text, fontSize);
  return o;
}

/// Brake bottom right beside the taller gas pedal, as a driver's feet find them.
void pedals(sb::Engine& e, sb::Object& parent) {
  keyButton(e, "Brake", parent, {1, 0}, {-255, 115}, {130, 130}, kBrakeColour, sb::Key::DownArrow, "Brake");
  keyButton(e, "Gas", parent, {1, 0}, {-105, 140}, {130, 180}, kGasColour, sb::Key::UpArrow, "Gas");
}

sb::Object& arrows(sb::Engine& e, sb::Object& root) {
  sb::Object& g = group(e, "Arrows", root);
  // The arrows are glyphs of the icon font: the UI font has none.
  keyButton(e, "Left", g, {0, 0}, {110, 125}, {130, 130}, kSteerColour, sb::Key::LeftArrow, theme::icon::kSteerLeft, 56)
      .getComponentInChildren<sb::Text>()
      ->font = "icons";
  keyButton(e, "Right", g, {0, 0}, {260, 125}, {130, 130}, kSteerColour, sb::Key::RightArrow, theme::icon::kSteerRight, 56)
      .getComponentInChildren<sb::Text>()
      ->font = "icons";
  pedals(e, g);
  return g;
}

sb::Object& steeringWheel(sb::Engine& e, sb::Object& root) {
  auto& resources = e.service<sb::Resources>();
  // Drawn pixel by pixel, the same every time: once per run, shared by every load (nothing draws on it after).
  static const std::shared_ptr<sb::Sprite> wheelSprite = sb::SteeringWheel::makeSprite(kWheelSprite, 256);
  if (!resources.hasSprite(kWheelSprite)) resources.addSprite(wheelSprite);
  sb::Object& g = group(e, "Wheel", root);
  sb::Object& w = rect(e, "SteeringWheel", &g, {0, 0}, {190, 190}, {280, 280});
  auto& ring = w.addComponent<sb::Image>();
  ring.sprite = kWheelSprite;
  ring.color = {0.95f, 0.95f, 0.95f, 0.75f};
  auto& wheel = w.addComponent<sb::SteeringWheel>();
  sb::Object& mark = rect(e, "RimMark", &w, {0.5f, 0.5f}, {0, 112}, {56, 56});
  if (!resources.hasSprite(kMarkSprite))
    resources.addSprite(sb::Sprite::create(kMarkSprite, sb::Texture::radial(kMarkSprite, sb::Color::white(), 64)));
  auto& dot = mark.addComponent<sb::Image>();
  dot.sprite = kMarkSprite;
  dot.color = {0.98f, 0.75f, 0.1f, 0.9f};
  dot.raycastTarget = false;
  wheel.rimMark = &mark;
  pedals(e, g);
  g.setActive(false);
  return g;
}

/// The HUD's bottom corners belong to the controls: the horn goes above the steering, the speed and gear beside
/// the pedals, and the layout choice to the bottom middle.
void makeRoom(sb::Engine& e, sb::Object& canvas) {
  struct Move {
    const char* path;
    sb::Vector2 anchor, pos;
    sb::Vector2 size{0, 0};  ///< layout units; 0 keeps the size
  };
  // The layout choice sits under the fuel and happiness bars: on a narrow window the bottom edge has room
  // for the steering and the pedals only.
  const Move moves[] = {{"HUD/BTNHorn", {0, 0}, {140, 395}},
                        {"controlsCanvas/arrowControls", {0, 1}, {105, -170}, {170, 52}},
                        {"controlsCanvas/steeringControls", {0, 1}, {290, -170}, {170, 52}}};
  // The speedometer's dial and readings move together, beside the pedals.
  constexpr sb::Vector2 kSpeedometerShift{-290, 40};
  for (const char* path : {"HUD/Speedometer", "HUD/SpeedIcon", "HUD/txtspeed", "HUD/SpeedUnit", "HUD/txtgears",
                           "HUD/GearLabel"})
    if (sb::Object* o = canvas.findChild(path)) sb::RectTransform::of(*o).anchoredPosition += kSpeedometerShift;
  for (const Move& m : moves) {
    sb::Object* o = canvas.findChild(m.path);
    if (!o) {
      e.log().warning(std::string("buildDrivingControls: no ") + m.path + " under the HUD's canvas to move");
      continue;
    }
    auto& rt = sb::RectTransform::of(*o);
    rt.anchorMin = rt.anchorMax = m.anchor;
    rt.anchoredPosition = m.pos;
    if (m.size.x > 0)
      for (sb::Object* part : {o, o->findChild("Text")})
        if (part) sb::RectTransform::of(*part).sizeDelta = m.size;
  }
}

}  // namespace

sb::Object& buildOnScreenControls(sb::Engine& e, sb::Object& canvas) {
  sb::Object& root = group(e, "BusControls", canvas);
  // First under the canvas: the HUD and every panel draw over the controls and take the pointer first.
  root.setAsFirstSibling();
  auto& controls = root.addComponent<sb::OnScreenControls>();
  controls.arrows = &arrows(e, root);
  controls.steeringWheel = &steeringWheel(e, root);
  sb::Text& ignition =
      *keyButton(e, "Ignition", root, {1, 0}, {-255, 245}, {130, 80}, kIgnitionColour, sb::Key::E, "Engine")
           .getComponentInChildren<sb::Text>();
  // Dark words on the yellow key read without an edge.
  ignition.color = theme::kInk;
  ignition.object().getComponent<sb::UiStyle>()->textOutline = 0;
  ignition.object().getComponent<sb::UiStyle>()->textShadow.color = sb::Color::clear();

  // The indicators above the ignition: a tap is a press of the indicator's key, so the bus blinks that side
  // until the turn is done, as it does from the keyboard.
  struct Indicator {
    const char* name;
    const char* glyph;
    sb::Key key;
    float x;
  };
  for (const Indicator& ind : {Indicator{"IndicatorLeft", theme::icon::kIndicatorLeft, sb::Key::Z, -290},
                               Indicator{"IndicatorRight", theme::icon::kIndicatorRight, sb::Key::X, -220}}) {
    sb::Text& t = *keyButton(e, ind.name, root, {1, 0}, {ind.x, 325}, {64, 64}, kSteerColour, ind.key, ind.glyph, 36)
                       .getComponentInChildren<sb::Text>();
    t.font = "icons";
    t.color = kIndicatorAmber;
  }

  // Under the timer, where the eye goes when the bus will not move.
  sb::Object& off = rect(e, "EngineOff", &root, {0.5f, 1}, {0, -150}, {560, 48});
  auto& back = off.addComponent<sb::Image>();
  back.color = {0, 0, 0, 0.55f};
  back.raycastTarget = false;
  label(e, off, "Engine off — press E or the gas", 26, {1, 0.85f, 0.3f, 1});
  off.setActive(false);
  root.addComponent<sb::EngineNotice>().notice = &off;
  return root;
}

void buildDrivingControls(sb::Engine& e, GameController& gc) {
  sb::Object* canvas = gc.controlsCanvas ? gc.controlsCanvas->parent() : nullptr;
  if (!canvas) {
    e.log().error("buildDrivingControls: the HUD has no canvas; the scene gets no on-screen controls");
    return;
  }
  sb::Object& root = buildOnScreenControls(e, *canvas);

  for (const GameController::PlayerData& p : gc.playerData)
    if (auto* misc = p.p_Player ? p.p_Player->getComponent<PlayerMiscController>() : nullptr)
      misc->controlCanvas = &root;

  if (sb::Object* horn = canvas->findChild("HUD/BTNHorn")) horn->addComponent<sb::KeyShortcut>().key = sb::Key::H;
  makeRoom(e, *canvas);
  applyOnScreenControlsPrefs(e, *canvas, root);
}

}  // namespace game
