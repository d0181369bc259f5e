// The world's details that carry no colliders, from its layout: markings, kerbs, park trees and fences,
// traffic lights at junctions, plants and rocks on the hills.
#pragma once

namespace sb {
class Engine;
class Object;
}  // namespace sb

namespace game {

struct WorldLayout;
class GroundHeight;

/// Adds a few merged meshes under `parent`, built once per scene load.
void dressWorld(sb::Engine& engine, const WorldLayout& world, const GroundHeight& ground, sb::Object* parent);

}  // namespace game
