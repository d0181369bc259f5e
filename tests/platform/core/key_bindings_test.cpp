// The bindings per action: the file (current, older and damaged), swaps on a conflict, defaults, capture.
#include "platform/core/key_bindings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/engine.h"
#include "platform/store/atomic_file.h"
#include "support/temp_folder.h"

namespace sb {
namespace {

// Tests the key bindings at two levels: parseBindings on JSON text, and the KeyBindings service
// that loads, edits and saves a table. Tests that check saving load the service from a temporary
// folder and then read kBindingsFile back, or load it into a second engine. A Slot picks one name
// in the table by action, device and index, with index 0 the first name and 1 the second. The two
// helpers here shorten those slots for keyboard and pad.
Slot key(Action a, int i = 0) { return {a, Device::Keyboard, i}; }
Slot pad(Action a, int i = 0) { return {a, Device::Pad, i}; }

// Matches on the start of the name only, since rfind with position 0 cannot find the prefix
// further in. Whatever follows "bad-" is ignored, and the order of the result is whatever the
// directory iteration gives.
std::vector<std::filesystem::path> asideCopies(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> out;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().filename().string().rfind("bindings.json.bad-", 0) == 0) out.push_back(e.path());
  return out;
}

TEST(BindingsFile, FirstRunWritesDefaultsThatReadBackTheSame) {
  test::TempFolder folder;
  Engine engine;
  auto& b = engine.service<KeyBindings>();
  b.load(folder.path());
  // Stops the test if the file is absent, because the read below is dereferenced without a check.
  ASSERT_TRUE(std::filesystem::exists(folder.path() / kBindingsFile));
  Log log;
  bool ok = false;
  // Compares whole tables, so a default that is written in a form the parser drops or changes
  // would fail here.
  EXPECT_EQ(parseBindings(*readWholeFile(folder.path() / kBindingsFile), log, &ok), BindingTable::defaults());
  EXPECT_TRUE(ok);
  EXPECT_EQ(b.table().at(key(Action::Throttle, 1)), "W");
  EXPECT_EQ(b.table().at(pad(Action::Back, 1)), "back");
}

TEST(BindingsFile, AnOlderFileIsReadIntoActionsAndRewritten) {
  Log log;
  bool migrated = false;
  const BindingTable t = parseBindings(
      R"({"version": 2, "keys": {"I": "Up", "K": "Down", "Return": "Return"}, "screenshot": "F9"})", log,
      nullptr, &migrated);
  EXPECT_TRUE(migrated);
  EXPECT_EQ(t.at(key(Action::Throttle)), "I");
  EXPECT_EQ(t.at(key(Action::Brake)), "K");
  EXPECT_FALSE(t.find(Device::Keyboard, "Up")) << "a rebound section replaces the defaults";
  EXPECT_EQ(t.at(key(Action::Screenshot)), "F9");
  EXPECT_EQ(t.at(pad(Action::Horn)), "x") << "an absent section keeps its defaults";

  test::TempFolder folder;
  {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before load() opens it.
    std::ofstream(folder.path() / kBindingsFile)
        << R"({"version": 1, "gamepad": {"y": "Return", "b": "Escape"}})";
  }
  Engine engine;
  engine.service<KeyBindings>().load(folder.path());
  EXPECT_EQ(engine.service<KeyBindings>().table().at(pad(Action::Ignition)), "y")
      << "the first release's pad Y on Return is the ignition now";
  Log again;
  // Starts true so that the check below passes only if the parser itself reports that nothing
  // needed migrating.
  bool rewrittenMigrated = true;
  parseBindings(*readWholeFile(folder.path() / kBindingsFile), again, nullptr, &rewrittenMigrated);
  EXPECT_FALSE(rewrittenMigrated) << "the file was rewritten in the current format";
}

// The indicators are newer than every file written so far: they get their defaults, but never a name the
// file gives to another action.
TEST(BindingsFile, FilesWithoutTheIndicatorsGiveThemTheirFreeDefaults) {
  // In the first row Z and X are free, so the indicators take them. In the second the horn already
  // holds Z, so the left indicator is found on "," instead. The third reaches the same result from
  // a version 2 file, where "Z": "H" means that Z does what H did, which is the horn.
  const struct {
    const char* file;
    const char* leftKey;   ///< a key the left indicator is expected to hold
    const char* rightKey;  ///< one the right indicator holds
    const char* hornKey;
  } cases[] = {
      {R"({"version": 3, "actions": {"horn": {"keys": ["H"], "pad": ["x"]}}})", "Z", "X", "H"},
      {R"({"version": 3, "actions": {"horn": {"keys": ["Z"], "pad": ["x"]}}})", ",", "X", "Z"},
      {R"({"version": 2, "keys": {"Z": "H", "Up": "UpArrow"}})", ",", "X", "Z"},
  };
  for (const auto& c : cases) {
    Log log;
    const BindingTable t = parseBindings(c.file, log);
    // A name that no slot holds yields Action::Count, which matches none of the expected actions,
    // so a missing binding fails the comparison instead of dereferencing an empty result.
    auto holder = [&](const char* name) { return t.find(Device::Keyboard, name).value_or(key(Action::Count)).action; };
    EXPECT_EQ(holder(c.leftKey), Action::IndicatorLeft) << c.file;
    EXPECT_EQ(holder(c.rightKey), Action::IndicatorRight) << c.file;
    EXPECT_EQ(holder(c.hornKey), Action::Horn) << c.file;
    EXPECT_EQ(t.at(pad(Action::IndicatorLeft)), "leftstick") << c.file;
    EXPECT_EQ(t.at(pad(Action::IndicatorRight)), "rightstick") << c.file;
  }
}

// Separates two outcomes: text that cannot be used at all gives the full defaults, while a bad
// entry in a usable file costs only that entry. Both must leave a line in the log.
TEST(BindingsFile, BadInputGivesDefaultsOrSkipsTheBadEntryWithAClearLine) {
  struct Case {
    const char* text;
    bool usable;
    // Only a part of the log line, so the words around it may change without breaking the case.
    const char* fragment;
  };
  const Case cases[] = {
      {"{ not json", false, "bindings.json: not valid JSON; using the default key bindings"},
      {"[1, 2]", false, "bindings.json: not a JSON object; using the default key bindings"},
      {R"({"version": 2, "keys": {"NoSuchKey": "Up", "J": "Jump", "L": "Right"}})", true,
       "skipped keys binding \"NoSuchKey\""},
      {R"({"version": 2, "keys": 5})", true, "\"keys\" is not an object"},
      {R"({"version": 2, "gamepad": {"a": 7}})", true, "skipped gamepad binding \"a\""},
      {R"({"version": 2, "screenshot": "Nope"})", true, "unknown screenshot key"},
      {R"({"version": 3, "actions": 4})", true, "\"actions\" is not an object"},
      {R"({"version": 3, "actions": {"fly": {"keys": ["F"]}}})", true, "skipped action \"fly\""},
      {R"({"version": 3, "actions": {"horn": {"keys": "H"}}})", true, "horn.keys is not a list"},
      {R"({"version": 3, "actions": {"horn": {"keys": ["Nope", 3]}}})", true, "skipped horn key \"Nope\""},
      {R"({"version": 3, "actions": {"horn": {"keys": ["Q"]}, "pause": {"keys": ["Q"]}}})", true,
       "Q is bound twice; it stays with horn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Log log;
    // Starts as the opposite of the expected value, so a parser that never wrote the flag would
    // fail both kinds of case.
    bool ok = !c.usable;
    const BindingTable t = parseBindings(c.text, log, &ok);
    EXPECT_EQ(ok, c.usable);
    EXPECT_TRUE(log.contains(c.fragment));
    if (!c.usable) {
      EXPECT_EQ(t, BindingTable::defaults());
    }
  }
  Log log;
  // The table above looks only at the flag and the log for usable files; this checks that the
  // content of such a file is kept too.
  const BindingTable partial =
      parseBindings(R"({"version": 2, "keys": {"NoSuchKey": "Up", "L": "Right"}})", log);
  EXPECT_EQ(partial.at(key(Action::SteerRight)), "L") << "good entries survive a bad neighbour";
}

TEST(BindingsFile, ADamagedFileIsMovedAsideAndTheDefaultsWritten) {
  test::TempFolder folder;
  { std::ofstream(folder.path() / kBindingsFile) << "{\"actions\": "; }
  Engine engine;
  auto& b = engine.service<KeyBindings>();
  b.load(folder.path());
  EXPECT_EQ(b.table(), BindingTable::defaults());
  EXPECT_TRUE(engine.log().contains("using the default key bindings"));
  const auto aside = asideCopies(folder.path());
  // Must hold before aside[0] is read below. Exactly one copy also shows that a single load does
  // not move the file twice.
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(*readWholeFile(aside[0]), "{\"actions\": ") << "the player's file is kept to look at";
  Log log;
  bool ok = false;
  // The bindings file must exist again under its own name and parse without trouble, so the next
  // start does not repeat the recovery.
  EXPECT_EQ(parseBindings(*readWholeFile(folder.path() / kBindingsFile), log, &ok), BindingTable::defaults());
  EXPECT_TRUE(ok);
}

TEST(KeyBindingsEdit, AConflictSwapsTheTwoSlotsAndSaysSo) {
  test::TempFolder folder;
  Engine engine;
  auto& b = engine.service<KeyBindings>();
  b.load(folder.path());
  // Taken after load(), so only the assignment below can account for the higher number.
  const int before = b.revision();
  const RebindResult r = b.assign(key(Action::Horn), "W");  // W is the throttle's second key
  EXPECT_TRUE(r.changed);
  // Stops here when nothing was displaced, because the next line dereferences it.
  ASSERT_TRUE(r.displaced);
  // The result names the slot that lost its key, index included: the throttle's second key, not
  // its first.
  EXPECT_EQ(*r.displaced, key(Action::Throttle, 1));
  EXPECT_EQ(b.table().at(key(Action::Horn)), "W");
  EXPECT_EQ(b.table().at(key(Action::Throttle, 1)), "H") << "the throttle takes the horn's old key";
  EXPECT_EQ(r.message, "W was on Throttle; Throttle now has H");
  EXPECT_GT(b.revision(), before);
  Log log;
  const BindingTable saved = parseBindings(*readWholeFile(folder.path() / kBindingsFile), log);
  // Reads the file right after assign(), with no separate save call in between.
  EXPECT_EQ(toJson(saved), toJson(b.table())) << "every change is saved at once";
  // The same on the pad, and a name in another case is the same key.
  b.assign(pad(Action::Pause), "X");
  EXPECT_EQ(b.table().at(pad(Action::Pause)), "x");
  // The pause slot held "start" and the horn held "x", so taking "x" for pause hands "start" to
  // the horn.
  EXPECT_EQ(b.table().at(pad(Action::Horn)), "start");
  // An unknown name is refused before anything moves: the horn keeps the W it got above.
  EXPECT_FALSE(b.assign(key(Action::Horn), "NotAKey").changed);
  EXPECT_EQ(b.table().at(key(Action::Horn)), "W");
}

TEST(KeyBindingsEdit, RestoreDefaultsUndoesEveryChangeAndSavesIt) {
  test::TempFolder folder;
  Engine engine;
  auto& b = engine.service<KeyBindings>();
  b.load(folder.path());
  // One slot is rebound and one emptied, on different devices, so the restore has to cover both
  // kinds of edit.
  b.assign(key(Action::Throttle), "I");
  b.clear(pad(Action::Horn));
  b.restoreDefaults();
  EXPECT_EQ(b.table(), BindingTable::defaults());
  // A second engine has its own service and sees only what is on disk, which proves that the
  // restored table was saved.
  Engine next;
  next.service<KeyBindings>().load(folder.path());
  EXPECT_EQ(next.service<KeyBindings>().table(), BindingTable::defaults());
}

TEST(KeyBindingsEdit, ACaptureTakesOnlyItsDevicesNextPressAndCanBeCancelled) {
  Engine engine;
  auto& b = engine.service<KeyBindings>();
  b.load({});
  b.beginCapture(key(Action::Camera));
  EXPECT_FALSE(b.offerCapture(Device::Pad, "a").changed) << "a pad press does not answer a key's capture";
  // The refused pad press must leave the capture open, or the key press below would have nothing
  // to answer.
  ASSERT_TRUE(b.capturing());
  EXPECT_TRUE(b.offerCapture(Device::Keyboard, "V").changed);
  // An accepted press ends the capture, so the next binding needs another beginCapture().
  EXPECT_FALSE(b.capturing());
  EXPECT_EQ(b.table().at(key(Action::Camera)), "V");
  b.beginCapture(key(Action::Camera));
  b.cancelCapture();
  // After a cancel the press is ignored, and the camera keeps the V from the first capture.
  EXPECT_FALSE(b.offerCapture(Device::Keyboard, "B").changed);
  EXPECT_EQ(b.table().at(key(Action::Camera)), "V");
}

TEST(KeyBindingsPassThrough, KeysNoActionOwnsKeepTheirOwnMeaning) {
  const BindingTable t = BindingTable::defaults();
  EXPECT_EQ(passThroughKey("Return", t), Key::Return);
  // Two physical keys share one meaning: both Enter keys come out as Key::Return.
  EXPECT_EQ(passThroughKey("Keypad Enter", t), Key::Return);
  EXPECT_EQ(passThroughKey("R", t), Key::R);
  EXPECT_FALSE(passThroughKey("W", t)) << "W is the throttle's";
  BindingTable moved = t;
  // Writes the slot directly instead of through assign(), so no swap happens and W is left without
  // an action in this table.
  moved.at(key(Action::Throttle, 1)) = "I";
  EXPECT_FALSE(passThroughKey("W", moved)) << "a key rebound away must not keep driving through its own name";
}

}  // namespace
}  // namespace sb
