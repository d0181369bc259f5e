// The addresses the screens open: privacy policy, this game's store page, the publisher's page.
#pragma once

#include <string>

#include "platform/core/service.h"

namespace game {

struct ScreenLinks {
  std::string privacyPolicy = "https://schoolbus.example/privacy";
  /// Empty: the store's details address followed by the game's identifier.
  std::string storePage;
  std::string publisherPage = "market://search?q=pub:Schoolbus";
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
