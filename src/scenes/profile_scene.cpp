// "Profile": the badge with a progress line per mode, the licence card, and the panel that edits them.
#include <string>

#include "art/profile_pictures.h"
#include "othermodes/user_details.h"
#include "platform/core/builder.h"
#include "platform/render/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_style.h"
#include "scenes/othermodes_scenes.h"
#include "scenes/screen_theme.h"
#include "scenes/screen_ui.h"

namespace game {

namespace {

// Builds the player profile screen around one User_details component, which is created first and
// given the mode names, level totals and picture lists. The three panel builders then make the
// widgets, leave their texts empty and store pointers to them in that component, while buttons and
// input fields call its methods by name. Lists with an entry per mode follow the order of kModes,
// so one index means the same mode in all of them. The picture lists must be set before the edit
// panel is built, and that panel comes last so that it covers the others.
struct ModeRow {
  const char* file;   ///< the mode's progress-file name
  const char* label;  ///< what the player reads
  const char* mode;   ///< "Mode" text its Play button stores
  int levels;
};
/// The bus modes, nine levels each as the level layouts hold them.
const ModeRow kModes[] = {{"dayMode", "City by day", "City_Day", 9},
                          {"nightMode", "City by night", "City_Night", 9},
                          {"hillMode", "Off-road", "offRoad", 9},
                          {"parkingMode", "Parking", "parkingMode", 9}};
/// Characters a name and an age may have.
constexpr int kNameLimit = 16, kAgeLimit = 3;
// For captions on the dark panels; the light faces use kCaption.
const sb::Color kSoft{0.78f, 0.82f, 0.9f, 1};
/// The licence card's light face, so that it reads as a card rather than one more panel.
const sb::Color kLicence{0.96f, 0.94f, 0.86f, 1};
/// Captions on the light faces: quieter than ink, still well above the contrast the theme keeps.
const sb::Color kCaption{0.3f, 0.33f, 0.4f, 1};

// Returns an image without a picture, for the caller to store. The aspect is kept so that a face
// is not stretched by its box, and clicks pass through because some of these images lie on top of
// buttons.
sb::Image& picture(sb::Engine& e, sb::Object& parent, const std::string& name, ui::Anchors at) {
  sb::Object& o = ui::area(e, parent, name, at);
  auto& image = o.addComponent<sb::Image>();
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
}

// Changes the text in place and returns the same one, so it can wrap a label call and still be
// stored or chained. The default colour suits dark panels; on a light face pass ink or kCaption.
sb::Text& left(sb::Text& t, sb::Color c = theme::kPaper) {
  t.alignment = sb::TextAnchor::MiddleLeft;
  t.color = c;
  return t;
}

// A slider used purely as a display. Its range and value are not set here but left to whoever
// holds the returned slider.
sb::Slider& progressBar(sb::Engine& e, sb::Object& parent, const std::string& name, ui::Anchors at) {
  sb::Object& track = ui::panel(e, parent, name, at, theme::kPanelRaised);
  track.addComponent<sb::UiStyle>().cornerRadius = 6;
  track.getComponent<sb::Image>()->raycastTarget = false;
  auto& slider = track.addComponent<sb::Slider>();
  // Without this the player could drag the bar and show progress that was never made.
  slider.interactable = false;
  // The value counts levels, so the bar moves in full steps.
  slider.wholeNumbers = true;
  sb::Object& fill = ui::panel(e, track, "Fill", {}, theme::kPrimary);
  fill.addComponent<sb::UiStyle>().cornerRadius = 6;
  fill.getComponent<sb::Image>()->raycastTarget = false;
  // The slider stretches this rectangle to show its value; the track behind it keeps its size.
  slider.fillRect = &sb::RectTransform::of(fill);
  return slider;
}

/// A light box that takes typed text once clicked; Return or a click elsewhere ends the edit.
sb::InputField& field(sb::Engine& e, sb::Object& parent, const std::string& name, ui::Anchors at, int limit,
                      const char* hint) {
  sb::Object& box = ui::panel(e, parent, name, at, theme::kNeutral);
  box.addComponent<sb::UiStyle>().cornerRadius = theme::kButtonRadius;
  auto& input = box.addComponent<sb::InputField>();
  input.characterLimit = limit;
  // The typed text and the hint share one rectangle, as the hint shows only while the field is
  // empty.
  input.textComponent = &left(ui::label(e, box, "Text", "", {{0.05f, 0}, {0.95f, 1}}, 30), theme::kInk);
  input.placeholder = &left(ui::label(e, box, "Placeholder", hint, {{0.05f, 0}, {0.95f, 1}}, 26), kCaption);
  ui::iconLabel(e, box, "Pen", theme::icon::kPaint, {{0.86f, 0.15f}, {0.98f, 0.85f}}, 22, kCaption);
  return input;
}

// Read-only view of the player. It appends to the lists in `user`, so it must run once per
// component; a second run would add a second set of rows.
void buildBadge(sb::Engine& e, sb::Object& canvas, User_details& user) {
  sb::Object& card = ui::card(e, canvas, "Badge", {{0.03f, 0.04f}, {0.4f, 0.84f}}, theme::kPanel);
  user.Main_Avatar = &picture(e, card, "Avatar", {{0.05f, 0.77f}, {0.3f, 0.97f}});
  user.Main_Name = &left(ui::label(e, card, "Name", "", {{0.34f, 0.86f}, {0.97f, 0.96f}}, 32));
  // A name may have 16 characters, so the text shrinks to fit its box.
  user.Main_Name->bestFit = true;
  left(ui::label(e, card, "IdLabel", "Player ID", {{0.34f, 0.8f}, {0.6f, 0.86f}}, 20), kSoft);
  user.Main_id = &left(ui::label(e, card, "Id", "", {{0.34f, 0.74f}, {0.97f, 0.8f}}, 24), theme::kPrimary);

  theme::outlined(left(ui::label(e, card, "ProgressTitle", "Progress", {{0.05f, 0.64f}, {0.6f, 0.71f}}, 26)));
  for (std::size_t i = 0; i < std::size(kModes); ++i) {
    // Tops run 0.63, 0.475, 0.32, 0.165, and each row is 0.14 high. The fourth ends at 0.025, so a
    // fifth mode would fall off the card unless the spacing shrinks.
    const float top = 0.63f - 0.155f * static_cast<float>(i);
    sb::Object& row = ui::area(e, card, std::string("Mode") + kModes[i].file, {{0.05f, top - 0.14f}, {0.95f, top}});
    left(ui::label(e, row, "Label", kModes[i].label, {{0, 0.5f}, {0.5f, 1}}, 24));
    // Added in step with the bar on the next line, so entry i of both lists describes mode i.
    user.Current.emplace_back(&left(ui::label(e, row, "Levels", "", {{0.5f, 0.5f}, {0.7f, 1}}, 24), theme::kPrimary));
    user.Level_Slider_Values.emplace_back(&progressBar(e, row, "Bar", {{0, 0.12f}, {0.7f, 0.38f}}));
    // The button passes its mode's text as a fixed argument, "City_Day" for the first row.
    ui::withIcon(e, ui::button(e, row, "Play", "Play", {{0.74f, 0.08f}, {1, 0.92f}}, sb::Color::green()),
                 theme::icon::kPlay)
        .onClick.bind(user, "Mode_button", std::string(kModes[i].mode));
  }
}

// Shows the same player as the badge, plus age and rank, through separate widgets: a change to the
// name has to reach both cards. The card is light, so its texts are set to ink or kCaption.
void buildLicence(sb::Engine& e, sb::Object& canvas, User_details& user) {
  sb::Object& card = ui::card(e, canvas, "License", {{0.43f, 0.3f}, {0.97f, 0.84f}}, kLicence);
  sb::Object& strip = ui::panel(e, card, "Strip", {{0, 0.8f}, {1, 1}}, theme::kPrimary);
  strip.addComponent<sb::UiStyle>().cornerRadius = theme::kPanelRadius;
  strip.getComponent<sb::Image>()->raycastTarget = false;
  ui::iconLabel(e, strip, "Icon", theme::icon::kBus, {{0.03f, 0.1f}, {0.12f, 0.9f}}, 34, theme::kInk);
  left(ui::label(e, strip, "Title", "DRIVING LICENCE", {{0.14f, 0}, {0.8f, 1}}, 34), theme::kInk).font = "bold";

  sb::Object& frame = ui::panel(e, card, "Photo", {{0.04f, 0.08f}, {0.3f, 0.74f}}, theme::kNeutral);
  frame.addComponent<sb::UiStyle>().cornerRadius = 12;
  user.License_Avatar = &picture(e, frame, "Avatar", {{0.06f, 0.06f}, {0.94f, 0.94f}});

  const char* captions[] = {"Name", "Age", "ID"};
  for (int i = 0; i < 3; ++i) {
    // Captions occupy the top 0.07 of each 0.22 step: 0.67 to 0.74, 0.45 to 0.52 and 0.23 to 0.3.
    // The values placed by hand below start exactly where each caption ends, so move both
    // together.
    const float top = 0.74f - 0.22f * static_cast<float>(i);
    left(ui::label(e, card, std::string(captions[i]) + "Label", captions[i], {{0.34f, top - 0.07f}, {0.68f, top}}, 20),
         kCaption);
  }
  user.License_Name = &left(ui::label(e, card, "Name", "", {{0.34f, 0.53f}, {0.7f, 0.67f}}, 30), theme::kInk);
  user.License_Name->bestFit = true;
  user.License_Age = &left(ui::label(e, card, "Age", "", {{0.34f, 0.31f}, {0.7f, 0.45f}}, 30), theme::kInk);
  user.License_Id = &left(ui::label(e, card, "Id", "", {{0.34f, 0.09f}, {0.7f, 0.23f}}, 30), theme::kInk);

  ui::label(e, card, "RankLabel", "Rank", {{0.72f, 0.66f}, {0.96f, 0.74f}}, 22).color = kCaption;
  user.Licsense_Image = &picture(e, card, "Rank", {{0.72f, 0.1f}, {0.96f, 0.66f}});
}

// Needs `user.Avatars` filled beforehand, since it makes one face button per entry. Opening and
// closing only switch the panel's active state, so its widgets are built once and kept.
void buildEditPanel(sb::Engine& e, sb::Object& canvas, User_details& user) {
  // Made before the panel, so that the open panel is drawn over it.
  sb::Button& edit = ui::withIcon(
      e, ui::button(e, canvas, "Edit", "Edit profile", {{0.55f, 0.1f}, {0.85f, 0.24f}}, sb::Color::yellow()),
      theme::icon::kPaint);
  sb::Object& panel = ui::modalPanel(e, canvas, "ProfilePanel", {{0.14f, 0.06f}, {0.86f, 0.94f}}, theme::kPanel);
  left(ui::label(e, panel, "Title", "Edit profile", {{0.04f, 0.88f}, {0.27f, 0.98f}}, 34));

  sb::Object& frame = ui::panel(e, panel, "Photo", {{0.04f, 0.56f}, {0.24f, 0.86f}}, theme::kPanelRaised);
  frame.addComponent<sb::UiStyle>().cornerRadius = 12;
  user.Profile_Avatar = &picture(e, frame, "Avatar", {{0.06f, 0.06f}, {0.94f, 0.94f}});
  ui::label(e, panel, "IdLabel", "Player ID", {{0.04f, 0.49f}, {0.24f, 0.55f}}, 20).color = kSoft;
  user.Profile_Id = &ui::label(e, panel, "Id", "", {{0.04f, 0.43f}, {0.24f, 0.49f}}, 24);
  user.Profile_Id->color = theme::kPrimary;

  left(ui::label(e, panel, "NameLabel", "Name", {{0.28f, 0.79f}, {0.6f, 0.85f}}, 22), kSoft);
  sb::InputField& name = field(e, panel, "Name", {{0.28f, 0.68f}, {0.96f, 0.79f}}, kNameLimit, "Type your name");
  // Unlike `bind`, whose argument is fixed when the screen is built, this hands the method the
  // text the player has just entered.
  name.onEndEdit.bindDynamic(user, "Name_updater");
  user.Profile_Name = &name;
  left(ui::label(e, panel, "AgeLabel", "Age", {{0.28f, 0.6f}, {0.6f, 0.66f}}, 22), kSoft);
  sb::InputField& age = field(e, panel, "Age", {{0.28f, 0.49f}, {0.5f, 0.6f}}, kAgeLimit, "Age");
  age.onEndEdit.bindDynamic(user, "Age_updater");
  user.Profile_Age = &age;

  left(ui::label(e, panel, "AvatarLabel", "Choose a face", {{0.04f, 0.33f}, {0.6f, 0.39f}}, 22), kSoft);
  for (std::size_t i = 0; i < user.Avatars.size(); ++i) {
    // Each face is 0.14 wide in steps of 0.155. The sixth ends at 0.955; a seventh would start at
    // 0.97 and run out of the panel.
    const float x = 0.04f + 0.155f * static_cast<float>(i);
    sb::Button& b = ui::button(e, panel, "Avatar" + std::to_string(i + 1), "", {{x, 0.14f}, {x + 0.14f, 0.32f}},
                               theme::kPanelRaised);
    // The argument counts from 0 and matches `Avatars`, while the object names count from 1:
    // "Avatar1" sends 0.
    b.onClick.bind(user, "Avatar_Changer", static_cast<int>(i));
    // Despite the list's name, it holds the pictures on the buttons, not the buttons.
    user.Avatar_Buttons.emplace_back(&picture(e, b.object(), "Picture", {{0.08f, 0.08f}, {0.92f, 0.92f}}));
  }
  for (std::size_t i = 0; i < std::size(kModes); ++i) {
    // Four cells fill the width, starting at 0.04, 0.275, 0.51 and 0.745, the last ending at
    // 0.965.
    const float x = 0.04f + 0.235f * static_cast<float>(i);
    sb::Object& cell = ui::area(e, panel, std::string("Levels") + kModes[i].file, {{x, 0.02f}, {x + 0.22f, 0.12f}});
    ui::label(e, cell, "Label", kModes[i].label, {{0, 0.5f}, {1, 1}}, 18).color = kSoft;
    user.Profile_Toatl_Levels.emplace_back(&ui::label(e, cell, "Levels", "", {{0, 0}, {1, 0.5f}}, 22));
    user.Profile_Toatl_Levels.back()->color = theme::kPrimary;
  }

  // The first opening's hint sits over the top of the panel, clear of the fields it explains.
  sb::Object& hint = ui::panel(e, panel, "Tutorial", {{0.28f, 0.88f}, {0.96f, 0.99f}}, theme::kPrimary);
  hint.addComponent<sb::UiStyle>().cornerRadius = theme::kButtonRadius;
  left(ui::label(e, hint, "Text", "Click a box and type; Return keeps it. Pick a face below.", {{0.03f, 0}, {0.84f, 1}}, 20),
       theme::kInk)
      .bestFit = true;
  sb::Button& gotIt = ui::button(e, hint, "Ok", "OK", {{0.85f, 0.1f}, {0.98f, 0.9f}}, theme::kPanel);
  // Holds a Ref and checks it at the click, since the hint may be gone by then; a plain pointer
  // would not show that.
  gotIt.onClick.addListener([h = sb::Ref<sb::Object>(hint)] {
    if (sb::Object* o = h.get()) o->setActive(false);
  });
  // Starts hidden; `user` gets it through its Tutorial field on the next line and can show it from
  // there.
  hint.setActive(false);
  user.Tutorial = &hint;

  sb::Button& done = ui::withIcon(e, ui::withKey(ui::button(e, panel, "Done", "Done", {{0.72f, 0.44f}, {0.96f, 0.58f}},
                                                            sb::Color::green())),
                                  theme::icon::kCheck);
  // Done only hides the panel. Names, ages and faces go to `user` through their own events, so
  // there is no separate saving step here and no way to cancel.
  done.onClick.addListener([p = sb::Ref<sb::Object>(panel)] {
    if (sb::Object* o = p.get()) o->setActive(false);
  });
  panel.setActive(false);

  // Wired at the end because the panel does not exist yet when the button is made.
  edit.onClick.addListener([p = sb::Ref<sb::Object>(panel)] {
    if (sb::Object* o = p.get()) o->setActive(true);
  });
  // The same click also calls Tutori. The hint is a child of the panel, so it can be seen only
  // while the panel is open.
  edit.onClick.bind(user, "Tutori");
}

}  // namespace

void buildProfileScene(sb::Engine& engine) {
  // Registered before any widget is made, so that the pictures listed for faces and ranks can be
  // found when they are needed.
  art::addProfilePictures(engine.service<sb::Resources>());
  sb::Object& canvas = ui::canvas(engine, "ProfileCanvas");
  // The first child of the canvas, so everything added later is drawn over it.
  ui::panel(engine, canvas, "Background", {}, theme::kSkyDeep).addComponent<sb::UiStyle>().gradient = 0.35f;
  theme::outlined(ui::label(engine, canvas, "Title", "Player profile", {{0.3f, 0.86f}, {0.7f, 0.97f}}, 44), 3).color =
      theme::kPaper;
  // The listener keeps a reference to the engine, which must therefore outlive this button.
  ui::withIcon(engine, ui::withKey(ui::button(engine, canvas, "Back", "Back", {{0.02f, 0.87f}, {0.14f, 0.97f}})),
               theme::icon::kBack)
      .onClick.addListener([&engine] { engine.scenes().loadScene("MainMenu"); });

  // Exists before the panels because each builder writes its widgets into it.
  auto& user = sb::build::object(engine, "User_details").add<User_details>();
  // Fills names and totals in the order of kModes, the order in which the builders add their rows
  // and cells.
  for (const ModeRow& m : kModes) {
    user.Mode_File_names.emplace_back(m.file);
    user.Mode_total_levels.push_back(m.levels);
  }
  // Must come before buildEditPanel: with an empty list the panel would offer no faces.
  user.Avatars = art::avatarPictures();
  user.Rank_License = art::rankPictures();
  buildBadge(engine, canvas, user);
  buildLicence(engine, canvas, user);
  buildEditPanel(engine, canvas, user);
}

}  // namespace game
