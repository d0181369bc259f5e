// The edge-blending pass: finds luma edges from the four neighbours and blends across them.
#include "gl/antialias.h"

namespace gl {

namespace {

// One triangle made from the vertex number alone: the corners (-1,-1), (3,-1) and (-1,3) cover the
// whole screen, so no vertex buffer is needed.
const char* kVertex = R"(#version 330 core
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Unfiltered (nearest) taps only, as a software rasterizer filters slowly: each pixel on a luma edge blends
// with the neighbour across the edge, by how much the edge stands out.
const char* kFragment = R"(#version 330 core
uniform sampler2D uSource;
out vec4 fragColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  // Whole-texel fetches by pixel: no coordinate maths or wrapping per tap; the edges clamp.
  ivec2 p = ivec2(gl_FragCoord.xy), last = textureSize(uSource, 0) - 1;
  vec3 c = texelFetch(uSource, p, 0).rgb;
  vec3 n = texelFetch(uSource, ivec2(p.x, min(p.y + 1, last.y)), 0).rgb;
  vec3 s = texelFetch(uSource, ivec2(p.x, max(p.y - 1, 0)), 0).rgb;
  vec3 e = texelFetch(uSource, ivec2(min(p.x + 1, last.x), p.y), 0).rgb;
  vec3 w = texelFetch(uSource, ivec2(max(p.x - 1, 0), p.y), 0).rgb;
  float lC = luma(c), lN = luma(n), lS = luma(s), lE = luma(e), lW = luma(w);
  float lo = min(lC, min(min(lN, lS), min(lE, lW)));
  float hi = max(lC, max(max(lN, lS), max(lE, lW)));
  float threshold = max(0.05, hi * 0.1);
  float amount = smoothstep(threshold, threshold + 0.25, hi - lo) * 0.5;
  // Across a horizontal edge the step is vertical: blend with whichever of north and south differs more.
  bool horizontal = abs(lN + lS - 2.0 * lC) >= abs(lE + lW - 2.0 * lC);
  vec3 across = horizontal ? (abs(lN - lC) >= abs(lS - lC) ? n : s) : (abs(lE - lC) >= abs(lW - lC) ? e : w);
  fragColor = vec4(mix(c, across, amount), 1.0);
}
)";

}  // namespace

// Zero ids mean init never got that far. The GL context that made these objects must still be
// current here.
AntiAliasPass::~AntiAliasPass() {
  if (program_) glDeleteProgram(program_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool AntiAliasPass::init(std::string& error) {
  program_ = buildProgram(kVertex, kFragment, error);
  if (!program_) return false;
  source_ = glGetUniformLocation(program_, "uSource");
  // Stays empty, yet the core profile refuses to draw without a bound vertex array.
  glGenVertexArrays(1, &vao_);
  return true;
}

// The source must not be attached to the target, as reading a texture while drawing into it is
// undefined. Between black and white neighbours the contrast of 1 gives the full blend of 0.5, an
// even mix; a contrast below 0.05 leaves the pixel alone.
void AntiAliasPass::apply(GLuint source, int width, int height, GLuint target) {
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, width, height);
  // These four states stay off afterwards, so later passes must set what they need.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(program_);
  glUniform1i(source_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, source);
  // The default minifying filter expects mipmaps; a texture without them would count as
  // incomplete, even for texelFetch. The setting stays on the source texture.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace gl
