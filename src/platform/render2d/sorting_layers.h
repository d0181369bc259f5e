// Named sorting layers of the 2D stage, folded into the one draw order the renderer sorts by.
#pragma once

#include <string_view>

namespace sb {

class ParticleSystem;
class Renderer;

/// Layers from back to front; a name not listed sorts as "Default".
inline constexpr std::string_view kSortingLayers[] = {"Background", "Default", "Vehicle", "Tools", "Effects", "UI"};
/// Draw-order steps between two layers: an order within a layer stays below this.
inline constexpr int kSortingLayerSpan = 1000;

/// The layer's place from the back (Default when unknown).
int sortingLayerIndex(std::string_view name);
/// The order across layers: layer index × span + order within the layer.
int globalSortingOrder(std::string_view layer, int order);
/// Sets the layer's name and the folded order, which is what the renderer compares.
void setSorting(Renderer& renderer, std::string_view layer, int order);
void setSorting(ParticleSystem& particles, std::string_view layer, int order);

}  // namespace sb
