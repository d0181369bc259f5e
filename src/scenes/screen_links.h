// The addresses the screens open: privacy policy, this game's store page, the publisher's page and games.
#pragma once

#include <string>
#include <vector>

#include "platform/core/service.h"

namespace game {

/// One of the publisher's other games, offered behind the main menu's "More games".
struct Promotion {
  std::string storePage;
  /// Fetched as a download (http, https or file) and kept in the data folder.
  std::string picture;
};

/// The publisher's games, with pictures shipped in assets/promo.
std::vector<Promotion> defaultPromotions();

struct ScreenLinks {
  std::string privacyPolicy = "https://schoolbus.example/privacy";
  /// Empty: the store's details address followed by the game's identifier.
  std::string storePage;
  std::string publisherPage = "market://search?q=pub:Schoolbus";
  std::vector<Promotion> promotions = defaultPromotions();
};

/// Per engine; set `links` before the scenes that use them are built.
class ScreenLinkSettings : public sb::Service {
 public:
  explicit ScreenLinkSettings(sb::Engine& engine) : Service(engine) {}
  ScreenLinks links;
  /// `links.storePage`, or the address made from the game's identifier.
  std::string storePage() const;
};

}  // namespace game
