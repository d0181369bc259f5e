// Pure geometry of UI drawing: filled-image shapes and aspect fitting, in the unit square.
#pragma once

#include <vector>

#include "platform/math/rect.h"
#include "platform/math/vector.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace gl {

/// Triangles (three points each) covering the shown part of a filled image, in the unit square
/// ((0, 0) bottom-left). Radial fills sweep by angle from their origin, clockwise when asked.
std::vector<sb::Vector2> fillTriangles(sb::Image::FillMethod method, int origin, float amount, bool clockwise);

/// A corner of a sliced image's triangles: a screen point and the texture coordinate drawn there.
struct SlicedVertex {
  sb::Vector2 position, uv;
};

/// Triangles (three vertices each) of an image drawn sliced over `r`: the sprite's border keeps its size
/// (texture pixels times `scale`), both borders of an axis shrinking alike when `r` is too small for
/// them; the edges stretch along their length and the middle both ways. `uv` is the sprite's rect in the
/// texture (0..1), `spritePixels` its size in texture pixels. Parts of no area are left out.
std::vector<SlicedVertex> slicedTriangles(const sb::Rect& r, const sb::Rect& uv, const sb::SpriteBorder& border,
                                          sb::Vector2 spritePixels, float scale);

/// The largest rect of `aspect` (width / height) centred in `r`.
sb::Rect fitAspect(const sb::Rect& r, float aspect);

/// Where a block of `size` sits inside `r` for an alignment (pixels, bottom-left origin).
sb::Vector2 alignIn(const sb::Rect& r, sb::Vector2 size, sb::TextAnchor anchor);

/// 0 left, 1 centre, 2 right.
int horizontalAlignment(sb::TextAnchor anchor);

}  // namespace gl
