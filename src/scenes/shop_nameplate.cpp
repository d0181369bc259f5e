// Copies the current bus's name and figures onto the nameplate when the garage turns to another bus.
#include "scenes/shop_nameplate.h"

#include "garage/shop_manager.h"
#include "platform/ui/text.h"

namespace game {

void ShopNameplate::update() {
  const ShopManager* shop = ShopManager::instance.get();
  if (!shop) return;
  const int i = shop->currentBusIndex;
  if (i == shown_ || i < 0 || i >= static_cast<int>(names.size())) return;
  shown_ = i;
  if (sb::Text* t = name.get()) t->text = names[static_cast<std::size_t>(i)];
  if (sb::Text* t = stats.get(); t && i < static_cast<int>(statLines.size())) t->text = statLines[static_cast<std::size_t>(i)];
}

}  // namespace game
