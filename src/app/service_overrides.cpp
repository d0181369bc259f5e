// Laying command-line overrides over services.json.
#include "app/service_overrides.h"

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/sdk/services_config.h"
#include "platform/store/atomic_file.h"

namespace app {

// Starts from the services.json in the data folder, lays the overrides over it in order, so that a
// later one for the same field wins, and hands the merged settings over in one step at the end. A
// malformed override returns before that step and leaves the settings as they were. Without
// overrides nothing is read or set.
bool applyServiceOverrides(sb::Engine& engine, const std::vector<std::string>& overrides, std::ostream& err) {
  if (overrides.empty()) return true;
  nlohmann::json config = nlohmann::json::object();
  const auto& folder = engine.application().persistentDataPath();
  if (!folder.empty())
    if (auto text = sb::readWholeFile(folder / "services.json")) {
      // Parses without exceptions; broken JSON is not an object, so the empty one stays.
      auto parsed = nlohmann::json::parse(*text, nullptr, false);
      if (parsed.is_object()) config = std::move(parsed);
    }
  for (const std::string& o : overrides) {
    const auto eq = o.find('=');
    const auto dot = o.find('.');
    // The first dot must come before the first '=' with a field name between them: `ads.=1` has
    // them at 3 and 4 and is refused.
    if (eq == std::string::npos || dot == std::string::npos || dot == 0 || dot + 1 >= eq) {
      err << "schoolbus: --service expects section.field=value, not '" << o << "'\n";
      return false;
    }
    const std::string section = o.substr(0, dot), field = o.substr(dot + 1, eq - dot - 1), value = o.substr(eq + 1);
    auto parsed = nlohmann::json::parse(value, nullptr, false);
    // Indexing a missing section creates a null, which becomes an object here.
    if (!config[section].is_object()) config[section] = nlohmann::json::object();
    config[section][field] = parsed.is_discarded() ? nlohmann::json(value) : parsed;
  }
  engine.service<sb::ServicesSettings>().set(sb::ServicesConfig::fromJson(config, engine.log()));
  return true;
}

}  // namespace app
