// One cache of kit meshes and materials for the run.
#include "art/kit_cache.h"

#include <fmt/format.h>

#include <cmath>
#include <map>

#include "platform/core/builder.h"
#include "platform/render/renderer.h"

namespace art {

// Keeps kit meshes and materials in function-local statics, so parts that ask for the same thing
// share one object for the whole run. Meshes are found by a key the caller makes, colour materials
// by a key made from the colour, and the three fixed materials are built on first use.
// meshObject() then hangs such a shared pair on a new child object.
std::shared_ptr<sb::Mesh> cachedMesh(const std::string& key,
                                     const std::function<std::shared_ptr<sb::Mesh>()>& make) {
  static std::map<std::string, std::shared_ptr<sb::Mesh>> meshes;
  auto& m = meshes[key];
  // A hit ignores `make`, so the key must name everything that shapes the mesh. A null result is
  // not remembered: the next request runs `make` again.
  if (!m) m = make();
  return m;
}

std::shared_ptr<sb::Material> vertexColourMaterial() {
  static const auto m = std::make_shared<sb::Material>("Kit Vertex Colour");
  return m;
}

std::shared_ptr<sb::Material> seeThroughMaterial() {
  static const auto m = [] {
    auto made = std::make_shared<sb::Material>("Kit See-through", "Transparent");
    made->renderQueue = 3000;
    return made;
  }();
  return m;
}

std::shared_ptr<sb::Material> glowMaterial() {
  static const auto m = std::make_shared<sb::Material>("Kit Glow", "Unlit");
  return m;
}

std::shared_ptr<sb::Material> colourMaterial(sb::Color color) {
  static std::map<std::string, std::shared_ptr<sb::Material>> materials;
  // The hex part leaves alpha out, so it is added: red at half alpha is keyed "#FF00000.500",
  // apart from opaque red.
  auto& m = materials[keyOf(color) + keyOf(color.a)];
  if (!m) {
    m = std::make_shared<sb::Material>("Kit " + keyOf(color));
    m->color = color;
    if (color.a < 1) m->renderQueue = 3000;
  }
  return m;
}

sb::MeshRenderer& meshObject(sb::Engine& engine, sb::Object* parent, const std::string& name,
                             std::shared_ptr<sb::Mesh> mesh, std::shared_ptr<sb::Material> material,
                             sb::Vector3 position) {
  auto o = sb::build::object(engine, name, parent).at(position);
  auto& r = o.add<sb::MeshRenderer>();
  r.mesh = std::move(mesh);
  r.setSharedMaterial(std::move(material));
  return r;
}

void cancelParentScale(sb::Object& child) {
  sb::Object* parent = child.parent();
  if (!parent) return;
  const sb::Vector3 s = parent->transform().lossyScale();
  // A parent scale of (2, 0.5, 0) gives (0.5, 2, 1): a near-zero axis takes 1 instead of dividing
  // by zero.
  auto inverse = [](float v) { return std::fabs(v) > 1e-6f ? 1 / v : 1.f; };
  child.transform().setLocalScale({inverse(s.x), inverse(s.y), inverse(s.z)});
}

std::string keyOf(sb::Color c) { return c.toHex(); }
std::string keyOf(float value) { return fmt::format("{:.3f}", value); }

}  // namespace art
