// Key shortcuts: a key presses its button only when a click could reach it, and one press presses one button.
#include <gtest/gtest.h>

#include "platform/ui/key_shortcut.h"
#include "platform/ui/ui_fixture.h"

namespace sb {
namespace {

struct KeyShortcutTest : ::testing::Test {
  test::UiFixture ui;
  Button& back = ui.button("Back", nullptr, {100, 100}, {80, 40});
  KeyShortcut& shortcut = back.object().addComponent<KeyShortcut>();

  void press(Key key) {
    ui.engine.input().setKey(key, true);
    ui.frames();
    ui.engine.input().setKey(key, false);
    ui.frames();
  }
};

TEST_F(KeyShortcutTest, PressesAButtonAClickCouldReachAndNothingElse) {
  press(Key::Escape);
  EXPECT_EQ(back.clickCount(), 1);

  press(Key::P);  // not its key
  EXPECT_EQ(back.clickCount(), 1);

  back.interactable = false;
  press(Key::Escape);
  EXPECT_EQ(back.clickCount(), 1);
  back.interactable = true;

  // A modal panel on top blocks it as it blocks the pointer.
  Object& modal = ui.image("Modal", nullptr, {400, 300}, {800, 600});
  press(Key::Escape);
  EXPECT_EQ(back.clickCount(), 1);
  modal.setActive(false);

  back.object().setActive(false);
  press(Key::Escape);
  EXPECT_EQ(back.clickCount(), 1);
}

TEST_F(KeyShortcutTest, AHeldKeyPressesOnceAndTheAltKeyWorksToo) {
  shortcut.altKey = Key::B;
  ui.engine.input().setKey(Key::Escape, true);
  ui.frames(10);
  ui.engine.input().setKey(Key::Escape, false);
  ui.frames();
  EXPECT_EQ(back.clickCount(), 1);
  press(Key::B);
  EXPECT_EQ(back.clickCount(), 2);
}

TEST_F(KeyShortcutTest, OnePressPressesOneButtonEvenWhenAClickOpensAnother) {
  // Pressing Pause shows Resume at the same key: the same press must not resume at once.
  Button& resume = ui.button("Resume", nullptr, {400, 300}, {80, 40});
  resume.object().addComponent<KeyShortcut>();
  resume.object().setActive(false);
  back.onClick.addListener([&] { resume.object().setActive(true); });
  press(Key::Escape);
  EXPECT_EQ(back.clickCount(), 1);
  EXPECT_EQ(resume.clickCount(), 0);
  press(Key::Escape);
  EXPECT_EQ(resume.clickCount() + back.clickCount(), 2);
}

}  // namespace
}  // namespace sb
