// Drivers, outfit categories and items as the customization screen and the levels know them, and the keys
// that store their ownership, choice and colours.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace sb {
class Material;
class Prefs;
class Texture;
struct Sprite;
}  // namespace sb

/// Which record a customization screen keeps; its name starts every key.
enum class Customization { vehicle = 0, chracter = 1 };
/// "vehicle" or "chracter".
std::string kindName(Customization kind);

enum class Customize_Type { Object = 0, Texture = 1, Tyers = 2 };

struct Items {
  Customize_Type Type = Customize_Type::Object;
  std::string Name;
  std::shared_ptr<sb::Sprite> sprites;
  std::vector<std::shared_ptr<sb::Material>> Texture_Change_object;
  std::vector<std::shared_ptr<sb::Texture>> texture;
  std::vector<sb::Ref<sb::Object>> Object;
  bool is_colorizeable = false;
  sb::Ref<sb::Object> Texture_buttons_panel;
  std::shared_ptr<sb::Material> Texturize_Material;
  std::vector<std::shared_ptr<sb::Texture>> Colorize_Texture;
  sb::Ref<sb::Object> inner_button;
  int Coin_price = 0;
  int Cash_price = 0;
  std::vector<sb::Ref<sb::Object>> tyers;
  /// What the item's button says (the generated Name is "Category index").
  std::string label;
};

struct Categories {
  std::string Name;
  sb::Ref<sb::Object> MainButton;
  std::shared_ptr<sb::Sprite> image;
  sb::Ref<sb::Object> CameraTransformPosition;
  std::vector<Items> Item;
};

struct Characters {
  sb::Ref<sb::Object> Character;
  bool isunlock = false;
  std::vector<Categories> Category;
};

namespace outfit_keys {
/// K + "FirstTimeCustomization", K + "ActivePlayer", K + "IsCharacterPurchased" + c, K + "TotalCategories".
std::string firstTime(Customization kind);
std::string activePlayer(Customization kind);
std::string purchased(Customization kind, int c);
std::string totalCategories(Customization kind);
/// K + "ItemId" + c + " " + g: the item worn in category g.
std::string itemId(Customization kind, int c, int g);
/// K + "HairColor" + c + k, with no separator.
std::string hairColor(Customization kind, int c, int k);
/// The ownership prefix of driver c: the kind named by the number kind + c, which past the last kind is
/// that number's digits.
std::string ownerPrefix(Customization kind, int c);
/// The kind's number + "cutomisation", which holds the kind's name.
std::string kindRecord(Customization kind);
}  // namespace outfit_keys

/// Puts `item` on: a Texture item sets its textures on its materials (same index), an Object item switches
/// the objects of every item of `category` off and its own on. Other types change nothing (false).
bool wearItem(Categories& category, int item);
/// The stored colour of each colourable item of driver c goes onto its material.
void recolourStored(const sb::Prefs& prefs, Customization kind, int c, Categories& category);
/// Dresses driver c in what is stored for it (its worn item per category, colours included); an index out
/// of range falls back to the first item. Returns the worn item per category.
std::vector<int> wearStoredOutfit(const sb::Prefs& prefs, Customization kind, int c, Characters& driver);
