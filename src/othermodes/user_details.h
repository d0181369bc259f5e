// The local player profile: identifier, name, age and avatar on a badge, an editable panel and a licence
// card, with a progress line per mode and a rank picture; everything lives in persisted keys.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/handle.h"

namespace sb {
class Image;
class InputField;
class Object;
class Slider;
class Text;
}  // namespace sb

class User_details : public sb::Component {
  SB_COMPONENT(User_details)
  SB_OPERATIONS(User_details)
 public:
  /// One name per mode; "Current" + name is the mode's completed-level count.
  std::vector<std::string> Mode_File_names;
  /// Levels per mode, in the order of `Mode_File_names`.
  std::vector<int> Mode_total_levels;
  /// Progress text per mode on the badge and in the profile panel.
  std::vector<sb::Ref<sb::Text>> Current, Profile_Toatl_Levels;
  std::vector<sb::Ref<sb::Slider>> Level_Slider_Values;
  /// Sprite names of the avatar pictures; "AvatarId" holds one of them.
  std::vector<std::string> Avatars;
  std::vector<sb::Ref<sb::Image>> Avatar_Buttons;
  /// Rank sprite names from the lowest; the last is shown for the highest band.
  std::vector<std::string> Rank_License;
  sb::Ref<sb::Image> Licsense_Image;
  sb::Ref<sb::Text> Main_id, Profile_Id, License_Id;
  sb::Ref<sb::Text> Main_Name;
  sb::Ref<sb::InputField> Profile_Name;
  sb::Ref<sb::Text> License_Name;
  sb::Ref<sb::InputField> Profile_Age;
  sb::Ref<sb::Text> License_Age;
  sb::Ref<sb::Image> Main_Avatar, Profile_Avatar, License_Avatar;
  std::string id;
  sb::Ref<sb::Object> Tutorial;

  /// Seconds between a mode button and the level list.
  static constexpr float kModeDelay = 1;
  /// The identifier range: at least the first, below the second.
  static constexpr int kMinId = 11111111, kMaxId = 99999999;

  static void declareOperations(sb::OperationBuilder<User_details>& ops);

  void start() override;

  void Name_updater(std::string val);
  void Age_updater(std::string val);
  /// The avatar of button `index` goes on the three avatar images.
  void Avatar_Changer(int index);
  void Tutori();
  void Mode_button(std::string val);
  void SelectecMode();

  /// The rank picture's index for a sum of (levels reached) over all modes.
  static int rankFor(int sum, int ranks);

 private:
  sb::Co OpenLevelList();
  void showName(const std::string& name);
  void showAge(const std::string& age);
  void showAvatar(const std::string& picture);
  void showProgress();
};
