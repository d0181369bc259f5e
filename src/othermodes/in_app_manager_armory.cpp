// The armory's first run, browsing, weapon and skin purchases, rewards and the choice to play.
#include "othermodes/in_app_manager_armory.h"

#include <fmt/format.h>

#include <charconv>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/render/material.h"
#include "platform/render/resources.h"
#include "platform/sdk/wallet.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/ad_mediation_manager.h"

namespace {
// An empty reference is skipped, so a scene may leave out a panel without each caller testing for
// it.
void setShown(const sb::Ref<sb::Object>& o, bool on) {
  if (sb::Object* p = o.get()) p->setActive(on);
}
void setText(const sb::Ref<sb::Text>& t, std::string text) {
  if (sb::Text* label = t.get()) label->text = std::move(text);
}
constexpr const char* kNotEnough = "You don't have enough coins";
}  // namespace

// The operation names are plain strings, apart from the method pointers: renaming a method does
// not rename its operation. start() passes "ShowBuyPanel" to invoke as such a string.
void InAppManagerArmory::declareOperations(sb::OperationBuilder<InAppManagerArmory>& ops) {
  ops.add("Lock_Unlock", &InAppManagerArmory::Lock_Unlock)
      .add("NextCar", &InAppManagerArmory::NextCar)
      .add("PreviouCar", &InAppManagerArmory::PreviouCar)
      .add("SelectUnlock", &InAppManagerArmory::SelectUnlock)
      .add("BTN_Skin_1", &InAppManagerArmory::BTN_Skin_1)
      .add("BTN_Skin_2", &InAppManagerArmory::BTN_Skin_2)
      .add("BTN_Skin_3", &InAppManagerArmory::BTN_Skin_3)
      .add("Skin_Change", &InAppManagerArmory::Skin_Change)
      .add("Skin_Buy", &InAppManagerArmory::Skin_Buy)
      .add("unlock_all_Weapons", &InAppManagerArmory::unlock_all_Weapons)
      .add("earn_coins", &InAppManagerArmory::earn_coins)
      .add("afteradd", &InAppManagerArmory::afteradd)
      .add("home", &InAppManagerArmory::home)
      .add("watchVideo", &InAppManagerArmory::watchVideo)
      .add("watchVideoForCoins", &InAppManagerArmory::watchVideoForCoins)
      .add("ShowBuyPanel", &InAppManagerArmory::ShowBuyPanel);
}

// Null for an index outside the list, which also covers an empty list. The pointer goes into
// Weapons, so it must not be kept across a change of that vector's size.
Armory* InAppManagerArmory::weapon(int i) {
  if (i < 0 || i >= static_cast<int>(Weapons.size())) return nullptr;
  return &Weapons[static_cast<std::size_t>(i)];
}

// The object's name wins over WeaponName because the skin keys are built from it. Giving the
// object another name makes the code read other keys, and skins bought under the old one are no
// longer found.
std::string InAppManagerArmory::nameOf(const Armory& w) const {
  if (const sb::Object* o = w.Weapom.get()) return o->name();
  return w.WeaponName;
}

// Writes the first-run defaults, reads the balance, then restores each weapon's skin and ownership
// and shows the active one. start() relies on the index and skin_indx set here.
void InAppManagerArmory::awake() {
  if (!ins) ins = this;
  for (const Armory& w : Weapons) log().info("InAppManagerArmory: weapon " + nameOf(w));
  sb::Prefs& prefs = engine().prefs();
  // Runs while the mark still reads 0, then sets it, so later visits do not overwrite the player's
  // choices.
  if (prefs.getInt("FTINAPPArmory") == 0) {
    prefs.setInt("FTINAPPArmory", 1);
    Lock_Unlock(0);
    // Weapon 0 is owned from the start. Both the saved key and the isunlock flag are set, because
    // Lock_Unlock looks at the flag alone.
    prefs.setInt("WeaponPurchase0", 1);
    setText(PricePanelValue, "Free");
    if (Armory* first = weapon(0)) first->isunlock = true;
    prefs.setInt("ActiveWeapon", 0);
    for (Armory& w : Weapons) {
      // The 0 in the key is the skin number: an object named "Rifle" gives "Skinpurchase0Rifle",
      // the form chooseSkin and Skin_Buy build too.
      prefs.setInt("Skinpurchase0" + nameOf(w), 1);
      prefs.setInt("ActiveSkin" + nameOf(w), 0);
      setShown(w.Weapom, false);
    }
  }
  m_TotalCash = engine().service<sb::Wallet>().getFunds("coins");
  setText(CoinsPanelValue, std::to_string(m_TotalCash));

  int active = prefs.getInt("ActiveWeapon");
  // A stored index past the end, such as 5 with three weapons, falls back to 0 for this visit; the
  // saved key is left as it is.
  if (!weapon(active) && !Weapons.empty()) {
    log().warning("InAppManagerArmory: the stored weapon " + std::to_string(active) +
                  " is not here; weapon 0 shown");
    active = 0;
  }
  for (int i = 0; i < static_cast<int>(Weapons.size()); ++i) {
    Armory& w = *weapon(i);
    putSkin(w, chosenSkin(w));
    // Skin 0 takes the weapon's own price, replacing the figure set in the scene.
    if (!w.Skin_Price.empty()) w.Skin_Price.front() = w.WeaponPrice;
    // Weapon ownership is saved by position in the list, unlike skins, which go by name.
    // Reordering Weapons would hand a purchase to another weapon.
    if (prefs.getInt("WeaponPurchase" + std::to_string(i)) == 1) {
      w.isunlock = true;
      setText(PricePanelValue, "Free");
      setShown(Lock, false);
    }
    if (i == active) {
      index = i;
      skin_indx = chosenSkin(w);
      putSkin(w, skin_indx);
      setShown(w.Weapom, true);
      Lock_Unlock(i);
    }
  }
  // A later owned weapon must not leave its "Free" on the weapon shown.
  if (weapon(index)) Lock_Unlock(index);
  setShown(BuyPanel, false);
}

void InAppManagerArmory::start() {
  setShown(btnBuySkin, false);
  TotalVehicles = static_cast<int>(Weapons.size());
  invoke("ShowBuyPanel", buyPanelDelay);
  updatePanel();
  showSkinPictures();
  coins = engine().service<sb::Wallet>().getFunds("coins");
  gems = engine().prefs().getInt("Totalgems");
  log().info("InAppManagerArmory: coins " + std::to_string(coins) + ", gems " + std::to_string(gems));
  setText(totalcash, std::to_string(coins));
  setText(totalgems, std::to_string(gems));
  // The picture is of the skin on show, which need not be skin 0.
  showSkinPicture(skin_indx);
}

// The reward callback captures this, so it must be removed before the component goes. An id of 0
// means nothing is subscribed.
void InAppManagerArmory::onDestroy() {
  if (rewardSubscription_ != 0)
    AdMediationManager::onRewardedVideoAdCompletedEvent.remove(rewardSubscription_);
  rewardSubscription_ = 0;
}

void InAppManagerArmory::ShowBuyPanel() { setShown(BuyPanel, true); }

// The saved skin, checked against the weapon's list. A number out of range gives 0 with a warning;
// a weapon without skins gives 0 quietly, and putSkin then does nothing with it.
int InAppManagerArmory::chosenSkin(const Armory& w) {
  const int s = engine().prefs().getInt("ActiveSkin" + nameOf(w));
  if (s >= 0 && s < static_cast<int>(w.Skins.size())) return s;
  if (!w.Skins.empty())
    log().warning("InAppManagerArmory: " + nameOf(w) + " has no skin " + std::to_string(s) + "; skin 0 worn");
  return 0;
}

// Changes the material only. skin_indx and the saved keys are left to the caller, which is what
// lets a skin be tried on without being kept.
void InAppManagerArmory::putSkin(Armory& w, int skin) {
  if (skin < 0 || skin >= static_cast<int>(w.Skins.size()) || !w.vehiclemat) return;
  w.vehiclemat->setMainTexture(w.Skins[static_cast<std::size_t>(skin)]);
}

void InAppManagerArmory::updatePanel() {
  const Armory* w = weapon(index);
  if (!w) return;
  setText(Name, w->WeaponName);
  setText(WeaponName, w->WeaponName);
  // Shown counting from 1: index 0 reads "1.".
  setText(WeaponNumber, std::to_string(index + 1) + ".");
  // This order must match the bars and labels set in the scene, which are paired with it by
  // position.
  const float values[] = {w->Damage, w->Accuracy, w->Power, w->Range};
  // Each list is checked by its own size, so either may be short or empty. A value of 0.756 fills
  // the bar to that figure and its label reads "0.76".
  for (std::size_t i = 0; i < 4; ++i) {
    if (i < ImageUpgradePanelValue.size())
      if (sb::Image* bar = ImageUpgradePanelValue[i].get()) bar->fillAmount = values[i];
    if (i < UpgradePanelValue.size()) setText(UpgradePanelValue[i], fmt::format("{:.2f}", values[i]));
  }
}

// An image refers to its sprite by name, so the sprite is registered with the resources before the
// name is used. A sprite whose name is already registered is not added again. A button with no
// matching picture keeps the one it had.
void InAppManagerArmory::showSkinPictures() {
  const Armory* w = weapon(index);
  if (!w) return;
  auto& resources = engine().service<sb::Resources>();
  for (std::size_t s = 0; s < btnSkin.size(); ++s) {
    sb::Image* image = btnSkin[s].get();
    if (!image || s >= w->Skin_sprite.size() || !w->Skin_sprite[s]) continue;
    if (!resources.hasSprite(w->Skin_sprite[s]->name)) resources.addSprite(w->Skin_sprite[s]);
    image->sprite = w->Skin_sprite[s]->name;
  }
}

void InAppManagerArmory::showSkinPicture(int skin) {
  const Armory* w = weapon(index);
  sb::Image* image = vehicleimg.get();
  if (!w || !image || skin < 0 || skin >= static_cast<int>(w->Skin_sprite.size()) || !w->Skin_sprite[skin])
    return;
  auto& resources = engine().service<sb::Resources>();
  const auto& sprite = w->Skin_sprite[static_cast<std::size_t>(skin)];
  if (!resources.hasSprite(sprite->name)) resources.addSprite(sprite);
  image->sprite = sprite->name;
}

// Sets the lock, button caption and price from isunlock. The caption is more than display:
// SelectUnlock reads "Play" or "Unlock" back from it to decide what a press does, so both words
// must stay the same in the two places.
void InAppManagerArmory::Lock_Unlock(int val) {
  const Armory* w = weapon(val);
  if (!w) {
    log().warning("InAppManagerArmory: no weapon " + std::to_string(val));
    return;
  }
  setShown(Lock, !w->isunlock);
  setText(ButtonText, w->isunlock ? "Play" : "Unlock");
  setText(PricePanelValue, w->isunlock ? "Free" : std::to_string(w->WeaponPrice));
}

// The old weapon is hidden before index moves, since index is the only record of which one is on
// show. The skin goes back to the saved one, so a skin merely tried on is dropped when the player
// browses away and returns.
void InAppManagerArmory::browse(int to) {
  if (Armory* left = weapon(index)) setShown(left->Weapom, false);
  index = to;
  Armory* w = weapon(index);
  if (!w) return;
  setShown(w->Weapom, true);
  skin_indx = chosenSkin(*w);
  putSkin(*w, skin_indx);
  Lock_Unlock(index);
  updatePanel();
  showSkinPictures();
  showSkinPicture(skin_indx);
  setShown(btnBuySkin, false);
}

void InAppManagerArmory::NextCar() {
  if (Weapons.empty()) return;
  // Wraps round: with three weapons, 2 is followed by 0.
  browse(index + 1 >= static_cast<int>(Weapons.size()) ? 0 : index + 1);
}

void InAppManagerArmory::PreviouCar() {
  if (Weapons.empty()) return;
  // Wraps the other way: with three weapons, 0 is preceded by 2.
  browse(index - 1 < 0 ? static_cast<int>(Weapons.size()) - 1 : index - 1);
}

// Reads the balance back from its label. The whole text must be a number: "1200" gives 1200, while
// "1,200" stops at the comma and, like an empty or overflowing text, falls back to m_TotalCash.
int InAppManagerArmory::shownCoins() const {
  const sb::Text* label = CoinsPanelValue.get();
  if (!label) return m_TotalCash;
  int value = 0;
  const std::string& t = label->text;
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (error != std::errc() || end != t.data() + t.size()) {
    log().warning("InAppManagerArmory: the balance label reads \"" + t + "\"; the stored balance is used");
    return m_TotalCash;
  }
  return value;
}

// Updates the labels and coins only. The wallet and m_TotalCash are the caller's job, so a
// purchase or reward has to set those as well.
void InAppManagerArmory::showCoins(int balance) {
  setText(CoinsPanelValue, std::to_string(balance));
  // The top bar shows the same balance, so it never disagrees with the price panel.
  coins = balance;
  setText(totalcash, std::to_string(balance));
}

void InAppManagerArmory::warn() {
  setText(WarnText, kNotEnough);
  setShown(WarnPanel, true);
}

// Plays or buys, depending on the caption Lock_Unlock left on the button. Any other caption does
// nothing.
void InAppManagerArmory::SelectUnlock() {
  Armory* w = weapon(index);
  const sb::Text* label = ButtonText.get();
  if (!w || !label) return;
  sb::Prefs& prefs = engine().prefs();
  const std::string N = nameOf(*w);
  if (label->text == "Play") {
    // The choice is saved before the scene changes, and the return keeps the purchase code below
    // from running.
    prefs.setInt("ActiveWeapon", index);
    // A skin tried on but not bought stays in the shop.
    if (prefs.getInt("Skinpurchase" + std::to_string(skin_indx) + N) == 1)
      prefs.setInt("ActiveSkin" + N, skin_indx);
    for (int i = 0; i < static_cast<int>(Weapons.size()); ++i)
      prefs.setString("WeaponName" + std::to_string(i), nameOf(Weapons[static_cast<std::size_t>(i)]));
    engine().scenes().loadScene("LevelSelection");
    return;
  }
  if (label->text != "Unlock") return;
  // 1000 coins against a price of 800 leaves 200. An exact match leaves 0 and still buys; only a
  // negative result is refused.
  const int left = shownCoins() - w->WeaponPrice;
  if (left < 0) {
    warn();
  } else {
    showCoins(left);
    engine().service<sb::Wallet>().setFunds("coins", left);
    // Kept in step, so that a skin bought next is charged from what is left.
    m_TotalCash = left;
    // With the caption now "Play", the next press starts the game instead of charging again.
    setText(ButtonText, "Play");
    setShown(Lock, false);
    w->isunlock = true;
    prefs.setInt("WeaponPurchase" + std::to_string(index), 1);
    setText(PricePanelValue, "Unlocked");
  }
  // Reached whether or not the purchase went through: the weapon returns to its saved skin, so one
  // tried on before the press is not kept.
  skin_indx = chosenSkin(*w);
  putSkin(*w, skin_indx);
  showSkinPicture(skin_indx);
}

void InAppManagerArmory::BTN_Skin_1() { chooseSkin(0); }
void InAppManagerArmory::BTN_Skin_2() { chooseSkin(1); }
void InAppManagerArmory::BTN_Skin_3() { chooseSkin(2); }

// Puts the skin on at once, then sets the price panel by ownership: a skin not owned on an owned
// weapon is offered for sale, a locked weapon shows its own price, and an owned skin reads
// "Unlocked". Trying a skin on does not save it as the weapon's "ActiveSkin" plus name;
// SelectUnlock or Skin_Buy does that.
void InAppManagerArmory::chooseSkin(int skin) {
  Armory* w = weapon(index);
  if (!w || skin < 0 || skin >= static_cast<int>(w->Skins.size())) {
    log().warning("InAppManagerArmory: the weapon shown has no skin " + std::to_string(skin));
    return;
  }
  skin_indx = skin;
  putSkin(*w, skin);
  showSkinPicture(skin);
  sb::Prefs& prefs = engine().prefs();
  const std::string N = nameOf(*w);
  const std::string key = "Skinpurchase" + std::to_string(skin) + N;
  const int value = prefs.getInt(key);
  log().info("InAppManagerArmory: " + key + " = " + std::to_string(value));
  const bool skinOwned = value == 1;
  if (!skinOwned && w->isunlock) {
    setShown(btnBuySkin, true);
    const bool priced = skin < static_cast<int>(w->Skin_Price.size());
    setText(PricePanelValue, std::to_string(priced ? w->Skin_Price[static_cast<std::size_t>(skin)] : 0));
  } else if (!w->isunlock) {
    // Skins are not offered while the weapon itself is locked; its price is shown instead.
    setShown(btnBuySkin, false);
    setText(PricePanelValue, std::to_string(w->WeaponPrice));
  } else {
    setShown(btnBuySkin, false);
    setText(PricePanelValue, "Unlocked");
    prefs.setInt("SkinIndex" + std::to_string(skin) + N, 1);
    prefs.setInt("ActiveSkin", skin);
  }
}

// Repaints the weapon only. skin_indx stays, so Skin_Buy still refers to the skin picked through
// chooseSkin.
void InAppManagerArmory::Skin_Change(int skin) {
  if (Armory* w = weapon(index)) putSkin(*w, skin);
}

void InAppManagerArmory::Skin_Buy() {
  Armory* w = weapon(index);
  // A skin without an entry in the price list cannot be bought.
  if (!w || skin_indx < 0 || skin_indx >= static_cast<int>(w->Skin_Price.size())) return;
  sb::Prefs& prefs = engine().prefs();
  const std::string N = nameOf(*w);
  const std::string owned = "Skinpurchase" + std::to_string(skin_indx) + N;
  // Stops a repeated press from charging twice for the same skin.
  if (prefs.getInt(owned) == 1) {
    log().info("InAppManagerArmory: " + owned + " is owned already; nothing charged");
    return;
  }
  const int price = w->Skin_Price[static_cast<std::size_t>(skin_indx)];
  const int left = shownCoins() - price;
  // The refusal comes before anything is written, so a failed purchase changes no balance and no
  // key.
  if (left < 0) {
    warn();
    return;
  }
  showCoins(left);
  m_TotalCash -= price;
  engine().service<sb::Wallet>().setFunds("coins", m_TotalCash);
  setText(ButtonText, "Play");
  setShown(Lock, false);
  w->isunlock = true;
  // The bought skin is also put into use: this is the key chosenSkin reads on the next visit.
  prefs.setInt("ActiveSkin" + N, skin_indx);
  prefs.setInt(owned, 1);
  setText(PricePanelValue, "Unlocked");
  setShown(btnBuySkin, false);
}

void InAppManagerArmory::unlock_all_Weapons() {
  sb::Prefs& prefs = engine().prefs();
  for (int i = 0; i < static_cast<int>(Weapons.size()); ++i) {
    Weapons[static_cast<std::size_t>(i)].isunlock = true;
    prefs.setInt("WeaponPurchase" + std::to_string(i), 1);
    // Refreshes the weapon on show, not weapon i. The pass that reaches index is the one that
    // turns its button to "Play".
    Lock_Unlock(index);
  }
}

void InAppManagerArmory::earn_coins() {
  auto& wallet = engine().service<sb::Wallet>();
  m_TotalCash += kEarnCoins;
  wallet.increaseFunds("coins", kEarnCoins);
  // Read back after the payment, so the labels show what the wallet holds.
  showCoins(wallet.getFunds("coins"));
}

// Pays for the video offered by the warning panel: the wallet is credited first, then m_TotalCash
// and the labels are taken from it, and the warning is closed.
void InAppManagerArmory::afteradd() {
  auto& wallet = engine().service<sb::Wallet>();
  wallet.increaseFunds("coins", kVideoCoins);
  m_TotalCash = wallet.getFunds("coins");
  // The coins are there to spend at once: the price panel compares against this label.
  showCoins(m_TotalCash);
  setShown(WarnPanel, false);
}

void InAppManagerArmory::home() { engine().scenes().loadScene("MainMenu"); }

void InAppManagerArmory::watchVideo() { showVideoFor(&InAppManagerArmory::afteradd); }

void InAppManagerArmory::watchVideoForCoins() { showVideoFor(&InAppManagerArmory::earn_coins); }

// Remembers which method pays, subscribes once to the completed event, then shows the ad. Without
// an ad manager nothing is remembered.
void InAppManagerArmory::showVideoFor(void (InAppManagerArmory::*reward)()) {
  AdMediationManager* manager = AdMediationManager::ins.get();
  if (!manager) {
    log().warning("InAppManagerArmory: no ad manager; no video to show");
    return;
  }
  // A later request replaces the earlier one: watchVideo followed by watchVideoForCoins pays the
  // 600 of earn_coins, not both.
  pendingReward_ = reward;
  // One pending reward at a time: a second press while a video runs pays once.
  if (rewardSubscription_ == 0)
    rewardSubscription_ = AdMediationManager::onRewardedVideoAdCompletedEvent.add(
        [this] {
          // Unsubscribes before paying, so one completed video pays once and the next request
          // subscribes afresh.
          AdMediationManager::onRewardedVideoAdCompletedEvent.remove(rewardSubscription_);
          rewardSubscription_ = 0;
          // The pending reward is cleared before it is called, so it cannot be paid a second time.
          if (auto pay = std::exchange(pendingReward_, nullptr)) (this->*pay)();
        },
        this);
  // Shown only after subscribing, so a completion reported during this call is still heard.
  manager->ShowRewardedAd();
}
