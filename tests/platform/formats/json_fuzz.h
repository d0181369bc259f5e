// A seeded, bounded mutation loop for JSON readers, shared by the fuzz tests of each save file's reader.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace sb::test {

/// Upper bound on mutated inputs per reader.
constexpr int kMaxInputs = 40'000;
/// Upper bound on each reader's loop, in seconds; the sanitizer build reaches it before kMaxInputs.
constexpr auto kMaxDuration = std::chrono::seconds(3);
/// Fixed so that a failure reproduces.
constexpr std::uint64_t kSeed = 0x15011f22;

/// Pieces a mutation splices in: the tokens and shapes that break readers.
inline const char* const kTokens[] = {"[",     "]",      "{",    "}",    "\"",         "\\",   ",",    ":",
                                      "1e400", "-1e400", "1e39", "-0",   "nan",         "null", "true", "2147483648",
                                      "18446744073709551616", "\"\\u0000\"", "\"\\ud800\"", "\xff", "0.0000001",
                                      "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["};

inline std::string mutate(std::string text, std::mt19937_64& rng) {
  auto pick = [&](std::size_t n) { return n == 0 ? std::size_t{0} : static_cast<std::size_t>(rng() % n); };
  const int edits = 1 + static_cast<int>(rng() % 4);
  for (int e = 0; e < edits; ++e) {
    switch (rng() % 5) {
      case 0:
        if (!text.empty()) text[pick(text.size())] = static_cast<char>(rng());
        break;
      case 1:
        text.insert(pick(text.size() + 1), kTokens[pick(std::size(kTokens))]);
        break;
      case 2:
        text.resize(pick(text.size() + 1));
        break;
      case 3: {
        const std::size_t from = pick(text.size()), length = pick(text.size() - from + 1);
        text.insert(pick(text.size() + 1), text.substr(from, length));
        break;
      }
      default: {
        const std::size_t from = pick(text.size());
        text.erase(from, pick(text.size() - from + 1));
      }
    }
  }
  return text;
}

/// Feeds `read` mutations of `seeds` until the bounds; returns how many inputs it read.
inline int fuzz(const std::vector<std::string>& seeds, const std::function<void(const std::string&)>& read) {
  std::mt19937_64 rng(kSeed);
  const auto stop = std::chrono::steady_clock::now() + kMaxDuration;
  int inputs = 0;
  for (; inputs < kMaxInputs && std::chrono::steady_clock::now() < stop; ++inputs) {
    std::string text = seeds[static_cast<std::size_t>(rng() % seeds.size())];
    const int rounds = 1 + static_cast<int>(rng() % 3);
    for (int r = 0; r < rounds; ++r) text = mutate(std::move(text), rng);
    read(text);
    if (::testing::Test::HasFailure()) {
      ADD_FAILURE() << "input: " << nlohmann::json(text).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
      break;
    }
  }
  return inputs;
}

}  // namespace sb::test
