// The test drive's scrolling scenery.
#include "carwash/scroll_background.h"

#include "platform/core/engine.h"
#include "platform/render/renderer.h"

// Scrolls scenery leftwards and moves whatever passes a left limit back to the right, so a few
// objects fill an endless road. One random number picks the sprite for the pieces and whether the
// bushes show.
void ScrollBackground::awake() {
  const int a = random().range(0, 3);
  if (Bushes) Bushes->setActive(a == 2);
  for (auto& piece : BG)
    if (piece)
      if (auto* s = piece->getComponent<sb::SpriteRenderer>()) s->sprite = spritesTestDriveBG[static_cast<std::size_t>(a)];
}

void ScrollBackground::start() {
  if (!BG[0] || !BG[2]) return;
  leftLimit = BG[0]->transform().position();
  // Twice the distance from piece 0 to piece 2 is four spacings: pieces 10 apart jump by 40.
  offset = (BG[2]->transform().position() - BG[0]->transform().position()) * 2.f;
  move = {speed, 0, 0};
}

void ScrollBackground::update() {
  for (auto& piece : BG) {
    if (!piece) continue;
    sb::Transform& t = piece->transform();
    t.setPosition(t.position() - move * time().deltaTime());
    if (t.position().x < leftLimit.x) t.setPosition(t.position() + offset);
  }
}

void Bush::update() {
  sb::Transform& t = transform();
  t.setPosition(t.position() - sb::Vector3{7 * time().deltaTime(), 0, 0});
  // Adding 36 keeps the overshoot: -15.1 becomes 20.9.
  if (t.position().x < -15) t.setPosition(t.position() + sb::Vector3{36, 0, 0});
}

void Cloud::awake() { speed = 1 + static_cast<float>(random().range(0, 10)) / 10; }

void Cloud::update() {
  sb::Transform& t = transform();
  t.setPosition(t.position() - sb::Vector3{speed * time().deltaTime(), 0, 0});
  if (t.position().x < -13) t.setPosition(t.position() + sb::Vector3{36, 0, 0});
}
