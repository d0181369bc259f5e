// Builds the driving scenes' caption box and tells it which sources to watch.
#include "scenes/driving_captions.h"

#include <utility>

#include "driving/game_controller.h"
#include "driving/indicator_lamps.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_captions.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace game {

// Lays a dark strip with one centred text line over the canvas, then hands both to a SoundCaptions
// component along with the sources it should watch. The sources are read once, here, so the
// controller's sounds and its playerData must be filled in before the call; a missing one is
// skipped without a message.
void buildDrivingCaptions(sb::Engine& e, sb::Object& canvas, GameController& gc) {
  sb::Object& holder = e.createObject("Captions", &canvas);
  sb::RectTransform::of(holder).stretch();
  sb::Object& box = e.createObject("Box", &holder);
  auto& rt = sb::RectTransform::of(box);
  // Layout units: between the steering and the pedals, above the speed and the layout buttons.
  rt.anchorMin = rt.anchorMax = {0.5f, 0};
  rt.anchoredPosition = {0, 215};
  rt.sizeDelta = {600, 46};
  auto& back = box.addComponent<sb::Image>();
  back.color = {0, 0, 0, 0.7f};
  // Neither the strip nor its text takes the pointer, so presses go through to whatever lies
  // beneath.
  back.raycastTarget = false;
  sb::Object& lineObject = e.createObject("Line", &box);
  sb::RectTransform::of(lineObject).stretch();
  auto& line = lineObject.addComponent<sb::Text>();
  line.fontSize = 26;
  line.bestFit = true;
  line.alignment = sb::TextAnchor::MiddleCenter;
  line.color = sb::Color::white();
  line.raycastTarget = false;

  // Sits on the holder, not on the box, so hiding the box leaves this component active.
  auto& captions = holder.addComponent<sb::SoundCaptions>();
  captions.box = &box;
  captions.line = &line;
  const struct {
    sb::AudioSource* source;
    const char* caption;
  } watched[] = {{gc.horn.get(), "[Horn]"},
                 {gc.pickup.get(), "[Pickup chime]"},
                 {gc.winsound.get(), "[Level complete fanfare]"},
                 {gc.failsound.get(), "[Level failed sound]"}};
  for (const auto& w : watched)
    if (w.source) captions.watch(*w.source, w.caption);
  // Covers every bus, not just the one in play, since buildBus leaves them all hidden and the
  // level picks one later.
  for (const GameController::PlayerData& bus : gc.playerData) {
    // The path must match the object names given in buildBus; after a rename there the door would
    // silently lose its caption.
    if (sb::Object* door = bus.p_Player ? bus.p_Player->findChild("DoorTrack/Door") : nullptr)
      if (auto* hiss = door->getComponent<sb::AudioSource>()) captions.watch(*hiss, "[Bus door]");
    if (auto* lamps = bus.p_Player ? bus.p_Player->getComponent<IndicatorLamps>() : nullptr)
      for (auto [source, caption] : {std::pair{lamps->leftSound.get(), "[Indicator: left]"},
                                     std::pair{lamps->rightSound.get(), "[Indicator: right]"},
                                     std::pair{lamps->hazardSound.get(), "[Hazard lights]"}})
        if (source) captions.watch(*source, caption);
  }
}

}  // namespace game
