// The wallet store: balances in the key "data", the change event and damaged data.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/engine.h"
#include "platform/sdk/wallet.h"
#include "platform/store/prefs.h"
#include "support/temp_folder.h"

namespace sb {
namespace {

// Builds an engine definition that saves to the given folder, so that two engines can share data
// one after the other. The tests cover saving, change events, damaged data and overflow of the
// wallet's balances. Balances sit together under a single preferences key, and so a damaged value
// affects all of them at once. Tests that do not check saving use a plain engine.
EngineDef savingTo(const std::filesystem::path& folder) {
  EngineDef def;
  def.dataFolder = folder;
  return def;
}

TEST(Wallet, BalancesPersistThroughTheDataKey) {
  test::TempFolder folder;
  {
    Engine engine(savingTo(folder.path()));
    auto& wallet = engine.service<Wallet>();
    EXPECT_EQ(wallet.getFunds("coins"), 0);
    wallet.setFunds("coins", 120);
    wallet.increaseFunds("cash", 3);
    // A negative amount takes funds away: 120 less 20 leaves the 100 read back after the restart.
    wallet.increaseFunds("coins", -20);
    EXPECT_EQ(wallet.getFunds("unknown"), 0);
  }
  Engine again(savingTo(folder.path()));
  EXPECT_EQ(again.service<Wallet>().getFunds("coins"), 100);
  EXPECT_EQ(again.service<Wallet>().getFunds("cash"), 3);
  EXPECT_TRUE(again.prefs().hasKey("data"));
}

TEST(Wallet, DataChangedFollowsEveryChangeAndHandlersMayLeaveOrJoinDuringIt) {
  Engine engine;
  auto& wallet = engine.service<Wallet>();
  int first = 0, second = 0, late = 0;
  // Captured by reference, because the first handler needs the second one's token before that
  // handler has been subscribed.
  Signal<>::Token secondToken = 0;
  wallet.dataChanged.subscribe([&] {
    ++first;
    wallet.dataChanged.unsubscribe(secondToken);  // leaves before its turn: skipped
    wallet.dataChanged.subscribe([&] { ++late; });
  });
  secondToken = wallet.dataChanged.subscribe([&] { ++second; });
  wallet.setFunds("coins", 5);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(late, 0) << "a handler added during a raise waits for the next one";
  wallet.setFunds("coins", 6);
  // The second raise runs the handler added during the first one. It also adds another, which
  // again waits, so the count is 1 and not 2.
  EXPECT_EQ(late, 1);
}

TEST(Wallet, DamagedDataIsKeptAsideAndBalancesStartAtZero) {
  Engine engine;
  // Must be in place before the wallet is first asked for, so that the service meets the damaged
  // text when it loads.
  engine.prefs().setString("data", "{not json");
  auto& wallet = engine.service<Wallet>();
  EXPECT_EQ(wallet.getFunds("coins"), 0);
  // The original text moves to a second key, so later saves to "data" do not destroy it.
  EXPECT_EQ(engine.prefs().getString("data.damaged"), "{not json");
  EXPECT_TRUE(engine.log().contains("Wallet: stored data is damaged"));
}

TEST(Wallet, IncreaseSaturatesInsteadOfWrapping) {
  Engine engine;
  auto& wallet = engine.service<Wallet>();
  wallet.setFunds("coins", 2147483000);
  // The sum would be 2147484000, which is 353 above the largest 32-bit signed value, so it stops
  // at that limit instead of turning negative.
  wallet.increaseFunds("coins", 1000);
  EXPECT_EQ(wallet.getFunds("coins"), 2147483647);
}

}  // namespace
}  // namespace sb
