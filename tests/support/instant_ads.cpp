// The ad settings for a test that wants its video now, and the start-up scene that carries the manager.
#include "support/instant_ads.h"

#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/sdk/services_config.h"
#include "services/ad_mediation_manager.h"

namespace sb::test {

void startWithInstantAds(sb::Engine& engine, sb::PlayHarness& play, std::vector<sb::SceneEntry> scenes,
                         double adSeconds, double fillRate) {
  sb::ServicesConfig c;
  c.ads.initDelaySeconds = 0;
  c.ads.loadLatencySeconds = 0;
  c.ads.adDurationSeconds = adSeconds;
  c.ads.fillRate = fillRate;
  engine.service<sb::ServicesSettings>().set(c);
  scenes.insert(scenes.begin(), sb::SceneEntry{"Start", [](sb::Engine& e) {
                                                 sb::build::object(e, "AdMediationManager").add<AdMediationManager>();
                                               }});
  engine.scenes().setBuildList(std::move(scenes));
  engine.scenes().switchNow(0);
  play.runSeconds(0.5);
}

}  // namespace sb::test
