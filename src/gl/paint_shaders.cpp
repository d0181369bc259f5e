// The paint shaders. Light arrives in the 3D pass's units (a matte white face square to the sun shows the
// sun's colour), so the diffuse term carries no 1/pi and the specular lobe is scaled by pi to match.
#include "gl/paint_shaders.h"

namespace gl::shaders {

// Shades painted surfaces in two stages: kPaintVertex carries positions and normals into world
// space, and kPaintFragment mixes the paint with a texture, then adds sunlight, ambient light, fog
// and a highlight roll-off. Light is summed in linear space approximated by a gamma of 2. Texture
// and vertex colours are therefore squared on the way in and the result is square-rooted on the
// way out, while uColor must arrive linear already. The stages meet through vWorld, vNormal, vUv
// and vColor, whose names and types have to match. Defining CUSTOM selects the masked coat, and
// the define must come after the #version line, which GLSL wants first.
const char* const kPaintVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = normalize(uNormalMat * aNormal);
  vUv = aUv;
  vColor = vec4(aColor.rgb * aColor.rgb, aColor.a);
  gl_Position = uViewProj * w;
}
)";

const char* const kPaintFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;       // the paint, linear
uniform float uMetallic;   // 0..1
uniform float uRoughness;  // 0..1, one minus the glossiness
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
uniform int uFogMode;  // 0 none, 1 linear, 2 exponential, 3 squared exponential
uniform sampler2D uMainTexture;  // plain: "_MainTex", tinted by the paint; custom: "_MainTexture"
#ifdef CUSTOM
uniform sampler2D uPaintMask;
#else
uniform sampler2D uBodyMask;  // "_BodyMask": light on the livery's body colour
uniform int uHasBody;
#endif
out vec4 fragColor;

const float PI = 3.14159265;

vec3 hemisphere(vec3 dir) { return mix(uGroundAmbient, uSkyAmbient, dir.y * 0.5 + 0.5); }

// The split-sum environment term fitted by a few polynomials: scale and bias of F0 by roughness and view angle.
vec2 environmentBrdf(float roughness, float nv) {
  const vec4 c0 = vec4(-1.0, -0.0275, -0.572, 0.022);
  const vec4 c1 = vec4(1.0, 0.0425, 1.04, -0.04);
  vec4 r = roughness * c0 + c1;
  float a004 = min(r.x * r.x, exp2(-9.28 * nv)) * r.x + r.y;
  return vec2(-1.04, 1.04) * a004 + r.zw;
}

void main() {
#ifdef CUSTOM
  vec4 under = texture(uMainTexture, vUv);
  float mask = clamp(texture(uPaintMask, vUv).r, 0.0, 1.0);
  vec3 base = mix(under.rgb * under.rgb, uColor.rgb, mask) * vColor.rgb;
#else
  vec4 tex = texture(uMainTexture, vUv);
  vec3 under = tex.rgb * tex.rgb;
  // Without a body mask the paint tints the texture. With one, white leaves the livery as it left the
  // factory, and a colour lies on the body as chosen (a tint of yellow would turn blue to green), the
  // stripes and lettering kept; it fades in over the first steps away from white.
  float body = uHasBody == 1 ? clamp(texture(uBodyMask, vUv).r, 0.0, 1.0) : 0.0;
  float away = clamp(length(vec3(1.0) - uColor.rgb) * 4.0, 0.0, 1.0);
  vec3 base = mix(under * uColor.rgb, uColor.rgb, body * away) * vColor.rgb;
#endif
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 toEye = uEye - vWorld;
  float eyeDist = length(toEye);
  vec3 v = toEye / max(eyeDist, 1e-4);
  vec3 l = -uSunDir;
  float roughness = clamp(uRoughness, 0.04, 1.0);
  float metallic = clamp(uMetallic, 0.0, 1.0);
  vec3 f0 = mix(vec3(0.04), base, metallic);
  float nl = max(dot(n, l), 0.0);
  float nv = max(dot(n, v), 1e-4);

  vec3 rgb = vec3(0.0);
  if (nl > 0.0) {
    vec3 h = normalize(l + v);
    float nh = max(dot(n, h), 0.0);
    float vh = max(dot(v, h), 0.0);
    float a = roughness * roughness;
    float a2 = a * a;
    float d = nh * nh * (a2 - 1.0) + 1.0;
    float D = a2 / (PI * d * d);
    float k = (roughness + 1.0) * (roughness + 1.0) / 8.0;
    float G = (nv / (nv * (1.0 - k) + k)) * (nl / (nl * (1.0 - k) + k));
    vec3 F = f0 + (1.0 - f0) * pow(1.0 - vh, 5.0);
    vec3 specular = D * G * F / max(4.0 * nv * nl, 1e-4);
    vec3 kd = (1.0 - F) * (1.0 - metallic);
    rgb += (kd * base + specular * PI) * uSunColor * nl;
  }
  vec3 irradiance = hemisphere(n);
  // A rough coat sees the sky blurred towards what the normal sees.
  vec3 reflected = mix(hemisphere(reflect(-v, n)), irradiance, roughness);
  vec2 ab = environmentBrdf(roughness, nv);
  rgb += base * (1.0 - metallic) * irradiance + reflected * (f0 * ab.x + ab.y);

  if (uFogMode > 0) {
    float f;
    if (uFogMode == 1) f = clamp((uFogParams.z - eyeDist) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
    else if (uFogMode == 2) f = exp(-uFogParams.x * eyeDist);
    else f = exp(-(uFogParams.x * eyeDist) * (uFogParams.x * eyeDist));
    rgb = mix(uFogColor, rgb, f);
  }
  // The 3D pass's soft roll-off past 0.8, so paint and the rest of the scene clip alike.
  float peak = max(max(rgb.r, rgb.g), rgb.b);
  if (peak > 0.8) rgb *= (0.8 + (peak - 0.8) / (1.0 + (peak - 0.8) / 0.2)) / peak;
  fragColor = vec4(sqrt(max(rgb, vec3(0.0))), uColor.a);
}
)";

}  // namespace gl::shaders
