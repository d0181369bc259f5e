// Play harness actions on top of the engine's input and the event system.
#include "platform/harness/play_harness.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace sb {

namespace {
// Plays the game from code: actions set pointer, key or axis state on the engine's input, then
// tick the engine in fixed steps so that the game reacts as it would to a player. Objects are
// found by path and turned into a screen point, and the event system is asked what lies there
// before the pointer goes down. An action that cannot be done logs a warning and returns false.
// setKey, holdAxis, releaseAxis and typeText run no frames, so the caller has to.
std::string pointText(Vector2 p) {
  std::ostringstream out;
  out << '(' << p.x << ", " << p.y << ')';
  return out.str();
}

// The far edges are outside: on a screen 800 wide, x = 799.5 is on it and 800 is not.
bool onScreen(const Engine& e, Vector2 p) {
  return p.x >= 0 && p.y >= 0 && p.x < e.screenWidth() && p.y < e.screenHeight();
}
}  // namespace

PlayHarness::PlayHarness(Engine& engine) : engine_(engine) {}

int PlayHarness::framesIn(double seconds) {
  if (!(seconds > 0)) return 0;
  const double frames = std::ceil(seconds / kFrameSeconds - 1e-6);
  return frames > 1e8 ? 100000000 : static_cast<int>(frames);
}

void PlayHarness::runFrames(int n) {
  for (int i = 0; i < n; ++i) {
    engine_.tick(kFrameSeconds);
    if (afterFrame) afterFrame();
  }
}

void PlayHarness::runSeconds(double seconds) { runFrames(framesIn(seconds)); }

bool PlayHarness::fail(std::string_view action, std::string_view path, std::string_view why) const {
  engine_.log().warning(std::string(action) + " '" + std::string(path) + "': " + std::string(why));
  return false;
}

// An object without a RectTransform has a position only if the worldToScreen hook is set.
std::optional<Vector2> PlayHarness::centreOf(const Object& o) const {
  if (const RectTransform* rt = o.getComponent<RectTransform>()) return rt->screenRect().center();
  if (worldToScreen) return worldToScreen(o);
  return std::nullopt;
}

// Move, press and release each get a frame of their own, so that the engine sees them as separate
// states.
void PlayHarness::tap(Vector2 screen) {
  Input& in = engine_.input();
  in.setPointerPosition(screen);
  runFrames(1);
  in.setPointerButton(0, true);
  runFrames(1);
  in.setPointerButton(0, false);
  runFrames(1);
}

bool PlayHarness::press(std::string_view path) {
  constexpr std::string_view kAction = "press";
  Object* o = engine_.find(path);
  if (!o) return fail(kAction, path, "no active object there");
  Button* b = o->getComponent<Button>();
  if (!b) return fail(kAction, path, "not a button");
  if (!shown(path)) return fail(kAction, path, "not shown (under a transparent group)");
  if (!b->isPressable()) return fail(kAction, path, "not pressable");
  const auto centre = centreOf(*o);
  if (!centre || !onScreen(engine_, *centre)) return fail(kAction, path, "not on screen");
  // The button itself must be the click receiver; click() is looser and also accepts a child of
  // the object as the topmost hit.
  Object* receiver = engine_.service<EventSystem>().receiverAt(*centre, kPointerClick);
  if (receiver != o)
    return fail(kAction, path, receiver ? "covered by '" + receiver->path() + "'" : "nothing there takes the pointer");
  // The click may end the button (a scene switch): hear it through a listener that dies with it.
  auto clicked = std::make_shared<bool>(false);
  // `o` and `b` may dangle after the tap, so only this reference is asked whether the button still
  // exists. The flag is shared with the listener and outlives both.
  Ref<Button> button(b);
  const UiListenerId id = b->onClick.addListener([clicked] { *clicked = true; });
  tap(*centre);
  if (Button* still = button.get()) still->onClick.removeListener(id);
  if (!*clicked) return fail(kAction, path, "the click did not reach it");
  return true;
}

// True means the pointer was tapped on the object or a child of it, not that anything responded;
// press() confirms the click itself.
bool PlayHarness::click(std::string_view path) {
  constexpr std::string_view kAction = "click";
  Object* o = engine_.find(path);
  if (!o) return fail(kAction, path, "no active object there");
  if (!shown(path)) return fail(kAction, path, "not shown (under a transparent group)");
  const auto centre = centreOf(*o);
  if (!centre || !onScreen(engine_, *centre)) return fail(kAction, path, "not on screen");
  const auto hits = engine_.service<EventSystem>().raycastAll(*centre);
  Object* top = hits.empty() ? nullptr : hits.front().object.get();
  if (!top) return fail(kAction, path, "nothing there takes the pointer");
  if (top != o && !top->isChildOf(*o)) return fail(kAction, path, "covered by '" + top->path() + "'");
  tap(*centre);
  return true;
}

bool PlayHarness::clickAt(Vector2 screen) {
  if (engine_.service<EventSystem>().raycastAll(screen).empty())
    return fail("click", pointText(screen), "nothing there");
  tap(screen);
  return true;
}

void PlayHarness::holdKey(Key key, double seconds) {
  engine_.input().setKey(key, true);
  runSeconds(seconds);
  engine_.input().setKey(key, false);
  runFrames(1);
}

void PlayHarness::setKey(Key key, bool held) { engine_.input().setKey(key, held); }
void PlayHarness::holdAxis(const std::string& name, float value) { engine_.input().holdAxis(name, value); }
void PlayHarness::releaseAxis(const std::string& name) { engine_.input().releaseAxis(name); }

bool PlayHarness::drag(Vector2 from, Vector2 to, double seconds) {
  if (engine_.service<EventSystem>().raycastAll(from).empty())
    return fail("drag", pointText(from), "nothing there");
  Input& in = engine_.input();
  in.setPointerPosition(from);
  runFrames(1);
  in.setPointerButton(0, true);
  runFrames(1);
  // At least one step, so a drag of zero seconds still moves. Counting from 1 makes the last step
  // land exactly on `to`: four frames give 0.25, 0.5, 0.75 and 1.
  const int frames = std::max(1, framesIn(seconds));
  for (int i = 1; i <= frames; ++i) {
    in.setPointerPosition(lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    runFrames(1);
  }
  in.setPointerButton(0, false);
  runFrames(1);
  return true;
}

bool PlayHarness::dragObject(std::string_view path, Vector2 toScreen, double seconds) {
  Object* o = engine_.find(path);
  if (!o) return fail("drag", path, "no active object there");
  const auto centre = centreOf(*o);
  if (!centre) return fail("drag", path, "no screen position");
  return drag(*centre, toScreen, seconds);
}

void PlayHarness::typeText(std::string_view text) { engine_.service<EventSystem>().typeText(text); }

// Nothing means no active object or no text component; an empty string is a real, empty text. Text
// wins if both components are there.
std::optional<std::string> PlayHarness::text(std::string_view path) const {
  const Object* o = engine_.find(path);
  if (!o) return std::nullopt;
  if (const Text* t = o->getComponent<Text>()) return t->text;
  if (const InputField* f = o->getComponent<InputField>()) return f->text();
  return std::nullopt;
}

// Looks at group alpha alone, so an object that is off screen or covered still counts as shown.
bool PlayHarness::shown(std::string_view path) const {
  const Object* o = engine_.find(path);
  return o && groupStateOf(*o).alpha > 0;
}

std::string PlayHarness::sceneName() const {
  const Scene* s = engine_.scenes().activeScene();
  return s ? s->name() : std::string();
}

bool PlayHarness::waitForScene(std::string_view name, double maxSeconds) {
  const int frames = framesIn(maxSeconds);
  // The name is tested before each frame, so a scene already active costs none. The test after the
  // loop catches a switch made by the last frame.
  for (int i = 0; i < frames && sceneName() != name; ++i) runFrames(1);
  if (sceneName() == name) return true;
  return fail("wait for scene", name, "still on '" + sceneName() + "'");
}

// On failure gives (-1, -1), a point that onScreen() rejects.
Vector2 PlayHarness::screenCentreOf(std::string_view path) const {
  const Object* o = engine_.find(path);
  if (!o) {
    fail("locate", path, "no active object there");
    return {-1, -1};
  }
  if (auto c = centreOf(*o)) return *c;
  fail("locate", path, "no screen position");
  return {-1, -1};
}

}  // namespace sb
