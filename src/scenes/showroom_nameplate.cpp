// Follows the showroom's vehicle index.
#include "scenes/showroom_nameplate.h"

#include "garage/in_app_manager.h"
#include "platform/ui/text.h"

namespace game {

// Polls the shop's index and writes text only when it changes. An index outside `names`, such as
// -1, leaves both the labels and `shown_` untouched; a null shop does the same.
void ShowroomNameplate::update() {
  const InAppManager* shop = InAppManager::ins.get();
  if (!shop) return;
  const int i = shop->index;
  if (i == shown_ || i < 0 || i >= static_cast<int>(names.size())) return;
  shown_ = i;
  if (sb::Text* t = name.get()) t->text = names[static_cast<std::size_t>(i)];
  if (sb::Text* t = line.get(); t && i < static_cast<int>(lines.size())) t->text = lines[static_cast<std::size_t>(i)];
}

}  // namespace game
