// The wallet balance display and its count.
#include "state/funds_counter.h"

#include "platform/core/engine.h"
#include "platform/math/mathf.h"
#include "platform/sdk/wallet.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"

// Shows the balance at once on enabling, then animates each later wallet change in a coroutine.
// currentValue_ holds the number on display, so a change during a count starts the next one from
// there.
void FundsCounter::onEnable() {
  sb::Wallet& wallet = engine().service<sb::Wallet>();
  wallet.dataChanged.subscribe([this] { onWalletChanged(); }, this);
  currentValue_ = wallet.getFunds(currency);
  show(currentValue_);
}

void FundsCounter::onDisable() {
  if (sb::Wallet* wallet = engine().findService<sb::Wallet>()) wallet->dataChanged.unsubscribeOwner(this);
  // Inactive mid-count: the key keeps its old value.
  if (counting_) stopCoroutine(counting_);
  counting_ = {};
}

void FundsCounter::onWalletChanged() {
  if (counting_) stopCoroutine(counting_);
  counting_ = {};
  // An inactive object starts no count; onEnable reads the balance afresh.
  if (!object().activeInHierarchy()) return;
  counting_ = startCoroutine(count(engine().service<sb::Wallet>().getFunds(currency)));
}

sb::Co FundsCounter::count(int target) {
  const int from = currentValue_;
  float timer = 0;
  // From 100 to 200 over 2 seconds, a timer of 0.5 shows 125. A duration of 0 skips the loop, and
  // with it the division.
  while (timer < duration) {
    // Cut towards zero, as a whole-number display of the blend does.
    currentValue_ = static_cast<int>(from + (target - from) * static_cast<double>(sb::clamp01(timer / duration)));
    show(currentValue_);
    timer += time().deltaTime();
    co_await sb::NextFrame{};
  }
  currentValue_ = target;
  show(target);
  if (currency == "cash")
    engine().prefs().setInt("cash", target);
  else if (currency == "coins")
    engine().prefs().setInt("coins", target);
  // Clears the handle so that later calls do not stop a finished count.
  counting_ = {};
}

void FundsCounter::show(int value) {
  if (sb::Text* text = getComponent<sb::Text>()) text->text = std::to_string(value);
}
