// The car wash's stage scenery: the wash hall, the lift, the second garage, the vehicle holder and the test drive.
#include <memory>

#include "carwash/move_vehicle.h"
#include "carwash/door_look.h"
#include "carwash/scroll_background.h"
#include "carwash/wash_animators.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"
#include "platform/render/resources.h"
#include "scenes/carwash_art.h"
#include "scenes/carwash_scene.h"

namespace game::washscene {

namespace {
using washart::Look;
using sb::Shape2D;

// Builds the scenery of the wash and hands its movable parts to MoveVehicle as references.
// buildHallAndGarage makes the wash hall, the second garage, the lift platform and the holder for
// the vehicle, while buildTestDrive makes the scrolling outdoor backdrop and leaves it switched
// off. Parts made with washart::sprite scale their children, whereas parts made with washart::node
// leave them in stage units, so child positions must be read with the parent in mind.
sb::Ref<sb::Object> ref(sb::Object& o) { return sb::Ref<sb::Object>(o); }

// Makes a vertical gradient sprite once and finds it by name afterwards. The colours count only on
// the first call, so different colours need a different name.
std::shared_ptr<sb::Sprite> picture(sb::Engine& e, const std::string& name, sb::Color bottom, sb::Color top) {
  auto& res = e.service<sb::Resources>();
  if (res.hasSprite(name)) return res.sprite(name);
  auto tex = sb::Texture::gradient(name, bottom, top, 32);
  // Clamping keeps the top and bottom edges from blending into each other when the texture is
  // filtered.
  tex->wrap = sb::TextureWrap::Clamp;
  // 32 texels at 32 per unit make the picture one unit across, so an object's scale is directly
  // its size.
  auto s = sb::Sprite::create(name, tex, {0, 0, 32, 32}, {0.5f, 0.5f}, 32);
  // Both are registered, so the next call with this name returns early instead of building them
  // again.
  res.addTexture(tex);
  res.addSprite(s);
  return s;
}
}  // namespace

void buildHallAndGarage(sb::Engine& e, MoveVehicle& stage) {
  sb::Object& salon = washart::sprite(e, nullptr, "SalonBG", {0, 0.5f}, {18, 9.5f}, {Shape2D::Box, {0.82f, 0.9f, 0.95f, 1}, "Background", 0});
  // Positions are fractions of the 18-wide hall: x runs from -0.375 to 0.375 in steps of 0.25,
  // which puts the lines at -6.75, -2.25, 2.25 and 6.75 on the stage.
  for (int i = 0; i < 4; ++i)
    washart::sprite(e, &salon, "Tile" + std::to_string(i), {-0.375f + 0.25f * static_cast<float>(i), 0.2f}, {0.02f, 0.6f},
                    {Shape2D::Box, {0.7f, 0.8f, 0.88f, 1}, "Background", 1});
  // In stage units the centre is 0.5 - 0.36 * 9.5 = -2.92 and the height 0.95.
  washart::sprite(e, &salon, "Floor", {0, -0.36f}, {1, 0.1f}, {Shape2D::Box, {0.55f, 0.6f, 0.65f, 1}, "Background", 2});
  stage.SalonBG = ref(salon);
  // A plain node with unit scale, so unlike the hall's tiles the pillars and the sign are placed
  // in stage units.
  sb::Object& fg = washart::node(e, nullptr, "SalonFG");
  for (float x : {-8.6f, 8.6f})
    washart::sprite(e, &fg, x < 0 ? "PillarLeft" : "PillarRight", {x, 0.5f}, {0.6f, 9.5f},
                    {Shape2D::Box, {0.25f, 0.45f, 0.7f, 1}, "Effects", -10});
  washart::sprite(e, &fg, "Sign", {0, 4.3f}, {6, 0.7f}, {Shape2D::RoundedBox, {0.2f, 0.5f, 0.85f, 1}, "Effects", -9});
  stage.SalonFG = ref(fg);

  stage.GarargeBG = ref(washart::sprite(e, nullptr, "GarargeBG", {0, 0.5f}, {18, 9.5f},
                                        {Shape2D::Box, {0.45f, 0.45f, 0.5f, 1}, "Background", 3}));
  stage.GarargeBGTop = ref(washart::sprite(e, nullptr, "GarargeBGTop", {0, 4.2f}, {18, 1.2f},
                                           {Shape2D::Box, {0.3f, 0.3f, 0.34f, 1}, "Effects", -8}));
  stage.GarargeBarMask = ref(washart::sprite(e, nullptr, "GarargeBarMask", {0, -2.55f}, {18, 0.35f},
                                             {Shape2D::Box, {0.35f, 0.35f, 0.38f, 1}, "Tools", -20}));
  sb::Object& door = washart::node(e, nullptr, "GarargeDoor", {8.2f, -0.4f});
  washart::sprite(e, &door, "Frame", {0, 0.2f}, {1.5f, 4.6f}, {Shape2D::Box, {0.3f, 0.28f, 0.25f, 1}, "Background", 4});
  // Frame and exit share their lower edge at -2.1 in the door's space; the frame is 0.3 wider and
  // reaches 0.4 higher, so it shows as a border on the sides and top.
  sb::Object& exit = washart::sprite(e, &door, "GarageDoorExit", {0, 0}, {1.2f, 4.2f},
                                     {Shape2D::Box, {0.6f, 0.5f, 0.3f, 1}, "Background", 5});
  exit.addComponent<sb::Animator>().setController(wash::controller("GarageDoorExit", {}, {"tOpen"}, 1, true));
  exit.addComponent<DoorLook>();
  stage.GarargeDoor = ref(door);

  sb::Object& platform = washart::node(e, nullptr, "NextLevelPlatform", {0, -2.35f});
  washart::sprite(e, &platform, "Deck", {0, 0}, {8, 0.25f}, {Shape2D::Box, {0.4f, 0.42f, 0.45f, 1}, "Background", 6});
  // The bar's upper end is at -2.3 + 2.2 = -0.1, inside the deck's lower half, and its lower order
  // draws it behind the deck, so no gap shows at the join.
  washart::sprite(e, &platform, "bar", {0, -2.3f}, {0.5f, 4.4f}, {Shape2D::Box, {0.55f, 0.55f, 0.6f, 1}, "Background", 5});
  stage.NextLevelPlatform = ref(platform);

  sb::Object& holder = washart::node(e, nullptr, "VehicleHolder", {0, -1.5f});
  // A vehicle put under CAR can keep its large units: 100 of them make one unit on the stage. The
  // stage gets CAR and not the holder, so moves of CAR in local space are in those large units
  // too.
  holder.transform().setLocalScale({0.01f, 0.01f, 0.01f});
  stage.CAR = ref(washart::node(e, &holder, "CAR"));
}

void buildTestDrive(sb::Engine& e, MoveVehicle& stage) {
  sb::Object& root = washart::node(e, nullptr, "TestDriveBG");
  auto& scroll = root.addComponent<ScrollBackground>();
  scroll.spritesTestDriveBG = {picture(e, "wash/drive/day", {0.45f, 0.75f, 0.35f, 1}, {0.55f, 0.8f, 1, 1}),
                               picture(e, "wash/drive/dusk", {0.5f, 0.55f, 0.3f, 1}, {1, 0.7f, 0.45f, 1}),
                               picture(e, "wash/drive/green", {0.3f, 0.6f, 0.25f, 1}, {0.7f, 0.9f, 0.8f, 1})};
  // The pieces are centred at -18, -9, 0 and 9. Each is 9.05 wide on a step of 9, and the overlap
  // of 0.05 hides the seams. White leaves the colours of a picture put on them unchanged.
  for (int i = 0; i < 4; ++i) {
    sb::Object& piece = washart::sprite(e, &root, "BG" + std::to_string(i), {-18.f + 9.f * static_cast<float>(i), 0.5f},
                                        {9.05f, 9.5f}, {Shape2D::Box, sb::Color::white(), "Background", 10});
    scroll.BG[static_cast<std::size_t>(i)] = ref(piece);
  }
  washart::sprite(e, &root, "Road", {0, -3}, {18, 1.6f}, {Shape2D::Box, {0.3f, 0.3f, 0.32f, 1}, "Background", 11});
  // Clouds stand 6.5 apart from -8 to 11.5, alternating between heights 3 and 3.4, and the seeds
  // 40 to 43 vary their outlines.
  for (int i = 0; i < 4; ++i)
    washart::sprite(e, &root, "Cloud" + std::to_string(i), {-8.f + 6.5f * static_cast<float>(i), 3.f + 0.4f * static_cast<float>(i % 2)},
                    {2.2f, 0.9f}, {Shape2D::Blob, {1, 1, 1, 0.95f}, "Background", 12, static_cast<unsigned>(40 + i)})
        .addComponent<Cloud>();
  // The bushes get a node of their own so that the scroller can hold them as one group; they run
  // from x -12 to 16.8 in steps of 7.2.
  sb::Object& bushes = washart::node(e, &root, "Bushes");
  for (int i = 0; i < 5; ++i)
    washart::sprite(e, &bushes, "Bush" + std::to_string(i), {-12.f + 7.2f * static_cast<float>(i), -1.9f}, {1.8f, 1.1f},
                    {Shape2D::Blob, {0.2f, 0.5f, 0.2f, 1}, "Background", 13, static_cast<unsigned>(50 + i)})
        .addComponent<Bush>();
  scroll.Bushes = ref(bushes);
  // Switching off the root hides the whole backdrop at once; the reference given to the stage is
  // what can bring it back.
  root.setActive(false);
  stage.TestDriveBG = ref(root);
}

}  // namespace game::washscene
