// A seeded mutation loop over valid progress files: the reader must fail cleanly, never crash or over-read.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <memory>
#include <random>

#include "platform/formats/nrbf.h"
#include "platform/formats/nrbf_samples.h"

namespace sb {
namespace {

/// Upper bound on mutated inputs per run.
constexpr int kMaxInputs = 200'000;
/// Upper bound on the loop's wall time, in seconds; the sanitizer build reaches it before kMaxInputs.
constexpr auto kMaxDuration = std::chrono::seconds(10);
/// Fixed so that a failure reproduces.
constexpr std::uint64_t kSeed = 0x5c4001b05;

struct Seed {
  std::vector<std::uint8_t> bytes;
  /// Offsets of the int32 array lengths and of the library name's varint.
  std::vector<std::size_t> lengthFields;
};

Seed makeSeed(const LevelRecord& record, std::string_view library) {
  Seed seed{writeLevelRecord(record, library), {22}};
  // An array record starts 0f, then its id (3 or 4), then the length.
  for (std::size_t i = 0; i + 9 < seed.bytes.size(); ++i)
    if (seed.bytes[i] == 0x0f && (seed.bytes[i + 1] == 3 || seed.bytes[i + 1] == 4) && seed.bytes[i + 2] == 0)
      seed.lengthFields.push_back(i + 5);
  return seed;
}

void mutate(std::vector<std::uint8_t>& data, const Seed& seed, std::mt19937_64& rng) {
  auto pick = [&](std::size_t n) { return n == 0 ? std::size_t{0} : static_cast<std::size_t>(rng() % n); };
  auto hostile = [&]() -> std::int32_t {
    const std::int32_t values[] = {
        INT32_MAX, INT32_MIN, -1, 0, 1, 1 << 24, static_cast<std::int32_t>(data.size())};
    return values[pick(std::size(values))];
  };
  auto put32 = [&](std::size_t at, std::int32_t value) {
    for (int i = 0; i < 4 && at + i < data.size(); ++i)
      data[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
  };
  switch (rng() % 7) {
    case 0:
      if (!data.empty()) data[pick(data.size())] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
      break;
    case 1:
      if (!data.empty()) data[pick(data.size())] = static_cast<std::uint8_t>(rng());
      break;
    case 2:
      data.resize(pick(data.size()));
      break;
    case 3: {
      const auto at = static_cast<std::ptrdiff_t>(pick(data.size() + 1));
      std::vector<std::uint8_t> extra(1 + pick(8));
      for (auto& b : extra) b = static_cast<std::uint8_t>(rng());
      data.insert(data.begin() + at, extra.begin(), extra.end());
      break;
    }
    case 4: {
      if (data.empty()) break;
      const auto at = pick(data.size());
      const auto count = std::min(data.size() - at, 1 + pick(8));
      data.erase(data.begin() + static_cast<std::ptrdiff_t>(at),
                 data.begin() + static_cast<std::ptrdiff_t>(at + count));
      break;
    }
    case 5:
      put32(pick(data.size()), hostile());
      break;
    case 6: {
      const auto at = seed.lengthFields[pick(seed.lengthFields.size())];
      if (at == 22 && at < data.size()) {
        data[at] = static_cast<std::uint8_t>(rng() | 0x80);
      } else {
        put32(at, hostile());
      }
      break;
    }
  }
}

TEST(NrbfFuzz, MutatedFilesFailCleanly) {
  LevelRecord nulls;
  LevelRecord empties{std::vector<std::int32_t>{}, -1, std::vector<bool>{}, true};
  const std::vector<Seed> seeds = {
      makeSeed(test::referenceRecord(), kDefaultLibraryName),
      makeSeed(nulls, kDefaultLibraryName),
      makeSeed(empties, kDefaultLibraryName),
      makeSeed(test::hundredLevels(), kDefaultLibraryName),
      makeSeed(test::referenceRecord(), std::string(200, 'n')),
  };

  std::mt19937_64 rng(kSeed);
  const auto start = std::chrono::steady_clock::now();
  int accepted = 0;
  for (int n = 0; n < kMaxInputs; ++n) {
    if (n % 1024 == 0 && std::chrono::steady_clock::now() - start > kMaxDuration) break;
    const Seed& seed = seeds[rng() % seeds.size()];
    auto data = seed.bytes;
    const int edits = 1 + static_cast<int>(rng() % 3);
    for (int e = 0; e < edits; ++e) mutate(data, seed, rng);

    // An exactly sized heap block: the sanitizer build flags a read one byte past it.
    auto block = std::make_unique<std::uint8_t[]>(data.size());
    if (!data.empty()) std::memcpy(block.get(), data.data(), data.size());
    const auto result = readLevelRecord(std::span<const std::uint8_t>(block.get(), data.size()));

    ASSERT_NE(result.record.has_value(), result.error.has_value()) << "input " << n;
    if (result.error) {
      ASSERT_FALSE(result.error->check.empty());
      ASSERT_LE(result.error->offset, data.size()) << "input " << n;
      continue;
    }
    ++accepted;
    // What was accepted writes back to something that reads as the same record.
    const auto again = readLevelRecord(writeLevelRecord(*result.record, result.libraryName));
    ASSERT_TRUE(again.record) << "input " << n;
    ASSERT_EQ(*again.record, *result.record) << "input " << n;
  }
  // Value bytes mutate freely, so some inputs stay valid and the success path is exercised too.
  EXPECT_GT(accepted, 0);
}

}  // namespace
}  // namespace sb
