// A save stopped by SIGKILL at any one of its system calls, or failed there, loses no level and no key.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iostream>
#include <set>

#include "platform/formats/level_file.h"
#include "platform/store/prefs.h"
#include "platform/store/safe_file.h"
#include "screens/screen_game.h"
#include "state/level_manger.h"

namespace {

namespace fs = std::filesystem;
using screens_test::GameRun;

/// Levels of the day mode in the level-selection scene.
constexpr int kLevels = 9;
/// Calls tried per scenario at most; one save point takes about forty.
constexpr int kMaxCalls = 400;
/// Keys of the last completed save besides the ones a scenario changes.
constexpr int kFillerKeys = 40;

sb::LevelRecord partialRecord(int unlocked) {
  sb::LevelRecord r;
  r.stars = std::vector<std::int32_t>(kLevels, 0);
  r.levels = std::vector<bool>(kLevels, false);
  for (int i = 0; i < unlocked; ++i) (*r.levels)[static_cast<std::size_t>(i)] = true;
  for (int i = 0; i + 1 < unlocked; ++i) (*r.stars)[static_cast<std::size_t>(i)] = 3;
  return r;
}

/// The last completed save: keys on disk, and for `unlocked` > 0 a day-mode record with its backup.
void completedSave(const fs::path& folder, int unlocked) {
  {
    GameRun game(folder);
    game.prefs().setInt("coins", 100);
    game.prefs().setString("Mode", "City_Day");
    for (int k = 0; k < kFillerKeys; ++k) game.prefs().setFloat("filler" + std::to_string(k), static_cast<float>(k));
    ASSERT_TRUE(game.prefs().flush());
  }
  if (unlocked == 0) return;
  sb::Log log;
  ASSERT_TRUE(sb::saveLevelRecord(folder / "dayMode.dat", partialRecord(unlocked - 1), log));
  ASSERT_TRUE(sb::saveLevelRecord(folder / "dayMode.dat", partialRecord(unlocked), log));
}

/// What one scenario's save point does, in a game on its data folder.
struct Scenario {
  const char* name;
  /// Levels open in the last completed save (0: the mode's list was never opened).
  int unlocked;
  /// Whether the record is damaged after the stop too (a file lost on top of the interrupted save).
  bool damageAfter;
};

void PrintTo(const Scenario& s, std::ostream* out) { *out << s.name; }

/// The save point under test: the day list opened (its first visit writes the record) or a completion
/// recorded, then the store flushed as a scene change does.
void savePoint(GameRun& game, const Scenario& s) {
  game.prefs().setInt("SelectedMode", 0);
  game.open("LevelSelection");
  if (s.unlocked > 0) {
    game.prefs().setInt("Complete", s.unlocked + 1);
    LevelManger::ins->LevelCompleteWithoutSceneChange(3);
  }
  game.prefs().setInt("coins", 200);
  game.prefs().setInt("new", 1);
  game.prefs().flush();
}

/// Counted across the system calls of one child; the call numbered gStopAt is never made.
int gStopAt = 0, gCalls = 0;
int gFailWith = 0;
int stopAtTheChosenCall(const char*) {
  if (++gCalls == gStopAt) ::kill(::getpid(), SIGKILL);
  return 0;
}
int failTheChosenCall(const char*) { return ++gCalls == gStopAt ? gFailWith : 0; }

/// Runs the save point in a child that is killed before call `n`; true when the child finished first.
bool runKilledAt(const fs::path& folder, const Scenario& s, int n) {
  const pid_t child = fork();
  if (child == 0) {
    GameRun game(folder);
    gStopAt = n;
    gCalls = 0;
    // Before the list opens: its first visit saves while it opens.
    sb::setSystemCallObserver(stopAtTheChosenCall);
    savePoint(game, s);
    sb::setSystemCallObserver(nullptr);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return false;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed on its own";
  return true;
}

/// The next start: every level and key of the last completed save is there, the files are whole (old or
/// new, never a mix), and the next save point goes through and leaves no leftover.
void expectNothingLost(const fs::path& folder, const Scenario& s, const std::string& where) {
  SCOPED_TRACE(where);
  GameRun game(folder);
  sb::Prefs& prefs = game.prefs();
  const int coins = prefs.getInt("coins");
  EXPECT_TRUE(coins == 100 || coins == 200) << coins;
  EXPECT_EQ(prefs.getInt("new"), coins == 200 ? 1 : 0) << "keys of two saves mixed";
  EXPECT_EQ(prefs.getString("Mode"), "City_Day");
  for (int k = 0; k < kFillerKeys; ++k) EXPECT_EQ(prefs.getFloat("filler" + std::to_string(k), -1), k) << k;

  prefs.setInt("SelectedMode", 0);
  game.open("LevelSelection");
  LevelManger& store = *LevelManger::ins;
  // A first visit opens every level; a completion keeps at least the levels open before it.
  const int atLeast = s.unlocked == 0 ? kLevels : s.unlocked;
  for (int n = 1; n <= atLeast; ++n) EXPECT_TRUE(store.Levels.at(static_cast<std::size_t>(n - 1))) << "level " << n;
  const bool newRecord = s.unlocked > 0 && store.Levels.at(static_cast<std::size_t>(s.unlocked));
  if (s.unlocked > 0) { EXPECT_EQ(store.currentLevel, newRecord ? s.unlocked + 1 : s.unlocked); }

  store.Save();
  prefs.setInt("restarted", 1);
  EXPECT_TRUE(prefs.flush());
  EXPECT_EQ(prefs.saveHealth().failures(), 0u);
  for (const auto& entry : fs::directory_iterator(folder))
    EXPECT_FALSE(entry.path().extension() == ".tmp") << entry.path().filename() << " left behind";
}

class FaultMatrix : public ::testing::TestWithParam<Scenario> {};

TEST_P(FaultMatrix, AKillAtAnySystemCallOfASaveLosesNoLevelAndNoKey) {
  const Scenario& s = GetParam();
  int killPoints = 0;
  for (int n = 1; n <= kMaxCalls; ++n) {
    sb::test::TempFolder folder;
    completedSave(folder.path(), s.unlocked);
    if (runKilledAt(folder.path(), s, n)) break;  // the save point made fewer calls than n
    ++killPoints;
    if (s.damageAfter && fs::exists(folder.path() / "dayMode.dat"))
      std::ofstream(folder.path() / "dayMode.dat", std::ios::trunc) << "x";
    expectNothingLost(folder.path(), s, "killed before call " + std::to_string(n));
    if (HasFailure()) return;
  }
  ASSERT_GT(killPoints, 10) << "the save point made almost no calls: the hook is not on its path";
  ASSERT_LT(killPoints, kMaxCalls);
  std::cout << "fault matrix, " << s.name << ": " << killPoints << " kill points, every restart kept every level and key\n";
  RecordProperty("killPoints", killPoints);
}

class FailureMatrix : public ::testing::TestWithParam<Scenario> {};

TEST_P(FailureMatrix, AFailureAtAnySystemCallIsRetriedAtTheNextSavePoint) {
  const Scenario& s = GetParam();
  int failurePoints = 0;
  for (int n = 1; n <= kMaxCalls; ++n) {
    SCOPED_TRACE("call " + std::to_string(n) + " fails");
    sb::test::TempFolder folder;
    completedSave(folder.path(), s.unlocked);
    {
      GameRun game(folder.path());
      gStopAt = n;
      gCalls = 0;
      gFailWith = n % 2 ? ENOSPC : EIO;
      sb::setSystemCallObserver(failTheChosenCall);
      savePoint(game, s);
      sb::setSystemCallObserver(nullptr);
      if (gCalls < n) break;
      ++failurePoints;
      sb::SaveHealth& health = game.prefs().saveHealth();
      // Not every call's failure fails the save (a backup that cannot be kept, a folder not flushed).
      if (health.failures() > 0) { EXPECT_TRUE(health.takeNotice()) << "the player is told"; }
      EXPECT_FALSE(health.takeNotice()) << "once per run";
      game.prefs().setInt("later", 1);
      EXPECT_TRUE(game.prefs().flush()) << "the next save point";
      EXPECT_EQ(health.pending(), 0u) << "every failed save was written again";
    }
    GameRun next(folder.path());
    EXPECT_EQ(next.prefs().getInt("coins"), 200);
    EXPECT_EQ(next.prefs().getInt("later"), 1);
    sb::Log log;
    const auto record = sb::loadLevelRecord(folder.path() / "dayMode.dat", log);
    ASSERT_TRUE(record);
    EXPECT_EQ(*record, s.unlocked == 0 ? [] {
      sb::LevelRecord all;
      all.stars = std::vector<std::int32_t>(kLevels, 3);
      all.levels = std::vector<bool>(kLevels, true);
      return all;
    }() : partialRecord(s.unlocked + 1));
    if (HasFailure()) return;
  }
  std::cout << "failure matrix, " << s.name << ": " << failurePoints << " failing calls, each retried and saved\n";
  RecordProperty("failurePoints", failurePoints);
}

std::string scenarioName(const ::testing::TestParamInfo<Scenario>& info) {
  return std::string(info.param.unlocked == 0 ? "FirstVisit" : "Completion") +
         (info.param.damageAfter ? "ThenDamaged" : "");
}

const Scenario kFirstVisit{"first visit of the level list", 0, false};
const Scenario kCompletion{"level 3 completed", 3, false};

INSTANTIATE_TEST_SUITE_P(SavePoints, FaultMatrix,
                         ::testing::Values(kFirstVisit, Scenario{"first visit, record damaged after", 0, true},
                                           kCompletion),
                         scenarioName);
INSTANTIATE_TEST_SUITE_P(SavePoints, FailureMatrix, ::testing::Values(kFirstVisit, kCompletion), scenarioName);

}  // namespace
