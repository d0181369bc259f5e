// One bus of the garage: its ownership key, the objects that show it, its price and its paints.
#pragma once

#include <string>
#include <vector>

#include "garage/bus_textures.h"
#include "platform/core/handle.h"

namespace sb {
class MeshRenderer;
class Object;
}  // namespace sb

class BusData {
 public:
  std::string busId;
  std::string Name;
  sb::Ref<sb::Object> player;
  sb::Ref<sb::Object> animationCamere;
  /// Coins.
  int price = 0;
  bool isOwned = false;
  /// Cash; not charged by the garage.
  int priceInCash = 0;
  sb::Ref<sb::MeshRenderer> MeshRend;
  std::string clrProp = "_MainTex";
  std::vector<sb::Ref<sb::Object>> DefaultTyers;
  std::vector<BusTextures> busTextures;
};
