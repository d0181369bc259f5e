// GLSL sources of the vehicle paint: a plain coat and a custom coat laid over a main texture through a mask,
// both lit with a metallic, glossy specular model against the sky's hemisphere.
#pragma once

namespace gl::shaders {

extern const char* const kPaintVertex;
/// The plain coat tints "_MainTex"; built with CUSTOM defined, for the custom coat ("_MainTexture" under "_PaintMask").
extern const char* const kPaintFragment;

}  // namespace gl::shaders
