// The showroom's start-up, browsing, vehicle purchase and the ways out of the screen.
#include "garage/in_app_manager.h"

#include <charconv>
#include <string>

#include "driving/props/can_conrtoller.h"
#include "driving/props/v_rotate_object.h"
#include "platform/anim/tween.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/sdk/wallet.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/global_value.h"

namespace {

/// The modes a level list knows, in the order of their "SelectedMode" index.
constexpr std::string_view kModes[] = {"City_Day", "City_Night", "offRoad", "parkingMode", "carWash"};

// Scene references may be unset, so this helper and the two below skip an empty one instead of
// failing.
void setShown(const sb::Ref<sb::Object>& o, bool on) {
  if (sb::Object* p = o.get()) p->setActive(on);
}
void setText(const sb::Ref<sb::Text>& t, std::string text) {
  if (sb::Text* label = t.get()) label->text = std::move(text);
}
void setPressable(const sb::Ref<sb::Button>& b, bool on) {
  if (sb::Button* button = b.get()) button->interactable = on;
}

}  // namespace

void InAppManager::declareOperations(sb::OperationBuilder<InAppManager>& ops) {
  ops.add("NextCar", &InAppManager::NextCar)
      .add("PreviouCar", &InAppManager::PreviouCar)
      .add("Slider_buttons", &InAppManager::Slider_buttons)
      .add("Buy", &InAppManager::Buy)
      .add("Cash_Buy", &InAppManager::Cash_Buy)
      .add("SelectUnlock", &InAppManager::SelectUnlock)
      .add("Spawn", &InAppManager::Spawn)
      .add("vcam", &InAppManager::vcam)
      .add("color_panel_and_other_things", &InAppManager::color_panel_and_other_things)
      .add("color_to_inapp", &InAppManager::color_to_inapp)
      .add("DiffuseShader", &InAppManager::DiffuseShader)
      .add("CustomShader", &InAppManager::CustomShader)
      .add("Metalicity", &InAppManager::Metalicity)
      .add("Glossiness", &InAppManager::Glossiness)
      .add("rotate_slider", &InAppManager::rotate_slider)
      .add("select_color", &InAppManager::select_color)
      .add("unlock_all_cars", &InAppManager::unlock_all_cars)
      .add("Mode_Selection", &InAppManager::Mode_Selection)
      .add("Character_scene_call", &InAppManager::Character_scene_call)
      .add("Back", &InAppManager::Back)
      .add("Tutorial_End", &InAppManager::Tutorial_End);
}

// The pointer leads into Obj, so it must not be kept across a resize of the list. An empty list
// gives null even at index 0, and callers rely on that check.
CarsInfo* InAppManager::current() {
  if (index < 0 || index >= static_cast<int>(Obj.size())) return nullptr;
  return &Obj[static_cast<std::size_t>(index)];
}

void InAppManager::awake() {
  sb::Prefs& prefs = engine().prefs();
  if (prefs.getInt("FirstimeShop") == 0) setShown(Tutorial, true);
  ins = this;
  // First-run setup: FTINAPP is set inside the block, so later starts skip it. Vehicle 0 is marked
  // as owned in the prefs only, and On_Start turns that mark into isunlock.
  if (prefs.getInt("FTINAPP") == 0) {
    prefs.setInt("ActivePlayer", 0);
    prefs.setInt("FTINAPP", 1);
    Lock_Unlock();
    prefs.setInt("CarPurchase0", 1);
    setText(Coin_price, "Free");
    setText(Cash_price, "Free");
    setShown(Cash_buy_btn, false);
    for (std::size_t i = 0; i < Obj.size(); ++i) {
      CarsInfo& car = Obj[i];
      // The second vehicle keeps what the scene gave it.
      if (i != 1) car.isunlock = false;
      car.Vehicle_colour = sb::Color::white();
      // Storing white also creates the color_r key that On_Start looks for, so from here on the
      // body colour comes from the prefs.
      storeColour(static_cast<int>(i), car.Vehicle_colour);
      if (car.Vehicle_material) {
        car.Vehicle_material->color = car.Vehicle_colour;
        car.Vehicle_material->shader = ShaderDiffuse;
      }
    }
  }
  const auto& wallet = engine().service<sb::Wallet>();
  setText(OurCoins, std::to_string(wallet.getFunds("coins")));
  setText(Our_Cash, std::to_string(wallet.getFunds("cash")));
}

// Each enable reloads ownership, colours and shaders from the prefs and goes back to vehicle 0.
void InAppManager::onEnable() { On_Start(); }

void InAppManager::On_Start() {
  const sb::Prefs& prefs = engine().prefs();
  for (std::size_t i = 0; i < Obj.size(); ++i) {
    CarsInfo& car = Obj[i];
    const int n = static_cast<int>(i);
    // Only a stored 1 changes isunlock; without it the vehicle keeps the flag it already has. The
    // labels and the lock set here are provisional, since Lock_Unlock sets them again for vehicle
    // 0 after the loop.
    if (prefs.getInt("CarPurchase" + std::to_string(n)) == 1) {
      car.isunlock = true;
      setText(Coin_price, "Free");
      setText(Cash_price, "Free");
      setShown(Cash_buy_btn, false);
      setShown(Lock, false);
    }
    // The bought colour goes back on the body too: a material keeps nothing from one run to the next.
    if (prefs.hasKey(std::to_string(n) + "color_r")) car.Vehicle_colour = storedColour(n);
    if (car.Vehicle_material) car.Vehicle_material->color = car.Vehicle_colour;
    // CustomShader and DiffuseShader work on current(), so index has to follow the loop; it is put
    // back to 0 afterwards.
    index = n;
    if (prefs.getInt("Shader" + std::to_string(n)) == 2)
      CustomShader();
    else
      DiffuseShader();
  }
  index = 0;
  setShown(ConfirmPanel, false);
  Lock_Unlock();
  UpdateBars();
}

void InAppManager::update() {
  const auto& wallet = engine().service<sb::Wallet>();
  setText(OurCoins, std::to_string(wallet.getFunds("coins")));
  setText(Our_Cash, std::to_string(wallet.getFunds("cash")));
  // Each frame covers a share of the remaining gap, so the easing slows as it nears the target. At
  // 60 frames a second the share is 2.5 / 60, about 0.042: going from 60 to 40 degrees, the first
  // step is about 0.83.
  if (sb::Camera* cam = MainCamera.get())
    if (const CarsInfo* car = current())
      cam->fieldOfView = sb::lerp(cam->fieldOfView, car->fov, time().deltaTime() * kFovEaseRate);
}

// Leaves vehicle 0 as the active one, which matches the index On_Start sets at the next enable.
void InAppManager::onDisable() { showOnly(0); }

// Sets the buttons and price labels from the current vehicle's isunlock alone, so a caller must
// change index or isunlock before calling it.
void InAppManager::Lock_Unlock() {
  const CarsInfo* car = current();
  if (!car) return;
  if (car->isunlock) {
    setShown(Lock, false);
    setText(Coin_price, "Free");
    setText(Cash_price, "Free");
    setShown(Buybtn, false);
    setShown(SelectBtn, true);
    setShown(Paint_button, true);
    setShown(Cash_buy_btn, false);
  } else {
    setShown(Lock, true);
    setPressable(BtnUpgrade, false);
    setText(Coin_price, std::to_string(car->Coin_Price));
    setText(Cash_price, std::to_string(car->Cash_Price));
    setShown(Buybtn, true);
    setShown(Cash_buy_btn, true);
    setShown(SelectBtn, false);
    setShown(Paint_button, false);
  }
}

void InAppManager::UpdateBars() {
  const CarsInfo* car = current();
  if (!car) return;
  const float fills[3] = {car->Speed, car->BrakeTorque, car->Sensitivity};
  // A shorter image list shows fewer bars, and images past the third are left alone.
  for (std::size_t i = 0; i < ImageUpgradePanelValue.size() && i < 3; ++i)
    if (sb::Image* bar = ImageUpgradePanelValue[i].get()) bar->fillAmount = fills[i];
}

void InAppManager::showOnly(int shown) {
  for (std::size_t i = 0; i < Obj.size(); ++i)
    if (sb::Object* v = Obj[i].Vehicles.get()) v->setActive(static_cast<int>(i) == shown);
}

sb::Co InAppManager::browse(int step) {
  const int count = static_cast<int>(Obj.size());
  // Leaving here on an empty list also keeps the remainder below from dividing by zero.
  if (count == 0) co_return;
  // In C++ the remainder keeps the sign of the left side, so count is added and the remainder
  // taken again. With 5 vehicles, stepping back from 0 gives -1, then 4; stepping on from 4 gives
  // 5 % 5 = 0.
  index = ((index + step) % count + count) % count;
  // Every other vehicle goes, not only the neighbour: a list of one keeps its vehicle shown.
  showOnly(index);
  Lock_Unlock();
  UpdateBars();
  // Everything visible is done before this wait, so nothing is left for the coroutine when it
  // resumes.
  co_await sb::WaitForSeconds(0);
}

void InAppManager::NextCar() { startCoroutine(browse(+1)); }
void InAppManager::PreviouCar() { startCoroutine(browse(-1)); }

// The vehicle's number is the text of a label under the thumbnail's first child, so those texts
// must agree with the order of Obj.
void InAppManager::Slider_buttons(sb::Object* thumbnail) {
  const sb::Object* first = thumbnail && thumbnail->childCount() > 0 ? thumbnail->child(0) : nullptr;
  const sb::Text* label = first ? first->getComponentInChildren<sb::Text>(true) : nullptr;
  // -1 stands for no usable number, so a missing label and a bad text both end in the range check
  // below.
  int chosen = -1;
  if (label) {
    const std::string& s = label->text;
    const auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), chosen);
    // The parse must use up the whole text: "3" picks vehicle 3, while "3a" stops after the 3 and
    // is refused.
    if (err != std::errc{} || end != s.data() + s.size()) chosen = -1;
  }
  if (chosen < 0 || chosen >= static_cast<int>(Obj.size())) {
    log().error("InAppManager: a thumbnail names no vehicle of the showroom");
    return;
  }
  // The old vehicle is hidden before index changes, because current() follows index. Choosing the
  // vehicle already shown switches it off and on again.
  if (CarsInfo* car = current())
    if (sb::Object* v = car->Vehicles.get()) v->setActive(false);
  index = chosen;
  // No null check is needed on current() here, since chosen has passed the range check.
  if (sb::Object* v = current()->Vehicles.get()) v->setActive(true);
  Lock_Unlock();
  UpdateBars();
}

// The price of 0 is only a filler when there is no current vehicle: buyWith returns on the same
// null before it counts any money.
void InAppManager::Buy() { buyWith(OurCoins, current() ? current()->Coin_Price : 0, "coins"); }
void InAppManager::Cash_Buy() { buyWith(Our_Cash, current() ? current()->Cash_Price : 0, "cash"); }

void InAppManager::buyWith(const sb::Ref<sb::Text>& balance, int price, const char* currency) {
  // Stays off unless the purchase succeeds with something left over; a refusal or a remainder of
  // exactly 0 leaves it off.
  setPressable(BtnUpgrade, false);
  CarsInfo* car = current();
  if (!car) return;
  auto& wallet = engine().service<sb::Wallet>();
  int have = wallet.getFunds(currency);
  if (const sb::Text* label = balance.get()) {
    const std::string& s = label->text;
    int shown = 0;
    if (std::from_chars(s.data(), s.data() + s.size(), shown).ec == std::errc{}) have = shown;
  }
  // With 500 and a price of 300, 200 is left and the purchase goes on. With a price of 600 the
  // result is -100, so the warning shows and funds and ownership stay untouched. A price equal to
  // the balance is accepted.
  const int left = have - price;
  if (left < 0) {
    setShown(WarnPanel, true);
    setText(WarnText, std::string("You don't have enough ") + currency);
    return;
  }
  setText(balance, std::to_string(left));
  setShown(Buybtn, false);
  setShown(SelectBtn, true);
  // An owned vehicle can be painted at once.
  setShown(Paint_button, true);
  setShown(Lock, false);
  car->isunlock = true;
  wallet.setFunds(currency, left);
  // On_Start reads this same key, which is how the ownership lasts into the next run; isunlock
  // alone lives only in memory.
  engine().prefs().setInt("CarPurchase" + std::to_string(index), 1);
  setText(Coin_price, "Unlocked");
  setText(Cash_price, "Unlocked");
  setShown(Cash_buy_btn, false);
  if (left != 0) setPressable(BtnUpgrade, true);
}

void InAppManager::unlock_all_cars() {
  const int shown = index;
  for (std::size_t i = 0; i < Obj.size(); ++i) {
    Obj[i].isunlock = true;
    // The same key and value as a single purchase, but the wallet is not charged.
    engine().prefs().setInt("CarPurchase" + std::to_string(i), 1);
    Lock_Unlock();
  }
  index = shown;
}

void InAppManager::SelectUnlock() {
  engine().prefs().setInt("CurrentVehicleIndex", index);
  setShown(customization, true);
  setShown(characters, true);
  setShown(InappPanel, false);
  setShown(vehicles, false);
  moveCamera(InapToCustomPos, true);
  // The orbit component sits on the camera object that the tween is moving, so it is switched off
  // for the move.
  setOrbit(false);
}

void InAppManager::Spawn() {
  sb::Object* at = Particle_Spawn_pos.get();
  if (Shop_spawn_particle.empty() || !at) return;
  // The pick must stay below the list's size, so this counts on range leaving out its upper bound:
  // three effects give 0, 1 or 2.
  const int pick = random().range(0, static_cast<int>(Shop_spawn_particle.size()));
  const sb::Prefab& make = Shop_spawn_particle[static_cast<std::size_t>(pick)];
  // An empty slot in the list can be drawn too; then no effect appears.
  if (!make) return;
  sb::Object& effect = make(engine());
  effect.setParent(at, false);
  // A local position is relative to the parent, so zeroing it after setParent puts the effect
  // right on the marker.
  effect.transform().setLocalPosition({});
}

void InAppManager::vcam() { setShown(campos, false); }

void InAppManager::Mode_Selection(std::string val) {
  sb::Prefs& prefs = engine().prefs();
  prefs.setString("Mode", val);
  // The level list picks its levels by the mode's index: without it the list of the mode chosen last shows.
  for (std::size_t i = 0; i < std::size(kModes); ++i)
    if (val == kModes[i]) GlobalValue::SetSelectedMode(prefs, static_cast<int>(i));
  engine().scenes().loadScene("LevelSelection");
}

void InAppManager::Character_scene_call() { engine().scenes().loadScene("Customization"); }
void InAppManager::Back() { engine().scenes().loadScene("MainMenu"); }

void InAppManager::Tutorial_End() {
  setShown(Tutorial, false);
  // awake tests this flag, so the tutorial stays hidden on later starts.
  engine().prefs().setInt("FirstimeShop", 1);
}

// Only starts the tweens and returns at once. The marker's position and rotation are read here, so
// moving the marker afterwards does not redirect the camera.
void InAppManager::moveCamera(const sb::Ref<sb::Object>& marker, bool turnToo) {
  sb::Camera* cam = MainCamera.get();
  const sb::Object* to = marker.get();
  if (!cam || !to) return;
  auto& tween = engine().service<sb::Tween>();
  tween.moveTo(cam->object(), to->transform().position(), kCameraMoveSeconds).setEase(sb::Ease::InOutQuad);
  if (turnToo)
    tween.rotateTo(cam->object(), to->transform().rotation(), kCameraMoveSeconds).setEase(sb::Ease::InOutQuad);
}

void InAppManager::setOrbit(bool on) {
  if (sb::Camera* cam = MainCamera.get())
    if (auto* orbit = cam->object().getComponent<CanConrtoller>()) orbit->setEnabled(on);
}

// The rotator is looked up on the shown vehicle's parent, so the answer depends on index. Null
// when there is no vehicle, parent or rotator, which callers must check.
vRotateObject* InAppManager::turntable() {
  const CarsInfo* car = current();
  const sb::Object* v = car ? car->Vehicles.get() : nullptr;
  return v && v->parent() ? v->parent()->getComponent<vRotateObject>() : nullptr;
}
