// A full-screen picture that advertises another app of the publisher and opens its store page when tapped.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace sb {
class Image;
class Texture;
struct Sprite;
}  // namespace sb

class Interstitial_Promo : public sb::Component {
  SB_COMPONENT(Interstitial_Promo)
  SB_OPERATIONS(Interstitial_Promo)
 public:
  sb::Ref<sb::Image> Interst_promoImage;
  std::vector<std::string> store_Ids;
  std::vector<std::string> img_Links;
  int random_No = 0;
  std::string Interst_storeLink;
  int clicked = 0;

  static sb::Ref<Interstitial_Promo> ins;

  /// Draws of a promotion that point at this game before the pick gives up.
  static constexpr int kMaxPicks = 1000;

  static void declareOperations(sb::OperationBuilder<Interstitial_Promo>& ops);

  void start() override;

  void PromoLinks(std::vector<std::string> storeIds, std::vector<std::string> imgLinks);
  void showPopUp();
  void destroyInterstPromo();
  void playLink();
  void play_InterstLink();

  /// The picture stored under `name` in the data folder; null when absent, damaged or not a plain name.
  std::shared_ptr<sb::Sprite> LoadSprite(const std::string& name);
  /// Writes `texture` as PNG to the data folder under `name`; false (logged) when refused or failed.
  bool SaveTexture(const sb::Texture& texture, const std::string& name);

  /// This game's own page in the store.
  std::string ownStorePage() const;

 private:
  sb::Co downloadImages();
};
