// The outfit shop of the customization screen: category row, item grid, colours, cart and its confirmations.
#include "scenes/customization_shop_panels.h"

#include <string>

#include "art/figure_outfit.h"
#include "garage/charactercustomization.h"
#include "garage/driver_nameplate.h"
#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/render/resources.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/screen_theme.h"
#include "scenes/screen_ui.h"

namespace game::customization {

namespace {

using ui::Anchors;
namespace theme = game::theme;

/// Generated controls per row, and the rows' shares of their panel's height.
constexpr int kCategoriesPerRow = 5;
constexpr int kItemsPerRow = 3;
// With half the panel's height per row, two rows of three, six items, fill the grid.
constexpr float kItemRowShare = 0.5f;
// Entries are placed with a row share of 1, so five of them fill the whole cart area.
constexpr int kCartPerRow = 5;

void place(sb::Object& o, int slot, int perRow, float rowShare, float gap) {
  auto& rt = sb::RectTransform::of(o);
  const float w = 1.f / static_cast<float>(perRow);
  const float x0 = static_cast<float>(slot % perRow) * w + gap;
  const float y1 = 1.f - static_cast<float>(slot / perRow) * rowShare;
  rt.anchorMin = {x0, y1 - rowShare + gap};
  rt.anchorMax = {x0 + w - 2 * gap, y1};
  // No size beyond the anchors, so the tile follows its parent when the window changes.
  rt.sizeDelta = {0, 0};
}

// The object is created without a parent. The templates depend on that, as they count the children
// of its future row to find its slot.
sb::Object& baseButton(sb::Engine& engine, const char* name, sb::Color face) {
  sb::Object& o = engine.createObject(name);
  o.addComponent<sb::Image>().color = face;
  o.addComponent<sb::Button>();
  theme::styleButton(o);
  return o;
}

/// Light text with a dark outline, readable over any picture.
sb::Text& overLabel(sb::Engine& engine, sb::Object& parent, const std::string& name, Anchors at, int size) {
  sb::Text& t = ui::label(engine, parent, name, "", at, size);
  t.font = "bold";
  t.color = theme::kPaper;
  // Tiles narrow with the window: the words shrink rather than break or run into each other.
  t.bestFit = true;
  return theme::outlined(t);
}

/// A price label with its currency's glyph before it, so that the two prices of a tile read as coins and
/// cash. The glyph is the label's own child: the tile's children keep their order.
sb::Text& priceLabel(sb::Engine& engine, sb::Object& parent, const std::string& name, Anchors at, int size,
                     const char* glyph, sb::Color colour) {
  sb::Text& t = overLabel(engine, parent, name, at, size);
  // Right alignment keeps the number away from the glyph, which takes the left 32% of the label.
  t.alignment = sb::TextAnchor::MiddleRight;
  sb::Text& icon = ui::iconLabel(engine, t.object(), "Currency", glyph, {{0, 0.1f}, {0.32f, 0.9f}}, size, colour);
  icon.bestFit = true;
  icon.raycastTarget = false;
  theme::outlined(icon);
  return t;
}

/// A category button: its picture (child 0) beside its name.
sb::Prefab categoryTemplate(sb::Ref<sb::Object> row) {
  // Returns a factory that runs once for each button wanted. It copies the Ref to the row, not the
  // object, so the row may be gone by the time it runs.
  return [row](sb::Engine& engine) -> sb::Object& {
    sb::Object& o = baseButton(engine, "Category", theme::kPrimary);
    // The number of children already in the row is the new button's slot: the first gets 0, the
    // second 1. This holds only if each button joins the row before the next is made. Without a
    // row, the slot is 0.
    place(o, row ? row->childCount() : 0, kCategoriesPerRow, 1, 0.01f);
    // Must be made before the caption, since the order of creation gives the picture its child
    // index.
    sb::Object& pic = ui::panel(engine, o, "Picture", {{0.2f, 0.42f}, {0.8f, 0.92f}}, sb::Color::white());
    pic.getComponent<sb::Image>()->raycastTarget = false;
    sb::Text& caption = ui::label(engine, o, "Caption", "", {{0.02f, 0.02f}, {0.98f, 0.4f}}, 18);
    caption.color = theme::kInk;
    caption.font = "bold";
    caption.bestFit = true;
    caption.object().addComponent<NameCaption>();
    return o;
  };
}

/// An item button: coin price (0), cash price (1), selection marker (2) and the item's name (3) over its picture.
sb::Prefab itemTemplate(sb::Ref<sb::Object> grid) {
  return [grid](sb::Engine& engine) -> sb::Object& {
    sb::Object& o = baseButton(engine, "Item", sb::Color::white());
    // The same slot count as for categories, but wrapping after three: the fourth item, slot 3,
    // starts the second row.
    place(o, grid ? grid->childCount() : 0, kItemsPerRow, kItemRowShare, 0.015f);
    // The next four direct children must be created in this order, because their indices are the
    // template's contract with the code that fills them in.
    priceLabel(engine, o, "Coins", {{0.03f, 0.02f}, {0.48f, 0.3f}}, 18, theme::icon::kCoins, theme::kPrimary);
    priceLabel(engine, o, "Cash", {{0.52f, 0.02f}, {0.97f, 0.3f}}, 18, theme::icon::kCash, theme::kHappy);
    sb::Object& marker = ui::panel(engine, o, "Selected", {{0.74f, 0.62f}, {0.97f, 0.97f}}, theme::kGo);
    marker.getComponent<sb::Image>()->raycastTarget = false;
    // A child of the marker and not of the tile, so it shows and hides with the marker and leaves
    // the name at index 3.
    ui::iconLabel(engine, marker, "Check", theme::icon::kCheck, {}, 20, theme::kPaper);
    // Ends at 0.74, where the selection marker begins, so a long name does not run under it.
    overLabel(engine, o, "Name", {{0.03f, 0.66f}, {0.74f, 0.97f}}, 20);
    return o;
  };
}

/// A cart entry: picture (0), in-cart mark (1), coin price (2), cash price (3).
sb::Prefab cartTemplate(sb::Ref<sb::Object> row) {
  return [row](sb::Engine& engine) -> sb::Object& {
    sb::Object& o = baseButton(engine, "CartEntry", theme::kNeutral);
    place(o, row ? row->childCount() : 0, kCartPerRow, 1, 0.01f);
    // The order differs from an item tile: here the picture and the mark come first and the prices
    // take indices 2 and 3.
    sb::Object& pic = ui::panel(engine, o, "Picture", {{0.1f, 0.34f}, {0.9f, 0.94f}}, sb::Color::white());
    pic.getComponent<sb::Image>()->raycastTarget = false;
    sb::Object& mark = ui::panel(engine, o, "InCart", {{0.62f, 0.66f}, {0.98f, 0.98f}}, theme::kGo);
    mark.getComponent<sb::Image>()->raycastTarget = false;
    // Nested in the mark for the same reason as on the item tile: as a direct child it would push
    // the prices to 3 and 4.
    ui::iconLabel(engine, mark, "Check", theme::icon::kCheck, {}, 20, theme::kPaper);
    priceLabel(engine, o, "Coins", {{0.02f, 0.02f}, {0.5f, 0.32f}}, 16, theme::icon::kCoins, theme::kPrimary);
    priceLabel(engine, o, "Cash", {{0.5f, 0.02f}, {0.98f, 0.32f}}, 16, theme::icon::kCash, theme::kHappy);
    return o;
  };
}

// The title stops at 0.86 of the width, which leaves the top right corner free for a close button
// such as the cart's, starting at 0.9. The panel is not hidden here; buildShopPanels does that for
// all its dialogs at the end.
sb::Object& modal(sb::Engine& engine, sb::Object& parent, const std::string& name, Anchors at, const std::string& title) {
  sb::Object& m = ui::modalPanel(engine, parent, name, at, theme::kPanel);
  ui::label(engine, m, "Title", title, {{0.1f, 0.78f}, {0.86f, 0.96f}}, 32).color = theme::kPaper;
  return m;
}

// Adds a listener without replacing others, so one button can close several panels, as Yes does
// with the confirmation and the cart.
void hideOnClick(sb::Button& b, sb::Object& target) {
  sb::Ref<sb::Object> ref(target);
  b.onClick.addListener([ref] {
    if (sb::Object* o = ref.get()) o->setActive(false);
  });
}
// The counterpart of hideOnClick, with the same check that the target still exists.
void showOnClick(sb::Button& b, sb::Object& target) {
  sb::Ref<sb::Object> ref(target);
  b.onClick.addListener([ref] {
    if (sb::Object* o = ref.get()) o->setActive(true);
  });
}

// Makes one swatch per hair colour in a single panel that the recolourable items of all drivers
// share. It reads the items from `cc.Character`, so it must run after the cast has been moved
// there.
void buildColourPanel(sb::Engine& engine, sb::Object& card, Charactercustomization& cc) {
  sb::Object& colours = ui::area(engine, card, "Colours", {{0.03f, 0.02f}, {0.97f, 0.14f}});
  const auto& textures = art::hairColours();
  // The swatches split the width evenly. With five colours each gets 0.2, and the second runs from
  // 0.21 to 0.39 after its margins.
  const float w = 1.f / static_cast<float>(textures.size());
  for (std::size_t i = 0; i < textures.size(); ++i) {
    const float x = w * static_cast<float>(i);
    sb::Button& b = ui::button(engine, colours, "Colour " + std::to_string(i + 1), "",
                               {{x + 0.01f, 0.05f}, {x + w - 0.01f, 0.95f}}, sb::Color::white());
    // The tint comes from art::hairColour with the same index as the texture list, so both must
    // keep the same order for a swatch to show what it applies.
    b.object().getComponent<sb::Image>()->color = art::hairColour(static_cast<int>(i));
    // The argument counts from 1 while the lists count from 0: the first swatch passes 1.
    b.onClick.bind(cc, "Texturize_Object_button", static_cast<int>(i) + 1);
  }
  // Hidden at the start; the items below hold the reference through which it can be shown.
  colours.setActive(false);
  for (Characters& driver : cc.Character)
    for (Categories& cat : driver.Category)
      for (Items& item : cat.Item)
        if (item.is_colorizeable) item.Texture_buttons_panel = colours;
}

}  // namespace

// The cart and its confirmation are children of the shop and vanish with it, while the warning and
// success dialogs hang on `screen`. Within one parent, later panels are drawn over earlier ones,
// so the cart comes after the wardrobe and the confirmation after the cart.
sb::Object& buildShopPanels(sb::Engine& engine, sb::Object& screen, Charactercustomization& cc) {
  sb::Object& shop = ui::area(engine, screen, "Customize_Panel", {});
  cc.Customize_Panel = shop;

  // Left: the categories, the open one's items and, for hair, its colours.
  sb::Object& card = ui::card(engine, shop, "Wardrobe", {{0.01f, 0.03f}, {0.42f, 0.88f}}, theme::kPanel);
  sb::Text& title = ui::label(engine, card, "PanelText", "", {{0.04f, 0.89f}, {0.96f, 0.99f}}, 30);
  title.color = theme::kPaper;
  cc.PanelText = &title;
  sb::Object& categories = ui::area(engine, card, "Categories", {{0.02f, 0.74f}, {0.98f, 0.88f}});
  cc.catagorypanel = categories;
  // The template needs the area itself to count its children, so the area has to exist first.
  // Items and cart entries follow the same pattern.
  cc.Instantiate_catagory_btn = categoryTemplate(sb::Ref<sb::Object>(categories));
  sb::Object& items = ui::area(engine, card, "Items", {{0.02f, 0.16f}, {0.98f, 0.73f}});
  cc.InnerButtonsPanel = items;
  cc.Instantiate_inner_btn = itemTemplate(sb::Ref<sb::Object>(items));
  buildColourPanel(engine, card, cc);

  // Right: the cart and the way back to the drivers.
  sb::Button& cartButton = ui::withIcon(
      engine, ui::button(engine, shop, "Cart", "Cart", {{0.8f, 0.18f}, {0.98f, 0.3f}}, theme::kPrimary),
      theme::icon::kCart);
  cc.cart = cartButton;
  sb::Button& done = ui::withKey(ui::withIcon(
      engine, ui::button(engine, shop, "Done", "Drivers", {{0.8f, 0.04f}, {0.98f, 0.16f}}), theme::icon::kBack));
  done.onClick.bind(cc, "Back_to_Character_Shop");
  // Back among the drivers, the camera shows the whole driver again.
  done.onClick.bind(cc, "back2btn");

  sb::Object& cartPanel = modal(engine, shop, "CartPanel", {{0.18f, 0.14f}, {0.82f, 0.86f}}, "Your cart");
  sb::Object& entries = ui::area(engine, cartPanel, "Entries", {{0.04f, 0.46f}, {0.96f, 0.76f}});
  cc.CartButtonsPanel = entries;
  cc.Instantiate_cart_btn = cartTemplate(sb::Ref<sb::Object>(entries));
  ui::label(engine, cartPanel, "Hint", "Tap an outfit to leave it out", {{0.05f, 0.38f}, {0.95f, 0.46f}}, 20).color =
      {0.8f, 0.84f, 0.92f, 1};
  ui::iconLabel(engine, cartPanel, "CoinsGlyph", theme::icon::kCoins, {{0.06f, 0.26f}, {0.12f, 0.36f}}, 26, theme::kPrimary);
  sb::Text& coinsTotal = ui::label(engine, cartPanel, "totalprice_coins", "0", {{0.12f, 0.26f}, {0.4f, 0.36f}}, 28);
  coinsTotal.color = theme::kPaper;
  ui::iconLabel(engine, cartPanel, "CashGlyph", theme::icon::kCash, {{0.52f, 0.26f}, {0.58f, 0.36f}}, 24, theme::kHappy);
  sb::Text& cashTotal = ui::label(engine, cartPanel, "totalprice_cash", "0", {{0.58f, 0.26f}, {0.86f, 0.36f}}, 28);
  cashTotal.color = theme::kPaper;
  cc.totalprice_coins = &coinsTotal;
  cc.totalprice_cash = &cashTotal;
  sb::Button& byCoins =
      ui::button(engine, cartPanel, "CoinsBuy", "Take with coins", {{0.04f, 0.06f}, {0.34f, 0.2f}}, theme::kGo);
  sb::Button& byCash =
      ui::button(engine, cartPanel, "CashBuy", "Take with cash", {{0.36f, 0.06f}, {0.66f, 0.2f}}, theme::kGo);
  cc.coins_buy = byCoins;
  cc.cash_buy = byCash;
  sb::Button& empty = ui::button(engine, cartPanel, "Empty", "Empty", {{0.68f, 0.06f}, {0.96f, 0.2f}});
  // Emptying is added before hiding, so the cart's contents are dealt with while its panel is
  // still open.
  empty.onClick.bind(cc, "Cart_Empty");
  hideOnClick(empty, cartPanel);
  sb::Button& closeCart = ui::withKey(
      ui::button(engine, cartPanel, "Close", "X", {{0.9f, 0.84f}, {0.98f, 0.97f}}, sb::Color::red()));
  hideOnClick(closeCart, cartPanel);
  // Opening the panel is all that is wired here; `cc.cart` gives the component the same button.
  showOnClick(cartButton, cartPanel);

  sb::Object& confirm = modal(engine, shop, "ConfirmPanel", {{0.28f, 0.32f}, {0.72f, 0.68f}}, "Take the cart?");
  sb::Text& message = ui::label(engine, confirm, "Confirm_message", "", {{0.05f, 0.4f}, {0.95f, 0.74f}}, 24);
  message.color = theme::kPaper;
  cc.Confirm_message = &message;
  sb::Button& yes = ui::button(engine, confirm, "Buy_button", "Yes", {{0.08f, 0.08f}, {0.46f, 0.34f}}, theme::kGo);
  cc.Buy_button = yes;
  sb::Ref<Charactercustomization> ccRef(cc);
  // Taking the cart also returns the camera to the whole driver, the same step that Done binds by
  // name.
  yes.onClick.addListener([ccRef] {
    if (Charactercustomization* c = ccRef.get()) c->back2btn();
  });
  hideOnClick(yes, confirm);
  // Yes closes the cart along with the confirmation. No, below, closes only the confirmation, so
  // the player is back in the open cart.
  hideOnClick(yes, cartPanel);
  sb::Button& no = ui::withKey(ui::button(engine, confirm, "No", "No", {{0.54f, 0.08f}, {0.92f, 0.34f}}));
  hideOnClick(no, confirm);
  // Both buy buttons open the same confirmation, which does not itself record the currency; the
  // component holds each button and can tell them apart.
  showOnClick(byCoins, confirm);
  showOnClick(byCash, confirm);

  // A child of `screen`, not of the shop, so it can show whether or not the shop is open.
  sb::Object& warning = modal(engine, screen, "WarningPanel", {{0.3f, 0.35f}, {0.7f, 0.65f}}, "Not enough money");
  // Both the back key and Return dismiss the message, as there is nothing to choose.
  hideOnClick(ui::withKey(ui::button(engine, warning, "Ok", "OK", {{0.3f, 0.1f}, {0.7f, 0.4f}}), sb::kBackKey,
                          sb::Key::Return),
              warning);
  cc.WarningPanel = warning;
  sb::Object& done2 = modal(engine, screen, "successpanel", {{0.3f, 0.35f}, {0.7f, 0.65f}}, "Outfit saved!");
  ui::label(engine, done2, "Text", "Your driver wears it from now on.", {{0.05f, 0.42f}, {0.95f, 0.72f}}, 22).color =
      theme::kPaper;
  hideOnClick(ui::withKey(ui::button(engine, done2, "Ok", "OK", {{0.3f, 0.1f}, {0.7f, 0.38f}}, theme::kGo),
                          sb::kBackKey, sb::Key::Return),
              done2);
  cc.successpanel = done2;

  // The dialogs are hidden one by one as well as the shop: if only the shop were hidden,
  // activating it would bring up the cart and the confirmation at once.
  for (sb::Object* o : {&cartPanel, &confirm, &warning, &done2, &shop}) o->setActive(false);
  return shop;
}

}  // namespace game::customization
