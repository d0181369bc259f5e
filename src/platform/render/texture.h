// Textures (optional RGBA8 pixels with wrap and filter) with procedural patterns, and sprites cut from them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"

namespace sb {

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Point, Bilinear };

/// A picture for materials and sprites. Pixels are RGBA8, row 0 at the bottom (v = 0), and may be absent
/// (a texture known by name and size only, which the renderer shows as its tint).
class Texture {
 public:
  Texture() = default;
  /// Sizes below 1 become 1.
  Texture(std::string name, int width, int height, bool withPixels = true);

  std::string name;
  TextureWrap wrap = TextureWrap::Repeat;
  TextureFilter filter = TextureFilter::Bilinear;

  int width() const { return width_; }
  int height() const { return height_; }
  bool hasPixels() const { return !pixels_.empty(); }
  /// width * height * 4 bytes, or empty.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  /// False (pixels unchanged) unless the buffer holds exactly width * height * 4 bytes.
  bool setPixels(std::vector<std::uint8_t> rgba);
  /// Outside the picture reads by the wrap mode; a texture without pixels reads white.
  Color getPixel(int x, int y) const;
  /// Ignored outside the picture or without pixels.
  void setPixel(int x, int y, Color c);
  void fill(Color c);

  // Procedural pictures, text-free, for props and stand-ins when no image file exists.
  static std::shared_ptr<Texture> solid(std::string name, Color c, int size = 4);
  /// `count` bands of a then b, vertical bands when `vertical`.
  static std::shared_ptr<Texture> stripes(std::string name, Color a, Color b, int count, bool vertical,
                                          int size = 64);
  static std::shared_ptr<Texture> checker(std::string name, Color a, Color b, int cells, int size = 64);
  /// Bottom colour to top colour.
  static std::shared_ptr<Texture> gradient(std::string name, Color bottom, Color top, int size = 64);
  /// A soft round spot of `c` fading to clear at the edge (particles, blob shadows).
  static std::shared_ptr<Texture> radial(std::string name, Color c, int size = 64);
  /// Value noise mixing a and b, the same for the same seed.
  static std::shared_ptr<Texture> noise(std::string name, Color a, Color b, std::uint32_t seed, int size = 64);

 private:
  int width_ = 1, height_ = 1;
  std::vector<std::uint8_t> pixels_;
};

/// Edges of a sprite kept at their size when it is drawn sliced (nine-patch), in texture pixels.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

/// A rectangle of a texture drawn as a 2D picture.
struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;                  ///< pixels of the texture, from its bottom-left corner
  Vector2 pivot{0.5f, 0.5f};  ///< fraction of rect, (0, 0) bottom-left
  float pixelsPerUnit = 100;  ///< texture pixels per world unit
  /// Corners and edges that a sliced image keeps unstretched (rounded panels, button frames).
  SpriteBorder border;

  /// The whole texture (or a 1 x 1 rect when there is none), pivot in the middle.
  static std::shared_ptr<Sprite> create(std::string name, std::shared_ptr<Texture> texture);
  static std::shared_ptr<Sprite> create(std::string name, std::shared_ptr<Texture> texture, Rect rect,
                                        Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
  /// World units; a pixelsPerUnit of 0 or less counts as 100.
  Vector2 size() const;
  /// Local position of the rect's bottom-left corner, with the pivot at the origin.
  Vector2 minCorner() const;
};

}  // namespace sb
