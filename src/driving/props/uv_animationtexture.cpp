// Advances the scroll offset each frame and shows it while the renderer is on.
#include "driving/props/uv_animationtexture.h"

#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/render/renderer.h"

void UVAnimationtexture::lateUpdate() {
  offset_ = offset_ + Animationspeed * time().deltaTime();
  sb::Renderer* r = getComponent<sb::Renderer>();
  if (r && r->enabled()) r->material()->setTextureOffset("_MainTex", offset_);
}
