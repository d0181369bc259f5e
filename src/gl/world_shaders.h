// GLSL sources of the 3D pass: the lit surface shader, the shadow-depth shader and the sky.
#pragma once

#include <string>

namespace gl::shaders {

/// Meshes, batches, sprites, lines and particles: hemisphere ambient, sun with filtered shadow, local
/// lights, emission, fog; works in linear light and writes sRGB. Built in variants by feature, so that
/// a draw pays only for what it uses (a software rasterizer runs every instruction for every pixel).
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;

/// Feature bits of a surface variant.
enum Feature : unsigned {
  kTextured = 1u << 0,
  kCutout = 1u << 1,   ///< drops pixels below the alpha cut-off (and so loses early depth rejection)
  kLit = 1u << 2,
  kShadows = 1u << 3,
  kLights = 1u << 4,
  kFog = 1u << 5,
  kGloss = 1u << 6,
};
inline constexpr unsigned kFeatureCombinations = 1u << 7;

/// A source with `#define name` after its #version line.
std::string withDefine(const char* source, const char* name);
/// A surface shader source with the features' #defines after its #version line.
std::string withFeatures(const char* source, unsigned features);
/// Depth only, for the sun's shadow map: an empty fragment stage keeps the rasterizer's fast depth path;
/// cut-out textures cut in a second program.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kDepthCutoutFragment;
/// A full-screen triangle behind everything: the sky's gradient and sun; built with NIGHT defined, a moon
/// and stars instead.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}  // namespace gl::shaders
