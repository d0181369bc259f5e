// The game opened on its customization scene on a data folder of its own; a second run on the same folder
// is the next start of the app.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "garage/charactercustomization.h"
#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/render/material.h"
#include "platform/sdk/wallet.h"
#include "platform/store/prefs.h"
#include "support/game_engine.h"
#include "support/temp_folder.h"

namespace customization_test {

inline const std::string kScreen = "Canvas/Customization/";
inline const std::string kDrivers = kScreen + "Character_Panel/";
inline const std::string kWardrobe = kScreen + "Customize_Panel/Wardrobe/";
inline const std::string kCart = kScreen + "Customize_Panel/CartPanel/";
inline const std::string kConfirm = kScreen + "Customize_Panel/ConfirmPanel/";
/// Category indices of the drivers' wardrobe.
enum Category { Hair, Tops, Legs, Glasses, Hats };

struct GameOnFolder : sb::test::GameEngine {
  explicit GameOnFolder(const std::filesystem::path& folder) : GameEngine(folder) {}

  void open(const std::string& scene = "Customization") {
    switchTo(scene);
    play.runFrames(2);
  }
  sb::Prefs& prefs() { return engine.prefs(); }
  std::string scene() const { return play.sceneName(); }
  sb::Wallet& wallet() { return engine.service<sb::Wallet>(); }
  Charactercustomization& cc() { return *Charactercustomization::ins.get(); }
  Characters& driver(int c) { return cc().Character[static_cast<std::size_t>(c)]; }
  Items& item(int c, int g, int k) {
    return driver(c).Category[static_cast<std::size_t>(g)].Item[static_cast<std::size_t>(k)];
  }
  /// The item of category g that driver c wears: the one whose objects are on (an item of no objects when
  /// none is), or whose texture its material shows; -1 when that is not exactly one item.
  int worn(int c, int g) {
    auto& items = driver(c).Category[static_cast<std::size_t>(g)].Item;
    int on = -1, count = 0, none = -1;
    for (int k = 0; k < static_cast<int>(items.size()); ++k) {
      const Items& it = items[static_cast<std::size_t>(k)];
      bool shows = false;
      if (it.Type == Customize_Type::Texture)
        shows = it.Texture_Change_object[0]->mainTexture() == it.texture[0];
      else if (it.Object.empty())
        none = k;
      else
        shows = it.Object[0]->activeSelf();
      if (shows) on = k, ++count;
    }
    if (count == 0) return none;
    return count == 1 ? on : -1;
  }

  bool press(const std::string& path) { return play.press(path); }
  /// Opens the wardrobe and waits out the camera's move.
  bool openWardrobe() {
    const bool ok = press(kDrivers + "Customize");
    play.runSeconds(0.2);
    return ok;
  }
  bool openCategory(const char* name) { return press(kWardrobe + "Categories/" + name); }
  bool tryItem(int k) { return press(kWardrobe + "Items/" + std::to_string(k)); }
  /// Cart, the currency's button, then Yes.
  bool takeCart(const char* currency = "CoinsBuy") {
    return press(kScreen + "Customize_Panel/Cart") && press(kCart + currency) && press(kConfirm + "Buy_button");
  }
};

}  // namespace customization_test
