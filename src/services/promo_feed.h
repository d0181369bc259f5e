// Hands the cross-promotion its link lists when its screen starts, so that its pictures download.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

class Interstitial_Promo;

class PromoFeed : public sb::Component {
  SB_COMPONENT(PromoFeed)
 public:
  sb::Ref<Interstitial_Promo> promo;
  /// Parallel lists: store page and picture link of each promoted app.
  std::vector<std::string> storeIds;
  std::vector<std::string> imgLinks;

  void start() override;
};
