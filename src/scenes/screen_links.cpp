// The store page address when none is set, and the publisher's games.
#include "scenes/screen_links.h"

#include "platform/core/engine.h"
#include "platform/sdk/services_config.h"

namespace game {

std::vector<Promotion> defaultPromotions() {
  const std::string pictures = std::string("file://") + SB_ASSETS_DIR + "/promo/";
  return {{"market://details?id=com.schoolbus.towtruck", pictures + "tow_truck.png"},
          {"market://details?id=com.schoolbus.tractor", pictures + "farm_tractor.png"}};
}

std::string ScreenLinkSettings::storePage() const {
  if (!links.storePage.empty()) return links.storePage;
  const auto& promo = engine().service<sb::ServicesSettings>().config().promo;
  return promo.storeDetailsUrl + engine().application().identifier;
}

}  // namespace game
