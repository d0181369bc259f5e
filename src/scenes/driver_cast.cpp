// The drivers' looks and their figures with outfit records.
#include "scenes/driver_cast.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "art/figure_outfit.h"
#include "art/figure_pose.h"
#include "art/figure_proportions.h"
#include "platform/anim/animator.h"
#include "platform/core/builder.h"
#include "platform/core/object.h"

namespace game {

namespace {

/// Seconds an emote plays before the figure stands idle again.
constexpr float kEmoteLength = 2.4f;
// Used for both the animator states and the clips assigned to them, which must match in number;
// the states are named "0" to "11".
constexpr int kEmotes = 12;

// One driver's fixed look. A first index of 0 leaves that category in its original order.
struct DriverLook {
  const char* name;
  art::FigureDef figure;
  /// Which item of hair, tops and legs each driver lists first, and so first wears: drivers differ at once.
  int firstHair = 0, firstTop = 0, firstLegs = 0;
};

// Built once, on first use, and then shared. The position in this list is the driver index used
// for names, figures and records alike, so reordering it changes which driver an index means.
const std::vector<DriverLook>& looks() {
  static const std::vector<DriverLook> l = [] {
    std::vector<DriverLook> v(3);
    v[0].name = "Sam";
    v[0].figure.skin = {0.93f, 0.76f, 0.6f, 1};
    v[0].figure.height = 1.78f;
    v[1].name = "Ada";
    v[1].figure.skin = {0.55f, 0.37f, 0.25f, 1};
    v[1].figure.height = 1.7f;
    v[1].firstHair = 1, v[1].firstTop = 3, v[1].firstLegs = 2;
    v[2].name = "Ken";
    v[2].figure.skin = {0.82f, 0.64f, 0.47f, 1};
    v[2].figure.shoes = {0.45f, 0.25f, 0.12f, 1};
    v[2].figure.height = 1.84f;
    v[2].firstHair = 4, v[2].firstTop = 4, v[2].firstLegs = 3;
    return v;
  }();
  return l;
}

// One definition serves the animators of all drivers. It has transitions from each emote back to
// Idle but none from Idle to an emote, so an emote has to be started by naming its state.
std::shared_ptr<sb::AnimatorControllerDef> emoteController() {
  static const auto def = [] {
    auto d = std::make_shared<sb::AnimatorControllerDef>();
    d->name = "Driver emotes";
    sb::AnimatorLayerDef base;
    base.states.push_back({"Idle", 3, true, 1});
    for (int i = 0; i < kEmotes; ++i) {
      base.states.push_back({std::to_string(i), kEmoteLength, false, 1});
      sb::AnimatorTransitionDef back;
      back.from = std::to_string(i);
      back.to = "Idle";
      back.hasExitTime = true;
      // Exit time is a share of the state's length: 1 means the emote plays its full 2.4 seconds
      // before going back.
      back.exitTime = 1;
      base.transitions.push_back(back);
    }
    d->layers.push_back(base);
    return d;
  }();
  return def;
}

Customize_Type typeOf(art::OutfitKind kind) {
  return kind == art::OutfitKind::Textures ? Customize_Type::Texture : Customize_Type::Object;
}

}  // namespace

int driverCount() { return static_cast<int>(looks().size()); }

// An index out of range, negative ones included, gives an empty name.
std::string driverName(int index) {
  return index >= 0 && index < driverCount() ? looks()[static_cast<std::size_t>(index)].name : "";
}

// For each look it builds the figure, puts the driver's own first items in front, and then copies
// the outfit into records. The rotation has to come before the records, because they take their
// names from the item order.
DriverCast buildDriverCast(sb::Engine& engine, sb::Object& parent, const DriverCastDef& def) {
  DriverCast cast;
  for (int i = 0; i < driverCount(); ++i) {
    // A copy, because seating changes the idle clip and the shared table must keep its own.
    art::FigureDef look = looks()[static_cast<std::size_t>(i)].figure;
    sb::Object& person = sb::build::object(engine, "Driver " + std::to_string(i), &parent).object();
    sb::Animator* animator = nullptr;
    if (def.emotes) {
      animator = &person.addComponent<sb::Animator>();
      animator->setController(emoteController());
    }
    sb::Vector3 offset;
    if (def.seated) {
      look.idleClip = art::FigureClip::Sit;
      // Both measures use this driver's own height, so each driver is shifted to suit their build.
      offset = {0, art::seatDrop(look.height) - art::hipHeight(look.height), 0};
    }
    art::OutfitFigure figure = art::createOutfitFigure(engine, person, look, animator, offset);
    // The clips are keyed by the same number strings as the controller's states; a key that
    // differs would match no state.
    if (def.emotes)
      if (auto* pose = figure.figure->getComponent<art::FigurePose>())
        for (int e = 0; e < kEmotes; ++e) pose->stateClips[std::to_string(e)] = art::emoteClip(e);

    const DriverLook& own = looks()[static_cast<std::size_t>(i)];
    // Rotating keeps all items and their cyclic order. With five tops and a first index of 3, the
    // order 0 1 2 3 4 becomes 3 4 0 1 2. An index past the end leaves the list alone.
    for (auto [name, first] : {std::pair{"Hair", own.firstHair}, {"Tops", own.firstTop}, {"Legs", own.firstLegs}})
      for (art::OutfitCategory& oc : figure.categories)
        if (oc.name == name && first > 0 && first < static_cast<int>(oc.items.size()))
          std::rotate(oc.items.begin(), oc.items.begin() + first, oc.items.end());
    Characters driver;
    driver.Character = person;
    for (art::OutfitCategory& oc : figure.categories) {
      Categories cat;
      cat.Name = oc.name;
      cat.image = oc.picture;
      for (std::size_t k = 0; k < oc.items.size(); ++k) {
        art::OutfitItem& oi = oc.items[k];
        Items item;
        item.Type = typeOf(oc.kind);
        // The number is the place after the rotation, so "Tops 0" is a different top for drivers
        // with different first indices.
        item.Name = oc.name + " " + std::to_string(k);
        item.label = oi.label;
        item.sprites = oi.picture;
        if (oc.kind == art::OutfitKind::Textures) {
          item.Texture_Change_object = oc.materials;
          item.texture = oi.textures;
        }
        for (sb::Object* o : oi.objects) item.Object.emplace_back(*o);
        // Needs both a recolourable category and an item with a material to colour; an item
        // without one gets no colours.
        item.is_colorizeable = oc.recolourable && oi.colourMaterial != nullptr;
        if (item.is_colorizeable) {
          item.Texturize_Material = oi.colourMaterial;
          item.Colorize_Texture = art::hairColours();
        }
        cat.Item.push_back(std::move(item));
      }
      driver.Category.push_back(std::move(cat));
      // Views come from the first driver alone, one per category in the same order, so their
      // indices match. The focus is scaled by that driver's height over the base height, and the
      // other drivers share the result.
      if (i == 0) cast.views.push_back({oc.focus * (look.height / art::figure::kBase), oc.viewDistance});
    }
    cast.drivers.push_back(std::move(driver));
  }
  return cast;
}

}  // namespace game
