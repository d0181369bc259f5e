// User_details: a start without a profile fills in only what is missing, so nothing typed is ever replaced.
#include "othermodes/user_details.h"

#include <fmt/format.h>

#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "state/global_value.h"

namespace {
/// The mode texts in the order of their "SelectedMode" index, which picks the level list's configuration.
constexpr std::string_view kModes[] = {"City_Day", "City_Night", "offRoad", "parkingMode", "carWash", "rampMode"};

// A reference with nothing behind it is skipped, so a scene may leave out labels without breaking
// the profile.
void setText(const sb::Ref<sb::Text>& ref, const std::string& value) {
  if (sb::Text* t = ref.get()) t->text = value;
}

// The text goes in without a change notification, so showing a stored value does not count as an
// edit by the player.
void setField(const sb::Ref<sb::InputField>& ref, const std::string& value) {
  if (sb::InputField* f = ref.get()) f->setTextWithoutNotify(value);
}

// Strips spaces and tabs at both ends and keeps those inside: two spaces, "Al B" and a tab give
// first = 2 and last = 5, so four characters remain.
std::string trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  // A blank text must leave here, because substr throws when its start is npos.
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(" \t") - first + 1));
}
}  // namespace

void User_details::declareOperations(sb::OperationBuilder<User_details>& ops) {
  ops.add("Name_updater", &User_details::Name_updater)
      .add("Age_updater", &User_details::Age_updater)
      .add("Avatar_Changer", &User_details::Avatar_Changer)
      .add("Tutori", &User_details::Tutori)
      .add("Mode_button", &User_details::Mode_button)
      .add("SelectecMode", &User_details::SelectecMode);
}

// Publishes the mode tables to the preferences, fills the missing profile keys, then shows
// everything. The identifier has to be settled before the name, whose default is built from it.
void User_details::start() {
  sb::Prefs& prefs = engine().prefs();
  for (std::size_t i = 0; i < Mode_File_names.size(); ++i) {
    // A mode without an entry in the shorter list counts as having 0 levels.
    const int levels = i < Mode_total_levels.size() ? Mode_total_levels[i] : 0;
    prefs.setInt("Total_levels_" + Mode_File_names[i], levels);
    prefs.setString("File_Name" + std::to_string(i), Mode_File_names[i]);
  }
  prefs.setInt("TotalFiles", static_cast<int>(Mode_File_names.size()));
  for (std::size_t i = 0; i < Avatar_Buttons.size() && i < Avatars.size(); ++i)
    if (sb::Image* b = Avatar_Buttons[i].get()) b->sprite = Avatars[i];

  // Until the first visit's hint has run there is no profile yet; but a start before then keeps whatever an
  // earlier start (or the player) already stored and makes up only the keys that are missing, as does a
  // profile whose keys were lost.
  const std::string firstAvatar = Avatars.empty() ? std::string() : Avatars.front();
  // Tutori sets this flag. Here it only decides whether a missing identifier is worth a warning;
  // the keys below are filled either way.
  const bool exists = prefs.getInt("FirsttimeUser") != 0;
  id = prefs.getString("UserId");
  if (id.empty()) {
    if (exists) log().warning("User_details: the profile has lost its identifier; it gets a new one");
    // Both bounds have eight digits, so a new identifier has eight as well.
    id = std::to_string(engine().random().range(kMinId, kMaxId));
    prefs.setString("UserId", id);
  }
  if (!prefs.hasKey("Age")) prefs.setString("Age", "6");
  // An empty stored name counts as missing, whereas age and avatar are replaced only when their
  // key is absent.
  if (prefs.getString("UserName").empty()) prefs.setString("UserName", "User" + id);
  if (!prefs.hasKey("AvatarId")) prefs.setString("AvatarId", firstAvatar);
  // The values are read back from the preferences, so old and freshly made ones take the same path
  // to the screen.
  showAge(prefs.getString("Age"));
  showName(prefs.getString("UserName"));
  setText(Main_id, id);
  setText(Profile_Id, id);
  setText(License_Id, id);
  showAvatar(prefs.getString("AvatarId"));
  showProgress();
}

// Writes one line per mode and adds up the levels reached for the rank. A stored count of 2 in a
// mode of 10 levels shows "3/10" and adds 3 to the sum.
void User_details::showProgress() {
  const sb::Prefs& prefs = engine().prefs();
  int sum = 0;
  for (std::size_t i = 0; i < Mode_File_names.size(); ++i) {
    const int levels = i < Mode_total_levels.size() ? Mode_total_levels[i] : 0;
    const int reached = prefs.getInt("Current" + Mode_File_names[i]) + 1;
    sum += reached;
    const std::string line = fmt::format("{}/{}", reached, levels);
    if (i < Current.size()) setText(Current[i], line);
    if (i < Profile_Toatl_Levels.size()) setText(Profile_Toatl_Levels[i], line);
    if (i < Level_Slider_Values.size())
      if (sb::Slider* s = Level_Slider_Values[i].get()) {
        // The range comes before the value, so the value is placed against this mode's level count
        // and not against an earlier range.
        s->maxValue = static_cast<float>(levels);
        s->setValueWithoutNotify(static_cast<float>(reached));
      }
  }
  // rankFor answers 0 even for no ranks at all, so an empty picture list has to be excluded here
  // before indexing.
  if (sb::Image* licence = Licsense_Image.get(); licence && !Rank_License.empty())
    licence->sprite = Rank_License[static_cast<std::size_t>(rankFor(sum, static_cast<int>(Rank_License.size())))];
}

// Sums up to 4 give band 0, 5 to 14 band 1, 15 to 19 band 2 and anything higher band 3. With fewer
// pictures the last one stands in: a sum of 17 with 2 ranks is band 2, cut to index 1.
int User_details::rankFor(int sum, int ranks) {
  const int band = sum <= 4 ? 0 : sum <= 14 ? 1 : sum <= 19 ? 2 : 3;
  return ranks <= 0 ? 0 : std::min(band, ranks - 1);
}

void User_details::showName(const std::string& name) {
  setText(Main_Name, name);
  setField(Profile_Name, name);
  setText(License_Name, name);
}

void User_details::showAge(const std::string& age) {
  setField(Profile_Age, age);
  setText(License_Age, age);
}

// A picture that is not in the list falls back to the first avatar. Only the images change; the
// stored key keeps its value.
void User_details::showAvatar(const std::string& picture) {
  std::string shown = Avatars.empty() ? std::string() : Avatars.front();
  for (const std::string& a : Avatars)
    if (a == picture) shown = a;
  for (const sb::Ref<sb::Image>& ref : {Main_Avatar, Profile_Avatar, License_Avatar})
    if (sb::Image* image = ref.get()) image->sprite = shown;
}

void User_details::Name_updater(std::string val) {
  val = trimmed(val);
  if (val.empty()) {
    // An emptied field would leave the player nameless: the stored name stays and shows again.
    log().info("User_details: an empty name is not stored");
    showName(engine().prefs().getString("UserName"));
    return;
  }
  engine().prefs().setString("UserName", val);
  // Shows the trimmed text, so the field matches what was stored.
  showName(val);
}

// Works as Name_updater does: blank input brings the stored age back. The age is kept as text.
void User_details::Age_updater(std::string val) {
  val = trimmed(val);
  if (val.empty()) {
    log().info("User_details: an empty age is not stored");
    showAge(engine().prefs().getString("Age"));
    return;
  }
  engine().prefs().setString("Age", val);
  showAge(val);
}

void User_details::Avatar_Changer(int index) {
  // The range is checked while the index is still signed; a negative one would turn into a huge
  // number in the cast below.
  if (index < 0 || index >= static_cast<int>(Avatars.size())) {
    log().warning(fmt::format("User_details: no avatar {}", index));
    return;
  }
  const std::string& picture = Avatars[static_cast<std::size_t>(index)];
  showAvatar(picture);
  // The sprite name is stored rather than the index, so the choice survives a reordering of the
  // list.
  engine().prefs().setString("AvatarId", picture);
}

// Shows the hint once per profile. The flag is set even when no hint object is present, and start
// reads it as the sign of an existing profile.
void User_details::Tutori() {
  sb::Prefs& prefs = engine().prefs();
  if (prefs.getInt("FirsttimeUser") != 0) return;
  if (sb::Object* hint = Tutorial.get()) hint->setActive(true);
  prefs.setInt("FirsttimeUser", 1);
}

void User_details::Mode_button(std::string val) {
  sb::Prefs& prefs = engine().prefs();
  // The mode keys are written before the delayed scene change, so they are in place when the level
  // list loads. "offRoad", for example, is passed on as index 2.
  prefs.setString("Mode", val);
  // The level list is configured by "SelectedMode": without it, it would list the mode chosen before.
  for (std::size_t i = 0; i < std::size(kModes); ++i)
    if (val == kModes[i]) GlobalValue::SetSelectedMode(prefs, static_cast<int>(i));
  startCoroutine(OpenLevelList());
}

// Opens the level list without touching the mode keys, so the mode chosen earlier stays in force.
void User_details::SelectecMode() { startCoroutine(OpenLevelList()); }

sb::Co User_details::OpenLevelList() {
  co_await sb::WaitForSeconds(kModeDelay);
  engine().scenes().loadScene("LevelSelection");
}
