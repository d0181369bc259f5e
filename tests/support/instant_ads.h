// Scenes with the game's ad services ready at once, for screens that offer a video.
#pragma once

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/harness/play_harness.h"

namespace sb::test {

/// Ads that load at once and run `adSeconds` (0: until the player closes or watches one out), with
/// `fillRate` (0..1) of the requests filled. The build list is a "Start" that holds only the mediation
/// manager, then `scenes`; "Start" runs half a second so that the manager is up before any screen asks.
void startWithInstantAds(sb::Engine& engine, sb::PlayHarness& play, std::vector<sb::SceneEntry> scenes,
                         double adSeconds = 0.5, double fillRate = 1);

}  // namespace sb::test
