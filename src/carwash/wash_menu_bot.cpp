// The car wash's menu bot.
#include "carwash/wash_menu_bot.h"

#include "carwash/items_slider.h"
#include "carwash/menu_manager.h"
#include "carwash/wash_bot.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace {
/// The button that closes each pop-up, as a person would press it.
struct Closer {
  // Compared for exact equality with MenuManager::activeMenu, so it must be the very string the
  // menu manager stores there.
  const char* popUp;
  const char* button;
};
constexpr Closer kClosers[] = {{"PopUpRate", "Canvas/PopUpRate/AnimationHolder/Body/NoThanks"},
                               {"DailyReward", "Canvas/DailyReward/AnimationHolder/Body/Collect"},
                               {"PopUpSettings", "Canvas/PopUpSettings/AnimationHolder/Body/Close"},
                               {"PopUpCongrats", "Canvas/PopUpCongrats/AnimationHolder/Body/OK"}};
/// pixels the finger travels per frame while swiping the carousel
constexpr float kSwipePixelsPerFrame = 30;
/// pixels of one swipe
constexpr float kSwipePixels = 420;
}  // namespace

void WashMenuBot::onEnable() {
  // One bot runs at a time. Because the object outlives scene loads, a second one can wake up in a
  // later scene while the first is still on its trip.
  for (auto* other : engine().findObjectsOfType<WashMenuBot>())
    if (other != this && other->run_) {
      // run_ is still empty here, so onDisable leaves this object in place instead of destroying
      // it.
      setEnabled(false);
      return;
    }
  if (!object().parent()) engine().dontDestroyOnLoad(object());
  if (!run_) run_ = startCoroutine(play());
}

void WashMenuBot::onDisable() {
  // Taken before run_ is cleared, since it decides below whether the object goes too.
  const bool onTrip = static_cast<bool>(run_);
  if (run_) stopCoroutine(run_);
  run_ = {};
  // A trip cut off in mid-drag would otherwise leave the button held down.
  input().setPointerButton(0, false);
  // Switched off mid-trip, it does not linger among the objects that outlive the screens.
  if (onTrip && !object().destroyPending()) engine().destroy(object());
}

void WashMenuBot::note(std::string step) {
  log().info("Car wash menu bot: " + step);
  steps_.push_back(std::move(step));
}

std::string WashMenuBot::sceneName() const {
  sb::Scene* s = engine().scenes().activeScene();
  return s ? s->name() : std::string();
}

// UI objects give the centre of their screen rectangle, others their position projected through
// the main camera. Without such a camera there is no answer.
std::optional<sb::Vector2> WashMenuBot::screenOf(const sb::Object& o) const {
  if (auto* rt = o.getComponent<sb::RectTransform>()) return rt->screenRect().center();
  sb::Camera* cam = sb::Camera::main(engine());
  if (!cam) return std::nullopt;
  const sb::Vector3 s = cam->worldToScreenPoint(o.transform().position());
  return sb::Vector2{s.x, s.y};
}

bool WashMenuBot::reachable(sb::Object& o) const {
  auto at = screenOf(o);
  if (!at || !o.activeInHierarchy()) return false;
  sb::Object* hit = engine().service<sb::EventSystem>().receiverAt(*at, sb::kPointerClick);
  // The hit may be a child graphic, so the walk up the parents lets it count for the button that
  // holds it.
  for (sb::Object* p = hit; p; p = p->parent())
    if (p == &o) return true;
  return false;
}

bool WashMenuBot::blocked() const {
  sb::Object* block = engine().find("BlockAll");
  auto* image = block ? block->getComponent<sb::Image>() : nullptr;
  return (image && image->raycastTarget) || engine().scenes().loadPending();
}

// Unscaled time keeps the wait running when the game's time scale is zero.
sb::Co WashMenuBot::waitSeconds(float seconds) {
  const double until = time().unscaledTime() + seconds;
  while (time().unscaledTime() < until) co_await sb::NextFrame();
}

// Patience is counted from the start of the trip, not from this call: with 240 seconds allowed and
// 200 spent, 40 remain. It returns the same way on arrival and on timeout, so callers check the
// scene name afterwards.
sb::Co WashMenuBot::waitForScene(const char* name) {
  while (sceneName() != name && time().unscaledTime() - startedAt_ < patience) co_await sb::NextFrame();
}

// Move, press and release each get a frame of their own, so that code polling input once a frame
// sees every state.
sb::Co WashMenuBot::tap(sb::Vector2 screen) {
  input().setPointerPosition(screen);
  co_await sb::NextFrame();
  input().setPointerButton(0, true);
  co_await sb::NextFrame();
  input().setPointerButton(0, false);
  co_await sb::NextFrame();
}

sb::Co WashMenuBot::pressObject(const std::string& path) {
  // Tries for up to 600 frames, looking the object up afresh each time because it may appear late
  // or be replaced. Failure is only noted, and the caller carries on.
  for (int frames = 0; frames < 60 * 10; ++frames) {
    sb::Object* o = engine().find(path);
    if (o && reachable(*o) && !blocked()) {
      if (auto at = screenOf(*o)) co_await tap(*at);
      co_return;
    }
    co_await sb::NextFrame();
  }
  note("could not press " + path);
}

sb::Co WashMenuBot::closePopUps() {
  // A pop-up may still come (the first visit's, the congratulation): wait for the screen to settle first.
  co_await waitSeconds(0.3f);
  while (blocked()) co_await sb::NextFrame();
  for (int round = 0; round < 4 && !MenuManager::activeMenu.empty(); ++round) {
    // A copy, because the wait below compares it with the live value to see the pop-up go.
    const std::string open = MenuManager::activeMenu;
    for (const Closer& c : kClosers)
      if (open == c.popUp) {
        note("closing " + open);
        co_await pressObject(c.button);
      }
    // At most 180 frames. If the same menu is still open then, the next round presses its button
    // again.
    for (int frames = 0; frames < 60 * 3 && MenuManager::activeMenu == open; ++frames)
      co_await sb::NextFrame();
    while (blocked()) co_await sb::NextFrame();
  }
}

sb::Co WashMenuBot::dragCarousel(int direction) {
  sb::Object* carousel = engine().find("Carousel");
  if (!carousel) co_return;
  auto centre = screenOf(*carousel);
  if (!centre) co_return;
  // The finger moves against the direction: for 1 it starts 210 pixels right of the centre and
  // ends 210 left of it.
  const sb::Vector2 from{centre->x + direction * kSwipePixels / 2, centre->y};
  const sb::Vector2 to{centre->x - direction * kSwipePixels / 2, centre->y};
  input().setPointerPosition(from);
  co_await sb::NextFrame();
  input().setPointerButton(0, true);
  co_await sb::NextFrame();
  // 420 / 30 gives 14 moves, the last landing exactly on the end point.
  const int frames = static_cast<int>(kSwipePixels / kSwipePixelsPerFrame);
  for (int i = 1; i <= frames; ++i) {
    input().setPointerPosition(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
    co_await sb::NextFrame();
  }
  input().setPointerButton(0, false);
  co_await sb::NextFrame();
  // The glide and the snap settle before the next look.
  auto* slider = carousel->getComponent<ItemsSlider>();
  // The cap of 120 frames keeps a slider that never settles from holding up the trip.
  for (int f = 0; slider && f < 120 && (slider->snapping() || slider->moving()); ++f)
    co_await sb::NextFrame();
  co_await waitSeconds(0.2f);
}

sb::Co WashMenuBot::play() {
  startedAt_ = time().unscaledTime();
  note("started on " + sceneName());
  if (sceneName() == "MainScene") {
    co_await closePopUps();
    note("play");
    co_await pressObject("Canvas/btnPlay");
    co_await waitForScene("SelectCar");
  }
  if (sceneName() != "SelectCar") {
    note("not on the car wash's screens");
    setEnabled(false);
    co_return;
  }
  co_await waitSeconds(0.2f);
  co_await closePopUps();
  for (int i = 0; i < stepsToDrag; ++i) {
    // Onward through the catalogue; from the last vehicle back.
    auto* slider = engine().findObjectOfType<ItemsSlider>();
    const int count = slider ? slider->vehicleCount() : 0;
    // Chosen anew for each swipe. With 5 vehicles, item 4 goes onward and item 5 goes back;
    // without a slider the count is 0 and the swipe goes back.
    const int direction = ItemsSlider::ActiveItemNo < count ? 1 : -1;
    note(direction > 0 ? "swipe to the next vehicle" : "swipe to the previous vehicle");
    co_await dragCarousel(direction);
  }
  note("wash vehicle " + std::to_string(ItemsSlider::ActiveItemNo));
  if (sb::Object* carousel = engine().find("Carousel"))
    if (auto at = screenOf(*carousel)) co_await tap({at->x, at->y});
  co_await waitForScene("Gameplay");
  co_await waitSeconds(1);
  // From here the wash bot drives the pointer. This one only waits until the selection returns, so
  // the two don't compete for Input.
  for (auto* bot : engine().findObjectsOfType<WashBot>(true)) bot->setEnabled(true);
  co_await waitForScene("SelectCar");
  note(sceneName() == "SelectCar" ? "back at the selection" : "gave up");
  // The congratulation comes a second after the selection opens; it is read while the stars count up, then
  // closed.
  co_await waitSeconds(3.2f);
  co_await closePopUps();
  engine().destroy(object());
}
