// The wallet balance display: shows the balance, counts towards a change and copies it into the key.
#include "state/funds_counter.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/sdk/wallet.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"

namespace {

// Puts a FundsCounter beside a Text on one object and watches that text while the wallet balance
// changes. The fixture funds the wallet before a widget exists, so a counter starts at 100 coins
// or 10 cash. A later setFunds starts the count, the harness's frames carry it on, and the
// preference key named after the currency is written when the count ends.
struct FundsCounterTest : ::testing::Test {
  FundsCounterTest() {
    engine.service<sb::Wallet>().setFunds("coins", 100);
    engine.service<sb::Wallet>().setFunds("cash", 10);
  }
  FundsCounter& counter(const std::string& currency) {
    FundsCounter* made = nullptr;
    engine.build([&] {
      sb::Object& o = engine.createObject("Funds " + currency);
      o.addComponent<sb::Text>();
      made = &o.addComponent<FundsCounter>();
      made->currency = currency;
    });
    return *made;
  }
  std::string shown(const FundsCounter& c) const { return c.object().getComponent<sb::Text>()->text; }

  sb::Engine engine;
  // Initialized from engine, so it has to stay declared after it.
  sb::PlayHarness play{engine};
};

TEST_F(FundsCounterTest, CountsTowardsTheNewBalanceThenStoresItInTheKey) {
  for (const std::string currency : {"coins", "cash"}) {
    SCOPED_TRACE(currency);
    FundsCounter& c = counter(currency);
    const int start = engine.service<sb::Wallet>().getFunds(currency);
    EXPECT_EQ(shown(c), std::to_string(start));
    engine.service<sb::Wallet>().setFunds(currency, start + 1000);
    // One second is about half the count: coins going from 100 to 1100 should then read near 600,
    // and the bounds allow 100 either way.
    play.runSeconds(1.0);
    const int midway = std::stoi(shown(c));
    EXPECT_GT(midway, start + 400);
    EXPECT_LT(midway, start + 600);
    EXPECT_FALSE(engine.prefs().hasKey(currency)) << "the key changes only when the count ends";
    play.runSeconds(1.1);
    EXPECT_EQ(shown(c), std::to_string(start + 1000));
    EXPECT_EQ(engine.prefs().getInt(currency), start + 1000);
  }
}

TEST_F(FundsCounterTest, AWidgetMadeInactiveMidCountLeavesTheKeyAlone) {
  FundsCounter& c = counter("coins");
  engine.service<sb::Wallet>().setFunds("coins", 500);
  play.runSeconds(0.5);
  c.object().setActive(false);
  // Longer than a whole count of about two seconds, so one that was still running would have
  // written the key by now.
  play.runSeconds(3);
  EXPECT_FALSE(engine.prefs().hasKey("coins"));
  engine.service<sb::Wallet>().setFunds("coins", 900);
  play.runSeconds(3);
  EXPECT_FALSE(engine.prefs().hasKey("coins")) << "an inactive widget no longer listens";
}

}  // namespace
