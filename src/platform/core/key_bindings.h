// The player's key and pad-button bindings per game action, their file and the capture of a new key.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/input.h"
#include "platform/core/service.h"

namespace sb {

class Log;

inline constexpr const char* kBindingsFile = "bindings.json";
inline constexpr int kBindingsVersion = 3;

enum class Action : std::uint8_t {
  Throttle,
  Brake,
  SteerLeft,
  SteerRight,
  Handbrake,
  Horn,
  IndicatorLeft,
  IndicatorRight,
  Ignition,
  Pause,
  Back,
  Camera,
  Screenshot,
  Count
};
inline constexpr std::size_t kActionCount = static_cast<std::size_t>(Action::Count);

struct ActionInfo {
  std::string_view id;     ///< the name in bindings.json
  std::string_view label;  ///< what the controls screen shows
  /// The engine key the action holds; None for the screenshot, which the window takes itself.
  Key gameKey;
};
const ActionInfo& actionInfo(Action action);
std::optional<Action> actionFromId(std::string_view id);

/// Two keyboard keys and two pad buttons per action, by their physical names ("W", "Left Shift"; "a",
/// "dpup"); an empty name is an unused slot.
inline constexpr int kSlotsPerDevice = 2;
enum class Device : std::uint8_t { Keyboard, Pad };
struct Slot {
  Action action;
  Device device;
  int index;  ///< 0 .. kSlotsPerDevice-1
  bool operator==(const Slot&) const = default;
};

struct BindingTable {
  struct Entry {
    std::array<std::string, kSlotsPerDevice> keys, buttons;
    bool operator==(const Entry&) const = default;
  };
  std::array<Entry, kActionCount> actions;

  static BindingTable defaults();
  std::string& at(Slot s);
  const std::string& at(Slot s) const;
  /// The slot that holds this physical name on that device, if any.
  std::optional<Slot> find(Device device, std::string_view name) const;
  bool operator==(const BindingTable&) const = default;
};

/// Names the engine accepts: the keyboard's keys as the window's key names spell them, and the pad's buttons.
bool isKnownKeyName(std::string_view name);
bool isKnownButtonName(std::string_view name);
/// A physical key that no action owns still gives the engine key of the same name (Return, R, Backspace),
/// unless the default bindings give it to an action: then it is that action's, bound or not.
std::optional<Key> passThroughKey(std::string_view physical, const BindingTable& table);

std::string toJson(const BindingTable& table);
/// Malformed text gives the defaults and one error line (`ok` false); unknown names inside give a warning
/// and are skipped; a name bound twice keeps its first slot. Files of version 1 and 2 (physical key →
/// engine key) are read into actions (`migrated` true).
BindingTable parseBindings(std::string_view json, Log& log, bool* ok = nullptr, bool* migrated = nullptr);

/// What a capture or a rebinding did.
struct RebindResult {
  bool changed = false;
  /// Set when the name was another slot's: that slot now holds what `slot` held before (a swap).
  std::optional<Slot> displaced;
  std::string message;  ///< for the screen
};

/// The process's bindings, as an engine service: the controls screen edits them, the window maps with
/// them and re-maps when `revision()` moves, and a key capture waits here for the window's next press.
class KeyBindings : public Service {
 public:
  explicit KeyBindings(Engine& engine);

  /// Reads (folder)/bindings.json once: absent writes the defaults; damaged is moved aside and the
  /// defaults written. An empty folder keeps everything in memory.
  void load(const std::filesystem::path& folder);
  /// Loads from the engine's data folder unless done already.
  void ensureLoaded();

  const BindingTable& table() const { return table_; }
  /// Grows with every change, so that a reader knows to re-map.
  int revision() const { return revision_; }

  /// Binds `name` to `slot`; a name already on another slot of the same device swaps with it.
  RebindResult assign(Slot slot, const std::string& name);
  void clear(Slot slot);
  void restoreDefaults();

  /// The screen asks for the next press of `slot`'s device; the window answers with `offerCapture`.
  void beginCapture(Slot slot);
  void cancelCapture();
  std::optional<Slot> capturing() const { return capture_; }
  /// The window's next physical press while capturing: binds it and ends the capture.
  RebindResult offerCapture(Device device, const std::string& name);
  /// The result of the last capture or rebinding, for the screen to show.
  const RebindResult& lastResult() const { return last_; }

 private:
  void save();

  BindingTable table_ = BindingTable::defaults();
  std::filesystem::path file_;
  bool loaded_ = false;
  int revision_ = 0;
  std::optional<Slot> capture_;
  RebindResult last_;
};

}  // namespace sb
