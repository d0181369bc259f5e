// Asset lookup by name with logged fallbacks.
#include "platform/render/resources.h"

#include "platform/core/engine.h"

namespace sb {
namespace {

// Keeps named assets in one map per kind and answers lookups by name. The add methods share one
// helper that refuses null, so a null from the finder means the name is absent. A failed lookup by
// kind is reported once and gets a fallback, either built in the constructor or, for meshes, a box
// primitive made on demand.
template <class Map, class T>
void put(Map& map, const std::shared_ptr<T>& item, Log& log, std::string_view kind) {
  if (!item) {
    log.error(std::string("Resources: null ") + std::string(kind) + " not registered");
    return;
  }
  map[item->name] = item;
}

template <class Map>
auto find(const Map& map, std::string_view name) -> typename Map::mapped_type {
  // The maps compare with std::less<>, so a string_view is looked up without building a
  // std::string.
  auto it = map.find(name);
  return it == map.end() ? nullptr : it->second;
}

}  // namespace

Resources::Resources(Engine& engine) : Service(engine) {
  missingTexture_ = Texture::solid("Missing", Color::magenta());
  whiteTexture_ = Texture::solid("White", Color::white());
  // Needs missingTexture_ to exist already, since the sprite takes its rect from that texture's
  // size.
  missingSprite_ = Sprite::create("Missing", missingTexture_);
  defaultMaterial_ = std::make_shared<Material>("Default-Material", "Standard");
}

void Resources::addTexture(std::shared_ptr<Texture> t) { put(textures_, t, engine().log(), "texture"); }
void Resources::addSprite(std::shared_ptr<Sprite> s) { put(sprites_, s, engine().log(), "sprite"); }
void Resources::addMaterial(std::shared_ptr<Material> m) { put(materials_, m, engine().log(), "material"); }
void Resources::addMesh(std::shared_ptr<Mesh> m) { put(meshes_, m, engine().log(), "mesh"); }

std::shared_ptr<Texture> Resources::texture(std::string_view name) {
  if (auto t = find(textures_, name)) return t;
  reportMissing("texture", name);
  return missingTexture_;
}

std::shared_ptr<Sprite> Resources::sprite(std::string_view name) {
  if (auto s = find(sprites_, name)) return s;
  reportMissing("sprite", name);
  return missingSprite_;
}

std::shared_ptr<Material> Resources::material(std::string_view name) {
  if (auto m = find(materials_, name)) return m;
  reportMissing("material", name);
  return defaultMaterial_;
}

std::shared_ptr<Mesh> Resources::mesh(std::string_view name) {
  if (auto m = find(meshes_, name)) return m;
  // Registered meshes were tried first, so one registered under a primitive's name hides the
  // built-in shape.
  for (PrimitiveType p : {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Capsule,
                          PrimitiveType::Plane, PrimitiveType::Quad})
    if (name == toString(p)) return primitive(p);
  reportMissing("mesh", name);
  return primitive(PrimitiveType::Box);
}

std::shared_ptr<Mesh> Resources::primitive(PrimitiveType type) {
  // Indexing leaves a null slot for a type not asked for before; it is filled once and then shared
  // by later callers.
  auto& slot = primitives_[type];
  if (!slot) slot = Mesh::primitive(type);
  return slot;
}

void Resources::reportMissing(std::string_view kind, std::string_view name) {
  // The kind is part of the key, so a texture and a sprite missing under the same name get a line
  // each.
  std::string key = std::string(kind) + "/" + std::string(name);
  if (!reported_.insert(key).second) return;
  const bool standIn = kind != "asset";
  engine().log().error("Resources: no " + std::string(kind) + " named '" + std::string(name) + "'" +
                       (standIn ? "; a stand-in is used" : ""));
}

}  // namespace sb
