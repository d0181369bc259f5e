// The other modes' menu: panels, the gun shop's skin switch and stat bars, worlds, sound, links and leaving.
#include "othermodes/inappurchase.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/render/renderer.h"
#include "platform/sdk/wallet.h"
#include "platform/store/prefs.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/ad_mediation_manager.h"

namespace {
void setShown(const sb::Ref<sb::Object>& o, bool on) {
  if (sb::Object* p = o.get()) p->setActive(on);
}
// Reads the object's own switch, not whether its parents are active; an empty reference counts as
// hidden.
bool shown(const sb::Ref<sb::Object>& o) { return o && o->activeSelf(); }
void setText(const sb::Ref<sb::Text>& t, std::string text) {
  if (sb::Text* label = t.get()) label->text = std::move(text);
}
}  // namespace

// Menu actions are registered under fixed strings. selectSkin, changeGun, GoToFreeMode,
// chooseWorld and StartGame take an argument, so whatever calls them must supply it.
void inappurchase::declareOperations(sb::OperationBuilder<inappurchase>& ops) {
  ops.add("StartMainMenu", &inappurchase::StartMainMenu)
      .add("StartInApp", &inappurchase::StartInApp)
      .add("Next", &inappurchase::Next)
      .add("Prev", &inappurchase::Prev)
      .add("selectSkin", &inappurchase::selectSkin)
      .add("changeGun", &inappurchase::changeGun)
      .add("close", &inappurchase::close)
      .add("play", &inappurchase::play)
      .add("getCoins", &inappurchase::getCoins)
      .add("triggerAudio", &inappurchase::triggerAudio)
      .add("ExitWindow", &inappurchase::ExitWindow)
      .add("Exityes", &inappurchase::Exityes)
      .add("GotoHome", &inappurchase::GotoHome)
      .add("GoToFreeMode", &inappurchase::GoToFreeMode)
      .add("chooseWorld", &inappurchase::chooseWorld)
      .add("GoToLevelSelection", &inappurchase::GoToLevelSelection)
      .add("StartGame", &inappurchase::StartGame)
      .add("moregames", &inappurchase::moregames)
      .add("RateNow", &inappurchase::RateNow);
}

// Returns time to normal speed, opens the shop or the main menu depending on "S_Name", then fills
// in the score labels and the sound button.
void inappurchase::start() {
  time().setTimeScale(1);
  ins = this;
  sb::Prefs& prefs = engine().prefs();
  // The panel opens by itself once. The mark is set on opening, not when the player finishes, and
  // is left unset in a scene that has no such panel.
  if (CharacterCustomizationPnl && prefs.getInt("SetAvatar") != 1) {
    setShown(CharacterCustomizationPnl, true);
    prefs.setInt("SetAvatar", 1);
  }
  if (prefs.getInt("S_Name") != 0)
    StartInApp();
  else
    StartMainMenu();
  setScore();
  // Picture 0 is for silence and 1 for sound, the same order triggerAudio uses. With fewer than
  // two pictures the button is left alone.
  if (sb::Image* button = volumeBtn.get(); button && volImg.size() >= 2)
    button->sprite = volImg[engine().service<sb::Audio>().volume() > 0 ? 1 : 0];
}

// Grows the four stat bars from the 0 that aimBars sets towards its targets, at one full bar per
// second: a target of 0.8 takes 0.8 s. A missing bar leaves its label unchanged too.
void inappurchase::update() {
  const float dt = time().deltaTime();
  auto grow = [dt](const sb::Ref<sb::Image>& bar, const sb::Ref<sb::Text>& label, float target) {
    sb::Image* image = bar.get();
    if (!image) return;
    // Up to the target and no further, so a label never reads more than the skin's figure.
    if (image->fillAmount < target) image->fillAmount = std::min(target, image->fillAmount + dt);
    // The label follows the bar, not the target, so it counts up with it: a fill of 0.756 reads
    // 76.
    setText(label, std::to_string(std::lround(image->fillAmount * 100)));
  };
  grow(Damage_Img, Damage_Txt, C_Damage);
  grow(Power_Img, Power_Txt, C_Power);
  grow(Range_Img, Range_Txt, C_Range);
  grow(Accuracy_Img, Accuracy_Txt, C_Accuracy);
}

void inappurchase::lateUpdate() {
  // On release; a press that a panel's own close button took (Escape on it) is that panel's, not ours.
  const sb::Input& in = input();
  // Whether a panel took the key is noted on the press and kept until the release, which may come
  // many frames later.
  if (in.getKeyDown(sb::kBackKey))
    backPressTaken_ = engine().service<sb::EventSystem>().keyTaken(sb::kBackKey);
  if (!in.getKeyUp(sb::kBackKey)) return;
  // Toggles, so a second press of the key closes the exit panel again.
  if (!backPressTaken_) setShown(ExitPnl, !shown(ExitPnl));
  backPressTaken_ = false;
}

// The reward callback uses this component, so it must not outlive it.
void inappurchase::onDestroy() {
  if (rewardSubscription_ != 0)
    AdMediationManager::onRewardedVideoAdCompletedEvent.remove(rewardSubscription_);
  rewardSubscription_ = 0;
}

// Null for a type outside PlayerData. Callers rely on this to turn away bad saved values and
// button arguments.
PlayerShop* inappurchase::gun(int type) {
  if (type < 0 || type >= static_cast<int>(PlayerData.size())) return nullptr;
  return &PlayerData[static_cast<std::size_t>(type)];
}

void inappurchase::setBackground(const std::string& sprite) {
  if (sb::Image* bg = BG.get()) bg->sprite = sprite;
}

// The counterpart of StartInApp: both switch the same set of objects, so one added to either needs
// its opposite in the other.
void inappurchase::StartMainMenu() {
  setShown(MainMenuPnl, true);
  setShown(InAppPnl, false);
  setShown(PlayerMain, false);
  setBackground(MM_Image);
  setShown(Seagles, true);
  setShown(fireObj, false);
}

// Opens the shop, unless the tutorial is still to be played and can be loaded. With no saved gun
// it shows gun 0 with skin 0; otherwise it goes through ShowRequiredGun.
void inappurchase::StartInApp() {
  sb::Prefs& prefs = engine().prefs();
  // The first skin of types 0 and 1 is marked as owned. The key is the texture's name alone, so
  // two textures of the same name share one mark.
  for (int type : {0, 1})
    if (const PlayerShop* g = gun(type); g && !g->GunTextures.empty() && g->GunTextures.front())
      prefs.setInt(g->GunTextures.front()->name, 1);
  if (prefs.getInt("Tutorial") == 0) {
    // A negative index means the scene is not in the build; the shop then opens instead of loading
    // a scene that is not there.
    if (engine().scenes().buildIndexOf("Loading") >= 0) {
      prefs.setInt("P_Type", 2);
      prefs.setInt("P_Level", 0);
      prefs.setInt("LevelType", 0);
      // Nothing else marks the tutorial as played, and without this mark the shop would never open.
      prefs.setInt("Tutorial", 1);
      engine().scenes().loadScene("Loading");
      return;
    }
    log().warning("inappurchase: no tutorial level (\"Loading\") in this game; the shop opens");
  }
  // Every gun is hidden first because showGun only turns one on.
  hideGuns();
  setShown(MainMenuPnl, false);
  setShown(InAppPnl, true);
  setShown(PlayerMain, true);
  setBackground(IAP_image);
  setShown(Seagles, false);
  setShown(fireObj, true);
  // The default of -1 tells a missing key from 0, which is a real type and skin. If only one of
  // the two is missing, ShowRequiredGun deals with it.
  if (prefs.getInt("G_Type", -1) == -1 && prefs.getInt("G_Lvl", -1) == -1) {
    PlayerType = 0;
    PlayerIndex = 0;
    if (PlayerShop* g = gun(0)) {
      setShown(g->Gun, true);
      setShown(g->skinBtns, true);
      putSkin(0, 0);
      setText(GunName, g->TypeName);
    }
    setText(Text_Price, "Free");
    setShown(PlayBtn, true);
    setShown(BuyBtn, false);
    aimBars(0, 0);
    return;
  }
  ShowRequiredGun("G_Type", "G_Lvl");
}

void inappurchase::hideGuns() {
  for (PlayerShop& g : PlayerData) {
    setShown(g.Gun, false);
    setShown(g.skinBtns, false);
  }
}

// Takes the names of two keys, not their values. If either value does not fit, both go to 0, since
// a skin number means nothing without its gun: skin 4 on a gun with three skins shows gun 0, skin
// 0.
void inappurchase::ShowRequiredGun(const std::string& type, const std::string& no) {
  const sb::Prefs& prefs = engine().prefs();
  int t = prefs.getInt(type, -1), s = prefs.getInt(no, -1);
  const PlayerShop* g = gun(t);
  if (!g || s < 0 || s >= static_cast<int>(g->GunTextures.size())) {
    log().warning("inappurchase: no gun " + std::to_string(t) + " skin " + std::to_string(s) +
                  "; gun 0 shown");
    t = 0;
    s = 0;
  }
  showGun(t, s);
}

// Does not hide the gun shown before; the caller must do that first. PlayerType and PlayerIndex
// are set early because showOwned reads them.
void inappurchase::showGun(int type, int skin) {
  PlayerShop* g = gun(type);
  if (!g) return;
  PlayerType = type;
  PlayerIndex = skin;
  setShown(g->Gun, true);
  setShown(g->skinBtns, true);
  setText(GunName, g->TypeName);
  putSkin(type, skin);
  showOwned();
  aimBars(type, skin);
}

void inappurchase::showOwned() {
  // Every skin of this shop is free to use: showing it makes it owned.
  if (const PlayerShop* g = gun(PlayerType); g && PlayerIndex >= 0 &&
                                             PlayerIndex < static_cast<int>(g->GunTextures.size()) &&
                                             g->GunTextures[PlayerIndex])
    engine().prefs().setInt(g->GunTextures[static_cast<std::size_t>(PlayerIndex)]->name, 1);
  isPurchased = true;
  setText(Text_Price, "Owned");
  setShown(PlayBtn, true);
  setShown(BuyBtn, false);
}

// Changes the texture only. A bad skin number or a gun without a renderer leaves things as they
// are.
void inappurchase::putSkin(int type, int skin) {
  const PlayerShop* g = gun(type);
  if (!g || skin < 0 || skin >= static_cast<int>(g->GunTextures.size())) return;
  sb::MeshRenderer* renderer = g->Skin.get();
  if (!renderer) return;
  const auto& texture = g->GunTextures[static_cast<std::size_t>(skin)];
  auto material = renderer->material();
  material->setTexture(kSkinProperty, texture);
  // The renderer draws the main texture; the skin property names it for whoever reads the material.
  material->setMainTexture(texture);
}

void inappurchase::aimBars(int type, int skin) {
  // Bars restart from 0 because update only ever raises them; without this, a weaker skin would
  // keep the longer bars of the one before.
  for (const sb::Ref<sb::Image>& bar : {Damage_Img, Power_Img, Range_Img, Accuracy_Img})
    if (sb::Image* image = bar.get()) image->fillAmount = 0;
  for (const sb::Ref<sb::Text>& label : {Damage_Txt, Power_Txt, Range_Txt, Accuracy_Txt}) setText(label, "0");
  GunSpecs specs;
  if (const PlayerShop* g = gun(type); g && skin >= 0 && skin < static_cast<int>(g->gunSpecs.size()))
    specs = g->gunSpecs[static_cast<std::size_t>(skin)];
  // Specs are on a scale of 100 and fills run to 1, so 75 becomes 0.75. A skin with no specs entry
  // uses the values of a default GunSpecs.
  C_Damage = specs.Damage / 100;
  C_Power = specs.Power / 100;
  C_Range = specs.Range / 100;
  C_Accuracy = specs.Accuracy / 100;
}

void inappurchase::changeGun(int x) {
  // Checked before anything is hidden, so a bad number leaves the current gun on show.
  if (!gun(x)) {
    log().warning("inappurchase: no gun type " + std::to_string(x));
    return;
  }
  if (PlayerShop* current = gun(PlayerType)) {
    setShown(current->Gun, false);
    setShown(current->skinBtns, false);
  }
  // A change of gun starts at skin 0, whatever skin the last gun wore.
  showGun(x, 0);
}

// Steps to the next skin and wraps round: with three skins, (2 + 1) % 3 is 0. Presses during a
// running switch are ignored, so only one coroutine at a time comes from these buttons.
void inappurchase::Next() {
  const PlayerShop* g = gun(PlayerType);
  if (isChanging || !g || g->GunTextures.empty()) return;
  const int count = static_cast<int>(g->GunTextures.size());
  switchTo((PlayerIndex + 1) % count);
}

void inappurchase::Prev() {
  const PlayerShop* g = gun(PlayerType);
  if (isChanging || !g || g->GunTextures.empty()) return;
  const int count = static_cast<int>(g->GunTextures.size());
  // count is added because % keeps a negative sign in C++: from 0 with three skins, (0 - 1 + 3) %
  // 3 is 2, where -1 % 3 would give -1.
  switchTo((PlayerIndex - 1 + count) % count);
}

void inappurchase::selectSkin(int skinNo) {
  const PlayerShop* g = gun(PlayerType);
  if (isChanging || !g) return;
  if (skinNo < 0 || skinNo >= static_cast<int>(g->GunTextures.size())) {
    log().warning("inappurchase: the gun shown has no skin " + std::to_string(skinNo));
    return;
  }
  switchTo(skinNo);
}

// The index, ownership and bars change at once, while the texture follows after the wait in
// switchSkin. Callers check the skin number and isChanging first.
void inappurchase::switchTo(int skin) {
  PlayerIndex = skin;
  showOwned();
  // The bars always describe the skin on show, whichever control chose it.
  aimBars(PlayerType, skin);
  startCoroutine(switchSkin(skin));
}

sb::Co inappurchase::switchSkin(int skin) {
  isChanging = true;
  // Kept before the wait, since changeGun does not look at isChanging and may change PlayerType in
  // the meantime.
  const int type = PlayerType;
  if (sb::Animator* anim = PlateformAnim.get()) anim->play("Move", -1, 0);
  co_await sb::WaitForSeconds(switchSeconds);
  // A gun changed meanwhile keeps its own skin.
  if (type == PlayerType) putSkin(type, skin);
  // Cleared even when the gun was changed, or Next, Prev and selectSkin would stay blocked.
  isChanging = false;
  setScore();
}

// Reads the wallet afresh, so it has to be called after each payment for the labels to follow.
void inappurchase::setScore() {
  scorecount = engine().service<sb::Wallet>().getFunds("coins");
  for (const sb::Ref<sb::Text>& label : scoretxt) setText(label, std::to_string(scorecount));
}

void inappurchase::close() {
  setShown(BuyPnl, false);
  setShown(watchVideoPanel, false);
}

// Goes straight to "Loading" when "S_Name" is 1 and the gun and skin on show match "G_Type" and
// "G_Lvl"; otherwise to "LevelSelection". The choice is saved under "P_Type" and "P_Level" before
// the scene changes.
void inappurchase::play() {
  sb::Prefs& prefs = engine().prefs();
  log().info(std::to_string(prefs.getInt("GameType")) + " - One - " + std::to_string(prefs.getInt("S_Name")));
  std::string target = "LevelSelection";
  if (prefs.getInt("S_Name") == 1 && PlayerType == prefs.getInt("G_Type", -1) &&
      PlayerIndex == prefs.getInt("G_Lvl", -1))
    target = "Loading";
  prefs.setInt("P_Type", PlayerType);
  prefs.setInt("P_Level", PlayerIndex);
  engine().scenes().loadScene(target);
}

// Closes the offer and shows a video, paying videoCoins when it completes. Without an ad manager
// the panel still closes, but nothing is subscribed.
void inappurchase::getCoins() {
  setShown(watchVideoPanel, false);
  AdMediationManager* manager = AdMediationManager::ins.get();
  if (!manager) {
    log().warning("inappurchase: no ad manager; no video to show");
    return;
  }
  ad = true;
  // A second press before the reward arrives adds no second callback, so one completed video pays
  // once.
  if (rewardSubscription_ == 0)
    rewardSubscription_ = AdMediationManager::onRewardedVideoAdCompletedEvent.add(
        [this] {
          // Removed before paying, so a later video cannot pay through this subscription again.
          AdMediationManager::onRewardedVideoAdCompletedEvent.remove(rewardSubscription_);
          rewardSubscription_ = 0;
          ad = false;
          engine().service<sb::Wallet>().increaseFunds("coins", videoCoins);
          setScore();
        },
        this);
  manager->ShowRewardedAd();
}

// Switches between silence and full volume. A volume of 0.4 goes to 0, and the next press gives 1,
// not 0.4.
void inappurchase::triggerAudio() {
  auto& audio = engine().service<sb::Audio>();
  const bool mute = audio.volume() > 0;
  audio.setVolume(mute ? 0.f : 1.f);
  if (sb::Image* button = volumeBtn.get(); button && volImg.size() >= 2)
    button->sprite = volImg[mute ? 0 : 1];
}

void inappurchase::ExitWindow() { setShown(ExitPnl, true); }

void inappurchase::Exityes() { engine().application().quit(); }

void inappurchase::GotoHome() { engine().scenes().loadScene("MainMenu"); }

void inappurchase::GoToFreeMode(int FreeMode) {
  // Any value other than 0 is stored as 1, before the scene that follows is loaded.
  engine().prefs().setInt("FreeMode", FreeMode != 0 ? 1 : 0);
  engine().scenes().loadScene("Loading");
}

void inappurchase::chooseWorld(int x) {
  sb::Prefs& prefs = engine().prefs();
  prefs.setInt("World", x);
  // Cleared so that an earlier GoToFreeMode does not carry over into the chosen world. A world
  // other than 0 or 1 is saved too, but no scene is loaded for it.
  prefs.setInt("FreeMode", 0);
  if (x == 1)
    engine().scenes().loadScene("StuntsSelection");
  else if (x == 0)
    engine().scenes().loadScene("LevelSelection");
}

void inappurchase::GoToLevelSelection() { engine().scenes().loadScene("LevelSelection"); }

// Loads whichever scene the caller names; the name is passed on unchecked.
void inappurchase::StartGame(std::string scene) { engine().scenes().loadScene(scene); }

void inappurchase::moregames() { engine().application().openUrl(publisherPage); }

void inappurchase::RateNow() { engine().application().openUrl(storePage); }
