// The driver screen and its outfit shop: choosing a driver, dressing it from categories, the cart.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "garage/outfit_records.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace sb {
class Animator;
class AudioSource;
class Button;
class Text;
}  // namespace sb

/// One instance per customization kind; it survives scene changes, and the newest takes `ins`.
class Charactercustomization : public sb::Component {
  SB_COMPONENT(Charactercustomization)
  SB_OPERATIONS(Charactercustomization)
 public:
  static inline sb::Ref<Charactercustomization> ins;

  Customization customization = Customization::chracter;
  std::vector<Characters> Character;
  int Character_Index = 0;
  int Category_Index = 0;
  int Item_Index = 0;
  std::vector<int> Store_Item_Index;
  std::vector<int> Selected_Item_Index, Coin_price_array, Cash_price_array, temp2;
  int haircolor = 0;
  sb::Ref<sb::Object> texture_btn_panel_temp;

  // Controls bound while the component is enabled (`start_` is the start control: start() is the handler).
  sb::Ref<sb::Button> next, previos, select, back2, start_, back, btn_customization, cart, cash_buy, coins_buy;
  // Driver panel.
  sb::Ref<sb::Object> Character_Panel, Customize_Panel, Lock, Tutorial;
  sb::Ref<sb::Text> Character_Coins_val, Price_Panel_Val, Character_Buy_Text;
  sb::Ref<sb::Animator> player_animator;
  // Shop panel.
  sb::Ref<sb::Text> PanelText, Our_coins, Our_cash, totalprice_coins, totalprice_cash, Confirm_message;
  sb::Ref<sb::Button> Buy_button;
  sb::Ref<sb::Object> WarningPanel, successpanel;
  sb::Ref<sb::AudioSource> Click;
  /// Templates of the generated controls; see the shop's builders for the children they must have.
  sb::Prefab Instantiate_catagory_btn, Instantiate_inner_btn, Instantiate_cart_btn;
  sb::Ref<sb::Object> catagorypanel, InnerButtonsPanel, CartButtonsPanel;
  // Navigation between the panels of the scene that holds the screen.
  sb::Ref<sb::Object> modepnl, customizationpnl, mainmenupnl, vehiclescript, chracterscript;
  sb::Ref<sb::Object> campos, carcampos;

  static void declareOperations(sb::OperationBuilder<Charactercustomization>& ops);

  void awake() override;
  void onEnable() override;
  void start() override;
  void onDisable() override;
  void onDestroy() override;

  // Driver panel.
  void Onstart();
  void On_Start_character();
  void Lock_Unlock();
  void Next();
  void Previous();
  void Character_Buy();
  void Tuto();
  void btncutomizeation();
  void btnstart();
  void btnback();
  void back2btn();
  void Emotes();

  // Outfit shop.
  void catagorybtn_insttiatoor();
  void Main_panel_buttons(sb::Object* pressed);
  void button_instantiator();
  void CutomButtonClick(sb::Object* pressed);
  void Texturize_Object_button(int val);
  void Ok();
  void CartButton(sb::Object* pressed);
  void Coins_buy_button();
  void Cash_buy_button();
  void Buy_through_coins();
  void Buy_through_cash();
  void success();
  void Cart_Empty();
  void Back_to_Character_Shop();
  void destroy_buttons();
  void destroy();
  void Catagory_destroy();

  /// The driver shown, or null when the list is empty.
  Characters* shownDriver();
  /// The kind's name, which starts every key.
  std::string K() const { return kindName(customization); }

 private:
  void bindControls();
  void unbindControls();
  void Scene_Call(sb::Object* target);
  void choose();
  void showDriver(int index, bool on);
  void buildChoicePanel();
  void takeCart(const char* currency, sb::Text* balanceLabel, sb::Text* totalLabel);
  void sizeCart();
  Categories* category(int g);
  void clearChildren(sb::Object* panel);
};
