// Named assets of a run (textures, sprites, materials, meshes, and any typed asset by path) with safe fallbacks.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/core/service.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace sb {

/// Scene data registers assets by name; game code looks them up. A missing name logs one error line (once
/// per name) and yields a visible stand-in: a magenta texture, the default material, a box mesh.
class Resources : public Service {
 public:
  explicit Resources(Engine& engine);

  /// Registered under their own name; a later one of the same name replaces the earlier.
  void addTexture(std::shared_ptr<Texture> texture);
  void addSprite(std::shared_ptr<Sprite> sprite);
  void addMaterial(std::shared_ptr<Material> material);
  void addMesh(std::shared_ptr<Mesh> mesh);

  std::shared_ptr<Texture> texture(std::string_view name);
  std::shared_ptr<Sprite> sprite(std::string_view name);
  std::shared_ptr<Material> material(std::string_view name);
  std::shared_ptr<Mesh> mesh(std::string_view name);
  bool hasTexture(std::string_view name) const { return textures_.count(name) > 0; }
  bool hasSprite(std::string_view name) const { return sprites_.count(name) > 0; }
  bool hasMaterial(std::string_view name) const { return materials_.count(name) > 0; }
  bool hasMesh(std::string_view name) const { return meshes_.count(name) > 0; }

  /// One shared mesh per primitive ("Cube", "Sphere", ... are also found by name).
  std::shared_ptr<Mesh> primitive(PrimitiveType type);

  std::shared_ptr<Texture> missingTexture() const { return missingTexture_; }
  std::shared_ptr<Texture> whiteTexture() const { return whiteTexture_; }
  std::shared_ptr<Sprite> missingSprite() const { return missingSprite_; }
  std::shared_ptr<Material> defaultMaterial() const { return defaultMaterial_; }

  /// Any asset type under a path such as "Customization/WheelCatalogue".
  template <class T>
  void add(std::string path, std::shared_ptr<T> asset) {
    assets_[std::move(path)] = {std::type_index(typeid(T)), std::move(asset)};
  }
  /// Null (with one log line per path) when absent; null without a line when present as another type.
  template <class T>
  std::shared_ptr<T> load(std::string_view path) {
    auto it = assets_.find(path);
    if (it == assets_.end()) {
      reportMissing("asset", path);
      return nullptr;
    }
    if (it->second.type != std::type_index(typeid(T))) return nullptr;
    return std::static_pointer_cast<T>(it->second.asset);
  }

 private:
  struct Asset {
    std::type_index type = std::type_index(typeid(void));
    std::shared_ptr<void> asset;
  };
  void reportMissing(std::string_view kind, std::string_view name);

  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
  std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
  std::map<std::string, std::shared_ptr<Mesh>, std::less<>> meshes_;
  std::map<std::string, Asset, std::less<>> assets_;
  std::map<PrimitiveType, std::shared_ptr<Mesh>> primitives_;
  std::set<std::string, std::less<>> reported_;
  std::shared_ptr<Texture> missingTexture_, whiteTexture_;
  std::shared_ptr<Sprite> missingSprite_;
  std::shared_ptr<Material> defaultMaterial_;
};

}  // namespace sb
