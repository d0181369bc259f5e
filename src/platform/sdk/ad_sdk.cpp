// The simulated ad mediation service: outcomes come from the settings and a random stream split off the engine's.
#include "platform/sdk/ad_sdk.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "platform/core/engine.h"

namespace sb {
namespace {

// Simulates loading, showing and clicking ads: a request settles its outcome at once from the
// settings or the random stream, then queues the answer with after. update runs what has fallen
// due and deliver passes it to the handler, so no handler runs inside the call that caused it.
// Full-screen units go from Idle through Loading and Ready to Showing and back, with overlay_
// holding the single ad on screen. Banner and MREC views live in their own map and reload on a
// timer. Loads can succeed only after initialize has completed with a well-formed key.
constexpr const char* kErrorNames[] = {
    "Unspecified",        "NoFill",          "NetworkError",       "NetworkTimeout", "NoNetwork",
    "FullscreenAdAlreadyShowing", "FullscreenAdNotReady", "InvalidAdUnitId", "SdkNotInitialized", "DisplayFailed",
};

bool isFullscreen(AdFormat f) { return f == AdFormat::Interstitial || f == AdFormat::Rewarded || f == AdFormat::RewardedInterstitial; }

}  // namespace

// The code is used directly as the index, so kErrorNames has to stay in the order of the
// AdErrorCode enumerators.
const char* toString(AdErrorCode code) { return kErrorNames[static_cast<int>(code)]; }

// The match is exact, case included: "NoFill" is found, "nofill" gives nullopt.
std::optional<AdErrorCode> adErrorCodeFromName(std::string_view name) {
  for (int i = 0; i < static_cast<int>(std::size(kErrorNames)); ++i)
    if (name == kErrorNames[i]) return static_cast<AdErrorCode>(i);
  return std::nullopt;
}

const char* toString(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::RewardedInterstitial: return "rewarded interstitial";
    case AdFormat::Banner: return "banner";
    case AdFormat::MRec: return "MREC";
  }
  return "?";
}

bool isWellFormedSdkKey(std::string_view key) {
  if (key.size() != 86) return false;
  return std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

bool isWellFormedAdUnitId(std::string_view id) {
  if (id.size() != 16) return false;
  return std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Takes one value from the engine's stream as the seed; later draws use random_ alone, so the
// number of ads requested does not shift the engine's own random results.
AdSdk::AdSdk(Engine& engine) : Service(engine), random_(engine.random().nextBits()) {
  configure(engine.service<ServicesSettings>().config().ads);
}

void AdSdk::configure(AdSettings settings) {
  settings_ = std::move(settings);
  if (auto code = adErrorCodeFromName(settings_.loadErrorCode)) {
    loadError_ = *code;
  } else {
    engine().log().warning("ads: unknown load error code \"" + settings_.loadErrorCode + "\"; NoFill is used");
    loadError_ = AdErrorCode::NoFill;
  }
}

double AdSdk::now() const { return engine().time().realtimeSinceStartup(); }

// A negative delay counts as zero. A delay of zero still means the next update that collects due
// work, not an immediate call.
void AdSdk::after(double seconds, std::function<void()> run) {
  pending_.push_back(Pending{now() + std::max(0.0, seconds), order_++, std::move(run)});
}

void AdSdk::update(float) {
  // Only what is due now runs; anything those callbacks ask for waits for a later frame.
  const double t = now();
  // Due entries are moved out before any of them runs, because the callbacks may call after, and
  // growing pending_ would invalidate the iterators of this loop.
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->due <= t) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  // Sorts by due time, so after a long frame an entry due at 1.5 s runs before one due at 2.0 s
  // that was queued earlier. The stable sort keeps request order among equal times.
  std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.due < b.due; });
  for (auto& p : due) p.run();
}

// An exception from a handler ends here as a log entry naming the event, so the other callbacks
// due in the same update still run.
template <class F, class... A>
void AdSdk::deliver(const F& fn, const char* what, const A&... args) {
  if (!fn) return;
  try {
    fn(args...);
  } catch (const std::exception& e) {
    engine().log().error(std::string("ads: the ") + what + " handler failed: " + e.what());
  } catch (...) {
    engine().log().error(std::string("ads: the ") + what + " handler failed");
  }
}

void AdSdk::setSdkKey(std::string key) {
  // The key is a secret of the publisher's account: its text never reaches the log.
  if (!isWellFormedSdkKey(key))
    engine().log().error("ads: the SDK key is malformed (" + std::to_string(key.size()) +
                         " characters; 86 letters, digits, '_' or '-' expected); ads will not load");
  // A malformed key is stored too; the step queued by initialize checks it again and refuses it
  // there.
  sdkKey_ = std::move(key);
}

void AdSdk::initialize() {
  // initializing_ is not cleared afterwards, so this check holds both during the delay and once
  // the service is up.
  if (initializing_ || initialized_) return;
  initializing_ = true;
  after(settings_.initDelaySeconds, [this] {
    initialized_ = true;
    // The key is judged when the delay ends, not when initialize is called, so a key set in
    // between still counts. One set after this moment is not judged again.
    keyAccepted_ = isWellFormedSdkKey(sdkKey_);
    deliver(onInitialized_, "initialized", SdkConfiguration{keyAccepted_});
  });
}

FullscreenAdCallbacks& AdSdk::callbacks(AdFormat format) {
  switch (format) {
    case AdFormat::Rewarded: return fullscreen_[1];
    case AdFormat::RewardedInterstitial: return fullscreen_[2];
    default: return fullscreen_[0];
  }
}

AdViewCallbacks& AdSdk::viewCallbacks(AdFormat format) { return viewCallbacks_[format == AdFormat::MRec ? 1 : 0]; }

bool AdSdk::nextLoadSucceeds() {
  // Scripted outcomes come first, each used once, and full-screen and view loads draw on the same
  // list. With {true, false} the first load succeeds, the second fails and the third falls back to
  // fillRate.
  if (loadOutcomes_ < settings_.loadSequence.size()) return settings_.loadSequence[loadOutcomes_++];
  // The rates 1 and 0 are settled without a draw, so they leave the random stream where it was.
  if (settings_.fillRate >= 1) return true;
  if (settings_.fillRate <= 0) return false;
  return random_.value() < settings_.fillRate;
}

bool AdSdk::nextDisplaySucceeds() {
  if (displayOutcomes_ < settings_.displaySequence.size()) return settings_.displaySequence[displayOutcomes_++];
  if (settings_.displayFailRate <= 0) return true;
  if (settings_.displayFailRate >= 1) return false;
  // The rate here is that of failure, hence the reversed comparison: at 0.25 a draw of 0.1 fails
  // and a draw of 0.25 succeeds.
  return random_.value() >= settings_.displayFailRate;
}

AdInfo AdSdk::infoFor(const std::string& id, AdFormat format) const {
  return AdInfo{id, format, "Simulated", settings_.revenuePerImpression};
}

void AdSdk::warnMalformed(const std::string& adUnitId, AdFormat format) {
  // Each id is reported once, whether it came from a full-screen load or a view, so repeated loads
  // do not flood the log.
  if (!warned_.insert(adUnitId).second) return;
  engine().log().warning(std::string("ads: the ") + toString(format) + " ad unit id \"" + adUnitId +
                         "\" is not 16 lowercase hexadecimal digits; it never loads");
}

void AdSdk::loadAd(AdFormat format, const std::string& adUnitId) {
  if (!isFullscreen(format)) return;
  auto [it, fresh] = units_.try_emplace(adUnitId);
  Unit& unit = it->second;
  // An id first loaded as Rewarded keeps that format: loading it later as an interstitial still
  // answers through the rewarded callbacks.
  if (fresh) unit.format = format;
  if (unit.state != State::Idle) return;  // already loading, loaded or on screen
  // Counts accepted requests only; calls made while the unit is loading, ready or showing have
  // already returned.
  ++unit.loads;
  unit.state = State::Loading;

  AdError error;
  bool ok = false;
  // The outcome is fixed now and only reported later: a load asked for before initialization
  // completes fails even if it completes during the latency. The id and key checks come first so
  // that these failures use up neither a scripted outcome nor a random draw.
  if (!isWellFormedAdUnitId(adUnitId)) {
    warnMalformed(adUnitId, unit.format);
    error = {AdErrorCode::InvalidAdUnitId, "invalid ad unit id"};
  } else if (!initialized_ || !keyAccepted_) {
    error = {AdErrorCode::SdkNotInitialized, initialized_ ? "the SDK key was refused" : "the SDK is not initialized"};
  } else if (nextLoadSucceeds()) {
    ok = true;
  } else {
    error = {loadError_, "no ad to show"};
  }
  const AdFormat f = unit.format;
  after(settings_.loadLatencySeconds, [this, adUnitId, f, ok, error] {
    Unit& u = units_[adUnitId];
    if (u.state != State::Loading) return;
    // The state changes before the handler runs, so onLoaded can show the ad and onLoadFailed can
    // ask for another load straight away.
    u.state = ok ? State::Ready : State::Idle;
    if (ok)
      deliver(callbacks(f).onLoaded, "loaded", adUnitId, infoFor(adUnitId, f));
    else
      deliver(callbacks(f).onLoadFailed, "load failed", adUnitId, error);
  });
}

bool AdSdk::isAdReady(const std::string& adUnitId) const {
  auto it = units_.find(adUnitId);
  return it != units_.end() && it->second.state == State::Ready;
}

int AdSdk::loadRequests(const std::string& adUnitId) const {
  auto it = units_.find(adUnitId);
  return it == units_.end() ? 0 : it->second.loads;
}

void AdSdk::showAd(const std::string& adUnitId, std::string) {
  auto it = units_.find(adUnitId);
  if (it == units_.end()) {
    // An id that was never loaded has no format and so no callbacks to choose; the log is the only
    // answer.
    engine().log().warning("ads: show asked for the unknown ad unit \"" + adUnitId + "\"");
    return;
  }
  Unit& unit = it->second;
  const AdFormat f = unit.format;
  const AdInfo info = infoFor(adUnitId, f);
  // Everything is captured by value because the lambda outlives this call; message may stay a bare
  // pointer since the callers pass string literals.
  auto fail = [this, adUnitId, f, info](AdErrorCode code, const char* message) {
    after(0, [this, adUnitId, f, info, code, message] {
      deliver(callbacks(f).onDisplayFailed, "display failed", adUnitId, AdError{code, message}, info);
    });
  };
  // Tested before the unit's own state, and without changing it: a ready ad refused here stays
  // ready for a later show.
  if (overlay_) return fail(AdErrorCode::FullscreenAdAlreadyShowing, "another ad is on screen");
  if (unit.state != State::Ready) return fail(AdErrorCode::FullscreenAdNotReady, "the ad is not loaded");
  if (!nextDisplaySucceeds()) {
    unit.state = State::Idle;  // a failed show uses the ad up
    return fail(AdErrorCode::DisplayFailed, "the ad could not be displayed");
  }
  unit.state = State::Showing;
  overlay_ = AdOverlay{f, adUnitId, now()};
  // Ties the timer below to this showing. If ad 1 is closed early and ad 2 opens before the first
  // timer fires, showToken_ is 2, the timer holds 1, and ad 2 stays on screen.
  const std::uint64_t token = ++showToken_;
  // One queued step carries both reports, so displayed always comes before revenue paid.
  after(0, [this, adUnitId, f, info] {
    deliver(callbacks(f).onDisplayed, "displayed", adUnitId, info);
    deliver(callbacks(f).onRevenuePaid, "revenue paid", adUnitId, info);
  });
  // With a duration of zero or less no timer is set, and the ad stays until finishAd or
  // closeAdEarly is called.
  if (settings_.adDurationSeconds > 0)
    after(settings_.adDurationSeconds, [this, token] {
      if (overlay_ && showToken_ == token) finishAd();
    });
}

void AdSdk::finishAd() {
  if (!overlay_) return;
  endOverlay(overlay_->format != AdFormat::Interstitial);
}

void AdSdk::closeAdEarly() {
  if (overlay_) endOverlay(false);
}

// Needs an ad on screen: overlay_ is dereferenced unchecked, and both callers test it first.
void AdSdk::endOverlay(bool rewarded) {
  // Copied because the reset on the next line destroys the original, while the queued callbacks
  // still need its id and format.
  const AdOverlay shown = *overlay_;
  overlay_.reset();
  // The unit is free before the callbacks run, so an onHidden handler can load the same id again
  // at once.
  units_[shown.adUnitId].state = State::Idle;
  const AdInfo info = infoFor(shown.adUnitId, shown.format);
  after(0, [this, shown, info, rewarded] {
    // The reward is reported before hidden, so a handler for hidden can already tell whether one
    // was earned.
    if (rewarded) deliver(callbacks(shown.format).onReceivedReward, "received reward", shown.adUnitId, AdReward{}, info);
    deliver(callbacks(shown.format).onHidden, "hidden", shown.adUnitId, info);
  });
}

void AdSdk::clickAd() {
  if (!overlay_) return;
  // Copied because the ad may have closed by the time the click is delivered.
  const AdOverlay shown = *overlay_;
  after(0, [this, shown] {
    deliver(callbacks(shown.format).onClicked, "clicked", shown.adUnitId, infoFor(shown.adUnitId, shown.format));
  });
}

void AdSdk::createView(AdFormat format, const std::string& adUnitId, AdViewPosition position) {
  auto [it, fresh] = views_.try_emplace(adUnitId);
  // Set on every call, so creating an existing view again merely moves it and starts no second
  // load.
  it->second.view.position = position;
  if (!fresh) return;
  it->second.view.format = format;
  it->second.view.adUnitId = adUnitId;
  loadView(adUnitId);
}

void AdSdk::loadView(const std::string& adUnitId) {
  ViewUnit& v = views_[adUnitId];
  if (v.loading) return;
  v.loading = true;
  const AdFormat f = v.view.format;
  AdError error;
  bool ok = false;
  bool retry = true;
  if (!isWellFormedAdUnitId(adUnitId)) {
    warnMalformed(adUnitId, f);
    error = {AdErrorCode::InvalidAdUnitId, "invalid ad unit id"};
    retry = false;  // an id that is wrong stays wrong
  } else if (!initialized_ || !keyAccepted_) {
    // Unlike a malformed id this is retried, so a view created before initialize completes can
    // fill on a later refresh.
    error = {AdErrorCode::SdkNotInitialized, "the SDK is not initialized"};
  } else if (nextLoadSucceeds()) {
    ok = true;
  } else {
    error = {loadError_, "no ad to show"};
  }
  // The refresh timer starts when the answer arrives, so a cycle lasts latency plus refresh time:
  // 1 s and 30 s give a load about every 31 s.
  after(settings_.loadLatencySeconds, [this, adUnitId, f, ok, error, retry] {
    ViewUnit& u = views_[adUnitId];
    u.loading = false;
    const AdInfo info = infoFor(adUnitId, f);
    if (ok) {
      // Nothing clears this flag, so a later refresh that fails leaves the view loaded and
      // clickable.
      u.view.loaded = true;
      deliver(viewCallbacks(f).onLoaded, "loaded", adUnitId, info);
      // Every successful load of a visible view pays; one that loads while hidden pays when
      // setViewVisible shows it.
      if (u.view.visible) deliver(viewCallbacks(f).onRevenuePaid, "revenue paid", adUnitId, info);
    } else {
      deliver(viewCallbacks(f).onLoadFailed, "load failed", adUnitId, error);
    }
    // The view refreshes itself; whoever created it schedules nothing.
    if (retry) after(settings_.viewRefreshSeconds, [this, adUnitId] { loadView(adUnitId); });
  });
}

void AdSdk::setViewVisible(const std::string& adUnitId, bool visible) {
  auto it = views_.find(adUnitId);
  if (it == views_.end()) {
    engine().log().warning("ads: no view was created for the ad unit \"" + adUnitId + "\"");
    return;
  }
  ViewUnit& v = it->second;
  if (visible == v.view.visible) return;
  v.view.visible = visible;
  if (!visible) return;
  ++v.shows;
  // A view shown before its first load pays nothing here; the load's own answer pays once it
  // arrives.
  if (v.view.loaded) {
    const AdFormat f = v.view.format;
    after(0, [this, adUnitId, f] {
      deliver(viewCallbacks(f).onRevenuePaid, "revenue paid", adUnitId, infoFor(adUnitId, f));
    });
  }
}

// Entries of views_ are not erased and map nodes do not move, so the pointer stays valid for the
// service's lifetime and its contents follow later changes.
const AdView* AdSdk::view(const std::string& adUnitId) const {
  auto it = views_.find(adUnitId);
  return it == views_.end() ? nullptr : &it->second.view;
}

int AdSdk::viewShowCount(const std::string& adUnitId) const {
  auto it = views_.find(adUnitId);
  return it == views_.end() ? 0 : it->second.shows;
}

void AdSdk::clickView(const std::string& adUnitId) {
  auto it = views_.find(adUnitId);
  if (it == views_.end() || !it->second.view.visible || !it->second.view.loaded) return;
  const AdFormat f = it->second.view.format;
  after(0, [this, adUnitId, f] { deliver(viewCallbacks(f).onClicked, "clicked", adUnitId, infoFor(adUnitId, f)); });
}

}  // namespace sb
