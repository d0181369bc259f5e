// A hash of a run's final state, to compare two runs of the same script and seed.
#pragma once

#include <cstdint>

namespace sb {
class Engine;
}

namespace app {

/// FNV-1a over the persisted keys, the progress files in the data folder, the active scene's name and the
/// world positions of its objects (rounded to millimetres, so that the hash does not hang on float noise).
std::uint64_t stateHash(sb::Engine& engine);

}  // namespace app
