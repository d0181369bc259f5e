// The recorder: a snapshot of the input per frame, turned into script lines that replay those frames.
#include "platform/harness/recorder.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace sb {

namespace {

/// How far a pointer may wander between press and release for the gesture to read as a click, pixels.
constexpr float kClickTravel = 10;

/// The shortest decimal that `PlayHarness::framesIn` turns back into exactly `frames`; empty when none.
std::string secondsFor(int frames) {
  for (int decimals = 0; decimals <= 9; ++decimals) {
    const double scale = std::pow(10.0, decimals);
    const double down = std::floor(frames * PlayHarness::kFrameSeconds * scale) / scale;
    std::string text = fmt::format("{:.{}f}", down, decimals);
    double parsed = 0;
    std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (PlayHarness::framesIn(parsed) == frames) return text;
  }
  return {};
}

/// Floats in their shortest form that reads back to the same float.
std::string num(float v) { return fmt::format("{}", v); }

bool sameTouches(const std::vector<Touch>& a, const std::vector<Touch>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Touch& x, const Touch& y) {
    return x.fingerId == y.fingerId && x.position == y.position && x.deltaPosition == y.deltaPosition &&
           x.phase == y.phase;
  });
}

}  // namespace

std::string_view touchPhaseName(TouchPhase phase) {
  constexpr std::string_view kNames[] = {"began", "moved", "stationary", "ended", "canceled"};
  const auto i = static_cast<std::size_t>(phase);
  return i < std::size(kNames) ? kNames[i] : "canceled";
}

std::optional<TouchPhase> touchPhaseFromName(std::string_view name) {
  for (auto p : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended,
                 TouchPhase::Canceled})
    if (touchPhaseName(p) == name) return p;
  return std::nullopt;
}

/// Collects lines and folds the frames run between them into one wait.
class Recorder::Writer {
 public:
  void run(int frames) { pending_ += frames; }
  void line(const std::string& text) {
    flush();
    out_ += text;
    out_ += '\n';
  }
  std::string finish() {
    flush();
    return std::move(out_);
  }

 private:
  void flush() {
    if (pending_ == 0) return;
    const std::string seconds = secondsFor(pending_);
    out_ += seconds.empty() ? fmt::format("frames {}\n", pending_) : "wait " + seconds + "\n";
    pending_ = 0;
  }
  std::string out_;
  int pending_ = 0;
};

Recorder::Recorder(Engine& engine) : engine_(engine) {}

void Recorder::note(std::string command, int frames) {
  notes_[frameCount()].push_back({std::move(command), frames});
}

void Recorder::afterFrame() {
  const Input& in = engine_.input();
  Frame f;
  for (std::size_t k = 1; k < f.keys.size(); ++k) f.keys[k] = in.getKey(static_cast<Key>(k));
  for (const auto& [name, value] : in.heldAxes()) f.axes.emplace_back(name, value);
  std::sort(f.axes.begin(), f.axes.end());
  f.pointer = in.mousePosition();
  f.scroll = in.mouseScrollDelta();
  f.down = in.getMouseButton(0);
  f.touches = in.touches();
  EventSystem* ui = engine_.findService<EventSystem>();
  const bool pressedNow = f.down && (frames_.empty() || !frames_.back().down);
  if ((!f.down || pressedNow) && ui) {
    // What a press on the next frame would meet, judged as the harness judges a click.
    // A drag is named by what it moves (a scroll list), else by what lies on top.
    const auto hits = ui->raycastAll(f.pointer);
    if (!hits.empty()) {
      Object* target = ui->receiverAt(f.pointer, kBeginDrag | kDrag);
      if (!target) target = hits.front().object.get();
      if (target) f.uiPath = target->path();
    }
    const bool onScreen = f.pointer.x >= 0 && f.pointer.y >= 0 && f.pointer.x < engine_.screenWidth() &&
                          f.pointer.y < engine_.screenHeight();
    if (Object* o =
            !f.down && onScreen && !f.uiPath.empty() ? ui->receiverAt(f.pointer, kPointerClick) : nullptr) {
      const Button* b = o->getComponent<Button>();
      const RectTransform* rt = o->getComponent<RectTransform>();
      const std::string path = o->path();
      if (b && rt && b->isPressable() && rt->screenRect().center() == f.pointer && engine_.find(path) == o &&
          groupStateOf(*o).alpha > 0)
        f.button = path;
    }
  }
  frames_.push_back(std::move(f));
}

const Recorder::Frame& Recorder::at(int f) const {
  return f < 0 ? initial_ : frames_[static_cast<std::size_t>(f)];
}

bool Recorder::otherInputChanged(int f) const {
  const Frame& a = at(f - 1);
  const Frame& b = at(f);
  return a.keys != b.keys || a.axes != b.axes || b.scroll != Vector2{} || !sameTouches(a.touches, b.touches);
}

std::string Recorder::script() const {
  Writer w;
  for (const auto& h : header_) w.line("# " + h);
  const int n = frameCount();
  // What the replay's pointer is at, so that it is moved only where the recording needs it.
  Vector2 replayPointer = initial_.pointer;
  bool replayDown = false;

  auto pointerNeeded = [&](int f) {
    const Frame& c = at(f);
    if (c.down != replayDown) return true;
    if (c.pointer == replayPointer) return false;
    // Moves with the button up matter only where the next frame presses.
    return c.down || (f + 1 < n && at(f + 1).down);
  };
  auto emitNotes = [&](int f, bool blocking) {
    if (auto it = notes_.find(f); it != notes_.end())
      for (const Note& note : it->second)
        if ((note.frames > 0) == blocking) w.line(note.command);
  };
  auto blockingNote = [&](int f) -> const Note* {
    if (auto it = notes_.find(f); it != notes_.end())
      for (const Note& note : it->second)
        if (note.frames > 0) return &note;
    return nullptr;
  };
  // The commands that run no frame and bring the replay to frame f's input.
  auto emitChanges = [&](int f, bool withPointer, Key skipPress) {
    const Frame& p = at(f - 1);
    const Frame& c = at(f);
    for (std::size_t k = 1; k < c.keys.size(); ++k)
      if (c.keys[k] != p.keys[k] && !(c.keys[k] && static_cast<Key>(k) == skipPress))
        w.line(fmt::format("{} {}", c.keys[k] ? "press" : "release", keyName(static_cast<Key>(k))));
    for (const auto& [name, value] : p.axes)
      if (std::none_of(c.axes.begin(), c.axes.end(), [&](const auto& a) { return a.first == name; }))
        w.line("axis " + name + " off");
    for (const auto& a : c.axes)
      if (std::find(p.axes.begin(), p.axes.end(), a) == p.axes.end())
        w.line("axis " + a.first + " " + num(a.second));
    if (c.scroll != Vector2{}) w.line("scroll " + num(c.scroll.x) + " " + num(c.scroll.y));
    if (!sameTouches(p.touches, c.touches)) {
      std::string line = "touches";
      for (const Touch& t : c.touches)
        line += fmt::format(" {} {} {} {} {} {}", t.fingerId, num(t.position.x), num(t.position.y),
                            num(t.deltaPosition.x), num(t.deltaPosition.y), touchPhaseName(t.phase));
      w.line(c.touches.empty() ? "touches none" : line);
    }
    if (withPointer && pointerNeeded(f)) {
      if (c.down && !replayDown && !c.uiPath.empty()) {
        // Name the gesture for a reader: a click when it lets go where it pressed (what lies there may
        // be gone by then: the click opened another screen).
        float travel = 0;
        for (int u = f; u < n && (u == f || at(u - 1).down); ++u)
          travel = std::max(travel, (at(u).pointer - c.pointer).magnitude());
        const bool click = travel < kClickTravel;
        w.line((click ? "# click on " : "# drag on ") + c.uiPath);
      }
      w.line("pointer " + num(c.pointer.x) + " " + num(c.pointer.y) + (c.down ? " down" : " up"));
      replayPointer = c.pointer;
      replayDown = c.down;
    }
  };
  // Frames (from, to] hold nothing but pointer frames that the command itself produces.
  auto quiet = [&](int from, int to) {
    for (int g = from + 1; g <= to; ++g)
      if (otherInputChanged(g) || hasNotes(g)) return false;
    return true;
  };

  int f = 0;
  while (f < n) {
    emitNotes(f, false);
    if (const Note* note = blockingNote(f)) {
      emitChanges(f, true, Key::None);
      w.line(note->command);
      f += note->frames;
      continue;
    }
    const Frame& c = at(f);
    // A click as the harness makes it: at the button's centre, then down for one frame, then up.
    if (!c.down && !replayDown && !c.button.empty() && f + 2 < n && at(f + 1).down && !at(f + 2).down &&
        at(f + 1).pointer == c.pointer && at(f + 2).pointer == c.pointer && quiet(f, f + 2)) {
      emitChanges(f, false, Key::None);
      w.line("click " + c.button);
      replayPointer = c.pointer;
      f += 3;
      continue;
    }
    // A straight drag at an even pace, as the harness makes it.
    // (The drag command takes its path as one word.)
    if (!c.down && !replayDown && !c.uiPath.empty() && c.uiPath.find_first_of(" \t") == std::string::npos &&
        f + 1 < n && at(f + 1).down && at(f + 1).pointer == c.pointer) {
      int u = f + 2;
      while (u < n && at(u).down) ++u;
      const int k = u - f - 2;
      if (u < n && k >= 1 && quiet(f, u) && at(u).pointer == at(u - 1).pointer) {
        const Vector2 from = c.pointer, to = at(u - 1).pointer;
        bool straight = true;
        for (int i = 1; i <= k && straight; ++i)
          straight = at(f + 1 + i).pointer == lerp(from, to, static_cast<float>(i) / static_cast<float>(k));
        const std::string seconds = secondsFor(k);
        if (straight && !seconds.empty()) {
          emitChanges(f, false, Key::None);
          w.line(fmt::format("drag {} {} {} {} {} {}", c.uiPath, num(from.x), num(from.y), num(to.x),
                             num(to.y), seconds));
          replayPointer = to;
          f = u + 1;
          continue;
        }
      }
    }
    // A key held alone: down now, nothing else until it is let go.
    bool keyed = false;
    for (std::size_t k = 1; k < c.keys.size() && !keyed && !pointerNeeded(f); ++k) {
      if (!c.keys[k] || at(f - 1).keys[k]) continue;
      int b = f + 1;
      while (b < n && !otherInputChanged(b) && !hasNotes(b) && !pointerNeeded(b)) ++b;
      if (b >= n || hasNotes(b) || pointerNeeded(b)) continue;
      Frame expected = at(b - 1);
      expected.keys[k] = false;
      const Frame& got = at(b);
      if (got.keys != expected.keys || got.axes != expected.axes || got.scroll != Vector2{} ||
          !sameTouches(got.touches, expected.touches))
        continue;
      const std::string seconds = secondsFor(b - f);
      if (seconds.empty()) continue;
      emitChanges(f, false, static_cast<Key>(k));
      w.line(fmt::format("key {} {}", keyName(static_cast<Key>(k)), seconds));
      f = b + 1;
      keyed = true;
    }
    if (keyed) continue;
    emitChanges(f, true, Key::None);
    w.run(1);
    ++f;
  }
  emitNotes(n, false);
  return w.finish();
}

}  // namespace sb
