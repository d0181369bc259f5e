// Command-line settings of the simulated services, laid over services.json.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sb {
class Engine;
}

namespace app {

/// Each override is "section.field=value" (for example "ads.fillRate=0.5" or "update.availability=
/// UpdateAvailable"); a value that reads as JSON is taken as JSON, otherwise as text. Applies them over the
/// data folder's services.json before any service starts. False, with a message, for a malformed override.
bool applyServiceOverrides(sb::Engine& engine, const std::vector<std::string>& overrides, std::ostream& err);

}  // namespace app
