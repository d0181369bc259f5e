// One paint texture a garage bus offers: its ownership key, picture and price.
#pragma once

#include <memory>
#include <string>

#include "platform/render/texture.h"

class BusTextures {
 public:
  std::string texId;
  std::shared_ptr<sb::Texture> tex;
  /// Coins.
  int price = 0;
  bool isTextureUnlocked = false;
  /// Cash; not charged by the garage.
  int priceInCash = 0;
  std::shared_ptr<sb::Sprite> texBtnImage;
};
