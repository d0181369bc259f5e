// The other modes' level panel and their store: what a failure pays, the deduction rule, pause and sound.
#include "othermodes/ui_handler.h"

#include <gtest/gtest.h>

#include <set>

#include "othermodes/player_data.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/sdk/wallet.h"
#include "platform/store/prefs.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace {

// Builds a live UIHandler with its displays wired to child objects, but runs no frame. A test can
// therefore set the seed, the wallet or stored keys first, and start() then runs the one frame in
// which the handler starts and reads them. The destructor shuts the engine down, so each test gets
// a fresh one.
struct Panel {
  Panel() {
    engine.build([&] {
      sb::Object& o = engine.createObject("UIHandler");
      ui = &o.addComponent<UIHandler>();
      auto object = [&](const char* name) { return &engine.createObject(name, &o); };
      ui->failPanel = object("Fail");
      ui->successPanel = object("Success");
      ui->pausePanel = object("Pause");
      ui->nativePnl = object("Native");
      ui->mainUIPanel = object("Main");
      ui->instructionPanel = object("Instructions");
      // The native and main panels stay active, so that a test can see the handler itself switch
      // them off.
      for (auto* p : {ui->failPanel.get(), ui->successPanel.get(), ui->pausePanel.get(), ui->instructionPanel.get()})
        p->setActive(false);
      ui->failScore_txt = &object("FailScore")->addComponent<sb::Text>();
      ui->instruction_txt = &object("Instruction")->addComponent<sb::Text>();
      ui->levelNumber_txt = &object("LevelNo")->addComponent<sb::Text>();
      ui->Sound_slider = &object("Slider")->addComponent<sb::Slider>();
      // Two entries: level indices 0 and 1 have a text, any higher index has none.
      ui->instructions = {{"first", ""}, {"second", ""}};
      sb::Object& music = engine.createObject("Music");
      // Main_audiosource is not wired above. The handler has to find this tagged object's source
      // during its start.
      music.setTag("SoundManager");
      music.addComponent<sb::AudioSource>();
    });
  }
  ~Panel() { engine.shutdown(); }
  void start() { play.runFrames(1); }
  int currency() { return engine.service<sb::Wallet>().getFunds("currency"); }

  sb::Engine engine;
  sb::PlayHarness play{engine};
  UIHandler* ui = nullptr;
};

TEST(UIHandler, AFailedLevelPaysFiftyToNinetyNineIntoTheWalletAndShowsIt) {
  std::set<int> seen;
  for (std::uint64_t seed = 1; seed <= 120; ++seed) {
    Panel p;
    // Seeded before the start, so the draw depends on the seed alone.
    p.engine.random().setSeed(seed);
    p.engine.service<sb::Wallet>().setFunds("currency", 1000);
    p.start();
    p.ui->Fail();
    const int pay = p.currency() - 1000;
    ASSERT_GE(pay, 50);
    ASSERT_LE(pay, 99);
    // The text shows the payment, not the balance: a draw of 73 leaves 1073 in the wallet and "73"
    // on the panel.
    EXPECT_EQ(p.ui->failScore_txt->text, std::to_string(pay));
    EXPECT_TRUE(UIHandler::failed);
    EXPECT_TRUE(p.ui->failPanel->activeSelf());
    EXPECT_TRUE(p.ui->nativePnl->activeSelf());
    EXPECT_FALSE(p.ui->mainUIPanel->activeSelf());
    seen.insert(pay);
  }
  // The range holds 50 values. An even draw over 120 seeds hits about 45 of them, so 30 leaves a
  // wide margin.
  EXPECT_GT(seen.size(), 30u) << "the payout is drawn, not fixed";
}

TEST(UIHandler, StartsWithTheLevelsInstructionsAndTheStoredSoundAndPausesTheClock) {
  Panel p;
  // The index counts from zero: 1 picks the second instruction and is shown as level "2".
  PlayerData::SetLevelIndex(p.engine, 1);
  p.engine.prefs().setFloat("Sound", 0.25f);
  p.start();
  EXPECT_TRUE(p.ui->instructionPanel->activeSelf());
  EXPECT_EQ(p.ui->instruction_txt->text, "second");
  EXPECT_EQ(p.ui->levelNumber_txt->text, "2");
  EXPECT_FALSE(p.ui->nativePnl->activeSelf());
  // An assertion that ends the test, because the next line dereferences the source.
  ASSERT_TRUE(p.ui->Main_audiosource);
  EXPECT_FLOAT_EQ(p.ui->Main_audiosource->volume(), 0.25f);

  p.ui->PauseResume(true);
  EXPECT_TRUE(p.ui->pausePanel->activeSelf());
  EXPECT_EQ(p.engine.time().timeScale(), 0.f);
  // Moves the slider without its callback, so only the explicit SetSound() can carry 0.8 to the
  // stored key and the source.
  p.ui->Sound_slider->setValueWithoutNotify(0.8f);
  p.ui->SetSound();
  EXPECT_FLOAT_EQ(p.engine.prefs().getFloat("Sound"), 0.8f);
  EXPECT_FLOAT_EQ(p.ui->Main_audiosource->volume(), 0.8f);
  p.ui->PauseResume(false);
  EXPECT_FALSE(p.ui->pausePanel->activeSelf());
  EXPECT_FALSE(p.ui->nativePnl->activeSelf());
  EXPECT_EQ(p.engine.time().timeScale(), 1.f);

  p.ui->Success();
  EXPECT_TRUE(UIHandler::levelup);
  EXPECT_TRUE(p.ui->successPanel->activeSelf());
}

TEST(UIHandler, ALevelWithNoInstructionsForItsIndexStillStarts) {
  Panel p;
  PlayerData::SetLevelIndex(p.engine, 7);
  p.start();
  EXPECT_EQ(p.ui->levelNumber_txt->text, "8");
  EXPECT_EQ(p.ui->instruction_txt->text, "");
}

TEST(PlayerData, DeductsOnlyWhileTheBalanceIsAboveZero) {
  struct Case {
    int balance, deduct, after;
  };
  // The test is on the balance before the deduction, not on the result: 2 - 5 goes through and
  // ends at -3, while 0 and -3 stay as they are.
  for (Case c : {Case{10, 3, 7}, Case{2, 5, -3}, Case{0, 5, 0}, Case{-3, 5, -3}}) {
    SCOPED_TRACE(testing::Message() << c.balance << " - " << c.deduct);
    sb::Engine engine;
    engine.service<sb::Wallet>().setFunds("currency", c.balance);
    PlayerData::currency = 999;  // a stale copy from elsewhere never counts
    PlayerData::DeductCurrency(engine, c.deduct);
    EXPECT_EQ(engine.service<sb::Wallet>().getFunds("currency"), c.after);
    // The static copy is refreshed even when nothing is deducted: with a balance of 0 it goes from
    // 999 to 0.
    EXPECT_EQ(PlayerData::currency, c.after);
  }
}

TEST(PlayerData, KeepsItsBalanceInTheWalletAndItsIndicesInKeys) {
  sb::Engine engine;
  PlayerData::AddCurrency(engine, 40);
  PlayerData::AddCurrency(engine, 2);
  EXPECT_EQ(PlayerData::GetCurrency(engine), 42);
  PlayerData::startingCurrency = 5;
  PlayerData::ClearData(engine);
  EXPECT_EQ(engine.service<sb::Wallet>().getFunds("currency"), 5);
  // The field is static and outlives this engine, so it is put back for whatever test runs next.
  PlayerData::startingCurrency = 0;
  PlayerData::SetPlayerIndex(engine, 2);
  PlayerData::SetLevelIndex(engine, 3);
  PlayerData::SetChrecterIndex(engine, 4);
  EXPECT_EQ(engine.prefs().getInt("CurrentVehicle"), 2);
  EXPECT_EQ(engine.prefs().getInt("LevelIndex"), 3);
  EXPECT_EQ(engine.prefs().getInt("ChrecterIndex"), 4);
  EXPECT_EQ(PlayerData::GetLevelIndex(engine), 3);
  PlayerData::Unlock(engine, "Bike2");
  EXPECT_EQ(engine.prefs().getInt("Bike2"), 1);
}

}  // namespace
