// Cost of flushing a 1,000-key store, with and without fsync.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/store/prefs.h"

namespace {

/// Keys in the flushed store (count).
constexpr int kKeys = 1000;

/// A folder on the disk the game would use: SB_BENCH_DIR, else the system temp folder.
std::filesystem::path benchFolder() {
  const char* dir = std::getenv("SB_BENCH_DIR");
  std::filesystem::path base = dir && *dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
  return base / ("sb-bench-store-" + std::to_string(::getpid()));
}

void fillStore(sb::Prefs& prefs) {
  for (int i = 0; i < kKeys; ++i) {
    std::string key = "level" + std::to_string(i);
    switch (i % 3) {
      case 0: prefs.setInt(key + ".stars", i); break;
      case 1: prefs.setFloat(key + ".bestTime", static_cast<float>(i) * 1.37f); break;
      default: prefs.setString(key + ".vehicle", "bus-" + std::to_string(i * 7)); break;
    }
  }
}

void flushThousandKeys(benchmark::State& state) {
  const auto folder = benchFolder();
  std::filesystem::remove_all(folder);
  sb::Log log;
  sb::Prefs prefs(folder, log);
  prefs.setFsync(state.range(0) != 0);
  fillStore(prefs);
  prefs.flush();
  int tick = 0;
  for (auto _ : state) {
    prefs.setInt("tick", ++tick);  // one change makes the whole file due again
    if (!prefs.flush()) state.SkipWithError("flush failed");
  }
  state.SetLabel(state.range(0) ? "fsync" : "no fsync");
  std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(flushThousandKeys)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
