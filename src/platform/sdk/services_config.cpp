// Reading services.json: every field is checked on its own, so one bad value never loses the others.
#include "platform/sdk/services_config.h"

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/formats/bounded_json.h"
#include "platform/store/safe_file.h"

namespace sb {
namespace {

using nlohmann::json;

/// Reads one field of `section` into `out` when present and acceptable; logs why otherwise.
class Reader {
 public:
  // Keeps references to the section and the log, so it must not outlive either. The prefix, such
  // as "ads.", makes a warning name the full field, "ads.fillRate".
  Reader(const json& section, std::string prefix, Log& log) : section_(section), prefix_(std::move(prefix)), log_(log) {}

  // Accepts any text, even one that is no known name: UpdateSdk, for instance, checks its
  // availability and error names only when it answers a request.
  void text(const char* key, std::string& out) {
    if (const json* v = field(key)) {
      if (v->is_string())
        out = v->get<std::string>();
      else
        bad(key, "a text");
    }
  }
  // Both bounds are included, and an integer such as 1 is accepted as well as 1.0. A value outside
  // the range is refused, not clamped.
  void number(const char* key, double& out, double min, double max) {
    if (const json* v = field(key)) {
      if (v->is_number() && v->get<double>() >= min && v->get<double>() <= max)
        out = v->get<double>();
      else
        bad(key, fmt(min, max));
    }
  }
  // A number written as 1e3 or 5.0 is parsed as floating point and refused. An unsigned value
  // above the signed 64-bit range turns negative on conversion and falls below `min`, which holds
  // because the callers pass 0 or more.
  void whole(const char* key, std::int64_t& out, std::int64_t min, std::int64_t max) {
    if (const json* v = field(key)) {
      if (v->is_number_integer() && v->get<std::int64_t>() >= min && v->get<std::int64_t>() <= max)
        out = v->get<std::int64_t>();
      else
        bad(key, "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    }
  }
  // Goes through the 64-bit overload, chosen by the type of `v`. Starting `v` from `out` means a
  // missing or refused field writes the default back unchanged, and the int bounds make the
  // narrowing cast exact.
  void whole(const char* key, int& out, int min, int max) {
    std::int64_t v = out;
    whole(key, v, min, max);
    out = static_cast<int>(v);
  }
  void flag(const char* key, bool& out) {
    if (const json* v = field(key)) {
      if (v->is_boolean())
        out = v->get<bool>();
      else
        bad(key, "true or false");
    }
  }
  void sequence(const char* key, std::vector<bool>& out) {
    if (const json* v = field(key)) {
      // Parsed into a local first, because parseOutcomeSequence() may leave part of the outcomes
      // behind on failure: "ok,maybe" has already stored one true when it gives up.
      std::vector<bool> parsed;
      if (v->is_string() && parseOutcomeSequence(v->get<std::string>(), parsed))
        out = std::move(parsed);
      else
        bad(key, "a text of \"ok\" and \"fail\" separated by commas");
    }
  }

 private:
  // Null means the key is absent, which keeps the default silently. A key present with a JSON null
  // is still returned, and the callers then report it as a wrong type.
  const json* field(const char* key) const {
    auto it = section_.find(key);
    return it == section_.end() ? nullptr : &*it;
  }
  void bad(const char* key, const std::string& expected) {
    log_.warning("services.json: " + prefix_ + key + " must be " + expected + "; the default is kept");
  }
  static std::string fmt(double min, double max) {
    return "a number from " + std::to_string(min) + " to " + std::to_string(max);
  }
  const json& section_;
  std::string prefix_;
  Log& log_;
};

// Absent and wrongly typed sections both give null, so fromJson() skips them alike, but only the
// wrong type is logged. The pointer refers into `root` and is valid only while that lives.
const json* section(const json& root, const char* key, Log& log) {
  auto it = root.find(key);
  if (it == root.end()) return nullptr;
  if (!it->is_object()) {
    log.warning(std::string("services.json: \"") + key + "\" must be an object; its defaults are kept");
    return nullptr;
  }
  return &*it;
}

constexpr double kLongest = 86400;  // seconds; longer waits are typing mistakes
/// Largest services.json read, in bytes; the real one is well under a kilobyte.
constexpr std::size_t kMaxServicesBytes = std::size_t{1} << 20;

}  // namespace

// Clears `out` first and may leave it partly filled when it returns false, so callers should use
// it only on success.
bool parseOutcomeSequence(const std::string& text, std::vector<bool>& out) {
  out.clear();
  std::size_t at = 0;
  // The `<=` gives the piece after a last comma its own turn: for "ok," the second round starts at
  // 3, the text's size, finds an empty word and fails. In "fail, ok" the second word is trimmed to
  // "ok", and `at` then becomes 9, past the size of 8.
  while (at <= text.size()) {
    std::size_t comma = text.find(',', at);
    if (comma == std::string::npos) comma = text.size();
    std::string word = text.substr(at, comma - at);
    const auto first = word.find_first_not_of(" \t");
    const auto last = word.find_last_not_of(" \t");
    word = first == std::string::npos ? "" : word.substr(first, last - first + 1);
    // An empty word is accepted only if the whole text is blank, which gives an empty sequence;
    // "ok,,fail" is refused.
    if (word == "ok")
      out.push_back(true);
    else if (word == "fail")
      out.push_back(false);
    else if (!(word.empty() && text.find_first_not_of(" \t") == std::string::npos))
      return false;
    at = comma + 1;
  }
  return true;
}

// Starts from the defaults and overwrites only what passes its check, so a partly wrong file still
// yields a complete configuration. Keys not named here are ignored without a warning.
ServicesConfig ServicesConfig::fromJson(const json& root, Log& log) {
  ServicesConfig c;
  if (!root.is_object()) {
    log.warning("services.json: the top level must be an object; defaults are used");
    return c;
  }
  if (const json* s = section(root, "ads", log)) {
    Reader r(*s, "ads.", log);
    AdSettings& a = c.ads;
    r.text("sdkKey", a.sdkKey);
    r.text("interstitialAdUnitId", a.interstitialAdUnitId);
    r.text("rewardedAdUnitId", a.rewardedAdUnitId);
    r.text("rewardedInterstitialAdUnitId", a.rewardedInterstitialAdUnitId);
    r.text("bannerAdUnitId", a.bannerAdUnitId);
    r.text("mrecAdUnitId", a.mrecAdUnitId);
    r.number("initDelaySeconds", a.initDelaySeconds, 0, kLongest);
    r.number("fillRate", a.fillRate, 0, 1);
    r.number("loadLatencySeconds", a.loadLatencySeconds, 0, kLongest);
    r.sequence("loadSequence", a.loadSequence);
    r.text("loadErrorCode", a.loadErrorCode);
    r.number("displayFailRate", a.displayFailRate, 0, 1);
    r.sequence("displaySequence", a.displaySequence);
    // The lower bound is -1 rather than 0 because a duration of 0 or less is a setting of its own:
    // the ad waits for the player.
    r.number("adDurationSeconds", a.adDurationSeconds, -1, kLongest);
    r.number("viewRefreshSeconds", a.viewRefreshSeconds, 1, kLongest);
    r.number("revenuePerImpression", a.revenuePerImpression, 0, 1000);
  }
  if (const json* s = section(root, "analytics", log)) {
    Reader r(*s, "analytics.", log);
    r.text("dependencyStatus", c.analytics.dependencyStatus);
    r.number("checkSeconds", c.analytics.checkSeconds, 0, kLongest);
    r.flag("writeFile", c.analytics.writeFile);
  }
  if (const json* s = section(root, "update", log)) {
    Reader r(*s, "update.", log);
    r.text("availability", c.update.availability);
    r.text("errorCode", c.update.errorCode);
    r.number("requestSeconds", c.update.requestSeconds, 0, kLongest);
    r.whole("availableVersionCode", c.update.availableVersionCode, 0, 1 << 30);
  }
  if (const json* s = section(root, "web", log)) {
    Reader r(*s, "web.", log);
    // The minimum lies just above zero, so a transfer cannot be configured with no time at all.
    r.number("timeoutSeconds", c.web.timeoutSeconds, 0.001, kLongest);
    r.whole("maxBytes", c.web.maxBytes, 1, std::int64_t{1} << 32);
  }
  if (const json* s = section(root, "promo", log)) {
    Reader r(*s, "promo.", log);
    r.text("storeDetailsUrl", c.promo.storeDetailsUrl);
  }
  return c;
}

// Every failure ends in the defaults, so callers need no error path. An empty folder or an absent
// file is normal and stays silent; the other failures are logged.
ServicesConfig ServicesConfig::load(const std::filesystem::path& folder, Log& log) {
  if (folder.empty()) return {};
  const auto path = folder / "services.json";
  SaveFileRead read = readSaveFile(path, kMaxServicesBytes);
  if (read.status == SaveFileStatus::Missing) return {};
  if (read.status == SaveFileStatus::NotAFile) {
    // A link or FIFO is no settings file; moved aside, it can neither block the start nor be read through.
    log.warning("services.json: " + read.problem + "; defaults are used");
    moveAside(path, log);
    return {};
  }
  if (read.status != SaveFileStatus::Ok) {
    log.warning("services.json: " + read.problem + "; defaults are used");
    return {};
  }
  json root;
  std::string problem;
  if (!parseBoundedJson(read.bytes, root, problem, {.maxDepth = 8, .maxBytes = kMaxServicesBytes})) {
    // The game never writes this file: it stays where it is for its author to mend.
    log.warning("services.json: " + problem + "; defaults are used");
    return {};
  }
  return fromJson(root, log);
}

// The file is read once, when this service is created; later edits to it have no effect on
// config(). Services that copy their section, as UpdateSdk does, do not see a later set() either.
ServicesSettings::ServicesSettings(Engine& engine)
    : Service(engine), config_(ServicesConfig::load(engine.application().persistentDataPath(), engine.log())) {}

}  // namespace sb
