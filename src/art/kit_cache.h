// Shared kit meshes and materials: each built once for a given key and handed out again after.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/math/color.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace sb {
class Engine;
class Object;
class MeshRenderer;
}  // namespace sb

namespace art {

/// The mesh built by `make` the first time `key` is asked for; kit meshes are never changed after.
std::shared_ptr<sb::Mesh> cachedMesh(const std::string& key,
                                     const std::function<std::shared_ptr<sb::Mesh>()>& make);

/// A white material that shows the meshes' vertex colours as they are.
std::shared_ptr<sb::Material> vertexColourMaterial();
/// The same, blended by the vertex colours' alpha (water, glass that shows what is behind).
std::shared_ptr<sb::Material> seeThroughMaterial();
/// The same for parts that glow (lamps, lit signs): drawn without shading where the renderer can.
std::shared_ptr<sb::Material> glowMaterial();
/// A plain material of one colour, shared by every part of that colour.
std::shared_ptr<sb::Material> colourMaterial(sb::Color color);

/// A child object of `parent` drawing `mesh` with `material`, at `position` (m, parent space).
sb::MeshRenderer& meshObject(sb::Engine& engine, sb::Object* parent, const std::string& name,
                             std::shared_ptr<sb::Mesh> mesh, std::shared_ptr<sb::Material> material,
                             sb::Vector3 position = {});

/// Gives `child` the local scale that undoes its parent's, so kit meshes in metres keep their shape under
/// an object scaled to its collider.
void cancelParentScale(sb::Object& child);

/// "#RRGGBB" of a colour, for cache keys.
std::string keyOf(sb::Color c);
std::string keyOf(float value);

}  // namespace art
