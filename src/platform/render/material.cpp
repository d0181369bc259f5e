// Material properties by name.
#include "platform/render/material.h"

namespace sb {
namespace {

// The maps compare with std::less<>, so find() takes the string_view without building a string.
template <class Map, class V>
V lookup(const Map& map, std::string_view key, V fallback) {
  auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}

// The key is copied into a string just on first insertion; later calls overwrite the value in
// place.
template <class Map, class V>
void store(Map& map, std::string_view key, V value) {
  auto it = map.find(key);
  if (it == map.end()) map.emplace(std::string(key), std::move(value));
  else it->second = std::move(value);
}

}  // namespace

std::shared_ptr<Material> Material::instance() const {
  // The property maps are copied, but textures are shared pointers, so both materials still point
  // at the same texture objects.
  auto copy = std::make_shared<Material>(*this);
  copy->name = name + " (Instance)";
  return copy;
}

void Material::setTexture(std::string_view p, std::shared_ptr<Texture> t) { store(textures_, p, std::move(t)); }
std::shared_ptr<Texture> Material::getTexture(std::string_view p) const {
  return lookup(textures_, p, std::shared_ptr<Texture>());
}
void Material::setTextureOffset(std::string_view p, Vector2 o) { store(offsets_, p, o); }
Vector2 Material::getTextureOffset(std::string_view p) const { return lookup(offsets_, p, Vector2::zero()); }
void Material::setTextureScale(std::string_view p, Vector2 s) { store(scales_, p, s); }
Vector2 Material::getTextureScale(std::string_view p) const { return lookup(scales_, p, Vector2::one()); }
void Material::setFloat(std::string_view p, float v) { store(floats_, p, v); }
float Material::getFloat(std::string_view p) const { return lookup(floats_, p, 0.f); }

void Material::setColor(std::string_view p, Color v) {
  // "_Color" never enters colors_, so writes to the public field and getColor() always agree.
  if (p == "_Color") color = v;
  else store(colors_, p, v);
}

Color Material::getColor(std::string_view p) const {
  return p == "_Color" ? color : lookup(colors_, p, Color::white());
}

// Bypasses getColor(), whose white fallback would make every material without this property glow.
Color Material::emissionColor() const { return lookup(colors_, "_EmissionColor", Color::black()); }

// Offsets and scales don't count, while a texture entry set to null does.
bool Material::hasProperty(std::string_view p) const {
  return p == "_Color" || textures_.count(p) || floats_.count(p) || colors_.count(p);
}

}  // namespace sb
