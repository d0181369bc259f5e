// The player profile: the rank bands, the avatar fallback, the first start's defaults, and a profile that
// survives starts before its first-visit hint has run.
#include "othermodes/user_details.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "support/temp_folder.h"

namespace {

// Ordered from the lowest band to the highest, because rankFor() yields an index into this list.
const std::vector<std::string> kRanks = {"Rank1", "Rank2", "Rank3", "Rank4"};

/// A profile screen reduced to its displays, on a data folder (empty: in memory).
struct Profile {
  // The engine is built in the initialiser list from definition(), which is static because it runs
  // before any member exists. The keys are readable at once, so a test can store values before it
  // calls open().
  explicit Profile(const std::filesystem::path& folder = {}, int modes = 4) : engine(definition(folder)) {
    engine.prefs().setFsync(false);
    for (int i = 0; i < modes; ++i) names.push_back("mode" + std::to_string(i));
  }
  ~Profile() { engine.shutdown(); }
  static sb::EngineDef definition(const std::filesystem::path& folder) {
    sb::EngineDef def;
    def.dataFolder = folder;
    return def;
  }
  /// Builds the component and runs its start.
  User_details& open() {
    engine.build([&] {
      sb::Object& o = engine.createObject("Profile");
      user = &o.addComponent<User_details>();
      user->Mode_File_names = names;
      // Runs parallel to the mode names: one level total for each mode, and further down one
      // "Current" label for each.
      user->Mode_total_levels.assign(names.size(), 9);
      user->Avatars = {"Avatar1", "Avatar2", "Avatar3"};
      user->Rank_License = kRanks;
      auto image = [&](const char* name) { return &engine.createObject(name, &o).addComponent<sb::Image>(); };
      auto text = [&](const char* name) { return &engine.createObject(name, &o).addComponent<sb::Text>(); };
      user->Licsense_Image = image("Licence");
      user->Main_Avatar = image("MainAvatar");
      user->Profile_Avatar = image("ProfileAvatar");
      user->License_Avatar = image("LicenceAvatar");
      user->Main_Name = text("MainName");
      user->License_Name = text("LicenceName");
      user->Main_id = text("MainId");
      user->Profile_Name = &engine.createObject("NameField", &o).addComponent<sb::InputField>();
      user->Profile_Age = &engine.createObject("AgeField", &o).addComponent<sb::InputField>();
      for (std::size_t i = 0; i < names.size(); ++i) user->Current.emplace_back(text("Current"));
    });
    // The component starts in this frame, so keys stored after this point are not seen by its
    // start.
    play.runFrames(1);
    return *user;
  }
  std::string licence() const { return user->Licsense_Image->sprite; }

  sb::Engine engine;
  sb::PlayHarness play{engine};
  std::vector<std::string> names;
  User_details* user = nullptr;
};

// The sum is the number of modes plus the completed levels, and the cases sit on both sides of the
// band edges: 4 gives Rank1 and 5 Rank2, 14 gives Rank2 and 15 Rank3, 19 gives Rank3 and 20 Rank4.
TEST(UserDetails, TheSumOfLevelsReachedChoosesTheRankPicture) {
  struct Case {
    int modes;
    int completed;  // added to the first mode's "Current" key
    const char* rank;
  };
  // Each mode counts its completed levels plus one: four untouched modes sum to 4, five to 5.
  for (Case c : {Case{4, 0, "Rank1"}, Case{5, 0, "Rank2"}, Case{4, 10, "Rank2"}, Case{4, 11, "Rank3"},
                 Case{4, 15, "Rank3"}, Case{4, 16, "Rank4"}, Case{4, 40, "Rank4"}}) {
    SCOPED_TRACE(testing::Message() << c.modes << " modes, " << c.completed << " completed");
    Profile p({}, c.modes);
    // Only the first mode's key is written. The other modes have no key and count as 1 each.
    p.engine.prefs().setInt("Currentmode0", c.completed);
    p.open();
    EXPECT_EQ(p.licence(), c.rank);
  }
  // A sum of 30 lies in the fourth band, index 3, which is limited to the last of three pictures,
  // index 2.
  EXPECT_EQ(User_details::rankFor(30, 3), 2) << "with three pictures the top band keeps the highest";
}

TEST(UserDetails, AStoredAvatarThatNamesNoPictureShowsTheFirst) {
  // Covers both a name that is not in the list and an empty one.
  for (const char* stored : {"Avatar9", ""}) {
    Profile p;
    // Marks the profile as already made, so the stored avatar is what is tested and not a first
    // start's default.
    p.engine.prefs().setInt("FirsttimeUser", 1);
    p.engine.prefs().setString("AvatarId", stored);
    User_details& u = p.open();
    for (const auto& image : {u.Main_Avatar, u.Profile_Avatar, u.License_Avatar}) EXPECT_EQ(image->sprite, "Avatar1");
  }
  Profile p;
  p.engine.prefs().setInt("FirsttimeUser", 1);
  p.engine.prefs().setString("AvatarId", "Avatar3");
  EXPECT_EQ(p.open().License_Avatar->sprite, "Avatar3");
}

TEST(UserDetails, AFirstStartMakesADefaultProfileAndShowsItEverywhere) {
  Profile p;
  User_details& u = p.open();
  const sb::Prefs& prefs = p.engine.prefs();
  // Throws if the identifier is not a number, which fails the test too. The range below includes
  // kMinId and excludes kMaxId.
  const int id = std::stoi(u.id);
  EXPECT_GE(id, User_details::kMinId);
  EXPECT_LT(id, User_details::kMaxId);
  EXPECT_EQ(prefs.getString("UserId"), u.id);
  EXPECT_EQ(prefs.getString("UserName"), "User" + u.id);
  EXPECT_EQ(prefs.getString("Age"), "6");
  EXPECT_EQ(prefs.getString("AvatarId"), "Avatar1");
  EXPECT_EQ(prefs.getInt("FirsttimeUser"), 0) << "only the first visit's hint creates the profile for good";
  EXPECT_EQ(prefs.getInt("TotalFiles"), 4);
  // The numbered keys count from zero, so File_Name2 belongs to the third mode.
  EXPECT_EQ(prefs.getString("File_Name2"), "mode2");
  EXPECT_EQ(prefs.getInt("Total_levels_mode3"), 9);
  EXPECT_EQ(u.Main_Name->text, "User" + u.id);
  EXPECT_EQ(u.Profile_Name->text(), "User" + u.id);
  EXPECT_EQ(u.License_Name->text, "User" + u.id);
  EXPECT_EQ(u.Profile_Age->text(), "6");
  EXPECT_EQ(u.Main_id->text, u.id);
  // An untouched mode shows its zero completed levels plus one, out of the nine set in open().
  EXPECT_EQ(u.Current[0]->text, "1/9");
}

TEST(UserDetails, StartsBeforeTheHintHasRunKeepTheIdentifierAndWhatWasTyped) {
  // Declared before both profiles so that the folder outlives them.
  sb::test::TempFolder folder;
  std::string id;
  {
    // The inner scope shuts the first engine down before a second one opens the same folder.
    Profile p(folder.path());
    User_details& u = p.open();
    id = u.id;
    // Tutori() is not called here, so the second start still finds FirsttimeUser at 0 and must not
    // write defaults over these values.
    u.Name_updater("Robin");
    u.Age_updater("11");
  }
  Profile p(folder.path());
  User_details& u = p.open();
  EXPECT_EQ(u.id, id);
  EXPECT_EQ(u.Main_Name->text, "Robin");
  EXPECT_EQ(u.License_Name->text, "Robin");
  EXPECT_EQ(u.Profile_Age->text(), "11");
  EXPECT_EQ(p.engine.prefs().getString("UserName"), "Robin");
}

TEST(UserDetails, AProfileWhoseKeysWereLostGetsDefaultsRatherThanBlanks) {
  Profile p;
  // The flag says that a profile exists while its name and identifier are missing, so the flag
  // alone cannot decide whether defaults are needed.
  p.engine.prefs().setInt("FirsttimeUser", 1);
  p.engine.prefs().setString("Age", "14");
  User_details& u = p.open();
  EXPECT_FALSE(u.id.empty());
  EXPECT_EQ(p.engine.prefs().getString("UserId"), u.id);
  EXPECT_EQ(u.Main_Name->text, "User" + u.id);
  EXPECT_EQ(u.Profile_Age->text(), "14") << "what survived is kept";
}

TEST(UserDetails, TheHintShowsOnceAndABlankNameIsNotStored) {
  Profile p;
  User_details& u = p.open();
  sb::Object* hint = nullptr;
  p.engine.build([&] { hint = &p.engine.createObject("Hint"); });
  hint->setActive(false);
  u.Tutorial = hint;
  u.Tutori();
  EXPECT_TRUE(hint->activeSelf());
  EXPECT_EQ(p.engine.prefs().getInt("FirsttimeUser"), 1);
  // Hidden by hand, so that a second Tutori() which showed it again would be noticed.
  hint->setActive(false);
  u.Tutori();
  EXPECT_FALSE(hint->activeSelf());

  // Spaces at the ends are trimmed: "  Sam " is stored as "Sam". Three spaces trim to nothing, so
  // the call after it leaves "Sam" in place.
  u.Name_updater("  Sam ");
  u.Name_updater("   ");
  EXPECT_EQ(p.engine.prefs().getString("UserName"), "Sam");
  EXPECT_EQ(u.Profile_Name->text(), "Sam") << "the field shows the kept name again";
}

TEST(UserDetails, AModeButtonStoresTheModeAndOpensTheLevelListASecondLater) {
  Profile p;
  p.engine.scenes().setBuildList({{"Here", [](sb::Engine&) {}}, {"LevelSelection", [](sb::Engine&) {}}});
  p.engine.scenes().switchNow(0);
  User_details& u = p.open();
  u.Mode_button("City_Night");
  EXPECT_EQ(p.engine.prefs().getString("Mode"), "City_Night");
  EXPECT_EQ(p.engine.prefs().getInt("SelectedMode"), 1);
  // 0.9 s falls just short of the one-second delay. The wait below adds up to 0.2 s and so spans
  // the switch.
  p.play.runSeconds(0.9);
  EXPECT_EQ(p.play.sceneName(), "Here");
  EXPECT_TRUE(p.play.waitForScene("LevelSelection", 0.2));
}

}  // namespace
