// Kit figures that can be dressed: outfit categories whose items switch parts on or set textures.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "art/figure_model.h"

namespace sb {
class Material;
struct Sprite;
class Texture;
}  // namespace sb

namespace art {

/// How a category's items dress the figure.
enum class OutfitKind { Objects, Textures };

struct OutfitItem {
  std::string label;                                  ///< what a player reads on its button
  std::vector<sb::Object*> objects;                   ///< switched on while worn (Objects)
  std::vector<std::shared_ptr<sb::Texture>> textures; ///< one per category material (Textures)
  /// The material that takes a chosen colour (recolourable categories), its own per item so that each
  /// style keeps its colour.
  std::shared_ptr<sb::Material> colourMaterial;
  std::shared_ptr<sb::Sprite> picture;
};

struct OutfitCategory {
  std::string name;
  OutfitKind kind = OutfitKind::Objects;
  /// The materials a Textures item sets its textures on.
  std::vector<std::shared_ptr<sb::Material>> materials;
  std::vector<OutfitItem> items;
  bool recolourable = false;
  /// Figure-space point the camera frames while the category is open (m), and how far back it stands.
  sb::Vector3 focus;
  float viewDistance = 2.5f;  ///< m
  std::shared_ptr<sb::Sprite> picture;
};

struct OutfitFigure {
  sb::Object* figure = nullptr;
  std::vector<OutfitCategory> categories;
};

/// The colours a recolourable category offers, as one-colour textures (shared by every figure).
const std::vector<std::shared_ptr<sb::Texture>>& hairColours();
/// The sRGB colour of hair colour `index` (clamped into range).
sb::Color hairColour(int index);

/// A figure like createFigure's (same part names, so FigurePose and every pose work), with its clothes
/// as outfit categories: "Hair" (objects, recolourable), "Tops" (textures), "Legs" (trousers, shorts or
/// a dress), "Glasses" and "Hats" (objects, the first item none). Each item starts switched off; a
/// Textures category starts on its first texture.
OutfitFigure createOutfitFigure(sb::Engine& engine, sb::Object& person, const FigureDef& def, sb::Animator* animator,
                                sb::Vector3 offset = {});

}  // namespace art
