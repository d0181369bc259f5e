// The room, stage and controls that the driver and the bike selection scenes share.
#pragma once

#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/math/vector.h"

namespace sb {
class Engine;
class Object;
}  // namespace sb

class ShowcaseScreen;

namespace game::showcase {

/// What tells one screen's controls from the other's.
struct Look {
  std::string title;          ///< "Choose your driver"
  std::string playCaption;    ///< the Play button's caption
  const char* playGlyph;      ///< its icon
  std::string buyVerb;        ///< "Hire", "Buy": the confirmation's first word
  std::string unlockTitle;    ///< the unlock-all offer's heading
  std::string unlockNote;     ///< and its line below
  /// Operation of the screen that the offer's "No thanks" calls; empty: the button only closes it.
  std::string unlockClose;
};

/// One figure on the stage, as the screen's captions show it.
struct Entry {
  sb::Ref<sb::Object> item;
  std::string name;
  int price = 0;
  /// A line of figures under the name; empty for none.
  std::string stats;
};

/// Floor, lights and the main camera at `cameraAt` looking at `lookAt` (m). Returns the camera.
sb::Object& room(sb::Engine& engine, sb::Vector3 cameraAt, sb::Vector3 lookAt);

/// A round plinth standing on the floor at the origin, `radius` and `height` in m.
sb::Object& plinth(sb::Engine& engine, float radius, float height);

/// The screen's controls, bound to `screen` by operation name: balances, Home, title, arrows, nameplate,
/// Buy, Play, the confirmation, the not-enough-coins notice with its video, and the unlock-all offer with
/// the button that opens it. Returns the offer panel (built hidden).
sb::Object& controls(sb::Engine& engine, ShowcaseScreen& screen, const Look& look, const std::vector<Entry>& entries);

}  // namespace game::showcase
