// Feeding the promotion once per screen: pictures already kept are not fetched again.
#include "services/promo_feed.h"

#include "services/interstitial_promo.h"

void PromoFeed::start() {
  if (Interstitial_Promo* p = promo.get()) p->PromoLinks(storeIds, imgLinks);
}
