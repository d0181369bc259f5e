// Speed of the progress file: encode and decode of a 100-level record, and saves to disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/formats/level_file.h"
#include "platform/formats/nrbf.h"

namespace sb {
namespace {

LevelRecord hundredLevels() {
  LevelRecord record{std::vector<std::int32_t>{}, 98765, std::vector<bool>{}, true};
  for (int i = 0; i < 100; ++i) {
    record.stars->push_back(i % 4);
    record.levels->push_back(i < 60);
  }
  return record;
}

void writeRecord(benchmark::State& state) {
  const auto record = hundredLevels();
  for (auto _ : state) benchmark::DoNotOptimize(writeLevelRecord(record));
}
BENCHMARK(writeRecord);

void readRecord(benchmark::State& state) {
  const auto bytes = writeLevelRecord(hundredLevels());
  for (auto _ : state) benchmark::DoNotOptimize(readLevelRecord(bytes));
}
BENCHMARK(readRecord);

void saveRecord(benchmark::State& state) {
  const AtomicWriteOptions options{.fsync = state.range(0) != 0, .keepBackup = state.range(1) != 0};
  const auto dir =
      std::filesystem::temp_directory_path() / ("sb-bench-progress-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto record = hundredLevels();
  Log log;
  log.setMemoryLimit(16);
  for (auto _ : state) {
    if (!saveLevelRecord(dir / "progress.dat", record, log, options)) state.SkipWithError("save failed");
  }
  std::filesystem::remove_all(dir);
}
// Without the backup shows what the hard link and its rename cost on top of the bare replacement.
BENCHMARK(saveRecord)->ArgNames({"fsync", "backup"})->Args({0, 1})->Args({1, 1})->Args({0, 0});

}  // namespace
}  // namespace sb
