// A screen's component alone on a scene of bare objects, ticked at 60 Hz, and the buying controls the
// driver and bike screens share.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace sb::test {

struct BareScreen : ::testing::Test {
  static constexpr double kFrame = 1.0 / 60;  ///< s

  sb::Engine engine;

  ~BareScreen() override { engine.shutdown(); }

  /// Loads `scene` from the build list the test set, and runs its first frame.
  void openScene(std::string_view scene) {
    engine.scenes().switchNow(engine.scenes().buildIndexOf(scene));
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.tick(kFrame);
  }
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
  bool shown(const sb::Ref<sb::Object>& o) { return o && o->activeSelf(); }
  std::string scene() { return engine.scenes().activeScene()->name(); }
};

/// The price, total, buy and play controls and the two purchase panels (hidden), as bare objects.
template <class Screen>
void addBuyControls(sb::Engine& e, Screen& s) {
  s.txtTotalCash = &sb::build::object(e, "Total").add<sb::Text>();
  s.txtPrice = &sb::build::object(e, "Price").add<sb::Text>();
  s.btnBuy = &sb::build::object(e, "Buy").object();
  s.btnPlay = &sb::build::object(e, "Play").object();
  s.pnlBuy = &sb::build::object(e, "pnlBuy").active(false).object();
  s.pnlNotEnoughCoins = &sb::build::object(e, "pnlNotEnoughCoins").active(false).object();
}

}  // namespace sb::test
