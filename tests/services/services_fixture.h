// An engine whose simulated services answer at once and in a fixed order, for the game's service components.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/sdk/services_config.h"
#include "support/temp_folder.h"

namespace sbtest {

/// Seconds per frame of the fixed headless frame.
constexpr double kFrame = 1.0 / 60;

struct ServicesFixture {
  sb::test::TempFolder folder;
  std::unique_ptr<sb::Engine> engine;

  /// `adjust` edits the settings before any service is created.
  explicit ServicesFixture(const std::function<void(sb::ServicesConfig&)>& adjust = {}) {
    sb::EngineDef def;
    def.dataFolder = folder.path();
    engine = std::make_unique<sb::Engine>(def);
    sb::ServicesConfig c;
    c.ads.initDelaySeconds = 0;
    c.ads.loadLatencySeconds = 0;
    c.ads.adDurationSeconds = 0;
    c.analytics.checkSeconds = 0;
    c.update.requestSeconds = 0;
    if (adjust) adjust(c);
    engine->service<sb::ServicesSettings>().set(c);
  }
  void run(double seconds, double frame = kFrame) {
    for (int i = 0; i < static_cast<int>(seconds / frame + 0.5); ++i) engine->tick(frame);
  }
};

}  // namespace sbtest
