// The car-wash bot.
#include "carwash/wash_bot.h"

#include <algorithm>
#include <memory>
#include <string>

#include "carwash/_2d_game_data.h"
#include "carwash/_2d_gameplay.h"
#include "carwash/_2d_tutorial.h"
#include "carwash/blower_shears.h"
#include "carwash/button_select_tool.h"
#include "carwash/gas_pump.h"
#include "carwash/pointer_hand.h"
#include "carwash/tire_pump.h"
#include "carwash/tool_ids.h"
#include "carwash/wash_find.h"
#include "carwash/water_gun.h"
#include "carwash/wax_tools.h"
#include "carwash/wheel_brush.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace {
// Seconds the bot gives one tool before it moves on (a person would give up too).
constexpr float kToolPatience = 40;
// Seconds the bot keeps the finger on one piece of work before it tries the next.
constexpr float kTargetPatience = 12;
}  // namespace

// The handle keeps a second run from starting beside the first. onDisable() empties it, so
// enabling the bot again plays from the beginning.
void WashBot::onEnable() {
  if (!run_) run_ = startCoroutine(play());
}

// The run can be cut off at any wait, also in the middle of a drag, so the button is released here
// to keep it from staying down.
void WashBot::onDisable() {
  if (run_) stopCoroutine(run_);
  run_ = {};
  press(false);
}

void WashBot::note(std::string step) {
  log().info("Car wash bot: " + step);
  // The text is moved into the list only after it has been logged, as it must not be read after
  // the move.
  steps_.push_back(std::move(step));
}

void WashBot::press(bool down) { input().setPointerButton(0, down); }

std::optional<sb::Vector2> WashBot::screenOfWorld(sb::Vector3 world) const {
  sb::Camera* cam = sb::Camera::main(engine());
  if (!cam) return std::nullopt;
  const sb::Vector3 s = cam->worldToScreenPoint(world);
  return sb::Vector2{s.x, s.y};
}

// An interface object gives the centre of its screen rectangle; anything else is projected through
// the main camera, and gives nothing when there is none.
std::optional<sb::Vector2> WashBot::screenOf(const sb::Object& o) const {
  if (auto* rt = o.getComponent<sb::RectTransform>()) return rt->screenRect().center();
  return screenOfWorld(o.transform().position());
}

// Asks the event system who would receive a click at this point and walks up from there. A hit on
// a child, such as a button's label, counts for the button, while another object lying on top
// makes the answer false.
bool WashBot::lands(sb::Vector2 screen, sb::Object& o) const {
  if (!o.activeInHierarchy()) return false;
  sb::Object* hit = engine().service<sb::EventSystem>().receiverAt(screen, sb::kPointerClick);
  for (sb::Object* p = hit; p; p = p->parent())
    if (p == &o) return true;
  return false;
}

bool WashBot::reachable(sb::Object& o) const {
  auto at = screenOf(o);
  return at && lands(*at, o);
}

// pointer_ mirrors the position given to the input, because stepTowards() and foamVehicle()
// measure from it. All pointer moves go through here, and each costs one frame.
sb::Co WashBot::pointerTo(sb::Vector2 screen) {
  pointer_ = screen;
  input().setPointerPosition(screen);
  co_await sb::NextFrame();
}

sb::Co WashBot::waitSeconds(float seconds) {
  // Real frames, so the bot keeps its own pace whatever the time scale.
  const double until = time().unscaledTime() + seconds;
  while (time().unscaledTime() < until) co_await sb::NextFrame();
}

// Gives up without a sign after 900 frames, about 15 seconds at 60 frames a second, or when the
// object is gone. Callers have to check the reference again afterwards.
sb::Co WashBot::waitReachable(sb::Ref<sb::Object> o) {
  for (int frames = 0; o && !reachable(*o) && frames < 60 * 15; ++frames) co_await sb::NextFrame();
}

// Move, press and release each get a frame of their own, so the input is never pressed and
// released within the same frame.
sb::Co WashBot::tapAt(sb::Vector2 screen) {
  co_await pointerTo(screen);
  press(true);
  co_await sb::NextFrame();
  press(false);
  co_await sb::NextFrame();
}

sb::Co WashBot::clickObject(sb::Object& target) {
  // The plain reference is not used after a wait, as the object may be destroyed meanwhile; the
  // handle can be tested.
  sb::Ref<sb::Object> o(target);
  co_await waitReachable(o);
  if (!o) co_return;
  if (const auto at = screenOf(*o)) co_await tapAt(*at);
}

// While the tutorial has not been shown, this waits for the help hand to point at the target and
// taps where its finger is, which also tries out the hand's aim. If there is no hand, or it does
// not point there within handPatience seconds, the target is clicked at its own centre.
sb::Co WashBot::tapFollowingHand(sb::Object& target) {
  sb::Ref<sb::Object> o(target);
  co_await waitReachable(o);
  sb::Object* handObject = engine().find("TutorialCanvas/Hand");
  auto* hand = handObject ? handObject->getComponent<PointerHand>() : nullptr;
  if (_2DGameData::TutorialShown == 0 && hand) {
    sb::Ref<PointerHand> ref(*hand);
    const double until = time().unscaledTime() + handPatience;
    while (o && ref && time().unscaledTime() < until) {
      // The hand must be almost fully faded in before its fingertip counts, so a hand still
      // appearing or leaving is not followed.
      const auto tip = ref->shown() > 0.9f ? ref->fingertipOnScreen() : std::nullopt;
      if (tip && lands(*tip, *o)) {
        note("follows the hand to " + o->name());
        co_await tapAt(*tip);
        co_return;
      }
      co_await sb::NextFrame();
    }
  }
  if (o) co_await clickObject(*o);
}

// Plays a whole wash in order: tools 1 to 7, the next button, tools 8 to 11, the next button
// again, then the test drive with the pedal held. Fixed waits leave room for the scene's changes
// in between, and the waits for buttons are limited in frames.
sb::Co WashBot::play() {
  note("started");
  _2DGameplay* flow = _2DGameplay::Instance.get();
  if (!flow) {
    note("no wash on this screen");
    co_return;
  }
  co_await waitSeconds(4.5f);
  co_await washHalf(*flow, 1, 7);
  // A button that is not set counts as not ready. The wait ends after 600 frames at the latest,
  // about ten seconds at 60 frames a second.
  for (int frames = 0; !(flow->ButtonNext && flow->ButtonNext->activeInHierarchy()) && frames < 600; ++frames)
    co_await sb::NextFrame();
  note("first half done");
  co_await tapFollowingHand(*flow->ButtonNext);
  co_await waitSeconds(9.f);
  co_await washHalf(*flow, 8, 11);
  for (int frames = 0; !(flow->ButtonNext && flow->ButtonNext->activeInHierarchy()) && frames < 600; ++frames)
    co_await sb::NextFrame();
  note("second half done");
  co_await tapFollowingHand(*flow->ButtonNext);
  for (int frames = 0; !(flow->btnGasPedal && flow->btnGasPedal->activeInHierarchy()) && frames < 60 * 20; ++frames)
    co_await sb::NextFrame();
  if (flow->btnGasPedal) {
    note("test drive");
    if (auto at = screenOf(*flow->btnGasPedal)) co_await pointerTo(*at);
    // The button stays down for the full twelve seconds, since the pedal is held and not tapped.
    press(true);
    co_await waitSeconds(12);
    press(false);
    co_await sb::NextFrame();
  }
  note("waiting for the drive to end");
}

// Tool ids start at 1 and the name table at 0, so id 1 looks up the first name. Both ends of the
// range are included and must stay within 1 to 11. A tool whose button is not found is skipped
// without a note.
sb::Co WashBot::washHalf(_2DGameplay& flow, int from, int to) {
  for (int id = from; id <= to; ++id) {
    sb::Object* button = engine().find(wash::kToolButtonNames[static_cast<std::size_t>(id - 1)]);
    if (!button) continue;
    co_await tapFollowingHand(*button);
    co_await waitSeconds(0.3f);
    co_await useTool(flow, id);
    note("tool " + std::to_string(id) + " done with " + std::to_string(flow.stars(id)) + " stars");
    co_await waitSeconds(1.2f);
  }
}

// Picks the way of working for each tool. Without a tool object it returns at once, and washHalf()
// still notes the stars for that id.
sb::Co WashBot::useTool(_2DGameplay& flow, int id) {
  sb::Object* tool = flow.toolObject(id);
  if (!tool) co_return;
  // These two helpers capture nothing, so they convert to the plain function pointer that rubWax()
  // takes. They let one routine serve the cloth and the polisher, which are different types with a
  // list each.
  auto clothList = [](sb::Object& o) -> const std::string* {
    auto* c = o.getComponent<CleaningCloth>();
    return c ? &c->LeftToBeCleaned : nullptr;
  };
  auto polisherList = [](sb::Object& o) -> const std::string* {
    auto* p = o.getComponent<Polisher>();
    return p ? &p->LeftToBeCleaned : nullptr;
  };
  switch (id) {
    case 1: co_await blowLeaves(*tool); break;
    case 2: co_await cutBranches(*tool); break;
    case 3: co_await sprayAt(*tool, "splash/testPos", "Mask/Dirt", false); break;
    case 4: co_await sprayAt(*tool, "splash2", "Mask/Stains", true); break;
    case 5: co_await scrubWheels(*tool); break;
    case 6: co_await foamVehicle(flow, *tool); break;
    case 7: {
      // The brush runs by itself; the bot only waits for it.
      const double until = time().unscaledTime() + kToolPatience;
      // The loop below ends as soon as the tutorial state is not "rotating_brush", so this second
      // gives the state time to be set. It counts towards the tool's patience.
      co_await waitSeconds(1);
      while (_2DTutorial::tutorialState == "rotating_brush" && time().unscaledTime() < until) co_await sb::NextFrame();
      break;
    }
    case 8: co_await rubWax(*tool, clothList); break;
    case 9: co_await rubWax(*tool, polisherList); break;
    case 10: co_await pumpTyres(*tool); break;
    case 11: co_await fillTank(*tool); break;
    default: break;
  }
}

// Limits the finger to dragPixelsPerFrame each frame, so tools are dragged and do not jump. With a
// limit of 30 and 100 pixels to go it moves 30, 30, 30 and then the last 10. A distance of zero
// takes the direct branch and never divides.
sb::Co WashBot::stepTowards(sb::Vector2 at) {
  const sb::Vector2 step = at - pointer_;
  const float len = step.magnitude();
  co_await pointerTo(len > dragPixelsPerFrame ? pointer_ + step * (dragPixelsPerFrame / len) : at);
}

// The shared drag behind most tools: press on the tool, carry it to each target in turn while that
// target is pending, hold if asked, then release. The targets supply both the aim and the test for
// being done, so this needs no knowledge of the tool.
sb::Co WashBot::chase(sb::Object& toolObject, std::vector<BotTarget> targets, float holdSeconds) {
  sb::Ref<sb::Object> tool(toolObject);
  co_await sb::NextFrame();
  if (!tool || !tool->activeInHierarchy()) co_return;
  auto start = screenOf(*tool);
  if (!start) co_return;
  co_await pointerTo(*start);
  press(true);
  co_await sb::NextFrame();
  const double until = time().unscaledTime() + kToolPatience;
  for (const BotTarget& target : targets) {
    // A target gets its own patience, but never more than the tool has left. If none of five
    // targets finished, the first three would get 12 seconds each, the fourth about 4 and the
    // fifth none.
    const double giveUp = std::min(until, time().unscaledTime() + kTargetPatience);
    while (tool && tool->activeInHierarchy() && target.pending() && time().unscaledTime() < giveUp) {
      // The aim is asked for again every frame, because the tool and its parts move during the
      // drag. No aim ends this target only; the next one is still tried.
      const auto aim = target.aim();
      const auto at = aim ? screenOfWorld(*aim) : std::nullopt;
      if (!at) break;
      co_await stepTowards(*at);
    }
  }
  if (holdSeconds > 0) co_await waitSeconds(holdSeconds);
  // Reached after every way out of the loop, so the drag always ends with a release unless the run
  // itself is stopped, which onDisable() handles.
  press(false);
  co_await sb::NextFrame();
}

// Serves two sprays whose spots differ in name: "Dirt1" to "Dirt5", or "stain1" to "stain5" for
// the gun. jetPath is kept as a bare pointer across the waits, so it must outlive the chase;
// useTool() passes literals.
sb::Co WashBot::sprayAt(sb::Object& nozzleObject, const char* jetPath, const char* spotsPath, bool gun) {
  sb::Ref<sb::Object> nozzle(nozzleObject);
  // The nozzle may become active some frames after its button is tapped, so up to 30 frames are
  // allowed for it.
  for (int frames = 0; frames < 30 && !(nozzle && nozzle->activeInHierarchy()); ++frames) co_await sb::NextFrame();
  co_await waitSeconds(0.5f);
  sb::Object* car = wash::car(engine());
  sb::Object* spots = car ? car->findChild(spotsPath) : nullptr;
  if (!nozzle || !spots) co_return;
  std::vector<BotTarget> targets;
  for (std::size_t i = 0; i < 5; ++i) {
    sb::Object* s = spots->findChild((gun ? "stain" : "Dirt") + std::to_string(i + 1));
    if (!s) continue;
    sb::Ref<sb::Object> spot(*s);
    targets.push_back({[nozzle, spot, jetPath]() -> std::optional<sb::Vector3> {
                         sb::Object* jet = nozzle && spot ? nozzle->findChild(jetPath) : nullptr;
                         if (!jet) return std::nullopt;
                         // Aim so that the jet's point, not the nozzle, lands on the spot.
                         return spot->transform().position() - (jet->transform().position() - nozzle->transform().position());
                       },
                       [nozzle, spot, gun, i] {
                         auto* gunTool = gun && nozzle ? nozzle->getComponent<WaterGun>() : nullptr;
                         // The gun reports a finished stain through its bStain entry. The other
                         // spray has no such flag read here, so its spot stays pending while the
                         // reference holds and otherwise ends by patience.
                         return spot && !(gunTool && gunTool->bStain[i]);
                       }});
  }
  co_await chase(*nozzle, std::move(targets), 0.7f);
}

// left returns the tool's list of remaining spots, or null if the expected component is not there;
// null counts as nothing left to do.
sb::Co WashBot::rubWax(sb::Object& toolObject, const std::string* (*left)(sb::Object&)) {
  sb::Ref<sb::Object> tool(toolObject);
  sb::Object* car = wash::car(engine());
  sb::Object* spots = car ? car->findChild("Mask/Wax") : nullptr;
  if (!spots) co_return;
  // One counter is shared by all the spots and by every copy of their functions, so the rubbing
  // pattern runs on from spot to spot.
  auto frame = std::make_shared<int>(0);
  std::vector<BotTarget> targets;
  for (int n = 1; n <= 5; ++n) {
    const std::string name = "Wax" + std::to_string(n);
    sb::Object* s = spots->findChild(name);
    if (!s) continue;
    sb::Ref<sb::Object> spot(*s);
    targets.push_back({[spot, frame]() -> std::optional<sb::Vector3> {
                         if (!spot) return std::nullopt;
                         // A small circle on the spot, as a hand rubs.
                         const int f = (*frame)++;
                         // The offset visits four corners for five frames each: right and up,
                         // right and down, left and up, left and down, and repeats after 20
                         // frames.
                         return spot->transform().position() + sb::Vector3{f % 20 < 10 ? 0.08f : -0.08f, f % 10 < 5 ? 0.05f : -0.05f, 0};
                       },
                       [tool, left, name] {
                         const std::string* list = tool && tool->activeInHierarchy() ? left(*tool) : nullptr;
                         // The comma belongs to the search, so "Wax1," cannot match inside a
                         // longer name such as "Wax10,".
                         return list && list->find(name + ",") != std::string::npos;
                       }});
  }
  co_await chase(toolObject, std::move(targets));
}
// Visits the five leaf piles in index order. A pile is pending while its bLeaves entry is set and
// its particle system still exists.
sb::Co WashBot::blowLeaves(sb::Object& blowerObject) {
  auto* blower = blowerObject.getComponent<LeafBlower>();
  if (!blower) co_return;
  sb::Ref<LeafBlower> ref(*blower);
  std::vector<BotTarget> targets;
  for (std::size_t i = 0; i < 5; ++i)
    targets.push_back({[ref, i]() -> std::optional<sb::Vector3> {
                         if (!ref || !ref->psLeaves[i] || !ref->target) return std::nullopt;
                         // The blow point, not the finger, goes to the pile.
                         const sb::Vector3 nozzle = ref->target->transform().position() - ref->transform().position();
                         // Works back from the pile to the finger. With the pile at x 3, the blow
                         // point 0.5 ahead of the tool and diffPos.x 0.2, the finger goes to 2.3.
                         return ref->psLeaves[i]->transform().position() - nozzle - ref->diffPos;
                       },
                       [ref, i] { return ref && ref->bLeaves[i] && ref->psLeaves[i]; }});
  co_await chase(blowerObject, std::move(targets));
}

// The branches are collected before the drag begins, each behind a handle, as cutting may remove
// them. The shears' own BranchesToCut list decides when one is done.
sb::Co WashBot::cutBranches(sb::Object& shearsObject) {
  auto* shears = shearsObject.getComponent<Shears>();
  sb::Object* car = wash::car(engine());
  sb::Object* branches = car ? car->findChild("Branches") : nullptr;
  if (!shears || !branches) co_return;
  sb::Ref<Shears> ref(*shears);
  std::vector<BotTarget> targets;
  for (sb::Object* b : branches->children()) {
    sb::Ref<sb::Object> branch(*b);
    const std::string entry = b->name() + ",";
    targets.push_back({[ref, branch]() -> std::optional<sb::Vector3> {
                         if (!ref || !branch) return std::nullopt;
                         // The aim is the branch's position shifted by the shears' offPos, read
                         // anew each frame.
                         return branch->transform().position() + ref->offPos;
                       },
                       [ref, branch, entry] { return ref && branch && ref->BranchesToCut.find(entry) != std::string::npos; }});
  }
  co_await chase(shearsObject, std::move(targets));
}

// Takes up to three wheels, skipping those the vehicle lacks. The brush's LeftToBeCleaned list
// tells when a wheel is finished.
sb::Co WashBot::scrubWheels(sb::Object& brushObject) {
  auto* brush = brushObject.getComponent<WheelBrush>();
  sb::Object* car = wash::car(engine());
  if (!brush || !car) co_return;
  sb::Ref<WheelBrush> ref(*brush);
  std::vector<BotTarget> targets;
  for (int n = 1; n <= 3; ++n) {
    sb::Object* w = car->findChild("Wheel" + std::to_string(n) + "/AnimationHolder/Mask/Wheel");
    if (!w) continue;
    sb::Ref<sb::Object> rim(*w);
    const std::string entry = "Wheel" + std::to_string(n) + ",";
    targets.push_back({[rim]() -> std::optional<sb::Vector3> {
                         if (!rim) return std::nullopt;
                         // Aims at the first child whose name begins with "WheelDirt". When that
                         // child is gone the next one takes its place, so the brush moves from
                         // patch to patch; with none left there is no aim and the wheel ends.
                         for (sb::Object* c : rim->children())
                           if (c->name().rfind("WheelDirt", 0) == 0) return c->transform().position();
                         return std::nullopt;
                       },
                       [ref, entry] { return ref && ref->LeftToBeCleaned.find(entry) != std::string::npos; }});
  }
  co_await chase(brushObject, std::move(targets));
}

// Each wheel is one carry to the valve followed by a wait while the pump works by itself. A wheel
// is finished when its entry leaves the pump's LeftToBeCleaned list.
sb::Co WashBot::pumpTyres(sb::Object& pumpObject) {
  auto* pump = pumpObject.getComponent<TirePump>();
  if (!pump) co_return;
  sb::Ref<TirePump> ref(*pump);
  sb::Ref<sb::Object> tool(pumpObject);
  co_await sb::NextFrame();
  // This limit covers all three wheels together, so a slow first wheel leaves less time for the
  // others.
  const double until = time().unscaledTime() + kToolPatience;
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string entry = "Wheel" + std::to_string(i + 1) + ",";
    auto pending = [ref, tool, entry, until, this] {
      return ref && tool && tool->activeInHierarchy() && ref->LeftToBeCleaned.find(entry) != std::string::npos &&
             time().unscaledTime() < until;
    };
    if (!pending() || !ref->Wheel[i] || !ref->PumpTip) continue;
    // Take the pump up (which lifts it off a wheel it still sits on) and carry its tip to the valve; the
    // carry is over once the pump has been lifted and has attached here.
    auto lifted = std::make_shared<bool>(!ref->bPumping);
    BotTarget carry{[ref, i]() -> std::optional<sb::Vector3> {
                      if (!ref || !ref->Wheel[i] || !ref->PumpTip) return std::nullopt;
                      const sb::Vector3 tip = ref->PumpTip->transform().position() - ref->transform().position();
                      return ref->Wheel[i]->transform().position() - tip - ref->diffPos;
                    },
                    [ref, lifted, pending] {
                      *lifted = *lifted || (ref && ref->bDrag);
                      // Being attached is not enough on its own: a pump still sitting on the
                      // previous wheel is also pumping and not dragged. Only after it has been
                      // lifted does that state mean arrival at this valve.
                      return pending() && !(*lifted && ref->bPumping && !ref->bDrag);
                    }};
    std::vector<BotTarget> one;
    one.push_back(std::move(carry));
    co_await chase(*tool, std::move(one));
    while (pending()) co_await sb::NextFrame();
    co_await waitSeconds(0.3f);
  }
}

// Carries the nozzle to the tank until tanking begins, then waits for the fuel to reach 5.
sb::Co WashBot::fillTank(sb::Object& pumpObject) {
  auto* pump = pumpObject.getComponent<GasPump>();
  if (!pump || !pump->FuelTank || !pump->NozzleTip) co_return;
  sb::Ref<GasPump> ref(*pump);
  sb::Ref<sb::Object> tool(pumpObject);
  // The nozzle's tip, not the finger, goes to the tank.
  BotTarget tank{[ref]() -> std::optional<sb::Vector3> {
                   if (!ref || !ref->FuelTank || !ref->NozzleTip) return std::nullopt;
                   const sb::Vector3 tip = ref->NozzleTip->transform().position() - ref->transform().position();
                   return ref->FuelTank->transform().position() - tip - ref->diffPos;
                 },
                 [ref] { return ref && !ref->bTanking; }};
  std::vector<BotTarget> one;
  one.push_back(std::move(tank));
  co_await chase(pumpObject, std::move(one));
  // The filling gets a patience of its own, so time spent on the carry is not taken from it.
  const double until = time().unscaledTime() + kToolPatience;
  while (ref && tool && tool->activeInHierarchy() && ref->fuel < 5 && time().unscaledTime() < until) co_await sb::NextFrame();
}

// Every round adds each bubble point again as a new target, so the sponge passes over the whole
// vehicle three times at most.
sb::Co WashBot::foamVehicle(_2DGameplay& flow, sb::Object& sponge) {
  if (!flow.bubblesHolder) co_return;
  sb::Ref<_2DGameplay> ref(flow);
  std::vector<BotTarget> targets;
  // Three rounds over the bubble points, resting a few frames on each.
  for (int round = 0; round < 3; ++round)
    for (sb::Object* p : flow.bubblesHolder->children()) {
      sb::Ref<sb::Object> point(*p);
      // Each target has its own count, held in shared storage so that it survives copying of the
      // function. A later round therefore starts again from zero.
      auto rested = std::make_shared<int>(0);
      targets.push_back({[point]() -> std::optional<sb::Vector3> {
                           if (!point) return std::nullopt;
                           return point->transform().position();
                         },
                         [this, ref, point, rested] {
                           // At five stars for tool 6 every remaining target stops being pending,
                           // and the chase runs through them without moving.
                           if (!ref || !point || ref->stars(6) >= 5) return false;
                           const auto at = screenOfWorld(point->transform().position());
                           // Only frames with the finger within one pixel of the point are
                           // counted, so the way there does not use up the eight frames of rest.
                           if (at && sb::distance(*at, pointer_) < 1) ++*rested;
                           return *rested < 8;
                         }});
    }
  co_await chase(sponge, std::move(targets));
}
