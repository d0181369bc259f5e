// A small engine with one canvas, and helpers that place UI elements on it.
#pragma once

#include <string>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace sb::test {

inline EngineDef screen800x600() {
  EngineDef def;
  def.screenWidth = 800, def.screenHeight = 600;
  return def;
}

struct UiFixture {
  Engine engine{screen800x600()};
  Object& canvasObject = makeCanvas("Canvas", 0);
  Canvas& canvas = *canvasObject.getComponent<Canvas>();

  Object& makeCanvas(std::string name, int sortingOrder) {
    Object& o = engine.createObject(std::move(name));
    Canvas& c = o.addComponent<Canvas>();
    c.referenceResolution = {800, 600};
    c.sortingOrder = sortingOrder;
    return o;
  }
  /// A rect of `size` layout units with its centre at `centre` (anchors and pivot at the bottom-left).
  Object& box(std::string name, Object* parent, Vector2 centre, Vector2 size) {
    Object& o = engine.createObject(std::move(name), parent ? parent : &canvasObject);
    RectTransform& rt = o.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = centre;
    rt.sizeDelta = size;
    return o;
  }
  Object& image(std::string name, Object* parent, Vector2 centre, Vector2 size) {
    Object& o = box(std::move(name), parent, centre, size);
    o.addComponent<Image>();
    return o;
  }
  Button& button(std::string name, Object* parent, Vector2 centre, Vector2 size) {
    return image(std::move(name), parent, centre, size).addComponent<Button>();
  }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.tick(1.0 / 60);
  }
  /// The mouse's left button, pressed or released at a point, for one frame.
  void mouse(Vector2 at, bool held) {
    engine.input().setPointerPosition(at);
    engine.input().setPointerButton(0, held);
    frames();
  }
  void tap(Vector2 at) {
    mouse(at, true);
    mouse(at, false);
  }
};

}  // namespace sb::test
