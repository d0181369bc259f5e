// A purchasable garage item: its ownership key, price and how it is paid for.
#pragma once

#include <string>

class Item {
 public:
  enum class PriceType { Coins = 0, WatchVideo = 1 };

  std::string PrefKey;
  /// Coins.
  int price = 0;
  PriceType priceType = PriceType::Coins;
  bool owned = false;
};
