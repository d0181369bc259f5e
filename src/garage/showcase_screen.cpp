// The shared browsing, buying, video reward and unlock-all of the driver and bike selection screens.
#include "garage/showcase_screen.h"

#include <string>

#include "platform/audio/audio.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/sdk/wallet.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"

namespace {
/// The touch sound's volume, 0..1.
constexpr float kTouchVolume = 0.5f;

void show(const sb::Ref<sb::Object>& o, bool on) {
  if (sb::Object* p = o.get()) p->setActive(on);
}
void write(const sb::Ref<sb::Text>& t, std::string text) {
  if (sb::Text* label = t.get()) label->text = std::move(text);
}
}  // namespace

// Callers must test for the empty string before using the result, since it stands for both a bad
// index and a figure without a name.
std::string ShowcaseScreen::keyOf(int i) const {
  if (i < 0 || i >= itemCount()) {
    log().warning(std::string(typeName()) + ": no " + itemWord() + " " + std::to_string(i));
    return {};
  }
  const sb::Object* item = itemAt(i);
  if (!item || item->name().empty()) {
    log().warning(std::string(typeName()) + ": " + itemWord() + " " + std::to_string(i) +
                  " has no figure, so no ownership key");
    return {};
  }
  return item->name();
}

void ShowcaseScreen::setShown(int i, bool on) {
  if (i < 0 || i >= itemCount()) return;
  if (sb::Object* item = itemAt(i)) item->setActive(on);
}

void ShowcaseScreen::startShowing() {
  sb::Prefs& prefs = engine().prefs();
  // The stored level counts from 1 and levelindex from 0, so a stored 3 gives 2.
  levelindex = prefs.getInt("CurrentLevel") - 1;
  shownIndex() = 0;
  if (itemCount() == 0) {
    log().warning(std::string(typeName()) + ": no " + itemWord() + "s to show");
  } else {
    // Only entry 0 is switched here; the others keep whatever active state they already have.
    setShown(0, true);
    // The first one is always owned, even after its key was cleared.
    if (const std::string key = keyOf(0); !key.empty()) prefs.setInt(key, 1);
  }
  UpdateCash();
}

// Ownership is read again from the preferences on each update, so a purchase or an unlock reaches
// the buttons without any call to refresh them.
void ShowcaseScreen::update() {
  const int i = shownIndex();
  if (i < 0 || i >= itemCount()) return;
  const sb::Object* item = itemAt(i);
  // An entry without a figure reads as not owned, quietly: it was logged when it was shown.
  PlayerPurchased = item && !item->name().empty() ? engine().prefs().getInt(item->name()) : 0;
  // The price goes in first and is replaced by "Owned" below when the stored value is exactly 1.
  write(txtPrice, std::to_string(priceAt(i)));
  const bool owned = PlayerPurchased == 1;
  show(btnBuy, !owned);
  show(btnPlay, owned);
  if (owned) write(txtPrice, "Owned");
}

// Browsing wraps at both ends. The empty list has to return early because the count is the divisor
// below.
void ShowcaseScreen::step(int by) {
  PlaySound();
  const int count = itemCount();
  if (count == 0) {
    log().warning(std::string(typeName()) + ": no " + itemWord() + "s to browse");
    return;
  }
  // A reference to the screen's own index, so the assignment below moves the screen itself.
  int& index = shownIndex();
  setShown(index, false);
  // The remainder of a negative number is negative in C++, hence the added count. With four
  // entries, stepping back from 0 gives -1, then 3; stepping on from 3 gives 4, then 0.
  index = ((index + by) % count + count) % count;
  setShown(index, true);
  // An entry without a figure shows nothing; say so once, when it comes up.
  if (!itemAt(index)) keyOf(index);
}

void ShowcaseScreen::Next() { step(1); }
void ShowcaseScreen::Prev() { step(-1); }

// Only chooses the panel; no coins move until Buy_Yes. The comparison uses the balance held in
// m_TotalCash, and an exact match is enough: 500 coins open the purchase panel for a price of 500.
void ShowcaseScreen::Buy() {
  const int i = shownIndex();
  log().info("Total coins " + std::to_string(m_TotalCash));
  PlaySound();
  if (i < 0 || i >= itemCount()) return;
  if (m_TotalCash < priceAt(i))
    show(pnlNotEnoughCoins, true);
  else
    show(pnlBuy, true);
  show(btnBuy, false);
}

void ShowcaseScreen::Buy_Yes() {
  PlaySound();
  const int i = shownIndex();
  if (i < 0 || i >= itemCount()) return;
  sb::Wallet& wallet = engine().service<sb::Wallet>();
  wallet.setFunds("coins", m_TotalCash - priceAt(i));
  // Read back from the wallet so that the member and the label show what it holds after the
  // payment.
  m_TotalCash = wallet.getFunds("coins");
  write(txtTotalCash, std::to_string(m_TotalCash));
  if (const std::string key = keyOf(i); !key.empty()) engine().prefs().setInt(key, 1);
  show(pnlBuy, false);
}

void ShowcaseScreen::Buy_No() {
  PlaySound();
  show(pnlBuy, false);
}

void ShowcaseScreen::WatchVideo_Yes() { PlaySound(); }

void ShowcaseScreen::WatchVideo_Cancel() {
  PlaySound();
  show(pnlNotEnoughCoins, false);
  show(btnBuy, true);
}

void ShowcaseScreen::oknotcoins() {
  PlaySound();
  show(pnlNotEnoughCoins, false);
}

void ShowcaseScreen::HomeButton() {
  PlaySound();
  engine().scenes().loadScene("MainMenu");
}

void ShowcaseScreen::loadScene(std::string name) {
  engine().scenes().loadScene(name);
  log().info(std::string(itemWord()) + " index " + std::to_string(shownIndex()));
}

// Adds to the wallet's present balance, not to m_TotalCash, which may be older: 250 coins become
// 1250.
void ShowcaseScreen::afterwatchvideo() {
  sb::Wallet& wallet = engine().service<sb::Wallet>();
  wallet.setFunds("coins", wallet.getFunds("coins") + kVideoCoins);
  m_TotalCash = wallet.getFunds("coins");
}

// Ownership keys are written on every call, but the flag and the scene load happen only while the
// stored flag is 0. A repeated call therefore also covers figures added since, without reloading
// the shop.
void ShowcaseScreen::UnlockBikes() {
  sb::Prefs& prefs = engine().prefs();
  for (int i = 0; i < itemCount(); ++i)
    if (const std::string key = keyOf(i); !key.empty()) prefs.setInt(key, 1);
  if (prefs.getInt(unlockedKey()) != 0) return;
  markUnlocked();
  prefs.setInt(unlockedKey(), 1);
  engine().scenes().loadScene("Shop");
}

void ShowcaseScreen::UpdateCash() {
  m_TotalCash = engine().service<sb::Wallet>().getFunds("coins");
  write(txtTotalCash, std::to_string(m_TotalCash));
}

// Plays at the main camera, or at this component's own position when there is no camera. Without a
// clip it does nothing.
void ShowcaseScreen::PlaySound() {
  if (!Sound_Touch) return;
  const sb::Camera* camera = sb::Camera::main(engine());
  const sb::Vector3 at = camera ? camera->transform().position() : transform().position();
  sb::playClipAtPoint(engine(), Sound_Touch, at, kTouchVolume);
}
