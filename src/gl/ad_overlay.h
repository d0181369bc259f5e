// The full-screen ad on screen: its layout, its drawing and what a press on it does.
#pragma once

#include "platform/math/rect.h"
#include "platform/math/vector.h"

namespace sb {
class AdSdk;
}

namespace gl {

class UiRenderer;

struct AdOverlayLayout {
  sb::Rect panel, title, countdown, close, skip;
};

/// Where the parts sit on a screen of this many pixels (bottom-left origin).
AdOverlayLayout adOverlayLayout(int width, int height);

void drawAdOverlay(UiRenderer& ui, const sb::AdSdk& ads, double now, int width, int height);

enum class AdPress { None, Close, Skip, Click };

/// A press at `pointer` while an ad shows: close, skip to the end, or a click on the ad. None when no ad
/// shows (the press belongs to the game).
AdPress pressAdOverlay(sb::AdSdk& ads, sb::Vector2 pointer, int width, int height);

}  // namespace gl
