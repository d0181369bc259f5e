// Texture pixel access and the procedural patterns.
#include "platform/render/texture.h"

#include <algorithm>
#include <cmath>

namespace sb {
namespace {

// Stores texture pixels as bytes, paints procedural patterns into them and measures the sprites
// cut from them. Colours pass through toByte on the way in and are divided by 255 on the way out.
// Each pattern makes a square texture, then writes it by fill or setPixel, and two of them switch
// the wrap mode to Clamp at the end. Sprites hold a texture and a pixel rectangle, from which size
// and minCorner derive world units.
std::uint8_t toByte(float f) { return static_cast<std::uint8_t>(std::lround(clamp01(f) * 255.f)); }

// Needs n of at least 1, which the Texture constructor ensures. With n = 4, Repeat maps 5 to 1 and
// -1 to 3, since C++ leaves a negative remainder; Clamp maps them to 3 and 0.
int wrapIndex(int i, int n, TextureWrap wrap) {
  if (wrap == TextureWrap::Clamp) return std::clamp(i, 0, n - 1);
  int m = i % n;
  return m < 0 ? m + n : m;
}

std::shared_ptr<Texture> make(std::string name, int size) {
  return std::make_shared<Texture>(std::move(name), size, size);
}

}  // namespace

Texture::Texture(std::string name_, int width, int height, bool withPixels)
    : name(std::move(name_)), width_(std::max(width, 1)), height_(std::max(height, 1)) {
  // Opaque white in all four channels. The cast comes first so the product is computed in
  // std::size_t, not int.
  if (withPixels) pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 255);
}

bool Texture::setPixels(std::vector<std::uint8_t> rgba) {
  if (rgba.size() != static_cast<std::size_t>(width_) * height_ * 4) return false;
  pixels_ = std::move(rgba);
  return true;
}

Color Texture::getPixel(int x, int y) const {
  if (pixels_.empty()) return Color::white();
  x = wrapIndex(x, width_, wrap), y = wrapIndex(y, height_, wrap);
  // Rows lie one after another, four bytes a pixel: in a texture 4 wide, (1, 2) starts at byte (2
  // * 4 + 1) * 4 = 36.
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture::setPixel(int x, int y, Color c) {
  // Unlike getPixel, writes ignore the wrap mode, so a pattern running over the edge is cut off.
  if (pixels_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  p[0] = toByte(c.r), p[1] = toByte(c.g), p[2] = toByte(c.b), p[3] = toByte(c.a);
}

void Texture::fill(Color c) {
  // One colour converted once: a level paints a few dozen large textures while it loads.
  const std::uint8_t rgba[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
  for (std::size_t i = 0; i + 4 <= pixels_.size(); i += 4) std::copy(rgba, rgba + 4, &pixels_[i]);
}

std::shared_ptr<Texture> Texture::solid(std::string name, Color c, int size) {
  auto t = make(std::move(name), size);
  t->fill(c);
  return t;
}

std::shared_ptr<Texture> Texture::stripes(std::string name, Color a, Color b, int count, bool vertical, int size) {
  auto t = make(std::move(name), size);
  count = std::max(count, 1);
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < t->width(); ++x) {
      int along = vertical ? x : y;
      // Splits the side into count * 2 bands, even ones a: with count 2 and size 64, pixels 0 to
      // 15 give 0 (a) and 16 to 31 give 1 (b).
      t->setPixel(x, y, (along * count * 2 / t->width()) % 2 == 0 ? a : b);
    }
  return t;
}

std::shared_ptr<Texture> Texture::checker(std::string name, Color a, Color b, int cells, int size) {
  auto t = make(std::move(name), size);
  // The cell numbers of x and y are added and an even sum takes a: with 8 cells over 64 pixels,
  // (9, 0) sums to 1 and gets b, (9, 9) sums to 2 and gets a.
  cells = std::max(cells, 1);
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < t->width(); ++x)
      t->setPixel(x, y, ((x * cells / t->width()) + (y * cells / t->height())) % 2 == 0 ? a : b);
  return t;
}

std::shared_ptr<Texture> Texture::gradient(std::string name, Color bottom, Color top, int size) {
  auto t = make(std::move(name), size);
  for (int y = 0; y < t->height(); ++y) {
    // Dividing by height - 1 lets the last row reach top exactly; a single row would divide by
    // zero, so it takes bottom.
    Color c = lerp(bottom, top, t->height() > 1 ? static_cast<float>(y) / (t->height() - 1) : 0.f);
    for (int x = 0; x < t->width(); ++x) t->setPixel(x, y, c);
  }
  // Repeating would put the top colour right against the bottom one at the edge.
  t->wrap = TextureWrap::Clamp;
  return t;
}

std::shared_ptr<Texture> Texture::radial(std::string name, Color c, int size) {
  auto t = make(std::move(name), size);
  float half = static_cast<float>(t->width()) / 2;
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < t->width(); ++x) {
      // Distance from the middle to the pixel's centre, hence the 0.5, scaled so the edge is 1.
      // Corners exceed 1 and are clamped to clear.
      float d = Vector2{x + 0.5f - half, y + 0.5f - half}.magnitude() / half;
      float k = clamp01(1.f - d);
      // Only alpha fades, along a smooth curve: k = 0.5 gives 0.25 * 2 = 0.5, and the slope is
      // zero at both ends.
      t->setPixel(x, y, {c.r, c.g, c.b, c.a * k * k * (3 - 2 * k)});
    }
  t->wrap = TextureWrap::Clamp;
  return t;
}

std::shared_ptr<Texture> Texture::noise(std::string name, Color a, Color b, std::uint32_t seed, int size) {
  auto t = make(std::move(name), size);
  // A coarse lattice of hashed values, smoothly interpolated, so the picture has soft blotches.
  const int cell = std::max(size / 8, 1);
  // Hashes a lattice point and the seed to a value from 0 to 1; unsigned arithmetic wraps, so
  // equal inputs give equal values.
  auto lattice = [seed](int x, int y) {
    std::uint32_t h = seed ^ (static_cast<std::uint32_t>(x) * 0x8da6b343u) ^ (static_cast<std::uint32_t>(y) * 0xd8163841u);
    h ^= h >> 13, h *= 0x5bd1e995u, h ^= h >> 15;
    return static_cast<float>(h & 0xffff) / 65535.f;
  };
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < t->width(); ++x) {
      // The lattice square and the position inside it: at size 64 a cell is 8 pixels, so x = 12
      // gives cx = 1 and fx = 0.5.
      int cx = x / cell, cy = y / cell;
      float fx = static_cast<float>(x % cell) / cell, fy = static_cast<float>(y % cell) / cell;
      // Flattens the blend at lattice points, so no creases show between cells.
      fx = fx * fx * (3 - 2 * fx), fy = fy * fy * (3 - 2 * fy);
      float top = lerp(lattice(cx, cy + 1), lattice(cx + 1, cy + 1), fx);
      float bottom = lerp(lattice(cx, cy), lattice(cx + 1, cy), fx);
      t->setPixel(x, y, lerp(a, b, lerp(bottom, top, fy)));
    }
  return t;
}

std::shared_ptr<Sprite> Sprite::create(std::string name, std::shared_ptr<Texture> texture) {
  Rect rect{0, 0, 1, 1};
  // The size is read here, before the pointer is moved away below.
  if (texture) rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return create(std::move(name), std::move(texture), rect);
}

std::shared_ptr<Sprite> Sprite::create(std::string name, std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  s->pixelsPerUnit = pixelsPerUnit;
  return s;
}

Vector2 Sprite::size() const {
  float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.f;
  return {rect.width / ppu, rect.height / ppu};
}

Vector2 Sprite::minCorner() const {
  Vector2 s = size();
  // A 200 x 100 pixel rect at 100 pixels per unit is 2 x 1 units; a middle pivot puts the corner
  // at (-1, -0.5).
  return {-pivot.x * s.x, -pivot.y * s.y};
}

}  // namespace sb
