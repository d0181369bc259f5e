// The level row's layout.
#include "screens/level_list_row.h"

#include "platform/core/object.h"
#include "platform/ui/rect_transform.h"

// Places the children side by side and sizes the parent to fit, comparing the child count with the
// last arranged one late in each frame. Swapping or reordering children at an equal count goes
// unnoticed, so that needs a direct call to arrange.
void LevelListRow::lateUpdate() {
  if (object().childCount() != arranged_) arrange();
}

void LevelListRow::arrange() {
  const auto& children = object().children();
  float x = padding;
  for (sb::Object* child : children) {
    sb::RectTransform& rt = sb::RectTransform::of(*child);
    rt.anchorMin = rt.anchorMax = {0, 0.5f};
    rt.pivot = {0, 0.5f};
    rt.anchoredPosition = {x, 0};
    rt.sizeDelta = {cellWidth, cellHeight};
    x += cellWidth + spacing;
  }
  sb::RectTransform& content = sb::RectTransform::of(object());
  content.anchorMin = {0, 0};
  content.anchorMax = {0, 1};
  content.pivot = {0, 0.5f};
  // Takes off the gap after the last button: three buttons give 640 - 40 + 40 = 640.
  content.sizeDelta = {children.empty() ? 2 * padding : x - spacing + padding, 0};
  arranged_ = object().childCount();
}
