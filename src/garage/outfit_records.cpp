// Key names of the customization record and putting stored outfits on.
#include "garage/outfit_records.h"

#include <algorithm>

#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/store/prefs.h"

// Builds the preference keys under which outfits are stored and dresses a driver from them.
// wearStoredOutfit walks the driver's categories, reads the chosen item of each, lets
// recolourStored set the colour textures and then has wearItem put the item on. Both helpers also
// work alone on one category. The misspelt words are part of the stored keys, so correcting them
// would lose the data saved under them. Nothing here writes a preference; the Prefs are read only.
std::string kindName(Customization kind) { return kind == Customization::vehicle ? "vehicle" : "chracter"; }

namespace outfit_keys {

std::string firstTime(Customization kind) { return kindName(kind) + "FirstTimeCustomization"; }
std::string activePlayer(Customization kind) { return kindName(kind) + "ActivePlayer"; }
std::string purchased(Customization kind, int c) { return kindName(kind) + "IsCharacterPurchased" + std::to_string(c); }
std::string totalCategories(Customization kind) { return kindName(kind) + "TotalCategories"; }
std::string itemId(Customization kind, int c, int g) {
  return kindName(kind) + "ItemId" + std::to_string(c) + " " + std::to_string(g);
}
std::string hairColor(Customization kind, int c, int k) {
  return kindName(kind) + "HairColor" + std::to_string(c) + std::to_string(k);
}
std::string ownerPrefix(Customization kind, int c) {
  const int number = static_cast<int>(kind) + c;
  if (number == 0) return "vehicle";
  if (number == 1) return "chracter";
  return std::to_string(number);
}
std::string kindRecord(Customization kind) { return std::to_string(static_cast<int>(kind)) + "cutomisation"; }

}  // namespace outfit_keys

bool wearItem(Categories& category, int item) {
  // The index is checked before the cast, as a negative one would turn into a huge unsigned
  // subscript.
  if (item < 0 || item >= static_cast<int>(category.Item.size())) return false;
  Items& it = category.Item[static_cast<std::size_t>(item)];
  switch (it.Type) {
    case Customize_Type::Texture:
      // Stops at the shorter list: three materials with two textures change only the first two.
      for (std::size_t m = 0; m < it.Texture_Change_object.size() && m < it.texture.size(); ++m)
        if (it.Texture_Change_object[m]) it.Texture_Change_object[m]->setMainTexture(it.texture[m]);
      return true;
    case Customize_Type::Object:
      // Everything goes off before the chosen item's objects go on, so an object listed by several
      // items ends up on. In the other order it would be hidden again.
      for (Items& other : category.Item)
        for (auto& o : other.Object)
          if (o) o->setActive(false);
      for (auto& o : it.Object)
        if (o) o->setActive(true);
      return true;
    default:
      return false;
  }
}

void recolourStored(const sb::Prefs& prefs, Customization kind, int c, Categories& category) {
  for (int k = 0; k < static_cast<int>(category.Item.size()); ++k) {
    Items& it = category.Item[static_cast<std::size_t>(k)];
    if (!it.is_colorizeable || !it.Texturize_Material || it.Colorize_Texture.empty()) continue;
    const int stored = prefs.getInt(outfit_keys::hairColor(kind, c, k), 0);
    // With three colours a stored 7 becomes 2 and a stored -1 becomes 0. The empty list was
    // skipped above, since its upper bound of -1 would lie below the lower one, which std::clamp
    // does not allow.
    const int colour = std::clamp(stored, 0, static_cast<int>(it.Colorize_Texture.size()) - 1);
    it.Texturize_Material->setMainTexture(it.Colorize_Texture[static_cast<std::size_t>(colour)]);
  }
}

std::vector<int> wearStoredOutfit(const sb::Prefs& prefs, Customization kind, int c, Characters& driver) {
  std::vector<int> worn;
  for (int g = 0; g < static_cast<int>(driver.Category.size()); ++g) {
    Categories& category = driver.Category[static_cast<std::size_t>(g)];
    int item = prefs.getInt(outfit_keys::itemId(kind, c, g), 0);
    // A stored index that no longer names an item (a shorter list than the one it was chosen from).
    if (item < 0 || item >= static_cast<int>(category.Item.size())) item = 0;
    // Colours go first: where a material is both colourable and changed by the worn Texture item,
    // the item's texture is set last and stays.
    recolourStored(prefs, kind, c, category);
    wearItem(category, item);
    worn.push_back(item);
  }
  return worn;
}
