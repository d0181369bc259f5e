// Bindings per action: defaults, names, the file (with the older formats read in), swaps and the capture.
#include "platform/core/key_bindings.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/formats/bounded_json.h"
#include "platform/store/atomic_file.h"
#include "platform/store/safe_file.h"

namespace sb {

namespace {

/// Longest piece of a bad value quoted in a warning, in bytes.
constexpr std::size_t kMaxShownValueBytes = 80;

/// A bad value for a warning: a text or number as written (cut short), a list or object by its kind only,
/// since printing one recurses once per level of its nesting.
std::string shown(const nlohmann::json& value) {
  if (value.is_structured()) return std::string("an ") + value.type_name();
  // The replace handler keeps dump from throwing on bytes that are not valid UTF-8. The cut is
  // made after quoting, so a long text loses its closing quote in the warning.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).substr(0, kMaxShownValueBytes);
}

// Rows are indexed by the numeric value of Action, so their order must match the enum. The id is
// what the file stores and must stay stable for saved bindings to load. The last column is the
// engine key that legacyAction matches against. A row left out at the end would still compile,
// because std::array fills the rest with empty values.
constexpr std::array<ActionInfo, kActionCount> kActions = {{
    {"throttle", "Throttle", Key::UpArrow},
    {"brake", "Brake / reverse", Key::DownArrow},
    {"steerLeft", "Steer left", Key::LeftArrow},
    {"steerRight", "Steer right", Key::RightArrow},
    {"handbrake", "Handbrake", Key::Space},
    {"horn", "Horn", Key::H},
    {"indicatorLeft", "Indicator left", Key::Z},
    {"indicatorRight", "Indicator right", Key::X},
    {"ignition", "Ignition", Key::E},
    {"pause", "Pause", Key::P},
    {"back", "Back", Key::Escape},
    {"camera", "Camera view", Key::C},
    {"screenshot", "Screenshot", Key::None},
}};

// Letters, digits and function keys are absent because canonicalKey handles them by rule. The
// spelling here is the one stored in the table and the file, whatever case the input had.
constexpr std::string_view kNamedKeys[] = {"Space",      "Return",     "Escape",      "Backspace",
                                           "Tab",        "Left Shift", "Right Shift", "Left Ctrl",
                                           "Right Ctrl", "Left Alt",   "Right Alt",   "Up",
                                           "Down",       "Left",       "Right",       "Keypad Enter",
                                           "Insert",     "Delete",     "Home",        "End",
                                           "PageUp",     "PageDown",   "CapsLock",    "AC Back",
                                           ",",          ".",          "/",           ";",
                                           "'",          "[",          "]",           "\\",
                                           "-",          "=",          "`",           "Keypad 0",
                                           "Keypad 1",   "Keypad 2",   "Keypad 3",    "Keypad 4",
                                           "Keypad 5",   "Keypad 6",   "Keypad 7",    "Keypad 8",
                                           "Keypad 9",   "Keypad +",   "Keypad -",    "Keypad *",
                                           "Keypad /",   "Keypad ."};
// Some names, such as "x" and "back", resemble key names. They cannot clash, since every lookup in
// a BindingTable also takes the device.
constexpr std::string_view kButtons[] = {"a",
                                         "b",
                                         "x",
                                         "y",
                                         "back",
                                         "guide",
                                         "start",
                                         "leftstick",
                                         "rightstick",
                                         "leftshoulder",
                                         "rightshoulder",
                                         "dpup",
                                         "dpdown",
                                         "dpleft",
                                         "dpright",
                                         "misc1"};

// Sizes are compared first because std::equal reads as many characters from b as a holds. The
// casts matter because tolower is undefined for a negative char.
bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

/// The spelling the window uses for a key name given in any case; empty when unknown.
std::string canonicalKey(std::string_view name) {
  // "w" becomes "W" and "7" stays "7". A single punctuation mark such as "," is left to the table
  // below.
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))));
  // "f5" becomes "F5". The letter F alone never gets here, having been returned by the
  // one-character branch. A leading zero is refused, so one key cannot be stored under two
  // spellings.
  if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
    const std::string digits(name.substr(1));
    if (std::all_of(digits.begin(), digits.end(),
                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
      if (const int n = std::stoi(digits); n >= 1 && n <= 12 && digits[0] != '0') return "F" + digits;
  }
  for (std::string_view k : kNamedKeys)
    if (sameName(k, name)) return std::string(k);
  return {};
}

// Same contract as canonicalKey, but by table alone: "DPUP" gives "dpup", and an empty result
// means the name is unknown.
std::string canonicalButton(std::string_view name) {
  for (std::string_view b : kButtons)
    if (sameName(b, name)) return std::string(b);
  return {};
}

const char* deviceWord(Device d) { return d == Device::Keyboard ? "key" : "pad button"; }

/// The action an engine key of an older file drove (W, A, S, D were the driving axes' second keys).
std::optional<Action> legacyAction(Key key) {
  // These four need their own cases because the table lists the arrows as the driving keys. Key::W
  // and Key::UpArrow therefore both lead to Throttle, one here and one through the loop.
  switch (key) {
    case Key::W:
      return Action::Throttle;
    case Key::S:
      return Action::Brake;
    case Key::A:
      return Action::SteerLeft;
    case Key::D:
      return Action::SteerRight;
    default:
      break;
  }
  // Key::None has to be excluded: Screenshot's row carries it, so an unmapped key would otherwise
  // come back as Screenshot.
  for (std::size_t i = 0; i < kActionCount; ++i)
    if (kActions[i].gameKey == key && key != Key::None) return static_cast<Action>(i);
  return std::nullopt;
}

// Fills the action's first free slot on that device. When none is free the name is dropped without
// a message, so the earliest names in a list win. It does not look for duplicates; callers check
// t.find first to keep each name on one slot per device.
void put(BindingTable& t, Action a, Device d, const std::string& name) {
  auto& slots = d == Device::Keyboard ? t.actions[static_cast<std::size_t>(a)].keys
                                      : t.actions[static_cast<std::size_t>(a)].buttons;
  for (auto& s : slots)
    if (s.empty()) {
      s = name;
      return;
    }
}

/// Version 1 and 2: "keys" and "gamepad" map a physical name to the engine key it holds.
void readLegacy(const nlohmann::json& j, BindingTable& t, Log& log) {
  // A file without a version counts as the first release. The contains test must come first,
  // because operator[] on a const json object requires the key to exist.
  const bool firstRelease = !j.contains("version") || j["version"] == 1;
  for (const auto& [section, device] :
       {std::pair{"keys", Device::Keyboard}, std::pair{"gamepad", Device::Pad}}) {
    if (!j.contains(section)) continue;
    const auto& s = j[section];
    if (!s.is_object()) {
      log.warning(std::string("bindings.json: \"") + section + "\" is not an object; its defaults are kept");
      continue;
    }
    // A section replaces the device's bindings for all actions at once, so defaults cannot compete
    // with the file's own choices. If the section is missing or not an object, this is not reached
    // and that device keeps its defaults.
    for (auto& e : t.actions) (device == Device::Keyboard ? e.keys : e.buttons).fill({});
    for (const auto& [physical, game] : s.items()) {
      const std::string name =
          device == Device::Keyboard ? canonicalKey(physical) : canonicalButton(physical);
      Key key = Key::None;
      // A value that is not a string and a string naming no key both end as Key::None, so one
      // check below reports either. The type test is needed because get throws on a mismatch.
      if (game.is_string()) key = keyFromName(game.get<std::string>()).value_or(Key::None);
      // The first release bound pad Y to Return; Y is the ignition now.
      if (firstRelease && device == Device::Pad && name == "y" && key == Key::Return) {
        // Key::E is the ignition's engine key in kActions, so legacyAction below puts pad Y on
        // Ignition.
        key = Key::E;
        log.info("bindings.json: pad Y moved from Return to the ignition (E)");
      }
      if (name.empty() || key == Key::None) {
        log.warning("bindings.json: skipped " + std::string(section) + " binding \"" + physical + "\" -> " +
                    shown(game));
        continue;
      }
      // Several physical names may hold keys of one action: names mapped to Key::UpArrow and
      // Key::W share Throttle's two slots. The find test drops a name already placed, such as the
      // same key written in another case.
      if (auto a = legacyAction(key); a && !t.find(device, name)) put(t, *a, device, name);
    }
  }
  // The indicators came after these formats: they get their defaults where the file left those free.
  const BindingTable defaults = BindingTable::defaults();
  // If the file gave Z to the horn, Z stays there and the left indicator gets only ",". Where a
  // section was missing, the defaults are still in the table, so find sees them and nothing is
  // added twice.
  for (Action a : {Action::IndicatorLeft, Action::IndicatorRight})
    for (Device d : {Device::Keyboard, Device::Pad})
      for (int i = 0; i < kSlotsPerDevice; ++i)
        if (const std::string& name = defaults.at({a, d, i}); !name.empty() && !t.find(d, name)) put(t, a, d, name);
  if (j.contains("screenshot")) {
    // A valid screenshot key is taken from whichever action holds it: "P" would leave Pause
    // without that slot. The old slot is cleared before shot is filled; in the opposite order, a
    // name already on Screenshot's first slot would be wiped.
    auto& shot = t.actions[static_cast<std::size_t>(Action::Screenshot)].keys;
    const std::string name =
        j["screenshot"].is_string() ? canonicalKey(j["screenshot"].get<std::string>()) : "";
    if (name.empty())
      log.warning("bindings.json: unknown screenshot key " + shown(j["screenshot"]) + "; keeping F12");
    else if (auto other = t.find(Device::Keyboard, name))
      t.at(*other).clear(), shot = {name, ""};
    else
      shot = {name, ""};
  }
}

// Works in three passes over the same entries: clear the lists the file replaces, free defaults
// whose names the file uses elsewhere, then fill the slots. The table must arrive holding the
// defaults, since whatever the file does not list is kept from there. The caller has already
// checked that "actions" exists.
void readActions(const nlohmann::json& j, BindingTable& t, Log& log) {
  const auto& actions = j["actions"];
  if (!actions.is_object()) {
    log.warning("bindings.json: \"actions\" is not an object; using the default key bindings");
    return;
  }
  // Every list the file gives replaces its defaults before any is read, so that a default never
  // counts as a conflict with the file's own choice.
  for (const auto& [id, entry] : actions.items())
    if (const auto action = actionFromId(id); action && entry.is_object()) {
      // Only real lists clear anything. An empty list therefore leaves the action unbound, while a
      // missing or malformed one keeps its defaults.
      auto& e = t.actions[static_cast<std::size_t>(*action)];
      if (entry.contains("keys") && entry["keys"].is_array()) e.keys.fill({});
      if (entry.contains("pad") && entry["pad"].is_array()) e.buttons.fill({});
    }
  // An action newer than the file keeps its defaults, but not a name the file gives to another action.
  for (const auto& [id, entry] : actions.items()) {
    if (!entry.is_object()) continue;
    for (const auto& [field, device] : {std::pair{"keys", Device::Keyboard}, std::pair{"pad", Device::Pad}}) {
      if (!entry.contains(field) || !entry[field].is_array()) continue;
      for (const auto& n : entry[field]) {
        // A value that is not a string becomes an empty name, which find never matches, so this
        // pass skips it quietly and leaves the warning to the next one.
        const std::string raw = n.is_string() ? n.get<std::string>() : "";
        const std::string name = device == Device::Keyboard ? canonicalKey(raw) : canonicalButton(raw);
        // If the file gives "C" to the horn and has no camera entry, Camera's default C is cleared
        // here. An action the file does mention is left alone; a clash with it is settled by the
        // duplicate check in the last pass.
        if (auto holder = t.find(device, name); holder && !actions.contains(std::string(actionInfo(holder->action).id)))
          t.at(*holder).clear();
      }
    }
  }
  // The json object iterates its members in sorted order, not file order. When two actions claim
  // one name, the alphabetically earlier id gets it: "brake" wins over "horn".
  for (const auto& [id, entry] : actions.items()) {
    const auto action = actionFromId(id);
    if (!action || !entry.is_object()) {
      log.warning("bindings.json: skipped action \"" + id + "\"");
      continue;
    }
    for (const auto& [field, device] : {std::pair{"keys", Device::Keyboard}, std::pair{"pad", Device::Pad}}) {
      // A missing field is normal and needs no warning: its defaults were never cleared.
      if (!entry.contains(field)) continue;
      const auto& list = entry[field];
      if (!list.is_array()) {
        log.warning("bindings.json: " + id + "." + field + " is not a list; its defaults are kept");
        continue;
      }
      for (const auto& n : list) {
        const std::string raw = n.is_string() ? n.get<std::string>() : "";
        const std::string name = device == Device::Keyboard ? canonicalKey(raw) : canonicalButton(raw);
        if (name.empty()) {
          // An empty string is passed over silently as no binding. A number or null also gives an
          // empty raw, so the type is tested again to make sure those are reported.
          if (!raw.empty() || !n.is_string())
            log.warning("bindings.json: skipped " + id + " " + deviceWord(device) + " " + shown(n));
          continue;
        }
        // This also catches a repeat within one list: ["Up", "up"] fills one slot and warns,
        // rather than spending both slots on the same key.
        if (auto other = t.find(device, name)) {
          log.warning("bindings.json: " + name + " is bound twice; it stays with " +
                      std::string(actionInfo(other->action).id));
          continue;
        }
        put(t, *action, device, name);
      }
    }
  }
}

}  // namespace

// A value past the end reads the last row instead of memory outside the array.
const ActionInfo& actionInfo(Action action) {
  return kActions[std::min(static_cast<std::size_t>(action), kActionCount - 1)];
}

// The match is exact, unlike that of key and button names: "horn" is found, "Horn" is not.
std::optional<Action> actionFromId(std::string_view id) {
  for (std::size_t i = 0; i < kActionCount; ++i)
    if (kActions[i].id == id) return static_cast<Action>(i);
  return std::nullopt;
}

// Names here must use the canonical spelling, because find compares exactly. None may appear twice
// for one device, since find reports only the first holder.
BindingTable BindingTable::defaults() {
  BindingTable t;
  auto set = [&t](Action a, std::string k0, std::string k1, std::string b0, std::string b1) {
    // The first pair fills the keyboard slots and the second the pad slots. An empty string marks
    // a free slot.
    t.actions[static_cast<std::size_t>(a)] = {{std::move(k0), std::move(k1)}, {std::move(b0), std::move(b1)}};
  };
  set(Action::Throttle, "Up", "W", "dpup", "");
  set(Action::Brake, "Down", "S", "dpdown", "");
  set(Action::SteerLeft, "Left", "A", "dpleft", "");
  set(Action::SteerRight, "Right", "D", "dpright", "");
  set(Action::Handbrake, "Space", "", "a", "");
  set(Action::Horn, "H", "", "x", "");
  // Side by side in the left hand's row, and the keys marked < and > for a right hand on the arrows.
  set(Action::IndicatorLeft, "Z", ",", "leftstick", "");
  set(Action::IndicatorRight, "X", ".", "rightstick", "");
  set(Action::Ignition, "E", "", "y", "");
  set(Action::Pause, "P", "", "start", "");
  set(Action::Back, "Escape", "", "b", "back");
  set(Action::Camera, "C", "", "leftshoulder", "");
  set(Action::Screenshot, "F12", "", "", "");
  return t;
}

// The index is clamped to the two slots, so 5 selects the second one. The action is used directly
// as an index and must be a real one.
std::string& BindingTable::at(Slot s) {
  auto& e = actions[static_cast<std::size_t>(s.action)];
  return (s.device == Device::Keyboard ? e.keys
                                       : e.buttons)[static_cast<std::size_t>(std::clamp(s.index, 0, 1))];
}
// Sharing the non-const version is sound because it only selects a string and changes nothing.
const std::string& BindingTable::at(Slot s) const { return const_cast<BindingTable&>(*this).at(s); }

// Names are compared exactly, so pass one that has been through canonicalKey or canonicalButton.
std::optional<Slot> BindingTable::find(Device device, std::string_view name) const {
  // Free slots hold empty strings, so without this test an empty name would match the first free
  // slot.
  if (name.empty()) return std::nullopt;
  for (std::size_t a = 0; a < kActionCount; ++a)
    for (int i = 0; i < kSlotsPerDevice; ++i) {
      const Slot s{static_cast<Action>(a), device, i};
      if (at(s) == name) return s;
    }
  return std::nullopt;
}

bool isKnownKeyName(std::string_view name) { return !canonicalKey(name).empty(); }
bool isKnownButtonName(std::string_view name) { return !canonicalButton(name).empty(); }

// Gives the engine key for a physical key that no action uses. Default keys are withheld even
// after they are rebound: with Throttle moved from "Up" to "I", "Up" still returns nothing instead
// of acting as Key::UpArrow.
std::optional<Key> passThroughKey(std::string_view physical, const BindingTable& table) {
  static const BindingTable defaults = BindingTable::defaults();
  if (table.find(Device::Keyboard, physical) || defaults.find(Device::Keyboard, physical))
    return std::nullopt;
  // These names are mapped by hand to their engine keys; the rest go to keyFromName, which may
  // find nothing.
  if (physical == "Keypad Enter") return Key::Return;
  if (physical == "AC Back") return Key::Escape;
  if (physical == "Left Shift") return Key::LeftShift;
  if (physical == "Right Shift") return Key::RightShift;
  if (physical == "Left Ctrl") return Key::LeftControl;
  if (physical == "Right Ctrl") return Key::RightControl;
  return keyFromName(physical);
}

std::string toJson(const BindingTable& t) {
  // The ordered variant keeps insertion order, so the version comes first and the actions follow
  // in table order.
  nlohmann::ordered_json j;
  j["version"] = kBindingsVersion;
  for (std::size_t a = 0; a < kActionCount; ++a) {
    auto& out = j["actions"][std::string(kActions[a].id)];
    // Both lists are created even when they stay empty. Reading treats a missing list as "keep the
    // defaults", so an action the player unbound would otherwise get its keys back on the next
    // load.
    out["keys"] = nlohmann::json::array();
    out["pad"] = nlohmann::json::array();
    // Free slots are not written, so a name alone in the second slot returns in the first after a
    // reload.
    for (const auto& k : t.actions[a].keys)
      if (!k.empty()) out["keys"].push_back(k);
    for (const auto& b : t.actions[a].buttons)
      if (!b.empty()) out["pad"].push_back(b);
  }
  return j.dump(2) + "\n";
}

// Always returns a usable table. ok tells whether the text was a JSON object at all, not whether
// each entry was accepted; skipped entries only log. migrated is set when the older reader ran,
// which tells load to rewrite the file. Both pointers may be null.
BindingTable parseBindings(std::string_view text, Log& log, bool* ok, bool* migrated) {
  BindingTable t = BindingTable::defaults();
  if (ok) *ok = false;
  if (migrated) *migrated = false;
  std::string problem;
  // The limits are checked before the parser sees the text.
  if (!withinJsonLimits(text, problem)) {
    log.error("bindings.json: " + problem + "; using the default key bindings");
    return t;
  }
  // With exceptions turned off, a syntax error yields a discarded value, tested next.
  const auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    log.error(std::string("bindings.json: ") + (j.is_discarded() ? "not valid JSON" : "not a JSON object") +
              "; using the default key bindings");
    return t;
  }
  if (ok) *ok = true;
  // The presence of "actions" selects the current format, whatever version the file states. An
  // object with none of the known members, such as {}, gives plain defaults with ok set.
  if (j.contains("actions")) {
    readActions(j, t, log);
  } else if (j.contains("keys") || j.contains("gamepad") || j.contains("screenshot") ||
             j.contains("version")) {
    readLegacy(j, t, log);
    if (migrated) *migrated = true;
  }
  return t;
}

KeyBindings::KeyBindings(Engine& engine) : Service(engine) {}

void KeyBindings::ensureLoaded() {
  if (!loaded_) load(engine().application().persistentDataPath());
}

void KeyBindings::load(const std::filesystem::path& folder) {
  // Set before anything can fail, so ensureLoaded does not repeat a load that ended in defaults.
  loaded_ = true;
  ++revision_;
  Log& log = engine().log();
  table_ = BindingTable::defaults();
  // An empty folder leaves file_ empty, and save then keeps changes in memory only.
  file_ = folder.empty() ? std::filesystem::path() : folder / kBindingsFile;
  if (file_.empty()) return;
  std::error_code ec;
  // A link, folder or FIFO at the name is moved aside, never read or written through.
  const SaveFileRead read = readSaveFileOrMoveAside(file_, log);
  if (read.status == SaveFileStatus::Ok) {
    const std::string* text = &read.bytes;
    bool ok = false, migrated = false;
    table_ = parseBindings(*text, log, &ok, &migrated);
    // A good file in the current format is not rewritten, so entries skipped with a warning stay
    // in it until the next save.
    if (ok && !migrated) return;
    if (!ok)
      moveAside(file_, log);
    else
      log.info("bindings.json: rewritten in the current format");
  } else if (std::filesystem::exists(file_, ec)) {
    // Returning here keeps load from writing defaults over a file that exists but could not be
    // read.
    log.error("bindings.json: cannot be read; using the default key bindings");
    return;
  }
  // Reached when there was no file, when an older format was converted, or when unparseable text
  // was handed to moveAside. In each case the table in memory is written out.
  std::filesystem::create_directories(folder, ec);
  save();
}

void KeyBindings::save() {
  // Raised even when there is no file, since callers rely on save to announce a table change. One
  // load can raise it twice, so compare revisions for equality and do not count them.
  ++revision_;
  if (!file_.empty()) writeFileAtomically(file_, toJson(table_), engine().log());
}

// Binds a name to one slot and keeps it unique per device by swapping with its current holder. A
// name that cannot be bound, or is already in the slot, leaves the table and the file as they
// were. The result is also kept in last_.
RebindResult KeyBindings::assign(Slot slot, const std::string& raw) {
  const std::string name = slot.device == Device::Keyboard ? canonicalKey(raw) : canonicalButton(raw);
  RebindResult r;
  if (name.empty()) {
    r.message = "\"" + raw + "\" cannot be bound";
    engine().log().warning("KeyBindings: " + r.message);
    return last_ = r;
  }
  const std::string label(actionInfo(slot.action).label);
  if (table_.at(slot) == name) {
    r.message = name + " stays on " + label;
    return last_ = r;
  }
  // The holder may be the same action's other slot. With Throttle on "Up" and "W", assigning "W"
  // to the first slot simply exchanges the two.
  if (auto other = table_.find(slot.device, name)) {
    // A swap keeps every action reachable: the other slot takes what this one had.
    table_.at(*other) = table_.at(slot);
    r.displaced = other;
    const std::string otherLabel(actionInfo(other->action).label);
    // "nothing" appears when the target slot was free: moving H to Handbrake's empty second slot
    // leaves the horn's slot empty.
    r.message = name + " was on " + otherLabel + "; " + otherLabel + " now has " +
                (table_.at(*other).empty() ? std::string("nothing") : table_.at(*other));
  } else {
    r.message = label + ": " + name;
  }
  // Must follow the swap, which still needs this slot's old name.
  table_.at(slot) = name;
  r.changed = true;
  engine().log().info("KeyBindings: " + r.message);
  save();
  return last_ = r;
}

void KeyBindings::clear(Slot slot) {
  // Clearing a free slot causes no file write and no new revision.
  if (table_.at(slot).empty()) return;
  table_.at(slot).clear();
  save();
}

void KeyBindings::restoreDefaults() {
  // A capture left open would put the next press on top of the restored table.
  capture_.reset();
  table_ = BindingTable::defaults();
  last_ = {true, std::nullopt, "Default controls restored"};
  engine().log().info("KeyBindings: the default controls restored");
  save();
}

// Only records the slot; the binding happens when offerCapture receives a name. A second call
// replaces the slot being waited for.
void KeyBindings::beginCapture(Slot slot) {
  capture_ = slot;
  ++revision_;
}

void KeyBindings::cancelCapture() {
  // Without an open capture, the last result and the revision stay untouched.
  if (!capture_) return;
  capture_.reset();
  last_ = {false, std::nullopt, "Unchanged"};
  ++revision_;
}

RebindResult KeyBindings::offerCapture(Device device, const std::string& name) {
  // Input from the other device is ignored and the capture stays open: a key press does not end a
  // wait for a pad button.
  if (!capture_ || capture_->device != device) return {};
  const Slot slot = *capture_;
  // The capture ends before the name is judged, so a name that cannot be bound closes it too, and
  // the caller must begin a new one.
  capture_.reset();
  return assign(slot, name);
}

}  // namespace sb
