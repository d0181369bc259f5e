// The 3D pass's shader sources. Colours arrive as sRGB and are lit in linear light; the sRGB curve is taken
// as a gamma of 2 (a square and a square root), which software rasterizers compute far faster than pow().
#include "gl/world_shaders.h"

#include <iterator>

namespace gl::shaders {

// Holds the GLSL for lit surfaces, shadow depth and the sky, and builds variants by inserting
// #define lines that switch the #ifdef blocks inside the sources. A surface vertex source and its
// fragment source need the same SHADOWS setting, because vShadow is written by one and read by the
// other. Vertex and texture colours are squared on the way in, lit, and square-rooted on the way
// out; alpha is left alone. uColor is multiplied in unsquared, so it has to be linear already.
const char* const kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uUvST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
#ifdef SHADOWS
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vShadow;
#endif
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = normalize(uNormalMat * aNormal);
  vUv = aUv * uUvST.xy + uUvST.zw;
  vColor = vec4(aColor.rgb * aColor.rgb, aColor.a);
#ifdef SHADOWS
  vShadow = (uShadowMatrix * vec4(w.xyz + vNormal * uShadowNormalOffset, 1.0)).xyz;
#endif
  gl_Position = uViewProj * w;
}
)";

// SHADOWS, LIGHTS and GLOSS only take effect inside LIT, since they use its n, sunDot and s. The
// light loop stops at the first 255, so a grid cell must fill its slots from the front, and other
// indices must stay below 64. At half a light's radius x is 0.25 and att is 0.5625. A uLightColor
// w of -1.5 or less skips the cone test, which no real cosine could ask for. The final roll-off
// maps a peak of 1.0 to 0.8 + 0.2 / 2 = 0.9 and approaches 1 without reaching it.
const char* const kSurfaceFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform float uCutoff;
uniform vec3 uEmission;
uniform float uGloss;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
uniform int uFogMode;
#ifdef SHADOWS
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
#endif
#ifdef LIGHTS
// The scene's lights, and per ground cell the indices (255: none) of the few that reach it.
uniform vec4 uLightPos[64];
uniform vec4 uLightColor[64];
uniform vec4 uLightDir[64];
uniform usampler2D uLightGrid;
uniform vec3 uLightGridRect;  // origin x, origin z, 1 / cell size
#endif
out vec4 fragColor;

#ifdef SHADOWS
float sunShadow() {
  vec3 p = vShadow * 0.5 + 0.5;
  if (any(lessThan(p.xy, vec2(0.0))) || any(greaterThan(p.xy, vec2(1.0))) || p.z >= 1.0) return 1.0;
  // Two bilinear comparisons a texel apart on the diagonal: a percentage-closer filter over 3x3 texels.
  vec2 t = uShadowTexel * 0.5;
  float lit = 0.5 * (texture(uShadowMap, vec3(p.xy - t, p.z)) + texture(uShadowMap, vec3(p.xy + t, p.z)));
  // Fades out towards the edge of the shadowed area instead of ending in a line.
  vec2 edge = min(p.xy, 1.0 - p.xy);
  float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
  return mix(1.0, mix(1.0, lit, uShadowStrength), fade);
}
#endif

void main() {
#ifdef TEXTURED
  vec4 tex = texture(uTex, vUv);
  vec4 base = vec4(tex.rgb * tex.rgb, tex.a) * uColor * vColor;
#else
  vec4 base = uColor * vColor;
#endif
#ifdef CUTOUT
  if (base.a < uCutoff) discard;
#endif
  vec3 rgb = base.rgb;
  vec3 toEye = uEye - vWorld;
  float eyeDist = length(toEye);
#ifdef LIT
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  float sunDot = max(dot(n, -uSunDir), 0.0);
#ifdef SHADOWS
  float s = sunDot > 0.0 ? sunShadow() : 1.0;
#else
  float s = 1.0;
#endif
  light += uSunColor * (sunDot * s);
#ifdef LIGHTS
  ivec2 cell = ivec2(floor((vWorld.xz - uLightGridRect.xy) * uLightGridRect.z));
  ivec2 cells = textureSize(uLightGrid, 0);
  uvec4 ids = all(greaterThanEqual(cell, ivec2(0))) && all(lessThan(cell, cells)) ? texelFetch(uLightGrid, cell, 0)
                                                                                  : uvec4(255u);
  for (int k = 0; k < 4; ++k) {
    if (ids[k] == 255u) break;
    int i = int(ids[k]);
    vec3 d = uLightPos[i].xyz - vWorld;
    float r = uLightPos[i].w;
    float dist2 = dot(d, d);
    vec3 l = d * inversesqrt(max(dist2, 1e-8));
    float x = min(dist2 / (r * r), 1.0);
    float att = (1.0 - x) * (1.0 - x);
    if (uLightColor[i].w > -1.5) att *= smoothstep(uLightColor[i].w, uLightDir[i].w, dot(-l, uLightDir[i].xyz));
    // The square root keeps grazing light (a headlight on the road ahead) from vanishing.
    light += uLightColor[i].rgb * (att * sqrt(max(dot(n, l), 0.0)));
  }
#endif
  rgb *= light;
#ifdef GLOSS
  if (sunDot > 0.0) {
    vec3 h = normalize(toEye / max(eyeDist, 1e-4) - uSunDir);
    float power = exp2(uGloss * 10.0 + 1.0);
    rgb += uSunColor * (s * uGloss * pow(max(dot(n, h), 0.0), power) * (power + 8.0) / 25.0);
  }
#endif
#endif
  rgb += uEmission;
#ifdef FOG
  float f = 1.0;
  if (uFogMode == 1) f = clamp((uFogParams.z - eyeDist) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
  else if (uFogMode == 2) f = exp(-uFogParams.x * eyeDist);
  else f = exp(-(uFogParams.x * eyeDist) * (uFogParams.x * eyeDist));
  rgb = mix(uFogColor, rgb, f);
#endif
  // Past 0.8 the brightest channel rolls off softly, so day colours stay as authored and lamps don't clip.
  float peak = max(max(rgb.r, rgb.g), rgb.b);
  if (peak > 0.8) rgb *= (0.8 + (peak - 0.8) / (1.0 + (peak - 0.8) / 0.2)) / peak;
  fragColor = vec4(sqrt(max(rgb, vec3(0.0))), base.a);
}
)";

std::string withDefine(const char* source, const char* name) {
  std::string s(source);
  // GLSL wants #version ahead of everything else, so the define goes after the first newline. With
  // no newline in the source, npos + 1 wraps to 0 and the define lands at the front.
  s.insert(s.find('\n') + 1, std::string("#define ") + name + "\n");
  return s;
}

std::string withFeatures(const char* source, unsigned features) {
  // Entry i belongs to bit i of Feature, so both must keep the same order. A new feature also
  // needs kFeatureCombinations raised.
  static const char* const kNames[] = {"TEXTURED", "CUTOUT", "LIT", "SHADOWS", "LIGHTS", "FOG", "GLOSS"};
  std::string s(source);
  const std::size_t afterVersion = s.find('\n') + 1;
  std::string defines;
  // Features of 5 (bits 0 and 2) give TEXTURED and LIT; bits beyond the table are ignored, and 0
  // leaves the source unchanged.
  for (unsigned i = 0; i < std::size(kNames); ++i)
    if (features & (1u << i)) defines += std::string("#define ") + kNames[i] + "\n";
  s.insert(afterVersion, defines);
  return s;
}

// Attribute locations 0 and 2 match the surface shader, so the same vertex layout serves both. vUv
// is written for the cut-out fragment stage; the plain one ignores it.
const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform vec4 uUvST;
out vec2 vUv;
void main() {
  vUv = aUv * uUvST.xy + uUvST.zw;
  gl_Position = uViewProj * (uModel * vec4(aPos, 1.0));
}
)";

const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// Tests the texture's own alpha, without the uColor and vColor factors that the surface shader's
// CUTOUT test includes, so tint has no effect on which texels are cut.
const char* const kDepthCutoutFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
uniform float uCutoff;
void main() {
  if (texture(uTex, vUv).a < uCutoff) discard;
}
)";

// Draw three vertices; no attributes are read. IDs 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), one
// triangle that covers the whole screen without a diagonal seam. With z equal to w the depth is
// 1.0, so a depth test against a buffer cleared to 1 has to accept equality.
const char* const kSkyVertex = R"(#version 330 core
uniform mat4 uInvViewProj;
uniform vec3 uEye;
out vec3 vDir;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  // The far-plane point minus the eye, scaled by w: linear across the screen, so it interpolates exactly and
  // only needs normalizing per pixel.
  vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
  vDir = far.xyz - uEye * far.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The square root makes the gradient climb quickly near the horizon: at h = 0.25 it is already
// halfway to uZenith. Below the horizon uGround is reached in full at h = -1/6. Stars depend only
// on the direction's cell, so they stay put from frame to frame, and the 0.9975 threshold lights
// roughly one cell in 400. Dividing by the peak keeps the hue where clamping each channel would
// shift it.
const char* const kSkyFragment = R"(#version 330 core
in vec3 vDir;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 fragColor;
#ifdef NIGHT
float hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }
#endif
void main() {
  vec3 dir = normalize(vDir);
  float h = dir.y;
  vec3 rgb = h >= 0.0 ? mix(uHorizon, uZenith, sqrt(h)) : mix(uHorizon, uGround, clamp(-h * 6.0, 0.0, 1.0));
  float toSun = max(dot(dir, -uSunDir), 0.0);
#ifdef NIGHT
  if (h > 0.0) {
    rgb = mix(rgb, vec3(0.85, 0.88, 0.95), smoothstep(0.9994, 0.9996, toSun));
    vec3 cell = floor(dir * 260.0);
    float star = step(0.9975, hash(cell)) * smoothstep(0.0, 0.25, h);
    rgb += vec3(star * 0.6 * hash(cell + 7.0));
  }
#else
  float t2 = toSun * toSun, t4 = t2 * t2, t8 = t4 * t4;
  rgb += uSunColor * (t8 * t4 * 0.25 + smoothstep(0.995, 1.0, toSun) * 0.6);
  rgb = mix(rgb, uSunColor * 4.0, smoothstep(0.99965, 0.9998, toSun));
#endif
  float peak = max(max(rgb.r, rgb.g), rgb.b);
  if (peak > 1.0) rgb /= peak;
  fragColor = vec4(sqrt(rgb), 1.0);
}
)";

}  // namespace gl::shaders
