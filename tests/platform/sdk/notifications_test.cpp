// Reminder notifications: kept across runs, replaced by id, cancelled, logged when due, safe against damaged files.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/engine.h"
#include "platform/sdk/notifications.h"
#include "platform/sdk/engine_in.h"
#include "support/temp_folder.h"
#include "platform/store/atomic_file.h"

namespace sb {
namespace {

// Runs the reminder service against a temporary folder and a clock the tests move by hand. open()
// builds an engine on that folder, and calling it again acts as a restart, so what is still
// scheduled afterwards must have come from disk. Ticking frames does not move the clock: a test
// first sets the time, then ticks to let the service notice what is due. The damage tests
// overwrite the saved file while no engine exists.
struct NotificationsTest : ::testing::Test {
  sb::test::TempFolder folder;
  std::int64_t clock = 1'000'000;
  std::unique_ptr<Engine> engine;
  Notifications* n = nullptr;
  NotificationsTest() { open(); }
  void open() {
    engine = std::make_unique<Engine>(sbtest::engineIn(folder.path()));
    // Fetched again on every open, since the old pointer belongs to the engine just replaced. The
    // clock has to be set again for the same reason.
    n = &engine->service<Notifications>();
    n->setClock([this] { return clock; });
  }
  void tickSeconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) engine->tick(1.0 / 60);
  }
};

TEST_F(NotificationsTest, ScheduledOnesSurviveARestartAndFireOnceWhenDue) {
  // The delay arrives as text and is read as seconds, so "86400" is one day.
  EXPECT_TRUE(n->call("SendNotification", {std::string("86400"), std::string("Please, help me clean my car"), 11223380}));
  n->sendNotification(60, "first", 7);
  // The same id replaces the earlier reminder along with its due time, which moves from 1,000,060
  // to 1,000,120. That leaves two scheduled, not three.
  n->sendNotification(120, "replaced", 7);
  ASSERT_EQ(n->scheduled().size(), 2u);
  open();
  ASSERT_EQ(n->scheduled().size(), 2u);
  // One second before the due time nothing may fire, not even the replaced reminder whose own time
  // has passed.
  clock += 119;
  tickSeconds(1.5);
  EXPECT_TRUE(n->delivered().empty());
  clock += 1;
  tickSeconds(1.5);
  EXPECT_EQ(n->delivered(), std::vector<std::string>{"replaced"});
  EXPECT_TRUE(engine->log().has("Notification 7: replaced"));
  tickSeconds(1.5);
  EXPECT_EQ(n->delivered().size(), 1u);
  EXPECT_TRUE(n->call("CancelNotification", {11223380}));
  // Reopening shows that both the delivery and the cancellation were saved.
  open();
  EXPECT_TRUE(n->scheduled().empty());
}

TEST_F(NotificationsTest, CallsThatDoNotFitAreRefusedAndLogged) {
  // Three kinds of misfit: a delay that is not a number, too few arguments and an unknown call
  // name. None may leave a reminder behind.
  EXPECT_FALSE(n->call("SendNotification", {std::string("soon"), std::string("m"), 1}));
  EXPECT_FALSE(n->call("SendNotification", {1}));
  EXPECT_FALSE(n->call("Vibrate", {}));
  EXPECT_TRUE(n->scheduled().empty());
  EXPECT_TRUE(engine->log().contains("notifications: no call Vibrate"));
}

TEST_F(NotificationsTest, ADamagedFileIsMovedAsideAndTheBackupUsed) {
  n->sendNotification(60, "kept", 1);
  n->sendNotification(90, "newer", 2);  // the first write is now the backup
  engine.reset();
  const auto file = folder.path() / "notifications.json";
  std::ofstream(file, std::ios::trunc) << "{\"notifications\": [{\"id\": \"x\"";
  open();
  // The backup is one write old, so "kept" returns and "newer" is lost.
  ASSERT_EQ(n->scheduled().size(), 1u);
  EXPECT_EQ(n->scheduled()[0].message, "kept");
  EXPECT_TRUE(engine->log().contains("is damaged"));
  int aside = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder.path()))
    aside += e.path().filename().string().rfind("notifications.json.bad-", 0) == 0;
  EXPECT_EQ(aside, 1) << "the damaged copy is kept for inspection";
}

TEST_F(NotificationsTest, DamagedWithNoBackupStartsEmpty) {
  engine.reset();
  std::ofstream(folder.path() / "notifications.json") << "[1, 2";
  open();
  EXPECT_TRUE(n->scheduled().empty());
  EXPECT_TRUE(engine->log().contains("no good copy"));
  // Starting empty must not block saving: a new reminder still survives the next restart.
  n->sendNotification(5, "fresh", 3);
  open();
  EXPECT_EQ(n->scheduled().size(), 1u);
}

}  // namespace
}  // namespace sb
