// Named sorting layers of the 2D stage.
#include "platform/render2d/sorting_layers.h"

#include <algorithm>
#include <string>

#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"

namespace sb {

// Folds a layer name and an order within it into one integer, and stores that with the name on a
// renderer or particle system.
int sortingLayerIndex(std::string_view name) {
  for (int i = 0; i < static_cast<int>(std::size(kSortingLayers)); ++i)
    if (kSortingLayers[i] == name) return i;
  return 1;
}

int globalSortingOrder(std::string_view layer, int order) {
  // The clamp to -500..499 keeps layers apart: "Vehicle" (index 2) spans 1500..2499 and "Tools"
  // starts at 2500, so order 700 in "Vehicle" becomes 2499.
  return sortingLayerIndex(layer) * kSortingLayerSpan + std::clamp(order, -kSortingLayerSpan / 2, kSortingLayerSpan / 2 - 1);
}

void setSorting(Renderer& renderer, std::string_view layer, int order) {
  renderer.sortingLayerName = std::string(layer);
  renderer.sortingOrder = globalSortingOrder(layer, order);
}

void setSorting(ParticleSystem& particles, std::string_view layer, int order) {
  particles.sortingLayerName = std::string(layer);
  particles.sortingOrder = globalSortingOrder(layer, order);
}

}  // namespace sb
