// The outfit shop of the customization screen: category and item buttons, trying on, the cart and taking it.
#include <algorithm>
#include <charconv>

#include "garage/charactercustomization.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/resources.h"
#include "platform/render/texture.h"
#include "platform/sdk/wallet.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
/// Seconds the camera takes to frame an opened category.
constexpr float kCameraMove = 1.5f;
/// Tints of the category buttons: the open one stands out.
constexpr sb::Color kCategoryTint{1, 0.788f, 0.157f, 1};
constexpr sb::Color kOpenCategoryTint{0.753f, 0.224f, 0.169f, 1};

void setText(const sb::Ref<sb::Text>& t, const std::string& text) {
  if (sb::Text* p = t.get()) p->text = text;
}
void setText(sb::Object* o, const std::string& text) {
  if (sb::Text* t = o ? o->getComponent<sb::Text>() : nullptr) t->text = text;
}
/// A label's number; anything else reads 0.
int readNumber(const sb::Text* t) {
  if (!t) return 0;
  int v = 0;
  const auto* b = t->text.data();
  auto [end, ec] = std::from_chars(b, b + t->text.size(), v);
  // The whole text has to be a number: "Free" reads 0, and so does "120 coins", where parsing
  // stops at the space with 120 already in v. A number too large for an int also reads 0.
  return ec == std::errc{} && end == b + t->text.size() ? v : 0;
}
/// A generated control's index, from its name.
int indexOf(const sb::Object* o) {
  if (!o) return -1;
  int v = -1;
  const std::string& n = o->name();
  auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), v);
  return ec == std::errc{} && end == n.data() + n.size() ? v : -1;
}
// An Image refers to its sprite by name, so the sprite must be registered first. A name already
// registered is not replaced: a second sprite with the same name would show the earlier picture.
void showPicture(sb::Engine& engine, sb::Object* o, const std::shared_ptr<sb::Sprite>& sprite) {
  sb::Image* image = o ? o->getComponent<sb::Image>() : nullptr;
  if (!image || !sprite) return;
  auto& resources = engine.service<sb::Resources>();
  if (!resources.hasSprite(sprite->name)) resources.addSprite(sprite);
  image->sprite = sprite->name;
}
/// The index of the colour a colourable item shows now; 0 when it shows none of its colours.
int shownColour(const Items& item) {
  if (!item.Texturize_Material) return 0;
  auto shown = item.Texturize_Material->mainTexture();
  // Compares pointers: a colour is found only if the material holds the very texture object from
  // the list, not one with equal pixels.
  auto it = std::find(item.Colorize_Texture.begin(), item.Colorize_Texture.end(), shown);
  return it == item.Colorize_Texture.end() ? 0 : static_cast<int>(it - item.Colorize_Texture.begin());
}
// An index out of range yields spare, so a write lands in a throwaway variable instead of past the
// end.
template <class T>
T& at(std::vector<T>& v, int i, T& spare) {
  return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)] : spare;
}
}  // namespace

void Charactercustomization::clearChildren(sb::Object* panel) {
  if (!panel) return;
  // At once: the next build names its controls 0, 1, ... again and they are found by those names.
  while (panel->childCount() > 0) engine().destroyImmediate(*panel->child(panel->childCount() - 1));
}

void Charactercustomization::destroy_buttons() { clearChildren(InnerButtonsPanel.get()); }
// Despite its general name this clears only the cart entries.
void Charactercustomization::destroy() { clearChildren(CartButtonsPanel.get()); }
void Charactercustomization::Catagory_destroy() { clearChildren(catagorypanel.get()); }

// Only adds buttons, so callers clear the panel with Catagory_destroy first. The button takes the
// category's name, by which Main_panel_buttons finds the category again; MainButton is kept so
// that its tint can change later.
void Charactercustomization::catagorybtn_insttiatoor() {
  Characters* driver = shownDriver();
  if (!driver || !Instantiate_catagory_btn) return;
  for (Categories& cat : driver->Category) {
    sb::Object& b = engine().instantiate(Instantiate_catagory_btn, catagorypanel.get());
    b.setName(cat.Name);
    showPicture(engine(), b.child(0), cat.image);
    if (auto* button = b.getComponent<sb::Button>()) button->onClick.bind(*this, "Main_panel_buttons", &b);
    cat.MainButton = b;
  }
}

void Charactercustomization::Main_panel_buttons(sb::Object* pressed) {
  destroy_buttons();
  if (!pressed) return;
  const std::string name = pressed->name();
  Characters* driver = shownDriver();
  if (!driver) return;
  // The loop goes on past the match so that the button open before returns to the plain tint. If
  // no name matches, Category_Index stays and the same category's items are built again. Category
  // names must differ, as a repeated one opens its last holder.
  for (int g = 0; g < static_cast<int>(driver->Category.size()); ++g) {
    Categories& cat = driver->Category[static_cast<std::size_t>(g)];
    sb::Image* image = cat.MainButton ? cat.MainButton->getComponent<sb::Image>() : nullptr;
    if (image) image->color = kCategoryTint;
    if (cat.Name == name) {
      if (image) image->color = kOpenCategoryTint;
      Category_Index = g;
    }
  }
  button_instantiator();
}

// Frames the open category with the camera and builds a button for each item. The template's
// children are found by position: 0 and 1 are the price labels, 2 the selection marker, 3 the
// item's label. InnerButtonsPanel must be empty beforehand, since the buttons are named from 0
// again.
void Charactercustomization::button_instantiator() {
  Categories* cat = category(Category_Index);
  if (!cat) return;
  sb::Camera* cam = sb::Camera::main(engine());
  if (sb::Object* pose = cat->CameraTransformPosition.get(); cam && pose) {
    auto& tween = engine().service<sb::Tween>();
    tween.moveTo(cam->object(), pose->transform().position(), kCameraMove);
    tween.rotateTo(cam->object(), pose->transform().rotation(), kCameraMove);
  }
  setText(PanelText, cat->MainButton ? cat->MainButton->name() : cat->Name);
  for (int i = 0; i < static_cast<int>(cat->Item.size()); ++i) {
    Items& item = cat->Item[static_cast<std::size_t>(i)];
    if (!Instantiate_inner_btn) break;
    sb::Object& b = engine().instantiate(Instantiate_inner_btn, InnerButtonsPanel.get());
    b.setName(std::to_string(i));
    item.Coin_price = item.Cash_price = 0;
    setText(b.child(0), "Open");
    setText(b.child(1), "Open");
    showPicture(engine(), &b, item.sprites);
    if (auto* button = b.getComponent<sb::Button>()) button->onClick.bind(*this, "CutomButtonClick", &b);
    if (sb::Object* marker = b.child(2)) marker->setActive(false);
    setText(b.child(3), item.label);
    // This name becomes part of the ownership record: the third item of a category named Hats is
    // "Hats 2", which success stores behind the driver's prefix. Reordering the items therefore
    // ties existing records to different ones.
    item.Name = cat->Name + " " + std::to_string(i);
    item.inner_button = b;
  }
  const Items* first = cat->Item.empty() ? nullptr : &cat->Item.front();
  // The first item decides for the whole category whether colour buttons show. The panel opened is
  // remembered so that a later category without colours can hide it.
  if (first && first->is_colorizeable) {
    if (sb::Object* panel = first->Texture_buttons_panel.get()) {
      panel->setActive(true);
      texture_btn_panel_temp = *panel;
    }
  } else if (sb::Object* panel = texture_btn_panel_temp.get()) {
    panel->setActive(false);
  }
}

void Charactercustomization::CutomButtonClick(sb::Object* pressed) {
  Categories* cat = category(Category_Index);
  const int index = indexOf(pressed);
  // A null press gives index -1 and is turned away here, so pressed is not null below.
  if (!cat || index < 0 || index >= static_cast<int>(cat->Item.size())) {
    log().warning("An item button that names no item of the open category was pressed");
    return;
  }
  log().info(pressed->name());
  for (Items& item : cat->Item)
    if (sb::Object* b = item.inner_button.get())
      if (sb::Object* marker = b->child(2)) marker->setActive(false);
  if (sb::Object* marker = pressed->child(2)) marker->setActive(true);
  Item_Index = index;
  if (sb::AudioSource* click = Click.get()) click->play();
  Items& item = cat->Item[static_cast<std::size_t>(index)];
  if (!wearItem(*cat, index)) log().info("You missed something in inspector panel, please check it and try again");
  // The colour that a later choice starts from is the one this item shows.
  if (item.is_colorizeable) haircolor = shownColour(item);
  // Slots outside the cart arrays go to spare. temp2 holds a second copy of the choice, from which
  // CartButton restores it after an entry was switched off.
  int spare = 0;
  at(Selected_Item_Index, Category_Index, spare) = Item_Index;
  at(temp2, Category_Index, spare) = Item_Index;
  at(Coin_price_array, Category_Index, spare) = item.Coin_price;
  at(Cash_price_array, Category_Index, spare) = item.Cash_price;
  log().info("Button was pressed");
}

void Charactercustomization::Texturize_Object_button(int val) {
  Categories* cat = category(Category_Index);
  Items* item = cat && Item_Index >= 0 && Item_Index < static_cast<int>(cat->Item.size())
                    ? &cat->Item[static_cast<std::size_t>(Item_Index)]
                    : nullptr;
  if (!item || !item->is_colorizeable || !item->Texturize_Material) return;
  // Colours are counted from 1: with 3 textures val runs from 1 to 3 and haircolor from 0 to 2.
  if (val < 1 || val > static_cast<int>(item->Colorize_Texture.size())) {
    log().warning("Colour " + std::to_string(val) + " is not one of the item's colours");
    return;
  }
  // Only the material changes here. The colour is recorded in success, so without a purchase the
  // next refresh brings the stored one back.
  haircolor = val - 1;
  item->Texturize_Material->setMainTexture(item->Colorize_Texture[static_cast<std::size_t>(haircolor)]);
}

// Rebuilds the cart from Selected_Item_Index, one entry for each category with a valid choice. An
// entry is named by its category, not by its place in the panel: choices in categories 0 and 2
// give entries 0 and 2, and CartButton indexes the arrays with that name.
void Charactercustomization::Ok() {
  setText(Our_coins, std::to_string(engine().service<sb::Wallet>().getFunds("coins")));
  destroy();
  setText(totalprice_coins, "Free");
  setText(totalprice_cash, "Free");
  int coins = 0, cash = 0;
  for (int i = 0; i < static_cast<int>(Selected_Item_Index.size()); ++i) {
    const int chosen = Selected_Item_Index[static_cast<std::size_t>(i)];
    Categories* cat = category(i);
    if (chosen == -1 || !cat || chosen < 0 || chosen >= static_cast<int>(cat->Item.size())) continue;
    if (Instantiate_cart_btn) {
      sb::Object& entry = engine().instantiate(Instantiate_cart_btn, CartButtonsPanel.get());
      entry.setName(std::to_string(i));
      showPicture(engine(), entry.child(0), cat->Item[static_cast<std::size_t>(chosen)].sprites);
      if (auto* button = entry.getComponent<sb::Button>()) button->onClick.bind(*this, "CartButton", &entry);
      setText(entry.child(2), "Free");
      setText(entry.child(3), "Free");
    }
    coins += std::max(0, Coin_price_array[static_cast<std::size_t>(i)]);
    cash += std::max(0, Cash_price_array[static_cast<std::size_t>(i)]);
  }
  setText(totalprice_coins, "0");
  setText(totalprice_cash, "0");
  // The totals must end as plain numbers, since CartButton and takeCart read them back from these
  // labels.
  setText(totalprice_coins, std::to_string(coins));
  setText(totalprice_cash, std::to_string(cash));
}

void Charactercustomization::CartButton(sb::Object* pressed) {
  const int i = indexOf(pressed);
  if (i < 0 || i >= static_cast<int>(Selected_Item_Index.size())) return;
  if (sb::AudioSource* click = Click.get()) click->play();
  sb::Object* mark = pressed->child(1);
  const auto u = static_cast<std::size_t>(i);
  const int coins = std::max(0, Coin_price_array[u]), cash = std::max(0, Cash_price_array[u]);
  // The mark's state decides the direction: with a total of 300 and an entry of 100, an active
  // mark gives 200 and the choice becomes -1; the next press gives 300 and brings the choice back
  // from temp2. An entry without a mark always adds.
  const int sign = mark && mark->activeSelf() ? -1 : 1;
  if (mark) mark->setActive(sign > 0);
  setText(totalprice_coins, std::to_string(readNumber(totalprice_coins.get()) + sign * coins));
  setText(totalprice_cash, std::to_string(readNumber(totalprice_cash.get()) + sign * cash));
  Selected_Item_Index[u] = sign > 0 ? temp2[u] : -1;
}

// The old bindings are cleared before the new one is added; otherwise choosing coins and then cash
// would run both purchases on one press.
void Charactercustomization::Coins_buy_button() {
  setText(Confirm_message, "You really want to buy these item by Coins?");
  buildChoicePanel();
  if (sb::Button* b = Buy_button.get()) b->onClick.bind(*this, "Buy_through_coins");
}

void Charactercustomization::Cash_buy_button() {
  setText(Confirm_message, "You really want to buy these item by Cash?");
  buildChoicePanel();
  if (sb::Button* b = Buy_button.get()) b->onClick.bind(*this, "Buy_through_cash");
}

// Builds nothing: it strips this component's bindings from Buy_button and leaves those of other
// components in place.
void Charactercustomization::buildChoicePanel() {
  // The confirm button carries only the choice made last.
  if (sb::Button* b = Buy_button.get()) {
    auto& list = b->onClick.bindings;
    list.erase(std::remove_if(list.begin(), list.end(), [this](const sb::UiBinding& x) { return x.target.get() == this; }),
               list.end());
  }
}

void Charactercustomization::Buy_through_coins() { takeCart("coins", Our_coins.get(), totalprice_coins.get()); }
void Charactercustomization::Buy_through_cash() { takeCart("cash", Our_cash.get(), totalprice_cash.get()); }

void Charactercustomization::takeCart(const char* currency, sb::Text* balanceLabel, sb::Text* totalLabel) {
  sb::Wallet& wallet = engine().service<sb::Wallet>();
  // The wallet's own balance: a label may be half-way through counting towards it.
  const int balance = wallet.getFunds(currency);
  // The label already leaves out entries switched off in the cart. A balance equal to the total is
  // enough: 200 of 200 leaves 0, while a total of 201 shows the warning and leaves cart and wallet
  // untouched.
  const int total = std::max(0, readNumber(totalLabel));
  if (total > balance) {
    log().info(std::string("Not enough ") + currency + " for the cart");
    if (sb::Object* w = WarningPanel.get()) w->setActive(true);
    return;
  }
  if (balanceLabel) balanceLabel->text = std::to_string(balance - total);
  wallet.setFunds(currency, balance - total);
  // success writes the records and the Onstart after it reads them, which puts the new items on
  // the driver. In the other order the old outfit would stay on.
  success();
  Onstart();
  if (sb::Object* w = WarningPanel.get()) w->setActive(false);
}

void Charactercustomization::success() {
  // What the cart's colourable items show now, before the refresh puts the stored colours back.
  std::vector<int> colours(Selected_Item_Index.size(), -1);
  for (int q = 0; q < static_cast<int>(Selected_Item_Index.size()); ++q) {
    Categories* cat = category(q);
    const int k = Selected_Item_Index[static_cast<std::size_t>(q)];
    if (cat && k >= 0 && k < static_cast<int>(cat->Item.size()) && cat->Item[static_cast<std::size_t>(k)].is_colorizeable)
      colours[static_cast<std::size_t>(q)] = shownColour(cat->Item[static_cast<std::size_t>(k)]);
  }
  if (sb::Object* s = successpanel.get()) s->setActive(true);
  // This refresh puts the previously stored outfit and colours back on, which is why the colours
  // were collected above. It does not touch Selected_Item_Index, so the records below can still be
  // written from it.
  Back_to_Character_Shop();
  sb::Prefs& prefs = engine().prefs();
  const int c = Character_Index;
  const std::string P = outfit_keys::ownerPrefix(customization, c);
  for (int q = 0; q < static_cast<int>(Selected_Item_Index.size()); ++q) {
    Categories* cat = category(q);
    const int k = Selected_Item_Index[static_cast<std::size_t>(q)];
    if (!cat || k < 0 || k >= static_cast<int>(cat->Item.size())) continue;
    prefs.setInt(P + cat->Item[static_cast<std::size_t>(k)].Name, 1);
    prefs.setInt(outfit_keys::itemId(customization, c, q), k);
    if (colours[static_cast<std::size_t>(q)] >= 0)
      prefs.setInt(outfit_keys::hairColor(customization, c, k), colours[static_cast<std::size_t>(q)]);
  }
  for (std::size_t q = 0; q < Selected_Item_Index.size(); ++q) {
    Selected_Item_Index[q] = -1;
    Coin_price_array[q] = Cash_price_array[q] = 0;
  }
}

// The price arrays and temp2 may keep old values; Ok skips a category whose selection is -1, so
// they are not counted.
void Charactercustomization::Cart_Empty() {
  const Characters* driver = shownDriver();
  // A driver with another number of categories needs a cart of its own length.
  if (driver && driver->Category.size() != Selected_Item_Index.size()) sizeCart();
  for (int& s : Selected_Item_Index) s = -1;
}

// Onstart switches from the outfit shop to the driver panel and restores the stored outfit, which
// takes off items only tried on. The cart's choices are left alone because success calls this and
// still needs them.
void Charactercustomization::Back_to_Character_Shop() {
  Onstart();
  destroy_buttons();
  destroy();
  Catagory_destroy();
}
