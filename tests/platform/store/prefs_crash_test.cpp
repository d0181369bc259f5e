// A process killed at any moment while flushing leaves prefs.json whole: the old content or the new.
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/store/atomic_file.h"
#include "platform/store/prefs.h"
#include "store_fixture.h"

namespace sb::test {
namespace {

/// Keys rewritten on every flush; enough that a write takes a while to land.
constexpr int kKeys = 300;

std::string valueFor(int generation, int key) {
  return "generation " + std::to_string(generation) + " key " + std::to_string(key) + std::string(40, '.');
}

/// One generation: every key rewritten, then flushed.
void flushGeneration(Prefs& prefs, int generation) {
  for (int k = 0; k < kKeys; ++k) prefs.setString("key" + std::to_string(k), valueFor(generation, k));
  prefs.setInt("generation", generation);
  prefs.flush();
}

/// Flushes new generations until killed; writes a byte to `ready` once loaded, so start-up is not timed.
[[noreturn]] void flushForever(const std::filesystem::path& dir, int ready) {
  Log log;
  Prefs prefs(dir, log);
  prefs.setFsync(false);  // a killed process loses nothing that fsync would keep
  int generation = prefs.getInt("generation");
  if (write(ready, "r", 1) != 1) _exit(4);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < giveUp) flushGeneration(prefs, ++generation);
  _exit(3);
}

/// Microseconds one generation takes here, so kills spread over a few of them in any build.
long microsPerGeneration(const std::filesystem::path& dir) {
  Log log;
  Prefs prefs(dir, log);
  prefs.setFsync(false);
  constexpr int kRounds = 10;
  const auto start = std::chrono::steady_clock::now();
  for (int g = 1; g <= kRounds; ++g) flushGeneration(prefs, g);
  const auto spent = std::chrono::steady_clock::now() - start;
  return std::chrono::duration_cast<std::chrono::microseconds>(spent).count() / kRounds + 1;
}

/// The generation a whole file holds, or a failure naming what is torn.
::testing::AssertionResult wholeGeneration(const std::optional<std::string>& text, int& generation) {
  if (!text) return ::testing::AssertionFailure() << "unreadable";
  auto root = nlohmann::json::parse(*text, nullptr, false);
  if (root.is_discarded()) return ::testing::AssertionFailure() << "does not parse: " << text->size() << " bytes";
  const auto& keys = root["keys"];
  if (root["version"] != 1 || keys.size() != kKeys + 1) return ::testing::AssertionFailure() << "wrong shape";
  generation = keys["generation"]["value"].get<int>();
  for (int k = 0; k < kKeys; ++k)
    if (keys["key" + std::to_string(k)]["value"] != valueFor(generation, k))
      return ::testing::AssertionFailure() << "key" << k << " is not of generation " << generation;
  return ::testing::AssertionSuccess();
}

class PrefsCrash : public StoreFolder {};

TEST_F(PrefsCrash, KillsAtRandomMomentsNeverTearTheFile) {
  const auto file = dir_ / "prefs.json";
  std::mt19937 random(20261222);
  std::uniform_int_distribution<long> delayMicros(0, 3 * microsPerGeneration(dir_ / "calibration"));
  int lastGeneration = 0;
  int killsMidWrite = 0;
  for (int kill = 0; kill < 200; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) flushForever(dir_, ready[1]);
    char byte = 0;
    bool started = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    close(ready[1]);
    timespec pause{0, delayMicros(random) * 1000};
    nanosleep(&pause, nullptr);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(started && WIFSIGNALED(status)) << "the child stopped on its own";

    // Cleared each round so that a temporary seen here was left by this kill.
    if (std::filesystem::remove(atomicTempPath(file))) ++killsMidWrite;
    if (!std::filesystem::exists(file)) {
      ASSERT_EQ(lastGeneration, 0) << "prefs.json vanished";
      continue;
    }
    int generation = 0;
    ASSERT_TRUE(wholeGeneration(readWholeFile(file), generation));
    ASSERT_GE(generation, lastGeneration) << "went back in time";
    lastGeneration = generation;
    if (std::filesystem::exists(backupPath(file))) {
      int backupGeneration = 0;
      ASSERT_TRUE(wholeGeneration(readWholeFile(backupPath(file)), backupGeneration)) << "backup";
      EXPECT_LE(backupGeneration, generation);
    }
    Log log;
    Prefs prefs(dir_, log);
    ASSERT_TRUE(log.lines().empty()) << log.lines()[0].text;
  }
  EXPECT_GT(lastGeneration, 10) << "the child hardly ever finished a flush: the kills test little";
  EXPECT_GT(killsMidWrite, 0) << "no kill landed between writing the temporary and renaming it";
  RecordProperty("generations", lastGeneration);
  RecordProperty("killsMidWrite", killsMidWrite);
}

}  // namespace
}  // namespace sb::test
