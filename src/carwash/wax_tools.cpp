// The sponge, the cleaning cloth and the polisher.
#include "carwash/wax_tools.h"

#include <algorithm>

#include "carwash/_2d_gameplay.h"
#include "carwash/wash_find.h"
#include "platform/core/engine.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"

namespace {
/// seconds before a pass's first step and between its steps
constexpr float kPassStep = 0.05f;
/// steps of one fading pass
constexpr int kPassSteps = 6;

// The fading level of a spot after k passes (the cloth's and the polisher's).
float waxLevel(int k) { return (5.f * static_cast<float>(k) - 5.f) / 15.f; }

// Returns null when the vehicle, the spot or its renderer is absent, which setAlpha accepts. The
// passes call it again at each step instead of keeping a pointer across their waits.
sb::SpriteRenderer* spotImage(sb::Engine& e, const std::string& name) {
  sb::Object* car = wash::car(e);
  sb::Object* spot = car ? car->findChild("Mask/Wax/" + name) : nullptr;
  return spot ? spot->getComponent<sb::SpriteRenderer>() : nullptr;
}

// The clamp is needed because waxLevel(0) is -0.33, which takes the cloth's first pass below 0 and
// the polisher's above 1.
void setAlpha(sb::SpriteRenderer* r, float a) {
  if (r) r->color = {1, 1, 1, std::clamp(a, 0.f, 1.f)};
}
}  // namespace

// Accepts exactly Wax1 to Wax5: Wax3 gives index 2, while Wax0 and Wax10 give null. The result
// points into the caller's array, so writing through it changes the tool's counter.
int* waxSpot(std::array<int, 5>& status, const std::string& name) {
  if (name.size() != 4 || name.compare(0, 3, "Wax") != 0 || name[3] < '1' || name[3] > '5') return nullptr;
  return &status[static_cast<std::size_t>(name[3] - '1')];
}

Sponge::Sponge() {
  minY = -2;
  maxY = 3.2f;
}

void Sponge::onEnable() { foam(false); }

// Level at x 0, y 2; at x 1, y -2 the angle is -60 + 5 = -55.
bool Sponge::rotation(sb::Vector3 at, float& z) const {
  z = (at.y - 2) * 15 + at.x * 5;
  return true;
}

// The foam shows the finger is working the sponge.
void Sponge::foam(bool on) {
  for (auto* ps : object().getComponentsInChildren<sb::ParticleSystem>(true)) ps->emissionEnabled = on;
}

CleaningCloth::CleaningCloth() {
  minY = -2;
  maxY = 3.2f;
}

void CleaningCloth::declareOperations(sb::OperationBuilder<CleaningCloth>& ops) { ops.add("TestWax", &CleaningCloth::TestWax); }

// Filled here and not in onEnable, so switching the cloth off and on does not bring finished spots
// back into the list.
void CleaningCloth::awake() { LeftToBeCleaned = "Wax1,Wax2,Wax3,Wax4,Wax5,"; }

void CleaningCloth::onEnable() {
  // The art keeps the wax hidden; laid wax starts invisible and grows with the passes.
  sb::Object* car = wash::car(engine());
  // Done once, since a second run would wipe out wax already laid. Without a vehicle the flag
  // stays false and the next enable tries again.
  if (spotsTaken_ || !car) return;
  spotsTaken_ = true;
  for (int n = 1; n <= 5; ++n)
    if (sb::Object* spot = car ? car->findChild("Mask/Wax/Wax" + std::to_string(n)) : nullptr) {
      // Made invisible before the spot is switched on, so the art's own wax does not show.
      setAlpha(spot->getComponent<sb::SpriteRenderer>(), 0);
      spot->setActive(true);
    }
}

void CleaningCloth::onDisable() {
  cancelInvoke();
  stopAllCoroutines();
}

bool CleaningCloth::rotation(sb::Vector3 at, float& z) const {
  z = at.y * 15 + at.x * 5;
  return true;
}

void CleaningCloth::dragStarted() {
  // Clears an earlier repeat so that one timer runs per drag.
  cancelInvoke("TestWax");
  invokeRepeating("TestWax", 0.1f, 0.5f);
}

void CleaningCloth::dragEnded() { cancelInvoke("TestWax"); }

void CleaningCloth::TestWax() {
  if (!bDrag) return;
  sb::Object* car = wash::car(engine());
  if (sb::Object* hit = spotUnderTouch({car ? car->findChild("Mask/Wax") : nullptr}, "Wax"))
    startCoroutine(AddWax(hit->name()));
}

// Alpha by pass: k 0 stays at 0 after clamping, k 1 goes 0 to 0.25, k 2 goes 0.33 to 0.58, and k 3
// goes 0.67 to 0.92. A pass lasts about 0.3 seconds, less than the 0.5 between tests.
sb::Co CleaningCloth::AddWax(std::string name) {
  co_await sb::WaitForSeconds(kPassStep);
  int* status = waxSpot(waxStatus, name);
  if (!status) {
    log().warning("Car wash: the cloth found no wax spot \"" + name + "\"");
    co_return;
  }
  // Fresh wax opens the spot to the polisher, whose counter goes from -1 to 0, or back to 0 if
  // polishing had begun. Sparkles go out on the whole vehicle, not just on this spot.
  if (polisher) {
    polisher->StopSparcles();
    *waxSpot(polisher->waxStatus, name) = 0;
  }
  const int k = (*status)++;
  for (int i = 0; i < kPassSteps; ++i) {
    setAlpha(spotImage(engine(), name), waxLevel(k) + static_cast<float>(i) / 20);
    if (i + 1 < kPassSteps) co_await sb::WaitForSeconds(kPassStep);
  }
  if (k == 3) {
    removeEntry(LeftToBeCleaned, name);
    if (_2DGameplay::Instance) _2DGameplay::Instance->AddStarWaxCar();
  }
}

Polisher::Polisher() {
  minY = -2;
  maxY = 2.5f;
}

void Polisher::declareOperations(sb::OperationBuilder<Polisher>& ops) { ops.add("TestWax", &Polisher::TestWax); }

// Rebuilds the list from the counters the cloth has written: 0, -1, 2, -1, -1 gives "Wax1,Wax3,".
void Polisher::onEnable() {
  LeftToBeCleaned.clear();
  for (int n = 1; n <= 5; ++n)
    if (waxStatus[static_cast<std::size_t>(n - 1)] >= 0) LeftToBeCleaned += "Wax" + std::to_string(n) + ",";
  sb::Object* car = wash::car(engine());
  sb::Object* sparkles = car ? car->findChild("Sparkles") : nullptr;
  if (sparklesTaken_ || !sparkles) return;
  sparklesTaken_ = true;
  for (int n = 1; n <= 5; ++n)
    if (sb::Object* sp = sparkles->findChild("sp" + std::to_string(n)))
      if (auto* ps = sp->getComponent<sb::ParticleSystem>()) psSparkles[static_cast<std::size_t>(n - 1)] = sb::Ref<sb::ParticleSystem>(*ps);
}

void Polisher::onDisable() {
  cancelInvoke();
  stopAllCoroutines();
}

void Polisher::dragStarted() {
  cancelInvoke("TestWax");
  invokeRepeating("TestWax", 0.1f, 0.5f);
}

void Polisher::dragEnded() { cancelInvoke("TestWax"); }

// The art's sparkle is a star with its twinkle: it shows only while it emits.
void Polisher::sparkle(int index, bool on) {
  // The index counts from 0, so Wax1 uses entry 0. An entry that onEnable could not fill is
  // skipped.
  auto& ps = psSparkles[static_cast<std::size_t>(index)];
  if (!ps) return;
  ps->emissionEnabled = on;
  ps->object().setActive(on);
  if (on) ps->play();
}

void Polisher::StopSparcles() {
  for (int i = 0; i < 5; ++i) sparkle(i, false);
}

void Polisher::TestWax() {
  if (!bDrag) return;
  sb::Object* car = wash::car(engine());
  if (sb::Object* hit = spotUnderTouch({car ? car->findChild("Mask/Wax") : nullptr}, "Wax"))
    startCoroutine(CleanWax(hit->name()));
}

sb::Co Polisher::CleanWax(std::string name) {
  co_await sb::WaitForSeconds(kPassStep);
  int* status = waxSpot(waxStatus, name);
  // Must come before the increment, which would turn -1 into 0 and make a bare spot count as
  // waxed.
  if (!status || *status < 0) co_return;
  const int k = (*status)++;
  sb::SpriteRenderer* image = spotImage(engine(), name);
  // The alpha at the start of the pass is a ceiling, so polishing never brightens thin wax. With
  // wax at 0.25, passes k 0 to 2 change nothing, and k 3, running from 0.33 to 0.08, takes effect
  // from its third step, 0.23.
  const float before = image ? image->color.a : 0;
  for (int i = 0; i < kPassSteps; ++i) {
    const float a = (1 - waxLevel(k)) - static_cast<float>(i) / 20;
    if (a < before) setAlpha(spotImage(engine(), name), a);
    if (i + 1 < kPassSteps) co_await sb::WaitForSeconds(kPassStep);
  }
  if (k == 3) {
    // waxSpot has already accepted the name, so this index is 0 to 4.
    sparkle(name[3] - '1', true);
    if (_2DGameplay::Instance) _2DGameplay::Instance->AddStarPolishCar();
    *status = -1;
    removeEntry(LeftToBeCleaned, name);
  }
}
