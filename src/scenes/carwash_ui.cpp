// The car wash's screen interface: the two rows of tool buttons, Next, home and restart, the gas pedal and speed
// meter, the input block, the screen fader, and the sound player's sources.
#include "carwash/_2d_gameplay.h"
#include "carwash/button_select_tool.h"
#include "carwash/hand_tool.h"
#include "carwash/level_transition.h"
#include "carwash/move_vehicle.h"
#include "carwash/sound_manager.h"
#include "carwash/wash_animators.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/carwash_art.h"
#include "scenes/carwash_scene.h"
#include "scenes/screen_theme.h"
#include "scenes/screen_ui.h"

namespace game::washscene {

namespace {

// Builds the wash's buttons, meter, covers and sound sources. Two tables describe the tool
// buttons; toolRow() turns a table into equal cells, binds each button to the flow by method name
// and files it with the stage by tool id. buildInterface() makes both rows, adds the other
// controls and hands their references to the flow and the stage, which must therefore exist first.
// Canvas orders 10 and 50 keep the fader above the interface, with room between for the help
// pointer at 40. buildSounds() works alone and needs neither.
struct ToolButton {
  // Counts from 1 and runs on across both tables, 1 to 7 and then 8 to 11. The button lands in
  // slot id - 1 of the stage's list, so a repeated id would replace an earlier button and an id of
  // 0 would index far out of range.
  int id;
  const char* name;
  const char* caption;
  // Method name on _2DGameplay, bound as text. It need not resemble the button's name:
  // "btnRotatingBrush" calls "ClearBubbles", so a renamed method must be changed here too.
  const char* handler;
};

constexpr ToolButton kFirstRow[] = {{1, "btnCleanLeaves", "Leaves", "CleanLeaves"},
                                    {2, "btnCutBranches", "Branches", "CutBranches"},
                                    {3, "btnCleanDirt", "Hose", "CleanDirt"},
                                    {4, "btnCleanStains", "Gun", "CleanStains"},
                                    {5, "btnWheelBrush", "Wheels", "WheelBrush"},
                                    {6, "btnBubbles", "Foam", "Bubbles"},
                                    {7, "btnRotatingBrush", "Brush", "ClearBubbles"}};
constexpr ToolButton kSecondRow[] = {{8, "btnWaxCar", "Wax", "WaxCar"},
                                     {9, "btnPolishCar", "Polish", "PolishCar"},
                                     {10, "btnInflateTires", "Tyres", "InflateTyres"},
                                     {11, "btnFuel", "Fuel", "Fuel"}};

// N is taken from the table itself, so adding an entry narrows the cells without any other change
// to the layout.
template <std::size_t N>
sb::Object& toolRow(sb::Engine& e, sb::Object& canvas, const char* name, ui::Anchors at, const ToolButton (&row)[N],
                    _2DGameplay& flow, MoveVehicle& stage) {
  sb::Object& holder = ui::area(e, canvas, name, at);
  auto glow = wash::controller("ToolButton", {}, {"Glow"}, 2.f);
  for (std::size_t i = 0; i < N; ++i) {
    // Cells are equal shares of the holder, less 0.01 on either side. With 4 tools w is 0.25, and
    // the second button spans 0.26 to 0.49.
    const float w = 1.f / static_cast<float>(N);
    const ui::Anchors cell{{w * static_cast<float>(i) + 0.01f, 0.05f}, {w * static_cast<float>(i + 1) - 0.01f, 0.95f}};
    sb::Button& b = ui::button(e, holder, row[i].name, row[i].caption, cell, sb::Color::white());
    b.onClick.bind(flow, row[i].handler);
    b.object().addComponent<ButtonSelectTool>().toolId = row[i].id;
    b.object().addComponent<sb::Animator>().setController(glow);
    sb::Object& stars = ui::area(e, b.object(), "Stars", {{0.05f, 0.02f}, {0.95f, 0.3f}});
    // Each star gets a fifth of the strip: the first spans 0.02 to 0.18, the last 0.82 to 0.98.
    // They ignore presses, so a tap on a star still reaches the button under it.
    for (int s = 0; s < 5; ++s)
      ui::panel(e, stars, "Star" + std::to_string(s + 1),
                {{0.2f * static_cast<float>(s) + 0.02f, 0}, {0.2f * static_cast<float>(s + 1) - 0.02f, 1}},
                {0.25f, 0.25f, 0.25f, 0.6f})
          .getComponent<sb::Image>()
          ->raycastTarget = false;
    // The caption starts at 0.3, where the star strip ends, so that the two do not overlap. A
    // button without a "Caption" child is left as it is.
    if (sb::Object* caption = b.object().findChild("Caption")) {
      auto& rt = sb::RectTransform::of(*caption);
      rt.anchorMin = {0, 0.3f};
    }
    stage.buttons[static_cast<std::size_t>(row[i].id - 1)] = sb::Ref<sb::Object>(b.object());
  }
  return holder;
}

}  // namespace

void buildInterface(sb::Engine& e, _2DGameplay& flow, MoveVehicle& stage) {
  sb::Object& canvas = ui::canvas(e, "Canvas");
  canvas.getComponent<sb::Canvas>()->sortingOrder = 10;
  flow.ToolsButtonsHolder1 = sb::Ref<sb::Object>(toolRow(e, canvas, "ToolsButtonsHolder1", {{0.03f, 0.01f}, {0.83f, 0.14f}}, kFirstRow, flow, stage));
  // The holder is narrower because it has fewer tools: 0.46 / 4 = 0.115 of the screen for a cell,
  // close to the first row's 0.8 / 7 = 0.114, so buttons look alike in both rows.
  flow.ToolsButtonsHolder2 = sb::Ref<sb::Object>(toolRow(e, canvas, "ToolsButtonsHolder2", {{0.2f, 0.01f}, {0.66f, 0.14f}}, kSecondRow, flow, stage));

  // Next and the gas pedal share the lower right corner. The pedal is made later and would cover
  // part of Next if both were showing; the flow holds a reference to each.
  sb::Button& next = ui::button(e, canvas, "btnNext", "Next", {{0.86f, 0.02f}, {0.98f, 0.13f}}, {0.3f, 0.85f, 0.35f, 1});
  next.onClick.bind(flow, "btnNextClicked");
  flow.ButtonNext = sb::Ref<sb::Object>(next.object());
  ui::withKey(ui::button(e, canvas, "btnHome", "Home", {{0.01f, 0.88f}, {0.09f, 0.98f}}, {1, 0.85f, 0.4f, 1}))
      .onClick.bind(flow, "btnHomeClicked");
  ui::button(e, canvas, "btnRestart", "Again", {{0.1f, 0.88f}, {0.18f, 0.98f}}, {1, 0.85f, 0.4f, 1})
      .onClick.bind(flow, "RESET_ALL");

  // The pedal reads as a control of its own: a green key that says it is held, not clicked.
  sb::Object& pedal = ui::panel(e, canvas, "btnGasPedal", {{0.86f, 0.05f}, {0.97f, 0.32f}}, theme::kGo);
  theme::styleButton(pedal);
  sb::Text& gas = ui::label(e, pedal, "Caption", "GAS", {{0, 0.3f}, {1, 0.85f}}, 34);
  gas.color = theme::kPaper;
  gas.font = "bold";
  gas.bestFit = true;
  sb::Text& hold = ui::label(e, pedal, "Hint", "hold", {{0, 0.08f}, {1, 0.32f}}, 20);
  hold.color = theme::kPaper;
  hold.bestFit = true;
  // No click is bound to the pedal; this component is there for a press that lasts.
  pedal.addComponent<GasPedal>();
  flow.btnGasPedal = sb::Ref<sb::Object>(pedal);

  // The speed meter is stage art, so its needle turns as a sprite does.
  sb::Object& meter = washart::node(e, nullptr, "SpeedMeter", {6.9f, 3.4f});
  washart::sprite(e, &meter, "Dial", {0, 0}, {2.2f, 2.2f}, {sb::Shape2D::Disc, {0.15f, 0.15f, 0.18f, 1}, "UI", 0});
  washart::sprite(e, &meter, "Rim", {0, 0}, {2.3f, 2.3f}, {sb::Shape2D::Ring, {0.9f, 0.9f, 0.9f, 1}, "UI", 1});
  // This empty node is the pivot. The needle is 0.9 long and centred 0.45 away, so one end stays
  // on the dial's centre when the node turns.
  sb::Object& arrow = washart::node(e, &meter, "IndicatorArrow");
  arrow.transform().setLocalEulerAngles({0, 0, 60});
  washart::sprite(e, &arrow, "Needle", {0.45f, 0}, {0.9f, 0.08f}, {sb::Shape2D::Box, {1, 0.3f, 0.2f, 1}, "UI", 2});
  stage.IndicatorArrow = sb::Ref<sb::Object>(arrow);
  flow.SpeedMeter = sb::Ref<sb::Object>(meter);

  // An invisible cover, made last on this canvas so that it lies over the buttons. Presses pass
  // through it until its raycastTarget is switched on.
  sb::Object& block = ui::panel(e, canvas, "BlockAll", {}, {0, 0, 0, 0});
  block.getComponent<sb::Image>()->raycastTarget = false;
  flow.BlockAll = sb::Ref<sb::Object>(block);

  sb::Object& faderCanvas = ui::canvas(e, "FaderCanvas");
  faderCanvas.getComponent<sb::Canvas>()->sortingOrder = 50;
  // The veil starts fully black, so the scene is hidden until the transition opens it. It never
  // takes presses as built, even while opaque.
  sb::Object& veil = ui::panel(e, faderCanvas, "Fader", {}, {0, 0, 0, 1});
  veil.getComponent<sb::Image>()->raycastTarget = false;
  veil.addComponent<sb::Animator>().setController(wash::controller("LevelTransition", {}, {"tOpen", "tClose"}, 1, true));
  veil.addComponent<LevelTransition>();
}

// Hangs one source for each table row under the "SoundManager" object. No references are handed
// over, so the object names tell the sources apart.
void buildSounds(sb::Engine& e) {
  sb::Object& player = e.createObject("SoundManager");
  player.addComponent<SoundManager>();
  struct Source {
    const char* name;
    sb::ToneKind tone;
    float seconds, hz;
    // A looping clip repeats at its own length: the 0.2 second "Shears" click sounds five times a
    // second for as long as it plays.
    bool loop;
  };
  const Source sources[] = {{"ButtonClick", sb::ToneKind::Click, 0.06f, 900, false},
                            {"Correct", sb::ToneKind::Chime, 0.5f, 880, false},
                            {"WaterHose", sb::ToneKind::Noise, 1, 300, true},
                            {"Compressor", sb::ToneKind::Hum, 1, 90, true},
                            {"RotatingBrush", sb::ToneKind::Hum, 1, 140, true},
                            {"CarStart", sb::ToneKind::Horn, 0.4f, 220, false},
                            {"CarDrive", sb::ToneKind::Hum, 1, 70, true},
                            {"WheelBrush", sb::ToneKind::Noise, 1, 500, true},
                            {"Air", sb::ToneKind::Noise, 1, 800, true},
                            {"Sponge", sb::ToneKind::Noise, 1, 200, true},
                            {"Fuel", sb::ToneKind::Hum, 1, 180, true},
                            {"TirePump", sb::ToneKind::Noise, 1, 650, true},
                            {"Shears", sb::ToneKind::Click, 0.2f, 1200, true}};
  for (const auto& s : sources) {
    auto& src = e.createObject(s.name, &player).addComponent<sb::AudioSource>();
    src.clip = sb::AudioClip::makeTone(s.name, s.tone, s.seconds, s.hz);
    src.loop = s.loop;
    // Without this the looping sources could begin to sound as soon as the scene starts.
    src.playOnAwake = false;
  }
}

}  // namespace game::washscene
