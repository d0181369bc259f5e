// The car wash's keeper object.
#include "carwash/_2d_shop.h"

#include <cmath>
#include <cstdlib>

#include "carwash/_2d_game_data.h"
#include "carwash/sound_manager.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"

// The first keeper claims Instance, and a later duplicate destroys its own object. Only a root
// object can be kept across scene loads, hence the parent test.
void _2DShop::awake() {
  if (Instance && Instance.get() != this) {
    engine().destroy(object());
  } else {
    Instance = sb::Ref<_2DShop>(*this);
    if (!object().parent()) engine().dontDestroyOnLoad(object());
  }
  _2DGameData::Init(engine().prefs(), log());
}

void _2DShop::onDestroy() {
  // A duplicate going away must not clear the surviving keeper's handle.
  if (Instance.get() == this) Instance = {};
}

void _2DShop::AnimiranjeDodavanjaVrednosti(int value, int val, std::string message) {
  if (SoundManager::Instance) {
    SoundManager::Instance->Stop_Sound("Coins");
    SoundManager::Instance->Play_Sound("Coins");
  }
  StartVal = value;
  ValToAdd = val;
  if (txtFields.empty()) return;
  // Two running counts would write different numbers into the same labels.
  stopCoroutine(counting_);
  counting_ = startCoroutine(countUp(value, val, std::move(message)));
}

void _2DShop::write(const std::string& text) {
  for (auto& field : txtFields)
    if (field) field->text = text;
}

sb::Co _2DShop::countUp(int value, int val, std::string message) {
  // Step bounds are 17.5% and 22% of the amount, rounded down, with 0 replaced by 1 so that small
  // amounts still advance. For 100 they are 17 and 22.
  auto bound = [val](double share) {
    const int b = static_cast<int>(std::floor(val * share));
    return b == 0 ? 1 : b;
  };
  const int b1 = bound(0.175), b2 = bound(0.22);
  long long progress = 0;
  int step = 0;
  // Stops before a step would reach the amount; the write after the loop shows the exact total.
  while (std::llabs(progress) + std::abs(step) < std::llabs(val)) {
    progress += step;
    write(message + std::to_string(value + progress));
    co_await sb::WaitForSeconds(stepSeconds);
    step = static_cast<int>(random().range(static_cast<float>(b1), static_cast<float>(b2)));
  }
  write(message + std::to_string(static_cast<long long>(value) + val));
}
