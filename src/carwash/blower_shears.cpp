// The leaf blower, the shears and the branch.
#include "carwash/blower_shears.h"

#include <algorithm>
#include <cmath>

#include "carwash/_2d_gameplay.h"
#include "carwash/_2d_tutorial.h"
#include "carwash/sound_manager.h"
#include "carwash/wash_find.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"

namespace {
/// seconds between the blower's tests
constexpr float kBlowPeriod = 0.3f;
/// seconds a blown pile stays for its leaves to fly
constexpr float kPileLinger = 1.5f;

// Depth is left out, so a pile's z never counts against the blower's reach.
float distance2D(sb::Vector3 a, sb::Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

void play(const char* s) {
  if (SoundManager::Instance) SoundManager::Instance->Play_Sound(s);
}
void stop(const char* s) {
  if (SoundManager::Instance) SoundManager::Instance->Stop_Sound(s);
}
}  // namespace

// Only the height is limited here; minX stays above maxX from DragTool, which leaves the blower
// free sideways.
LeafBlower::LeafBlower() {
  minY = -3;
  maxY = 3.5f;
}

// The name must stay the same as the string dragStarted gives to invokeRepeating and cancelInvoke.
void LeafBlower::declareOperations(sb::OperationBuilder<LeafBlower>& ops) { ops.add("TestClean", &LeafBlower::TestClean); }

void LeafBlower::awake() {
  if (sb::Object* a = object().findChild("Air")) {
    Air = sb::Ref<sb::Object>(*a);
    a->setActive(false);
  }
  if (sb::Object* t = object().findChild("Target")) target = sb::Ref<sb::Object>(*t);
  stop("Air");
}

// The piles are looked up once. While there is no vehicle the flag stays false, so a later enable
// tries again.
void LeafBlower::onEnable() {
  sb::Object* car = wash::car(engine());
  if (pilesTaken_ || !car) return;
  pilesTaken_ = true;
  for (int n = 1; n <= 5; ++n) {
    // Names count from 1 and the arrays from 0: "Leaves3" goes to psLeaves[2] and bLeaves[2].
    sb::Object* pile = car->findChild("Leaves/Leaves" + std::to_string(n));
    auto* ps = pile ? pile->getComponent<sb::ParticleSystem>() : nullptr;
    // A pile the vehicle lacks is one less to blow, never a crash.
    if (ps) psLeaves[static_cast<std::size_t>(n - 1)] = sb::Ref<sb::ParticleSystem>(*ps);
    else {
      bLeaves[static_cast<std::size_t>(n - 1)] = false;
      log().warning("Car wash: the leaf blower found no pile \"Leaves" + std::to_string(n) + "\"");
    }
  }
}

void LeafBlower::onDisable() {
  cancelInvoke();
  if (Air) Air->setActive(false);
  bDrag = false;
}

void LeafBlower::dragStarted() {
  // Cancelling first keeps two timers from running side by side. The first test then comes 0.3 s
  // after the press, not at once.
  cancelInvoke("TestClean");
  invokeRepeating("TestClean", kBlowPeriod, kBlowPeriod);
}

void LeafBlower::onDrag(const sb::PointerEventData& e) {
  DragTool::onDrag(e);
  // The base class checks the same flags for itself, so they are tested again here before the air
  // is switched on.
  if (!bEnableDrag || !bDrag) return;
  if (Air) Air->setActive(true);
  play("Air");
}

void LeafBlower::dragEnded() {
  if (Air) Air->setActive(false);
  cancelInvoke("TestClean");
}

// Runs on the timer while the blower is held and takes at most one pile per call, so piles lying
// together go 0.3 s apart. With the default reach of 1.3 m a pile 1.2 m away goes, and one at
// exactly 1.3 m stays.
void LeafBlower::TestClean() {
  if (!bDrag || !target) return;
  const sb::Vector3 blow = target->transform().position();
  for (std::size_t i = 0; i < 5; ++i) {
    auto& pile = psLeaves[i];
    if (!bLeaves[i] || !pile || distance2D(pile->transform().position(), blow) >= blowReach) continue;
    // Cleared at once because the pile's object lives on for kPileLinger; otherwise the next tests
    // would find it again and give more stars.
    bLeaves[i] = false;
    pile->play();
    // The leaves fly as particles; the drawn pile goes at once.
    for (auto* r : pile->object().getComponentsInChildren<sb::SpriteRenderer>()) r->setEnabled(false);
    engine().destroy(pile->object(), kPileLinger);
    if (_2DGameplay::Instance) _2DGameplay::Instance->AddStarLeaves();
    play("Leaves");
    break;
  }
}

void Branch::start() {
  speedx = static_cast<float>(random().range(-2, 2));
  speedy = 3;
}

// Speeds are per physics step, so no delta time is used. Gravity is added before the move: from
// speedy 3 the steps are 2.8, 2.6 and so on, and the branch climbs about 21 units in 15 steps
// before it falls.
void Branch::fixedUpdate() {
  if (!bCut) return;
  speedy += gravity;
  sb::Vector3 p = transform().localPosition();
  p.x += speedx;
  p.y += speedy;
  transform().setLocalPosition(p);
  if (p.y < dropOutY) engine().destroy(object());
}

Shears::Shears() {
  minY = -3;
  maxY = 3;
}

void Shears::onEnable() {
  sb::Object* car = wash::car(engine());
  sb::Object* branches = car ? car->findChild("Branches") : nullptr;
  // Marked as done only once the branches are found, so enabling the shears before the vehicle is
  // there does no harm to a later try.
  if (branchesTaken_ || !branches) return;
  branchesTaken_ = true;
  for (sb::Object* b : branches->children())
    if (!b->getComponent<Branch>()) b->addComponent<Branch>();
}

// A cut broken off by switching the shears off leaves them ready and the branch still to cut.
void Shears::onDisable() {
  bDrag = false;
  bEnableCut = bEnableDrag = true;
  // A branch that already has bCut set is falling and keeps cuttable off.
  if (cutting_ && !cutting_->bCut) cutting_->cuttable = true;
  cutting_ = {};
}

// Unlike the common drag this takes no diffPos: update uses the fixed offPos, so the shears glide
// to the same place beside the finger wherever they were gripped.
void Shears::onBeginDrag(const sb::PointerEventData& e) {
  if (!bEnableDrag) return;
  x = e.position.x;
  y = e.position.y;
  bDrag = true;
  _2DTutorial::bPause = true;
}

// Only the touch is stored. The move is made in update, so the shears go on catching up while the
// finger rests.
void Shears::onDrag(const sb::PointerEventData& e) {
  x = e.position.x;
  y = e.position.y;
}

void Shears::onEndDrag(const sb::PointerEventData& e) {
  // DragTool sends the pointer's release here as well, so the second of the two calls must find
  // bDrag false and do nothing.
  if (!bDrag) return;
  x = e.position.x;
  y = e.position.y;
  sb::Vector3 p = clamped(transform().position());
  transform().setPosition(p);
  bDrag = false;
  releaseHelp();
}

void Shears::update() {
  if (!bEnableDrag || !bDrag) return;
  const sb::Vector3 at = transform().position();
  sb::Vector3 goal = touchPoint() - offPos;
  goal.z = at.z;
  // Covers a share of the remaining gap: at 0.02 s a frame and a rate of 5 that is a tenth. The
  // clamp stops a frame longer than 0.2 s from overshooting the finger.
  transform().setPosition(clamped(at + (goal - at) * std::clamp(time().deltaTime() * followRate, 0.f, 1.f)));
}

// The blades meet a branch where the shears' reach overlaps the branch's drawing.
void Shears::fixedUpdate() {
  if (!bEnableCut || !bDrag) return;
  sb::Object* car = wash::car(engine());
  sb::Object* branches = car ? car->findChild("Branches") : nullptr;
  if (!branches) return;
  const sb::Vector3 p = transform().position();
  for (sb::Object* o : branches->children()) {
    auto* branch = o->getComponent<Branch>();
    auto* r = o->getComponent<sb::Renderer>();
    if (!branch || !r || !branch->cuttable || !o->activeInHierarchy()) continue;
    const sb::Bounds b = r->bounds();
    // The branch's box is widened by the blades' reach on both axes: with an extent of 1 and a
    // radius of 0.6 the shears cut from within 1.6 of its centre.
    if (std::abs(p.x - b.center.x) > b.extents.x + bladeRadius || std::abs(p.y - b.center.y) > b.extents.y + bladeRadius) continue;
    play("Shears");
    if (auto* anim = getComponent<sb::Animator>()) anim->setTrigger("Cut");
    startCoroutine(CutBranch(sb::Ref<Branch>(*branch)));
    bEnableDrag = false;
    return;
  }
}

// Glides to the branch, pauses, lets it drop and then gives the shears back. The branch is held as
// a Ref and tested again after the waits, since it may be gone by then.
sb::Co Shears::CutBranch(sb::Ref<Branch> branch) {
  bEnableCut = false;
  if (!branch) co_return;
  // Both flags change before the first wait, so the next fixedUpdate cannot start a second cut.
  branch->cuttable = false;
  cutting_ = branch;
  const sb::Vector3 start = transform().position();
  sb::Vector3 goal = branch->transform().position() - offPos2;
  goal.z = start.z;
  float t = 0;
  // Ten physics steps of 0.1 bring t to 1; the clamp takes off what float rounding may add.
  for (int step = 0; step < 10; ++step) {
    t += 0.1f;
    transform().setPosition(start + (goal - start) * std::clamp(t, 0.f, 1.f));
    co_await sb::WaitForFixedUpdate();
  }
  co_await sb::WaitForSeconds(0.2f);
  stop("Shears");
  play("Shears");
  if (branch) {
    // From here Branch::fixedUpdate moves the branch and destroys it.
    branch->bCut = true;
    removeEntry(BranchesToCut, branch->object().name());
  }
  if (_2DGameplay::Instance) _2DGameplay::Instance->AddStarBranch();
  co_await sb::WaitForSeconds(0.3f);
  // Forgotten before the shears are freed, so a later onDisable has no finished cut to undo.
  cutting_ = {};
  bEnableCut = true;
  bEnableDrag = true;
}
