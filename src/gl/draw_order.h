// Render queues and the tests the 3D passes share about what draws and how.
#pragma once

#include "platform/core/component.h"
#include "platform/render/material.h"

namespace gl {

/// Render queue buckets: opaque, cut-out (alpha-tested), transparent (blended, drawn back to front).
inline constexpr int kOpaqueQueue = 2000, kCutoutQueue = 2450, kTransparentQueue = 3000;

inline bool liveOnActive(const sb::Component& c) { return c.isActiveAndEnabled(); }

/// Blended: by its queue, or by a see-through colour.
inline bool transparentMaterial(const sb::Material* m) {
  return m && (m->renderQueue >= kTransparentQueue || m->color.a < 0.999f);
}

}  // namespace gl
