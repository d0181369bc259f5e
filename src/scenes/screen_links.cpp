// The store page address when none is set.
#include "scenes/screen_links.h"

#include "platform/core/engine.h"
#include "platform/sdk/services_config.h"

namespace game {

std::string ScreenLinkSettings::storePage() const {
  if (!links.storePage.empty()) return links.storePage;
  const auto& promo = engine().service<sb::ServicesSettings>().config().promo;
  return promo.storeDetailsUrl + engine().application().identifier;
}

}  // namespace game
