// The state hash of a run.
#include "app/state_hash.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <variant>

#include "platform/core/engine.h"
#include "platform/store/atomic_file.h"
#include "platform/store/prefs.h"

namespace app {

namespace {
// Feeds the saved keys, progress files, scene name, seed and object positions one after another
// into a single running 64-bit value. The order of feeding counts as much as the content, so any
// change to the order, the rounding or the set of inputs gives other hashes for the same run.
struct Fnv {
  std::uint64_t h = 1469598103934665603ULL;
  void bytes(const void* p, std::size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ULL;
  }
  void text(const std::string& s) {
    bytes(s.data(), s.size());
    // The closing zero byte keeps "ab", "c" apart from "a", "bc".
    bytes("\0", 1);
  }
  void number(long long v) { bytes(&v, sizeof v); }
};
}  // namespace

std::uint64_t stateHash(sb::Engine& engine) {
  Fnv f;
  engine.prefs().forEach([&](const std::string& key, const sb::PrefValue& value) {
    f.text(key);
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          // Floats count to four decimals: 0.5 goes in as 5000.
          if constexpr (std::is_same_v<T, std::string>)
            f.text(v);
          else if constexpr (std::is_same_v<T, float>)
            f.number(std::llround(static_cast<double>(v) * 1e4));
          else
            f.number(v);
        },
        value);
  });
  const auto& folder = engine.application().persistentDataPath();
  // A missing file adds nothing. The name goes in before the content, so the same bytes under
  // another name hash differently.
  if (!folder.empty())
    for (const char* name : {"dayMode.dat", "nightMode.dat", "hillMode.dat", "parkingMode.dat", "carWash.dat", "rampMode.dat"})
    if (auto bytes = sb::readWholeFile(folder / name)) {
      f.text(name);
      f.text(*bytes);
    }
  if (auto* scene = engine.scenes().activeScene()) f.text(scene->name());
  // What the seed drives: two seeds give two hashes even where a short run shows no difference yet.
  f.number(static_cast<long long>(engine.random().seed()));
  engine.forEachObject([&](sb::Object& o) {
    const sb::Vector3 p = o.transform().position();
    // NaN and infinities have no meaningful rounded integer, so they count as 0.
    for (float c : {p.x, p.y, p.z}) f.number(std::isfinite(c) ? std::llround(c * 1000.0) : 0);
  });
  return f.h;
}

}  // namespace app
