// The car wash's help pointer: the pointer with its animator and the hand drawn over the interface, on any
// car-wash screen; in "Gameplay" also the marks where each tool's drag hint begins.
#include "art/hand_sprite.h"
#include "carwash/_2d_tutorial.h"
#include "carwash/pointer_hand.h"
#include "carwash/wash_animators.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/render/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "scenes/carwash_art.h"
#include "scenes/carwash_scene.h"
#include "scenes/screen_ui.h"

namespace game::washscene {

namespace {

struct StartMark {
  const char* state;
  sb::Vector2 at;  ///< world units: where the tool waits when switched on, moved so the fingertip lands on it
};

// Every hand tool and the gas pump wait at the origin; the hose's nozzle hangs where its hose ends.
constexpr StartMark kStartMarks[] = {{"clean_leaves", {0.5f, -0.5f}}, {"cut_branches", {0.5f, -0.5f}},
                                     {"clean_dirt", {3.5f, -1.f}},    {"clean_stains", {0.5f, -0.5f}},
                                     {"wheel_brush", {0.5f, -0.5f}},  {"bubbles", {0.5f, -0.5f}},
                                     {"wax_car", {0.5f, -0.5f}},      {"polisher", {0.5f, -0.5f}},
                                     {"inflate_tires", {0.5f, -0.5f}}, {"fuel", {0.5f, -0.5f}}};

}  // namespace

void buildHelpPointer(sb::Engine& e) {
  sb::Object& pointer = e.createObject("Tutorial");
  pointer.addComponent<sb::Animator>().setController(
      wash::controller("Tutorial", {}, {"moveStart", "move", "moveEnd", "Hide"}, 1, true));
  pointer.addComponent<_2DTutorial>();

  auto& res = e.service<sb::Resources>();
  for (float turn : {0.f, _2DTutorial::kButtonTurn}) art::handSprite(res, turn);
  sb::Object& canvas = ui::canvas(e, "TutorialCanvas");
  // Over the tool buttons, under the screen fader.
  canvas.getComponent<sb::Canvas>()->sortingOrder = 40;
  sb::Object& hand = ui::panel(e, canvas, "Hand", {}, {1, 1, 1, 0});
  hand.getComponent<sb::Image>()->raycastTarget = false;
  auto& look = hand.addComponent<PointerHand>();
  look.pointer = sb::Ref<sb::Object>(pointer);
  look.span = art::kHandSpan;
  look.fingertip = {art::kHandFingertipX, art::kHandFingertipY};
}

void buildTutorial(sb::Engine& e) {
  buildHelpPointer(e);

  sb::Object& marks = washart::node(e, nullptr, "TutorialMarks");
  for (const StartMark& m : kStartMarks) washart::node(e, &marks, std::string("TutPosStart_") + m.state, m.at);
}

}  // namespace game::washscene
