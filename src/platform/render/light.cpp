// Lights join the render world when they wake.
#include "platform/render/light.h"

#include "platform/core/engine.h"
#include "platform/render/render_world.h"

namespace sb {

void Light::awake() { engine().service<RenderWorld>().add(*this); }

}  // namespace sb
