// Hands a painted mesh to the paint pass with the camera pass's scene values.
#include "gl/world_renderer.h"
#include "platform/core/object.h"
#include "platform/render/renderer.h"

namespace gl {

namespace {
void normalMatrixOf(const sb::Matrix4x4& model, float out[9]) {
  const sb::Matrix4x4 n = model.inverse().transpose();
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out[c * 3 + r] = std::isfinite(n(r, c)) ? n(r, c) : (r == c ? 1.f : 0.f);
}
}  // namespace

bool WorldRenderer::drawPaint(const sb::MeshRenderer& mr, const GpuMesh& mesh, const sb::Material& m) {
  PaintPass::Scene s;
  s.viewProj = scene_.viewProj;
  s.eye = scene_.eye;
  s.sunDir = scene_.sunDir;
  s.sunColor = scene_.sunColor;
  s.skyAmbient = scene_.skyAmbient;
  s.groundAmbient = scene_.groundAmbient;
  s.fogColor = scene_.fogColor;
  s.fogParams = scene_.fogParams;
  s.fogMode = scene_.fog ? scene_.fogMode : 0;
  const sb::Matrix4x4 model = sb::localToWorldMatrix(mr.object().transform());
  float nm[9];
  normalMatrixOf(model, nm);
  glEnable(GL_CULL_FACE);
  glFrontFace(model.determinant() < 0 ? GL_CW : GL_CCW);
  if (!paint_.draw(s, m, mesh, model, nm)) return false;
  // The surface variants bind their program again on their next draw.
  current_ = nullptr;
  ++drawCalls_;
  return true;
}

}  // namespace gl
