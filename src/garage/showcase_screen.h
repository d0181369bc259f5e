// What the driver and the bike selection share: one figure shown at a time, coins from the wallet, ownership
// keys named after the figures, and the buy, video and unlock-all operations.
#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace sb {
class AudioClip;
class Object;
class Text;
}  // namespace sb

/// The base keeps the wiring and state the two screens have under the same names; each screen keeps its
/// own list, index and unlock flag and says where its Play button leads.
class ShowcaseScreen : public sb::Component {
 public:
  /// Coins one watched video pays.
  static constexpr int kVideoCoins = 1000;

  sb::Ref<sb::Text> txtTotalCash;
  sb::Ref<sb::Text> txtPrice;
  sb::Ref<sb::Object> btnBuy;
  sb::Ref<sb::Object> btnPlay;
  sb::Ref<sb::Object> pnlBuy;
  sb::Ref<sb::Object> pnlNotEnoughCoins;
  std::shared_ptr<sb::AudioClip> Sound_Touch;
  // Kept for the scenes that set them; nothing reads them.
  sb::Ref<sb::Object> MainCamera;
  int heliPlayerIndex = 0;
  sb::Ref<sb::Object> PopUpAnime;
  int m_PopUpCount = 0;
  bool m_IsPositionEqual = false;
  sb::Ref<sb::Object> CamPosition;

  int PlayerPurchased = 0;
  int m_TotalCash = 0;
  int levelindex = 0;

  void update() override;

  void Next();
  void Prev();
  void Buy();
  void Buy_Yes();
  void Buy_No();
  void WatchVideo_Yes();
  void WatchVideo_Cancel();
  void oknotcoins();
  void HomeButton();
  void loadScene(std::string name);
  void afterwatchvideo();
  void UnlockBikes();

  void UpdateCash();
  void PlaySound();

 protected:
  /// The operations both screens answer to, under one set of names.
  template <class T>
  static void declareShared(sb::OperationBuilder<T>& ops);

  /// The steps of start both screens take: levelindex, index 0 shown and owned, the balance.
  void startShowing();
  /// The ownership key of entry `i`: its figure's object name; empty (and logged) when it has no figure.
  std::string keyOf(int i) const;

  // What each screen keeps under its own names.
  virtual int itemCount() const = 0;
  virtual sb::Object* itemAt(int i) const = 0;
  virtual int priceAt(int i) const = 0;
  virtual int& shownIndex() = 0;
  /// "IsDriverLocked" or "IsBikeLocked".
  virtual const char* unlockedKey() const = 0;
  virtual void markUnlocked() = 0;
  /// "driver" or "bike", for log lines.
  virtual const char* itemWord() const = 0;

 private:
  void step(int by);
  void setShown(int i, bool on);
};

template <class T>
void ShowcaseScreen::declareShared(sb::OperationBuilder<T>& ops) {
  ops.add("Next", &T::Next)
      .add("Prev", &T::Prev)
      .add("Buy", &T::Buy)
      .add("Buy_Yes", &T::Buy_Yes)
      .add("Buy_No", &T::Buy_No)
      .add("WatchVideo_Yes", &T::WatchVideo_Yes)
      .add("WatchVideo_Cancel", &T::WatchVideo_Cancel)
      .add("oknotcoins", &T::oknotcoins)
      .add("HomeButton", &T::HomeButton)
      .template add<std::string>("loadScene", &T::loadScene)
      .add("afterwatchvideo", &T::afterwatchvideo)
      .add("UnlockBikes", &T::UnlockBikes);
}
