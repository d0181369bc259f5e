// The car-wash bot.
#include "carwash/wash_bot.h"

#include <algorithm>
#include <string>

#include "carwash/_2d_gameplay.h"
#include "carwash/_2d_tutorial.h"
#include "carwash/blower_shears.h"
#include "carwash/button_select_tool.h"
#include "carwash/gas_pump.h"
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
}  // namespace

void WashBot::onEnable() {
  // The handle allows one run at a time. onDisable clears it, so enabling the bot again plays from
  // the beginning.
  if (!run_) run_ = startCoroutine(play());
}

void WashBot::onDisable() {
  if (run_) stopCoroutine(run_);
  run_ = {};
  // A button left down would outlast the bot and keep a drag or the gas pedal held.
  press(false);
}

void WashBot::note(std::string step) {
  // The log line has to come first, because the move below empties the string.
  log().info("Car wash bot: " + step);
  steps_.push_back(std::move(step));
}

void WashBot::press(bool down) { input().setPointerButton(0, down); }

std::optional<sb::Vector2> WashBot::screenOfWorld(sb::Vector3 world) const {
  sb::Camera* cam = sb::Camera::main(engine());
  if (!cam) return std::nullopt;
  const sb::Vector3 s = cam->worldToScreenPoint(world);
  return sb::Vector2{s.x, s.y};
}

std::optional<sb::Vector2> WashBot::screenOf(const sb::Object& o) const {
  // A UI object knows its own place on the screen; everything else goes through the main camera
  // and has no place without one.
  if (auto* rt = o.getComponent<sb::RectTransform>()) return rt->screenRect().center();
  return screenOfWorld(o.transform().position());
}

// Asks the event system what a click at the object's centre would reach and climbs from there
// through the parents. A hit on a label inside a button thus counts as the button, while something
// lying over it does not.
bool WashBot::reachable(sb::Object& o) const {
  auto at = screenOf(o);
  if (!at || !o.activeInHierarchy()) return false;
  sb::Object* hit = engine().service<sb::EventSystem>().receiverAt(*at, sb::kPointerClick);
  for (sb::Object* p = hit; p; p = p->parent())
    if (p == &o) return true;
  return false;
}

// Every pointer move goes through here, so pointer_ stays the place from which the drags work out
// their next step. The frame's wait lets the game see each position before the next one.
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

// Waits up to 900 frames, 15 seconds at 60 frames a second, for the target to become reachable.
// After that it clicks at the target's centre all the same.
sb::Co WashBot::clickObject(sb::Object& target) {
  // The target may be destroyed during the waiting, so it is held by a Ref and tested again before
  // use.
  sb::Ref<sb::Object> o(target);
  for (int frames = 0; o && !reachable(*o) && frames < 60 * 15; ++frames) co_await sb::NextFrame();
  if (!o) co_return;
  const auto at = screenOf(*o);
  if (!at) co_return;
  co_await pointerTo(*at);
  press(true);
  // Press and release must fall in different frames for the input to show the button as down in
  // between.
  co_await sb::NextFrame();
  press(false);
  co_await sb::NextFrame();
}

// Plays tools 1 to 7, presses the next button, plays tools 8 to 11, presses it again and then
// drives. The pauses use unscaled time, while the waits for buttons count frames.
sb::Co WashBot::play() {
  note("started");
  _2DGameplay* flow = _2DGameplay::Instance.get();
  if (!flow) {
    note("no wash on this screen");
    co_return;
  }
  co_await waitSeconds(4.5f);
  co_await washHalf(*flow, 1, 7);
  // The next button becoming active marks the end of the half. The wait gives up after 600 frames,
  // 10 seconds at 60 frames a second.
  for (int frames = 0; !(flow->ButtonNext && flow->ButtonNext->activeInHierarchy()) && frames < 600; ++frames)
    co_await sb::NextFrame();
  note("first half done");
  co_await clickObject(*flow->ButtonNext);
  co_await waitSeconds(9.f);
  co_await washHalf(*flow, 8, 11);
  for (int frames = 0; !(flow->ButtonNext && flow->ButtonNext->activeInHierarchy()) && frames < 600; ++frames)
    co_await sb::NextFrame();
  note("second half done");
  co_await clickObject(*flow->ButtonNext);
  for (int frames = 0; !(flow->btnGasPedal && flow->btnGasPedal->activeInHierarchy()) && frames < 60 * 20; ++frames)
    co_await sb::NextFrame();
  if (flow->btnGasPedal) {
    note("test drive");
    if (auto at = screenOf(*flow->btnGasPedal)) co_await pointerTo(*at);
    // The pedal is held for 12 seconds rather than clicked.
    press(true);
    co_await waitSeconds(12);
    press(false);
    co_await sb::NextFrame();
  }
  note("waiting for the drive to end");
}

sb::Co WashBot::washHalf(_2DGameplay& flow, int from, int to) {
  for (int id = from; id <= to; ++id) {
    // Ids start at 1 and the table at 0, so id 1 finds "btnCleanLeaves". A tool whose button isn't
    // found is skipped.
    sb::Object* button = engine().find(wash::kToolButtonNames[static_cast<std::size_t>(id - 1)]);
    if (!button) continue;
    co_await clickObject(*button);
    // useTool gives up at once when the tool's object isn't there, so the game gets a moment to
    // bring it out.
    co_await waitSeconds(0.3f);
    co_await useTool(flow, id);
    note("tool " + std::to_string(id) + " done with " + std::to_string(flow.stars(id)) + " stars");
    co_await waitSeconds(1.2f);
  }
}

// Chooses the hand movement that suits the tool. Tools 8 and 9 share workSpots and differ only in
// the component whose list tells what is left. Tool 7 gets no pointer movement; the bot just waits
// for it.
sb::Co WashBot::useTool(_2DGameplay& flow, int id) {
  sb::Object* tool = flow.toolObject(id);
  if (!tool) co_return;
  sb::Ref<sb::Object> ref(*tool);
  if (id == 3) co_await sprayAt(*tool, "splash/testPos", "Mask/Dirt", false);
  else if (id == 4) co_await sprayAt(*tool, "splash2", "Mask/Stains", true);
  else if (id == 6) co_await foamVehicle(flow, *tool);
  else if (id == 7) {
    const double until = time().unscaledTime() + kToolPatience;
    // The tutorial state may not have changed to "rotating_brush" yet, and the loop below would
    // then end at its first test.
    co_await waitSeconds(1);
    while (_2DTutorial::tutorialState == "rotating_brush" && time().unscaledTime() < until) co_await sb::NextFrame();
  } else if (id == 1) {
    co_await blowLeaves(*tool);
  } else if (id == 2) {
    co_await cutBranches(*tool);
  } else if (id == 5) {
    co_await scrubWheels(*tool);
  } else if (id == 10) {
    co_await pumpTyres(*tool);
  } else if (id == 11) {
    co_await fillTank(*tool);
  } else if (id == 8) {
    // The lambda captures nothing, so it converts to the plain function pointer that workSpots
    // takes. A null result, when the component is absent, counts as nothing left to do.
    co_await workSpots(*tool, "Mask/Wax", [](sb::Object& o) -> const std::string* {
      auto* c = o.getComponent<CleaningCloth>();
      return c ? &c->LeftToBeCleaned : nullptr;
    });
  } else if (id == 9) {
    co_await workSpots(*tool, "Mask/Wax", [](sb::Object& o) -> const std::string* {
      auto* p = o.getComponent<Polisher>();
      return p ? &p->LeftToBeCleaned : nullptr;
    });
  } else {
    co_await rubOverVehicle(flow, id, *tool);
  }
}

sb::Co WashBot::rubOverVehicle(_2DGameplay& flow, int id, sb::Object& toolObject) {
  sb::Ref<sb::Object> tool(toolObject);
  co_await sb::NextFrame();
  if (!tool || !tool->activeInHierarchy()) co_return;
  auto start = screenOf(*tool);
  if (!start) co_return;
  co_await pointerTo(*start);
  press(true);
  co_await sb::NextFrame();
  const double until = time().unscaledTime() + kToolPatience;
  int pass = 0;
  while (tool && tool->activeInHierarchy() && flow.stars(id) < 5 && time().unscaledTime() < until) {
    sb::Object* car = wash::car(engine());
    if (!car) break;
    const sb::Vector3 c = car->transform().position();
    // Back and forth along the body, a little higher on each pass.
    const float y = c.y + 0.4f + 0.25f * static_cast<float>(pass % 4);
    const float fromX = pass % 2 ? c.x + 2.8f : c.x - 2.8f, toX = pass % 2 ? c.x - 2.8f : c.x + 2.8f;
    auto a = screenOfWorld({fromX, y, 0}), b = screenOfWorld({toX, y, 0});
    if (!a || !b) break;
    const sb::Vector2 from = pass == 0 ? pointer_ : *a;
    const int steps = std::max(1, static_cast<int>(sb::distance(from, *b) / dragPixelsPerFrame));
    for (int s = 1; s <= steps && tool && tool->activeInHierarchy(); ++s)
      co_await pointerTo(sb::lerp(from, *b, static_cast<float>(s) / static_cast<float>(steps)));
    ++pass;
  }
  press(false);
  co_await sb::NextFrame();
}

// Holds the button down and carries the jet over the spots numbered 1 to 5, with at most 10
// seconds for each. A spot is finished when its object is gone or, with the gun, as soon as its
// bStain flag is set.
sb::Co WashBot::sprayAt(sb::Object& nozzleObject, const char* jetPath, const char* spotsPath, bool gun) {
  sb::Ref<sb::Object> nozzle(nozzleObject);
  // Allows the nozzle up to 30 frames to become active.
  for (int frames = 0; frames < 30 && !(nozzle && nozzle->activeInHierarchy()); ++frames) co_await sb::NextFrame();
  co_await waitSeconds(0.5f);
  if (!nozzle) co_return;
  auto start = screenOf(*nozzle);
  if (!start) co_return;
  co_await pointerTo(*start);
  press(true);
  co_await sb::NextFrame();
  for (int i = 1; i <= 5 && nozzle; ++i) {
    // Car and spots are looked up anew for each number, because frames have passed and plain
    // pointers from the last round may no longer hold.
    sb::Object* car = wash::car(engine());
    sb::Object* spots = car ? car->findChild(spotsPath) : nullptr;
    const std::string name = (gun ? "stain" : "Dirt") + std::to_string(i);
    sb::Ref<sb::Object> spot;
    if (spots)
      if (sb::Object* s = spots->findChild(name)) spot = sb::Ref<sb::Object>(*s);
    if (!spot) continue;
    auto* gunTool = gun ? nozzle->getComponent<WaterGun>() : nullptr;
    const double until = time().unscaledTime() + 10;
    while (spot && nozzle && time().unscaledTime() < until) {
      if (gunTool && gunTool->bStain[static_cast<std::size_t>(i - 1)]) break;
      sb::Object* jet = nozzle->findChild(jetPath);
      if (!jet) break;
      // Aim so that the jet's point, not the nozzle, lands on the spot.
      const sb::Vector3 aim = spot->transform().position() - (jet->transform().position() - nozzle->transform().position());
      // With the nozzle at x 1, its jet's point at 3 and the spot at 7, the aim is 7 - (3 - 1) =
      // 5.
      auto at = screenOfWorld(aim);
      if (!at) break;
      // The pointer covers at most dragPixelsPerFrame in one frame, so the tool is dragged over
      // the way instead of jumping. With a limit of 20 and a target 100 pixels off, it goes a
      // fifth of the way. Within the limit it lands exactly on the target, and a length of 0 is
      // never divided by.
      const sb::Vector2 step = *at - pointer_;
      const float len = step.magnitude();
      co_await pointerTo(len > dragPixelsPerFrame ? pointer_ + step * (dragPixelsPerFrame / len) : *at);
    }
  }
  co_await waitSeconds(0.7f);
  press(false);
  co_await sb::NextFrame();
}

// Rubs the spots "Wax1" to "Wax5" in turn, each until the tool's own list no longer names it. The
// list is fetched again at every check, since the tool can be switched off or destroyed between
// frames, and a missing list ends the spot.
sb::Co WashBot::workSpots(sb::Object& toolObject, const char* spotsPath, const std::string* (*left)(sb::Object&)) {
  sb::Ref<sb::Object> tool(toolObject);
  co_await sb::NextFrame();
  if (!tool || !tool->activeInHierarchy()) co_return;
  auto start = screenOf(*tool);
  if (!start) co_return;
  co_await pointerTo(*start);
  press(true);
  co_await sb::NextFrame();
  // This one limit of 40 seconds covers all the spots together, so a stubborn spot takes time from
  // those after it.
  const double until = time().unscaledTime() + kToolPatience;
  for (int n = 1; n <= 5; ++n) {
    const std::string name = "Wax" + std::to_string(n);
    auto pending = [&] {
      const std::string* list = tool && tool->activeInHierarchy() ? left(*tool) : nullptr;
      // The comma closes the name, so "Wax1," isn't found inside an entry such as "Wax10,".
      return list && list->find(name + ",") != std::string::npos && time().unscaledTime() < until;
    };
    sb::Object* car = wash::car(engine());
    sb::Object* spots = car ? car->findChild(spotsPath) : nullptr;
    sb::Object* spot = spots ? spots->findChild(name) : nullptr;
    if (!spot || !pending()) continue;
    auto at = screenOfWorld(spot->transform().position());
    if (!at) continue;
    const sb::Vector2 from = pointer_;
    // The way is cut into equal steps: 105 pixels at a limit of 20 give 5 steps of 21. At least
    // one step is kept, so the division below is defined even when the pointer is already there.
    const int steps = std::max(1, static_cast<int>(sb::distance(from, *at) / dragPixelsPerFrame));
    for (int s = 1; s <= steps; ++s) co_await pointerTo(sb::lerp(from, *at, static_cast<float>(s) / static_cast<float>(steps)));
    // A small circle on the spot, as a hand rubs.
    for (int frame = 0; pending(); ++frame)
      co_await pointerTo(*at + sb::Vector2{frame % 20 < 10 ? 6.f : -6.f, frame % 10 < 5 ? 4.f : -4.f});
  }
  press(false);
  co_await sb::NextFrame();
}

// Drags the tool to one target after another, each until its pending() turns false. aim() is asked
// again every frame, so the pointer follows targets and tools that move. When it has no answer,
// the chase goes on to the next target. All targets share one limit of 40 seconds.
sb::Co WashBot::chase(sb::Object& toolObject, std::vector<BotTarget> targets) {
  sb::Ref<sb::Object> tool(toolObject);
  co_await sb::NextFrame();
  if (!tool || !tool->activeInHierarchy()) co_return;
  auto start = screenOf(*tool);
  if (!start) co_return;
  // The press has to fall on the tool itself for the drag to take hold of it.
  co_await pointerTo(*start);
  press(true);
  co_await sb::NextFrame();
  const double until = time().unscaledTime() + kToolPatience;
  for (const BotTarget& target : targets)
    while (tool && tool->activeInHierarchy() && target.pending() && time().unscaledTime() < until) {
      const auto aim = target.aim();
      const auto at = aim ? screenOfWorld(*aim) : std::nullopt;
      if (!at) break;
      const sb::Vector2 step = *at - pointer_;
      const float len = step.magnitude();
      co_await pointerTo(len > dragPixelsPerFrame ? pointer_ + step * (dragPixelsPerFrame / len) : *at);
    }
  press(false);
  co_await sb::NextFrame();
}

sb::Co WashBot::blowLeaves(sb::Object& blowerObject) {
  auto* blower = blowerObject.getComponent<LeafBlower>();
  if (!blower) co_return;
  // The lambdas run over many later frames, so they hold a Ref and a copied index and test the Ref
  // each time.
  sb::Ref<LeafBlower> ref(*blower);
  std::vector<BotTarget> targets;
  for (std::size_t i = 0; i < 5; ++i)
    targets.push_back({[ref, i]() -> std::optional<sb::Vector3> {
                         if (!ref || !ref->psLeaves[i] || !ref->target) return std::nullopt;
                         // The blow point, not the finger, goes to the pile.
                         const sb::Vector3 nozzle = ref->target->transform().position() - ref->transform().position();
                         return ref->psLeaves[i]->transform().position() - nozzle - ref->diffPos;
                       },
                       [ref, i] { return ref && ref->bLeaves[i] && ref->psLeaves[i]; }});
  co_await chase(blowerObject, std::move(targets));
}

sb::Co WashBot::cutBranches(sb::Object& shearsObject) {
  auto* shears = shearsObject.getComponent<Shears>();
  sb::Object* car = wash::car(engine());
  sb::Object* branches = car ? car->findChild("Branches") : nullptr;
  if (!shears || !branches) co_return;
  sb::Ref<Shears> ref(*shears);
  std::vector<BotTarget> targets;
  for (sb::Object* b : branches->children()) {
    sb::Ref<sb::Object> branch(*b);
    // The list entry is copied now, because the branch and its name may be gone when pending() is
    // asked.
    const std::string entry = b->name() + ",";
    targets.push_back({[ref, branch]() -> std::optional<sb::Vector3> {
                         if (!ref || !branch) return std::nullopt;
                         return branch->transform().position() + ref->offPos;
                       },
                       [ref, branch, entry] { return ref && branch && ref->BranchesToCut.find(entry) != std::string::npos; }});
  }
  co_await chase(shearsObject, std::move(targets));
}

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
                         // Aims at the first child whose name begins with "WheelDirt", so the aim
                         // passes to the next piece once one is gone. A rim with none left gives
                         // no aim, and chase turns to the next wheel.
                         for (sb::Object* c : rim->children())
                           if (c->name().rfind("WheelDirt", 0) == 0) return c->transform().position();
                         return std::nullopt;
                       },
                       [ref, entry] { return ref && ref->LeftToBeCleaned.find(entry) != std::string::npos; }});
  }
  co_await chase(brushObject, std::move(targets));
}

// Gives each wheel a drag of its own: the tip is carried to the valve, the button is released once
// the pump has attached, and then the bot waits until TirePump strikes the wheel from its list.
// The pump is left alone meanwhile, because a new drag would take it off the wheel.
sb::Co WashBot::pumpTyres(sb::Object& pumpObject) {
  auto* pump = pumpObject.getComponent<TirePump>();
  if (!pump) co_return;
  sb::Ref<TirePump> ref(*pump);
  sb::Ref<sb::Object> tool(pumpObject);
  co_await sb::NextFrame();
  const double until = time().unscaledTime() + kToolPatience;
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string entry = "Wheel" + std::to_string(i + 1) + ",";
    auto pending = [&] {
      return ref && tool->activeInHierarchy() && ref->LeftToBeCleaned.find(entry) != std::string::npos &&
             time().unscaledTime() < until;
    };
    // A wheel without a valve never entered the list, so it isn't pending and is passed over.
    if (!pending() || !ref->Wheel[i] || !ref->PumpTip) continue;
    // Take the pump up (which lifts it off a wheel it sits on) and carry its tip to the valve.
    auto start = screenOf(*tool);
    if (!start) break;
    co_await pointerTo(*start);
    press(true);
    co_await sb::NextFrame();
    // A pump still on the last wheel is lifted by the drag's start.
    bool lifted = !ref->bPumping;
    // Attaching shows as bPumping set and bDrag cleared, as StartP leaves them. After the first
    // wheel bPumping is still set when the next drag begins, so without lifted the loop could end
    // before the pump has left the old wheel.
    while (pending() && !(lifted && ref->bPumping && !ref->bDrag)) {
      lifted = lifted || ref->bDrag;
      const sb::Vector3 tip = ref->PumpTip->transform().position() - ref->transform().position();
      // The pump hangs at the touch plus diffPos and its tip lies further off, so both are taken
      // away. For a valve at x 6, a tip offset of 2 and a diffPos of 1, the pointer goes to 3; the
      // pump is then at 4 and its tip at 6.
      auto at = screenOfWorld(ref->Wheel[i]->transform().position() - tip - ref->diffPos);
      if (!at) break;
      const sb::Vector2 step = *at - pointer_;
      const float len = step.magnitude();
      co_await pointerTo(len > dragPixelsPerFrame ? pointer_ + step * (dragPixelsPerFrame / len) : *at);
    }
    // StartP has already cleared bDrag, so letting go after attaching doesn't move the pump off
    // the valve.
    press(false);
    co_await sb::NextFrame();
    while (pending()) co_await sb::NextFrame();
    co_await waitSeconds(0.3f);
  }
}

// Drags the nozzle until bTanking is set, lets go, and then only waits for the fuel to reach 5.
// Both parts share one limit of 40 seconds.
sb::Co WashBot::fillTank(sb::Object& pumpObject) {
  auto* pump = pumpObject.getComponent<GasPump>();
  if (!pump) co_return;
  sb::Ref<GasPump> ref(*pump);
  sb::Ref<sb::Object> tool(pumpObject);
  co_await sb::NextFrame();
  if (!ref->FuelTank || !ref->NozzleTip) co_return;
  const double until = time().unscaledTime() + kToolPatience;
  auto at = screenOf(*tool);
  if (!at) co_return;
  co_await pointerTo(*at);
  press(true);
  co_await sb::NextFrame();
  // The nozzle's tip, not the finger, goes to the tank.
  while (ref && tool->activeInHierarchy() && !ref->bTanking && time().unscaledTime() < until) {
    const sb::Vector3 tip = ref->NozzleTip->transform().position() - ref->transform().position();
    auto aim = screenOfWorld(ref->FuelTank->transform().position() - tip - ref->diffPos);
    if (!aim) break;
    const sb::Vector2 step = *aim - pointer_;
    const float len = step.magnitude();
    co_await pointerTo(len > dragPixelsPerFrame ? pointer_ + step * (dragPixelsPerFrame / len) : *aim);
  }
  press(false);
  co_await sb::NextFrame();
  while (ref && tool->activeInHierarchy() && ref->fuel < 5 && time().unscaledTime() < until) co_await sb::NextFrame();
}

// Leads the sponge over every point of the bubbles holder, for up to three rounds. Stars are
// checked between rounds, so a round goes on to its end even when the fifth star comes halfway.
sb::Co WashBot::foamVehicle(_2DGameplay& flow, sb::Object& spongeObject) {
  sb::Ref<sb::Object> sponge(spongeObject);
  co_await sb::NextFrame();
  if (!sponge || !flow.bubblesHolder) co_return;
  auto start = screenOf(*sponge);
  if (!start) co_return;
  co_await pointerTo(*start);
  press(true);
  co_await sb::NextFrame();
  std::vector<sb::Ref<sb::Object>> points;
  // The points are gathered as Refs before the rubbing starts, so the list stays the same over the
  // rounds and a destroyed point is noticed.
  for (sb::Object* p : flow.bubblesHolder->children()) points.emplace_back(*p);
  const double until = time().unscaledTime() + kToolPatience;
  for (int round = 0; round < 3 && sponge && sponge->activeInHierarchy() && flow.stars(6) < 5; ++round)
    for (auto& point : points) {
      // This leaves the current round only; once the time is up, a further round stops here at its
      // first point.
      if (!point || !sponge || !sponge->activeInHierarchy() || time().unscaledTime() > until) break;
      auto at = screenOfWorld(point->transform().position());
      if (!at) continue;
      const int steps = std::max(1, static_cast<int>(sb::distance(pointer_, *at) / dragPixelsPerFrame));
      // The start is copied because pointerTo changes pointer_ at every step, which would bend the
      // even steps.
      const sb::Vector2 from = pointer_;
      for (int s = 1; s <= steps; ++s) co_await pointerTo(sb::lerp(from, *at, static_cast<float>(s) / static_cast<float>(steps)));
      // The sponge rests on each point for eight frames before it moves on.
      for (int hold = 0; hold < 8; ++hold) co_await sb::NextFrame();
    }
  press(false);
  co_await sb::NextFrame();
}
