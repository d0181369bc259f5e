// Shared meshes and colour materials for the driving scenes.
#include "scenes/driving_props.h"

#include "platform/render/renderer.h"

namespace game {

// Caches meshes by primitive type and materials by colour and emissive flag, making each on first
// request and sharing it afterwards. shape() draws on both caches, so changing a material it
// assigned shows on every object that shares it.
std::shared_ptr<sb::Mesh> PropKit::mesh(sb::PrimitiveType type) {
  auto& m = meshes_[static_cast<int>(type)];
  if (!m) m = sb::Mesh::primitive(type);
  return m;
}

std::shared_ptr<sb::Material> PropKit::material(sb::Color color, bool emissive) {
  // The suffix keeps lit and unlit materials of one colour apart.
  std::string key = color.toHex() + (emissive ? "e" : "");
  auto& m = materials_[key];
  if (!m) {
    m = std::make_shared<sb::Material>("Mat " + key, emissive ? "Unlit" : "Standard");
    m->color = color;
    if (color.a < 1) m->renderQueue = 3000;
  }
  return m;
}

sb::ObjectBuilder PropKit::shape(sb::Engine& engine, const std::string& name, sb::Object* parent,
                                 sb::PrimitiveType type, sb::Color color, sb::Vector3 position, sb::Vector3 size) {
  sb::ObjectBuilder b = sb::build::object(engine, name, parent);
  b.at(position).scaled(size);
  auto& r = b.add<sb::MeshRenderer>();
  r.mesh = mesh(type);
  r.setSharedMaterial(material(color));
  return b;
}

}  // namespace game
