// What the UI shows, in draw order, as rectangles and colours: the ground for checks of contrast and overlap.
#pragma once

#include <functional>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/rect.h"

namespace sb {

class Canvas;
class Engine;
class Graphic;
class Object;
class Text;

/// Root canvases in draw order: sorting order, then creation order (the reverse of the UI raycast).
std::vector<Canvas*> rootCanvasesInDrawOrder(Engine& engine);

/// One graphic as it is drawn.
struct UiDrawItem {
  const Graphic* graphic = nullptr;
  /// Screen pixels, inside every mask above it.
  Rect rect;
  /// Its colour with the canvas groups' alpha.
  Color color;
  bool isText = false;
  /// A plain-colour image (no sprite), whose colour is what it shows.
  bool plain = false;
  /// Under a button that cannot be pressed now (drawn greyed).
  bool disabled = false;
  /// Corner rounding, pixels.
  float cornerRadius = 0;
  /// A text drawn with an outline or glyph shadow of this colour (clear: neither).
  Color outline = Color::clear();
};

/// Shown graphics in draw order. `textExtent`, when given, is the rectangle a text's glyphs cover (an
/// empty one leaves the text out); without it a text counts its whole layout rectangle.
std::vector<UiDrawItem> uiDrawList(Engine& engine, const std::function<Rect(const Text&)>& textExtent = {});

/// The colour behind item `index` at `point`: the earlier items that cover it, laid over `world`.
Color backdropAt(const std::vector<UiDrawItem>& items, std::size_t index, Vector2 point, Color world);

/// Whether `object` is `ancestor` or lies below it.
bool isWithin(const Object& object, const Object& ancestor);

}  // namespace sb
