// The vehicle showroom: vehicles on a turntable bought with coins or cash, repainted in a paint panel, and
// the way on to the driver panels and the level list.
#pragma once

#include <string>
#include <vector>

#include "garage/cars_info.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace sb {
class Button;
class Camera;
class Image;
class Slider;
class Text;
}  // namespace sb

class InAppManager : public sb::Component {
  SB_COMPONENT(InAppManager)
  SB_OPERATIONS(InAppManager)
 public:
  static inline sb::Ref<InAppManager> ins;

  /// The vehicles, in browsing order.
  std::vector<CarsInfo> Obj;
  /// 0 speed, 1 brake, 2 handling.
  std::vector<sb::Ref<sb::Image>> ImageUpgradePanelValue;
  /// Effects placed at Particle_Spawn_pos by Spawn, one drawn at random.
  std::vector<sb::Prefab> Shop_spawn_particle;
  sb::Ref<sb::Object> Particle_Spawn_pos;
  sb::Ref<sb::Text> Coin_price, Cash_price, OurCoins, Our_Cash, WarnText, color_pricetext, color_coinsText;
  sb::Ref<sb::Object> Lock, SelectBtn, Buybtn;
  sb::Ref<sb::Button> BtnUpgrade;
  sb::Ref<sb::Object> Cash_buy_btn, WarnPanel, customization, characters, vehicles, InappPanel, InnerInap,
      ConfirmPanel, Tutorial, Paint_button, colorPanel, buysuccess;
  sb::Ref<sb::Slider> MetallicSlider, GlossinesSLider, RotateSlider;
  /// Carries the orbit component CanConrtoller.
  sb::Ref<sb::Camera> MainCamera;
  sb::Ref<sb::Object> campos, InapToCustomPos, colorcampos;
  /// Shader names of the plain and the custom paint, as the renderer knows them.
  std::string ShaderDiffuse = "Paint/Plain";
  std::string ShaderCustom = "Paint/Custom";

  int index = 0;
  /// 1 plain, 2 custom, 0 after a colour purchase.
  int shadertype = 1;
  bool iscolorpanel = false;

  /// Seconds of each camera move.
  static constexpr float kCameraMoveSeconds = 1.5f;
  /// Degrees per second the turntable turns once the paint panel closes.
  static constexpr float kTurntableSpeed = -15;
  /// Per second: how fast the field of view eases towards the vehicle's.
  static constexpr float kFovEaseRate = 2.5f;

  static void declareOperations(sb::OperationBuilder<InAppManager>& ops);

  void awake() override;
  void onEnable() override;
  void update() override;
  void onDisable() override;

  void NextCar();
  void PreviouCar();
  void Slider_buttons(sb::Object* thumbnail);
  void Buy();
  void Cash_Buy();
  void SelectUnlock();
  void Spawn();
  void vcam();
  void color_panel_and_other_things();
  void color_to_inapp();
  void DiffuseShader();
  void CustomShader();
  void Metalicity();
  void Glossiness();
  void rotate_slider();
  void select_color();
  void unlock_all_cars();
  void Mode_Selection(std::string val);
  void Character_scene_call();
  void Back();
  void Tutorial_End();

  void On_Start();
  void Lock_Unlock();
  void UpdateBars();

  /// The vehicle shown, or null when there is none.
  CarsInfo* current();

 private:
  sb::Co browse(int step);
  void showOnly(int shown);
  /// Owned branch of a purchase, for either currency.
  void buyWith(const sb::Ref<sb::Text>& balance, int price, const char* currency);
  void storeColour(int i, sb::Color c);
  sb::Color storedColour(int i) const;
  void moveCamera(const sb::Ref<sb::Object>& marker, bool turnToo);
  void setOrbit(bool on);
  class vRotateObject* turntable();
};
