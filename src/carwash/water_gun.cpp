// The water gun.
#include "carwash/water_gun.h"

#include "carwash/_2d_gameplay.h"
#include "carwash/_2d_tutorial.h"
#include "carwash/sound_manager.h"
#include "carwash/wash_find.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"

// Turns presses and drags into a jet that fades stains off the vehicle. A press starts StainTest
// on a timer while onDrag moves the gun's destination. When a stain lies near splash2, the test
// marks it, drops its name from LeftToBeCleaned and starts FadeStain, which reports to the
// gameplay after the fade. The tests depend on start having filled Stain and splash2.
WaterGun::WaterGun() {
  offset = {-0.08f, 0, 0};
  maxSpeed = 20;
  minSpeed = 5;
}

void WaterGun::declareOperations(sb::OperationBuilder<WaterGun>& ops) {
  ops.add("StainTest", &WaterGun::StainTest)
      .add("SwitchOffHolder", &WaterGun::SwitchOffHolder)
      .add("Activate", &WaterGun::Activate)
      .add("Deactivate", &WaterGun::Deactivate);
}

// With 20 segments, 0 and 1 weigh 80, 2 to 17 weigh 20, and 18 and 19 weigh their own index.
float WaterGun::segmentMass(int i, float /*previousMass*/) const {
  const float count = static_cast<float>(segmentCount);
  if (static_cast<float>(i) < 0.1f * count) return 80;
  if (static_cast<float>(i) < 0.9f * count) return 20;
  return static_cast<float>(i);
}

void WaterGun::start() {
  LeftToBeCleaned.clear();
  sb::Object* car = wash::car(engine());
  if (!car || !car->findChild("Mask/Stains/stain1")) {
    if (holder()) holder()->setActive(false);
    return;
  }
  // Entries end in a comma so that StainTest can erase a whole entry by name plus comma.
  LeftToBeCleaned = "stain1,stain2,stain3,stain4,stain5,";
  if (sb::Object* s = object().findChild("splash2")) splash2 = sb::Ref<sb::Object>(*s);
  for (int i = 0; i < 5; ++i)
    if (sb::Object* s = car->findChild("Mask/Stains/stain" + std::to_string(i + 1)))
      Stain[static_cast<std::size_t>(i)] = sb::Ref<sb::Object>(*s);
  buildHose();
  collectCompressorSprites("T1");
  SetVisible(false);
  transform().setPosition({0, 0, 0});
  destinationPos = {0, 0, 0};
}

void WaterGun::Activate() {
  // A Deactivate within the last second leaves a switch-off waiting, which would turn the holder
  // off under the gun just shown.
  cancelInvoke("SwitchOffHolder");
  bEnableDrag = true;
  if (holder()) holder()->setActive(true);
  SetVisible(true);
}

void WaterGun::Deactivate() {
  if (!holder() || !holder()->activeSelf()) return;
  if (anim) anim->setBool("clean", false);
  bEnableDrag = false;
  _2DTutorial::bPause = true;
  SetVisible(false);
  transform().setPosition({0, 0, 0});
  destinationPos = {0, 0, 0};
  invoke("SwitchOffHolder", 1);
}

void WaterGun::SwitchOffHolder() {
  if (holder()) holder()->setActive(false);
}

void WaterGun::onPointerDown(const sb::PointerEventData& e) {
  if (!bEnableDrag) return;
  // The first test comes half a second into the press, so a shorter tap cleans nothing.
  invokeRepeating("StainTest", 0.5f, 0.5f);
  bDrag = true;
  _2DTutorial::bPause = true;
  sb::Vector3 d = transform().position() - touchPoint(e.position);
  diffPos = {d.x, d.y, 0};
  if (anim) anim->setBool("clean", true);
  if (SoundManager::Instance) SoundManager::Instance->Play_Sound("Compressor");
}

void WaterGun::onDrag(const sb::PointerEventData& e) {
  if (!bEnableDrag || !bDrag) return;
  clampedDestination(e.position, -2.5f, 8, -2, 2.5f);
}

// Does not look at bEnableDrag, so a release after Deactivate still ends the repeat and the sound
// that the press began.
void WaterGun::onPointerUp(const sb::PointerEventData& /*e*/) {
  _2DTutorial::timeWaitToShowHelp = _2DTutorial::PeriodToShowHelp;
  _2DTutorial::bPause = false;
  bDrag = false;
  cancelInvoke("StainTest");
  if (anim) anim->setBool("clean", false);
  if (SoundManager::Instance) SoundManager::Instance->Stop_Sound("Compressor");
}

void WaterGun::StainTest() {
  if (!bDrag || !splash2) return;
  const auto jet = splash2->transform().position();
  for (int i = 0; i < 5; ++i) {
    const auto& stain = Stain[static_cast<std::size_t>(i)];
    if (bStain[static_cast<std::size_t>(i)] || !stain) continue;
    const auto p = stain->transform().position();
    if (sb::distance(sb::Vector2{p.x, p.y}, sb::Vector2{jet.x, jet.y}) >= distance) continue;
    // Marked before the fade begins, so a later test cannot pick the stain again and report it
    // twice.
    bStain[static_cast<std::size_t>(i)] = true;
    const std::string name = "stain" + std::to_string(i + 1) + ",";
    if (auto at = LeftToBeCleaned.find(name); at != std::string::npos) LeftToBeCleaned.erase(at, name.size());
    startCoroutine(FadeStain(i));
    break;
  }
}

// Alpha goes 1, 0.9 and so on to 0 over ten waits, about half a second, so the star comes later
// than the name leaves LeftToBeCleaned.
sb::Co WaterGun::FadeStain(int index) {
  sb::Ref<sb::Object> stain = Stain[static_cast<std::size_t>(index)];
  for (int i = 0; i <= 10; ++i) {
    if (stain)
      if (auto* s = stain->getComponent<sb::SpriteRenderer>()) s->color = {1, 1, 1, 1 - static_cast<float>(i) / 10};
    if (i < 10) co_await sb::WaitForSeconds(0.05f);
  }
  if (_2DGameplay::Instance) _2DGameplay::Instance->AddStarStains();
}
