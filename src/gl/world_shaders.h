// GLSL sources of the 3D pass: the lit surface shader, the shadow-depth shader and the sky.
#pragma once

namespace gl::shaders {

/// Meshes, batches, sprites, lines and particles: hemisphere ambient, sun with filtered shadow, local
/// lights, emission, fog; works in linear light and writes sRGB.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
/// Depth only, for the sun's shadow map (cut-out textures still cut).
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
/// A full-screen triangle behind everything: the sky's gradient, sun or moon, stars at night.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}  // namespace gl::shaders
