// The driver side of the customization screen: lifecycle, the refresh, browsing, choosing and navigation.
#include "garage/charactercustomization.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/sdk/wallet.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace {
/// Degrees of the camera's view while the screen shows.
constexpr float kFieldOfView = 70;
/// Seconds the camera takes to a new pose.
constexpr float kCameraMove = 1.5f;
/// Emote states on each figure's animator, named "0" to "11".
constexpr int kEmotes = 12;

void setShown(const sb::Ref<sb::Object>& o, bool on) {
  if (sb::Object* p = o.get()) p->setActive(on);
}
void setText(const sb::Ref<sb::Text>& t, const std::string& text) {
  if (sb::Text* p = t.get()) p->text = text;
}
}  // namespace

// The strings are the names bindControls and the shop's builders pass to onClick.bind, so a name
// changed here has to change there too.
void Charactercustomization::declareOperations(sb::OperationBuilder<Charactercustomization>& ops) {
  ops.add("Next", &Charactercustomization::Next)
      .add("Previous", &Charactercustomization::Previous)
      .add("Character_Buy", &Charactercustomization::Character_Buy)
      .add("Tuto", &Charactercustomization::Tuto)
      .add("back2btn", &Charactercustomization::back2btn)
      .add("btnstart", &Charactercustomization::btnstart)
      .add("btnback", &Charactercustomization::btnback)
      .add("btncutomizeation", &Charactercustomization::btncutomizeation)
      .add("Emotes", &Charactercustomization::Emotes)
      .add("Onstart", &Charactercustomization::Onstart)
      .add("Main_panel_buttons", &Charactercustomization::Main_panel_buttons)
      .add("CutomButtonClick", &Charactercustomization::CutomButtonClick)
      .add("Texturize_Object_button", &Charactercustomization::Texturize_Object_button)
      .add("Ok", &Charactercustomization::Ok)
      .add("CartButton", &Charactercustomization::CartButton)
      .add("Coins_buy_button", &Charactercustomization::Coins_buy_button)
      .add("Cash_buy_button", &Charactercustomization::Cash_buy_button)
      .add("Buy_through_coins", &Charactercustomization::Buy_through_coins)
      .add("Buy_through_cash", &Charactercustomization::Buy_through_cash)
      .add("Cart_Empty", &Charactercustomization::Cart_Empty)
      .add("Back_to_Character_Shop", &Charactercustomization::Back_to_Character_Shop);
}

void Charactercustomization::awake() {
  // An instance left behind by a scene that is gone holds nothing but dead wiring: the newest replaces it.
  // One of another kind still wired in this scene stays.
  if (Charactercustomization* old = ins.get(); old && old != this) {
    // Both panel references empty means the old instance's scene has gone. If either still
    // resolves, the old instance is kept, yet ins moves to this one all the same.
    const bool stale = !old->customizationpnl && !old->Character_Panel;
    if (stale) engine().destroy(old->object());
  }
  ins = *this;
  if (object().transform().parent() == nullptr)
    engine().dontDestroyOnLoad(object());
  else
    log().warning("Charactercustomization on a child object cannot outlive its scene");
}

// back2btn already runs Onstart once, while Store_Item_Index may still be empty, and then no
// stored outfit is restored. The array is sized next, -1 meaning not read yet, and the second
// Onstart fills it and dresses the driver. On a first run the first call has set the flag, so the
// test passes then too.
void Charactercustomization::onEnable() {
  bindControls();
  back2btn();
  const Characters* driver = shownDriver();
  Store_Item_Index.assign(driver ? driver->Category.size() : 0, -1);
  if (engine().prefs().getInt(outfit_keys::firstTime(customization), 0) != 0) Onstart();
}

void Charactercustomization::start() {
  sizeCart();
  Onstart();
  setShown(WarningPanel, false);
  engine().prefs().setString(outfit_keys::kindRecord(customization), K());
}

// Generated controls go first, then the bindings on the fixed ones. Without the unbinding, the
// next onEnable would add a second set and one press would run its operation twice.
void Charactercustomization::onDisable() {
  destroy_buttons();
  destroy();
  unbindControls();
}

// A newer instance may have taken ins by now, and then its claim must stay.
void Charactercustomization::onDestroy() {
  if (ins.get() == this) ins = {};
}

void Charactercustomization::bindControls() {
  auto bind = [this](const sb::Ref<sb::Button>& b, const char* op) {
    if (sb::Button* button = b.get()) button->onClick.bind(*this, op);
  };
  bind(next, "Next");
  bind(previos, "Previous");
  bind(select, "Character_Buy");
  bind(select, "Tuto");
  bind(back2, "back2btn");
  bind(start_, "btnstart");
  bind(back, "btnback");
  bind(btn_customization, "btncutomizeation");
  bind(cart, "Ok");
  bind(cash_buy, "Cash_buy_button");
  bind(coins_buy, "Coins_buy_button");
}

void Charactercustomization::unbindControls() {
  for (auto* b : {&next, &previos, &select, &back2, &start_, &back, &btn_customization, &cart, &cash_buy, &coins_buy})
    if (sb::Button* button = b->get()) {
      auto& list = button->onClick.bindings;
      list.erase(std::remove_if(list.begin(), list.end(),
                                [this](const sb::UiBinding& x) { return x.target.get() == this; }),
                 list.end());
    }
}

Characters* Charactercustomization::shownDriver() {
  if (Character_Index < 0 || Character_Index >= static_cast<int>(Character.size())) return nullptr;
  return &Character[static_cast<std::size_t>(Character_Index)];
}

Categories* Charactercustomization::category(int g) {
  Characters* driver = shownDriver();
  if (!driver || g < 0 || g >= static_cast<int>(driver->Category.size())) return nullptr;
  return &driver->Category[static_cast<std::size_t>(g)];
}

// Four arrays run parallel, one slot for each category of the shown driver. Ok and CartButton
// check an index against Selected_Item_Index alone and then read the others with it, so they must
// be resized together. A selection of -1 means nothing chosen.
void Charactercustomization::sizeCart() {
  const Characters* driver = shownDriver();
  const std::size_t n = driver ? driver->Category.size() : 0;
  Selected_Item_Index.assign(n, -1);
  Coin_price_array.assign(n, -1);
  Cash_price_array.assign(n, -1);
  temp2.assign(n, 0);
}

void Charactercustomization::showDriver(int index, bool on) {
  if (index < 0 || index >= static_cast<int>(Character.size())) return;
  setShown(Character[static_cast<std::size_t>(index)].Character, on);
}

// Refreshes the screen and the shown driver. While the first-time flag is 0 it writes the starting
// records and puts on item 0 of each category that has items; afterwards it reads the stored item
// and colour of each category and wears them again, which replaces anything only tried on.
void Charactercustomization::Onstart() {
  sb::Prefs& prefs = engine().prefs();
  for (Characters& c : Character) c.isunlock = true;
  if (sb::Camera* cam = sb::Camera::main(engine())) cam->fieldOfView = kFieldOfView;
  const sb::Wallet& wallet = engine().service<sb::Wallet>();
  setText(Our_coins, std::to_string(wallet.getFunds("coins")));
  setText(Our_cash, std::to_string(wallet.getFunds("cash")));
  setShown(Character_Panel, true);
  setShown(Customize_Panel, false);
  if (Categories* open = category(Category_Index)) setText(PanelText, open->Name);

  Characters* driver = shownDriver();
  const int c = Character_Index;
  if (prefs.getInt(outfit_keys::firstTime(customization), 0) == 0) {
    prefs.setInt(outfit_keys::activePlayer(customization), 0);
    prefs.setInt(outfit_keys::purchased(customization, 0), 1);
    On_Start_character();
    if (driver) {
      for (int g = 0; g < static_cast<int>(driver->Category.size()); ++g) {
        Categories& cat = driver->Category[static_cast<std::size_t>(g)];
        if (cat.Item.empty()) continue;
        wearItem(cat, 0);
        for (int k = 0; k < static_cast<int>(cat.Item.size()); ++k) {
          Items& item = cat.Item[static_cast<std::size_t>(k)];
          prefs.setInt(K() + item.Name, 0);
          // The key names the category, not the item, so each pass writes the same record: item 0
          // is worn.
          prefs.setInt(outfit_keys::itemId(customization, c, g), 0);
          if (item.is_colorizeable) {
            prefs.setInt(outfit_keys::hairColor(customization, c, k), 0);
            if (item.Texturize_Material && !item.Colorize_Texture.empty())
              item.Texturize_Material->setMainTexture(item.Colorize_Texture.front());
          }
        }
      }
    }
    prefs.setInt(outfit_keys::firstTime(customization), 1);
  } else {
    On_Start_character();
    if (driver) {
      // Store_Item_Index was sized in onEnable for the driver shown then, and Next or Previous may
      // since have brought one with another number of categories. The smaller count keeps both
      // indexes in range: 5 slots and 3 categories give 3 passes.
      const int n = std::min(static_cast<int>(Store_Item_Index.size()), static_cast<int>(driver->Category.size()));
      for (int g = 0; g < n; ++g) {
        Categories& cat = driver->Category[static_cast<std::size_t>(g)];
        int stored = prefs.getInt(outfit_keys::itemId(customization, c, g), 0);
        // The item list can be shorter than when the record was written: 6 stored against 4 items
        // falls back to 0. The record itself is not rewritten here.
        if (stored < 0 || stored >= static_cast<int>(cat.Item.size())) {
          log().warning("Stored item " + std::to_string(stored) + " of " + cat.Name + " is not in the list; wearing the first");
          stored = 0;
        }
        Store_Item_Index[static_cast<std::size_t>(g)] = stored;
        recolourStored(prefs, customization, c, cat);
        wearItem(cat, stored);
      }
    }
  }
  prefs.setInt(outfit_keys::totalCategories(customization), driver ? static_cast<int>(driver->Category.size()) : 0);
}

void Charactercustomization::On_Start_character() {
  const sb::Prefs& prefs = engine().prefs();
  setText(Character_Coins_val, std::to_string(engine().service<sb::Wallet>().getFunds("coins")));
  const int n = static_cast<int>(Character.size());
  // With a single driver there is no second one to wait for.
  const int turnOnAfter = std::min(1, n - 1);
  // turnOnAfter is 0 for a single driver and 1 for two or more, so the figure is shown once, on
  // the first or second pass. With an empty list it is -1, the loop does not run and nothing is
  // shown.
  for (int i = 0; i < n; ++i) {
    if (prefs.getInt(outfit_keys::purchased(customization, i), 0) == 1)
      Character[static_cast<std::size_t>(i)].isunlock = true;
    if (i == turnOnAfter) {
      showDriver(Character_Index, true);
      Lock_Unlock();
    }
  }
}

// Select is more than a caption: Character_Buy and btncutomizeation compare the label with it and
// do nothing when it differs, so a reworded label must change in all three places.
void Charactercustomization::Lock_Unlock() {
  setShown(Lock, false);
  setText(Price_Panel_Val, "Free");
  setText(Character_Buy_Text, "Select");
  if (sb::Button* b = btn_customization.get()) b->object().setActive(true);
}

// Wraps at the end: with 3 drivers, index 2 goes to 0 and the figure hidden is n - 1 = 2; from 0
// to 1 the one hidden is 0. With one driver the index does not move, and the test on left keeps
// the only figure from being hidden right after it was shown.
void Charactercustomization::Next() {
  const int n = static_cast<int>(Character.size());
  if (n == 0) return;
  const int left = Character_Index;
  Character_Index = Character_Index + 1 >= n ? 0 : Character_Index + 1;
  showDriver(Character_Index, true);
  // The neighbour on the other side, which is the one just left.
  if (left != Character_Index) showDriver(Character_Index - 1 < 0 ? n - 1 : Character_Index - 1, false);
  Lock_Unlock();
  // The refresh dresses the new driver from its own records. The cart is emptied as well, because
  // its choices are item indexes into the previous driver's categories.
  Onstart();
  Cart_Empty();
  if (Characters* d = shownDriver(); d && d->Character) player_animator = d->Character->getComponent<sb::Animator>();
}

// Mirror of Next: with 3 drivers, 0 goes to 2 and the figure hidden is 0, since 2 + 1 runs past
// the end.
void Charactercustomization::Previous() {
  const int n = static_cast<int>(Character.size());
  if (n == 0) return;
  const int left = Character_Index;
  Character_Index = Character_Index - 1 < 0 ? n - 1 : Character_Index - 1;
  showDriver(Character_Index, true);
  if (left != Character_Index) showDriver(Character_Index + 1 >= n ? 0 : Character_Index + 1, false);
  Lock_Unlock();
  Onstart();
  Cart_Empty();
  if (Characters* d = shownDriver(); d && d->Character) player_animator = d->Character->getComponent<sb::Animator>();
}

void Charactercustomization::Character_Buy() {
  const sb::Text* label = Character_Buy_Text.get();
  if (!label || label->text != "Select") return;
  choose();
  destroy_buttons();
  destroy();
  Catagory_destroy();
  if (customization == Customization::vehicle) {
    // The panel switched on is the grandparent of InnerButtonsPanel, so that nesting has to be
    // kept in the scene.
    if (sb::Object* inner = InnerButtonsPanel.get())
      if (sb::Transform* p = inner->transform().parent())
        if (sb::Transform* panel = p->parent()) panel->object().setActive(true);
    Category_Index = 0;
    catagorybtn_insttiatoor();
    button_instantiator();
    setShown(vehiclescript, false);
    setShown(modepnl, true);
    setShown(customizationpnl, false);
  } else {
    setShown(modepnl, true);
    setShown(customizationpnl, false);
    setShown(chracterscript, false);
  }
  showDriver(Character_Index, false);
}

void Charactercustomization::choose() {
  sb::Prefs& prefs = engine().prefs();
  prefs.setInt(outfit_keys::activePlayer(customization), Character_Index);
  // Every driver is free: the one chosen is owned, or the levels, which seat only owned drivers, would
  // leave the seat to nobody.
  prefs.setInt(outfit_keys::purchased(customization, Character_Index), 1);
}

void Charactercustomization::Tuto() {
  sb::Prefs& prefs = engine().prefs();
  if (prefs.getInt(outfit_keys::firstTime(customization), 0) != 0) return;
  setShown(Tutorial, true);
  prefs.setInt(outfit_keys::firstTime(customization), 1);
}

// Opens the outfit shop on the first category. The panels are cleared before building because the
// builders only add, and Category_Index is set before button_instantiator, which reads it. The
// driver is recorded as chosen even if nothing is then taken from the shop.
void Charactercustomization::btncutomizeation() {
  const sb::Text* label = Character_Buy_Text.get();
  if (!label || label->text != "Select") return;
  setShown(Customize_Panel, true);
  choose();
  destroy_buttons();
  destroy();
  Catagory_destroy();
  Category_Index = 0;
  catagorybtn_insttiatoor();
  button_instantiator();
}

void Charactercustomization::btnstart() {
  setShown(modepnl, true);
  setShown(customizationpnl, false);
  Catagory_destroy();
  // Only the vehicle kind hides its figure, puts the camera at campos at once instead of by a
  // tween, and switches its own object off.
  if (customization == Customization::vehicle) {
    showDriver(Character_Index, false);
    if (sb::Camera* cam = sb::Camera::main(engine()); cam && campos) {
      cam->transform().setPosition(campos->transform().position());
      cam->transform().setRotation(campos->transform().rotation());
    }
    object().setActive(false);
  }
}

void Charactercustomization::btnback() {
  setShown(customizationpnl, false);
  showDriver(Character_Index, false);
  setShown(mainmenupnl, true);
  // Leaving the driver kind puts the camera at carcampos and hands over to vehiclescript; the
  // vehicle kind leaves camera and scripts as they are. Both switch their own object off last.
  if (customization == Customization::chracter) {
    setShown(vehiclescript, true);
    setShown(chracterscript, false);
    if (sb::Camera* cam = sb::Camera::main(engine()); cam && carcampos) {
      cam->transform().setPosition(carcampos->transform().position());
      cam->transform().setRotation(carcampos->transform().rotation());
    }
    log().info("back 1 running");
  } else {
    log().info("back 0 running");
  }
  object().setActive(false);
}

void Charactercustomization::back2btn() {
  Scene_Call(customization == Customization::chracter ? campos.get() : carcampos.get());
}

// The figure hidden here comes back through Onstart, whose On_Start_character shows it again. The
// refresh does not wait for the camera to arrive, and without a camera or a target only the move
// is left out.
void Charactercustomization::Scene_Call(sb::Object* target) {
  showDriver(Character_Index, false);
  sb::Camera* cam = sb::Camera::main(engine());
  if (cam && target) {
    auto& tween = engine().service<sb::Tween>();
    tween.moveTo(cam->object(), target->transform().position(), kCameraMove);
    tween.rotateTo(cam->object(), target->transform().rotation(), kCameraMove);
  }
  Onstart();
}

void Charactercustomization::Emotes() {
  // Next and Previous store the animator of the figure they show. Before either has run the
  // reference may be empty, so the shown figure is asked for its own; with neither, nothing plays.
  sb::Animator* a = player_animator.get();
  if (!a)
    if (Characters* d = shownDriver(); d && d->Character) a = d->Character->getComponent<sb::Animator>();
  if (!a) return;
  a->play(std::to_string(random().range(0, kEmotes)));
}
