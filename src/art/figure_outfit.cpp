// Dressable figures: a bare body in the figure's skin, clothes as parts and materials to switch.
#include "art/figure_outfit.h"

#include <algorithm>

#include "art/figure_pose.h"
#include "art/figure_proportions.h"
#include "art/kit_cache.h"
#include "art/mesh_builder.h"
#include "platform/anim/animator.h"
#include "platform/core/builder.h"
#include "platform/core/object.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace art {

namespace {

using namespace figure;

// Builds a figure as a tree of skin-coloured body parts and hangs clothes on the same joints, so
// whatever turns a limb turns its clothes too. The mesh functions go through cachedMesh with a key
// made of the values that vary the shape or colour; createOutfitFigure parents the meshes, gathers
// the clothes into categories and adds a FigurePose to move the limbs. Hair, legwear, glasses and
// hats are objects built inactive, for a caller to switch on. The top is built active and changes
// by swapping the texture on one material that its three meshes share.
const Color kWhite{1, 1, 1, 1};

/// A darker tone of the same colour, still opaque.
Color shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, 1}; }

// An index means the same colour in hairColours and hairColour because both read this list in
// order. Keep at least one entry: hairColour clamps to the size minus one.
const std::vector<Color>& hairPalette() {
  static const std::vector<Color> colours{{0.1f, 0.08f, 0.07f, 1},  {0.36f, 0.2f, 0.1f, 1},
                                          {0.9f, 0.75f, 0.4f, 1},   {0.78f, 0.3f, 0.12f, 1},
                                          {0.72f, 0.72f, 0.74f, 1}, {0.2f, 0.45f, 0.9f, 1},
                                          {0.92f, 0.4f, 0.65f, 1}};
  return colours;
}

// Sprite and texture are both named after `name`, so each picture passes its own, such as "Hair
// Bun" or "Legs Shorts".
std::shared_ptr<sb::Sprite> swatch(const std::string& name, Color c) {
  return sb::Sprite::create("Outfit " + name, sb::Texture::solid("Outfit swatch " + name, c));
}

/// Clothes carry their pattern in the texture: uvs run round the body and up it.
MeshBuilder clothBuilder() {
  MeshBuilder b;
  // Adding x and z makes u advance on the front faces, where x varies, and on the side faces,
  // where z does. Positions rather than face corners drive the pattern, so it keeps one scale on
  // every block: the point (0.1, 0.2, 0.1) maps to (0.6, 0.6).
  b.setUvMapper([](Vector3 p, Vector3) { return Vector2{(p.x + p.z) * 3, p.y * 3}; });
  return b;
}

// The origin is the hip joint, where createOutfitFigure places the body. The skin is in the key
// because it is baked into the vertices; a mesh keyed without it could come back in another
// figure's colour.
std::shared_ptr<sb::Mesh> bareBody(Color skin) {
  return cachedMesh("outfitBody" + keyOf(skin), [&] {
    MeshBuilder b;
    b.block({0, -0.03f, 0}, {0.3f, 0.19f}, {0.38f, 0.21f}, kTorso, skin);
    b.cylinder({0, kTorso, 0}, {0, kTorso + kNeck + 0.02f, 0}, 0.055f, 8, skin);
    return b.build("BareBody");
  });
}

// The origin is the top of the neck and the face looks along +z. Hair, hats and glasses are
// modelled in this same space, so moving the skull or the eyes means moving them as well.
std::shared_ptr<sb::Mesh> bareHead(Color skin) {
  return cachedMesh("outfitHead" + keyOf(skin), [&] {
    MeshBuilder b;
    b.ball({0, 0.13f, 0.01f}, {0.1f, 0.125f, 0.115f}, 10, 6, skin);
    b.box({0, 0.11f, 0.125f}, {0.03f, 0.05f, 0.04f}, skin);
    const Color eye{0.08f, 0.08f, 0.1f, 1};
    for (float x : {-0.038f, 0.038f}) b.box({x, 0.15f, 0.112f}, {0.022f, 0.022f, 0.02f}, eye);
    b.box({0, 0.065f, 0.11f}, {0.045f, 0.012f, 0.02f}, {0.6f, 0.25f, 0.25f, 1});
    return b.build("BareHead");
  });
}

// The upper block runs from 0.02 above the shoulder joint down to -0.28, where the forearm takes
// over and reaches -0.5. Both are in one mesh, so the arm has no elbow and turns as a single
// piece.
std::shared_ptr<sb::Mesh> bareArm(Color skin) {
  return cachedMesh("outfitArm" + keyOf(skin), [&] {
    MeshBuilder b;
    b.block({0, -0.28f, 0}, {0.075f, 0.08f}, {0.085f, 0.095f}, 0.3f, skin);
    b.block({0, -kArm + 0.1f, 0}, {0.07f, 0.075f}, {0.08f, 0.085f}, 0.22f, skin);
    b.ball({0, -kArm + 0.05f, 0.01f}, {0.045f, 0.06f, 0.05f}, 6, 4, skin);
    return b.build("BareArm");
  });
}

std::shared_ptr<sb::Mesh> bareThigh(Color skin) {
  return cachedMesh("outfitThigh" + keyOf(skin), [&] {
    MeshBuilder b;
    b.block({0, -kThigh - 0.02f, 0}, {0.1f, 0.11f}, {0.13f, 0.15f}, kThigh + 0.04f, skin);
    return b.build("BareThigh");
  });
}

// The shoe belongs to the shin mesh, so there is no ankle to pose and both colours must be in the
// key.
std::shared_ptr<sb::Mesh> bareShin(Color skin, Color shoes) {
  return cachedMesh("outfitShin" + keyOf(skin) + keyOf(shoes), [&] {
    MeshBuilder b;
    b.block({0, -kShin + 0.04f, 0}, {0.085f, 0.095f}, {0.1f, 0.11f}, kShin - 0.02f, skin);
    b.box({0, -kShin + 0.03f, 0.04f}, {0.11f, 0.07f, 0.25f}, shoes);
    return b.build("BareShin");
  });
}

// Three stacked blocks: the hem from 0 to 0.1, the chest widening up to 0.5, and the shoulders
// narrowing to the neck from 0.48 to 0.54. They are wider than the bare body at each height, which
// keeps the skin from showing through.
std::shared_ptr<sb::Mesh> topMesh() {
  return cachedMesh("outfitTop", [] {
    MeshBuilder b = clothBuilder();
    b.block({0, 0.0f, 0}, {0.33f, 0.205f}, {0.32f, 0.2f}, 0.1f, kWhite);
    b.block({0, 0.1f, 0}, {0.32f, 0.2f}, {0.42f, 0.23f}, kTorso - 0.1f, kWhite);
    b.block({0, kTorso - 0.02f, 0}, {0.42f, 0.23f}, {0.3f, 0.18f}, 0.06f, kWhite);
    return b.build("Top");
  });
}

// Covers the upper arm down to -0.3, a little past where the forearm begins, and is slightly wider
// than the arm beneath it.
std::shared_ptr<sb::Mesh> sleeveMesh() {
  return cachedMesh("outfitSleeve", [] {
    MeshBuilder b = clothBuilder();
    b.block({0, -0.3f, 0}, {0.09f, 0.095f}, {0.105f, 0.115f}, 0.32f, kWhite);
    return b.build("Sleeve");
  });
}

// Built white and keyed by style alone, because the colour comes from the texture on each item's
// material. Any style outside 0 to 3 gets the curls.
std::shared_ptr<sb::Mesh> hairMesh(int style) {
  return cachedMesh("outfitHair" + std::to_string(style), [&] {
    MeshBuilder b;
    switch (style) {
      case 0:  // short
        b.ball({0, 0.17f, -0.01f}, {0.108f, 0.1f, 0.12f}, 10, 5, kWhite);
        break;
      case 1:  // long, down the back
        b.ball({0, 0.17f, -0.01f}, {0.112f, 0.105f, 0.125f}, 10, 5, kWhite);
        b.block({0, -0.06f, -0.065f}, {0.22f, 0.08f}, {0.22f, 0.11f}, 0.24f, kWhite);
        break;
      case 2:  // bun
        b.ball({0, 0.17f, -0.01f}, {0.108f, 0.1f, 0.12f}, 10, 5, kWhite);
        b.ball({0, 0.25f, -0.11f}, {0.06f, 0.06f, 0.06f}, 8, 4, kWhite);
        break;
      case 3:  // a crest of spikes
        b.ball({0, 0.16f, -0.01f}, {0.104f, 0.09f, 0.115f}, 10, 5, kWhite);
        for (int i = 0; i < 5; ++i) {
          // The spikes run from front to back, z going 0.08, 0.035, -0.01, -0.055, -0.1, while the
          // tips sink from 0.33 to 0.29. Each tip sits 0.02 behind its base, so the crest sweeps
          // back.
          const float z = 0.08f - 0.045f * static_cast<float>(i);
          b.cone({0, 0.22f, z}, {0, 0.33f - 0.01f * static_cast<float>(i), z - 0.02f}, 0.035f, 0, 5, kWhite);
        }
        break;
      default:  // curls all round
        b.ball({0, 0.19f, -0.02f}, {0.16f, 0.15f, 0.16f}, 12, 6, kWhite);
        break;
    }
    return b.build("Hair");
  });
}

// One row for each item of the Legs category. createOutfitFigure tests `skirt` first, and a skirt
// row's thighCover and shins are then not read.
struct Legwear {
  const char* label;
  Color colour;
  float thighCover;  ///< share of the thigh covered, 0..1
  bool shins;
  bool skirt;
};
const Legwear kLegwear[] = {{"Trousers", {0.16f, 0.2f, 0.36f, 1}, 1, true, false},
                            {"Shorts", {0.72f, 0.6f, 0.38f, 1}, 0.55f, false, false},
                            {"Dress", {0.8f, 0.18f, 0.3f, 1}, 0, false, true},
                            {"Joggers", {0.45f, 0.47f, 0.5f, 1}, 1, true, false}};

// Bridges the gap between the two thigh pieces. At 0.34 wide it lies outside the top's 0.33 hem,
// so the waistband covers the shirt.
std::shared_ptr<sb::Mesh> hipsMesh(Color c) {
  return cachedMesh("outfitHips" + keyOf(c), [&] {
    MeshBuilder b;
    b.block({0, -0.05f, 0}, {0.34f, 0.21f}, {0.345f, 0.215f}, 0.18f, c);
    return b.build("Hips");
  });
}

// One cone fixed to the body, not to the legs: the thighs swing beneath it without bending it. It
// ends 0.42 below the hip joint, just above the knee at 0.45.
std::shared_ptr<sb::Mesh> skirtMesh(Color c) {
  return cachedMesh("outfitSkirt" + keyOf(c), [&] {
    MeshBuilder b;
    b.cone({0, -0.42f, 0}, {0, 0.16f, 0}, 0.3f, 0.2f, 12, c);
    b.box({0, 0.14f, 0}, {0.33f, 0.03f, 0.21f}, shade(c, 0.8f));
    return b.build("Skirt");
  });
}

// Makes one piece for either the thigh or the shin, slightly wider than the bare limb. `cover`
// shortens only the thigh piece, and every argument is in the key because each changes the mesh or
// its name.
std::shared_ptr<sb::Mesh> legCloth(Color c, float cover, bool shin, bool stripe) {
  return cachedMesh("outfitLeg" + keyOf(c) + keyOf(cover) + (shin ? "s" : "t") + (stripe ? "x" : ""), [&] {
    MeshBuilder b;
    if (shin) {
      b.block({0, -kShin + 0.06f, 0}, {0.11f, 0.12f}, {0.12f, 0.13f}, kShin - 0.05f, c);
    } else {
      // The cloth starts 0.02 below the hip joint and is cut from the bottom. Shorts with a cover
      // of 0.55 get 0.49 * 0.55 = 0.27 of length and end at about -0.29.
      const float length = (kThigh + 0.04f) * cover;
      b.block({0, -length - 0.02f, 0}, {0.14f, 0.16f}, {0.145f, 0.165f}, length, c);
    }
    if (stripe) {
      const float top = shin ? -0.02f : -0.02f, height = shin ? kShin - 0.06f : kThigh;
      b.box({0.072f, top - height * 0.5f, 0}, {0.012f, height, 0.04f}, {0.95f, 0.95f, 0.95f, 1});
    }
    return b.build(shin ? "ShinCloth" : "ThighCloth");
  });
}

// Style 2 is a solid box per eye, style 3 a larger red frame, and any other value the small dark
// one. Item 0 of the category is "None", so styles start at 1.
std::shared_ptr<sb::Mesh> glassesMesh(int style) {
  return cachedMesh("outfitGlasses" + std::to_string(style), [&] {
    MeshBuilder b;
    const Color frame = style == 3 ? Color{0.9f, 0.15f, 0.2f, 1} : Color{0.08f, 0.08f, 0.1f, 1};
    const float w = style == 3 ? 0.07f : 0.05f, h = style == 3 ? 0.055f : 0.04f, z = 0.125f, y = 0.15f;
    const float t = 0.01f;
    for (float x : {-0.042f, 0.042f}) {
      if (style == 2) {
        b.box({x, y, z}, {w, h, 0.012f}, frame);  // dark lenses
      } else {
        b.box({x, y + h * 0.5f, z}, {w, t, t}, frame);
        b.box({x, y - h * 0.5f, z}, {w, t, t}, frame);
        b.box({x - w * 0.5f, y, z}, {t, h, t}, frame);
        b.box({x + w * 0.5f, y, z}, {t, h, t}, frame);
      }
    }
    // The bridge spans x from -0.015 to 0.015. The small frame's inner rims begin at 0.012, so the
    // two overlap and leave no gap.
    b.box({0, y + 0.01f, z}, {0.03f, t, t}, frame);
    // The side pieces run from the lenses at z 0.125 back to -0.015, beside the head.
    for (float x : {-0.1f, 0.1f}) b.box({x, y + 0.01f, z - 0.07f}, {t, t, 0.14f}, frame);
    return b.build("Glasses");
  });
}

// The crowns are fuller than the skull so that they enclose it. Styles 1 and 2 are named cases and
// anything else gives the tall hat, which the category uses as item 3.
std::shared_ptr<sb::Mesh> hatMesh(int style) {
  return cachedMesh("outfitHat" + std::to_string(style), [&] {
    MeshBuilder b;
    switch (style) {
      case 1: {  // a school-bus yellow cap with a peak
        const Color c{1, 0.79f, 0.16f, 1};
        b.ball({0, 0.2f, -0.01f}, {0.118f, 0.095f, 0.128f}, 10, 5, c);
        b.box({0, 0.2f, 0.16f}, {0.19f, 0.016f, 0.12f}, shade(c, 0.85f));
        break;
      }
      case 2: {  // a knitted beanie with a bobble
        const Color c{0.85f, 0.2f, 0.22f, 1};
        b.ball({0, 0.215f, -0.01f}, {0.122f, 0.11f, 0.132f}, 10, 5, c);
        b.cylinder({0, 0.16f, -0.01f}, {0, 0.2f, -0.01f}, 0.125f, 12, shade(c, 0.8f));
        b.ball({0, 0.335f, -0.01f}, {0.04f, 0.04f, 0.04f}, 6, 4, kWhite);
        break;
      }
      default: {  // a tall hat with a band
        const Color c{0.1f, 0.1f, 0.12f, 1};
        b.cylinder({0, 0.215f, 0}, {0, 0.23f, 0}, 0.17f, 14, c);
        b.cylinder({0, 0.23f, 0}, {0, 0.44f, 0}, 0.095f, 12, c);
        // The band's radius is 0.003 more than the crown's, which keeps its surface in front.
        b.cylinder({0, 0.235f, 0}, {0, 0.27f, 0}, 0.098f, 12, {0.7f, 0.1f, 0.15f, 1});
        break;
      }
    }
    return b.build("Hat");
  });
}

// The order matters twice in createOutfitFigure: entry 0 is what a new figure wears, and entry 1
// gives the category its picture. The list is built on the first call and then shared.
const std::vector<std::pair<std::string, std::shared_ptr<sb::Texture>>>& topPatterns() {
  static const auto patterns = [] {
    std::vector<std::pair<std::string, std::shared_ptr<sb::Texture>>> p;
    p.emplace_back("Polo", sb::Texture::solid("Top Polo", {0.2f, 0.45f, 0.85f, 1}));
    p.emplace_back("Stripes", sb::Texture::stripes("Top Stripes", {0.9f, 0.2f, 0.22f, 1}, kWhite, 8, false));
    p.emplace_back("Checks", sb::Texture::checker("Top Checks", {0.2f, 0.6f, 0.3f, 1}, {0.1f, 0.3f, 0.15f, 1}, 8));
    p.emplace_back("Sunny", sb::Texture::gradient("Top Sunny", {0.98f, 0.5f, 0.1f, 1}, {1, 0.9f, 0.3f, 1}));
    p.emplace_back("Pinstripe", sb::Texture::stripes("Top Pinstripe", {0.12f, 0.14f, 0.3f, 1}, {0.85f, 0.85f, 0.9f, 1}, 12, true));
    return p;
  }();
  return patterns;
}

// With the default position the new part shares its parent's origin, which is how clothes modelled
// around a joint land on it.
sb::Object& part(sb::Engine& engine, sb::Object& parent, const std::string& name, std::shared_ptr<sb::Mesh> mesh,
                 std::shared_ptr<sb::Material> material, Vector3 at = {}) {
  return meshObject(engine, &parent, name, std::move(mesh), std::move(material), at).object();
}

// Starts the part switched off, so a new figure wears no object item until a caller activates one.
sb::Object& wornPart(sb::Engine& engine, sb::Object& parent, const std::string& name, std::shared_ptr<sb::Mesh> mesh,
                     std::shared_ptr<sb::Material> material = vertexColourMaterial()) {
  sb::Object& o = part(engine, parent, name, std::move(mesh), std::move(material));
  o.setActive(false);
  return o;
}

}  // namespace

const std::vector<std::shared_ptr<sb::Texture>>& hairColours() {
  static const auto textures = [] {
    std::vector<std::shared_ptr<sb::Texture>> t;
    for (std::size_t i = 0; i < hairPalette().size(); ++i)
      t.push_back(sb::Texture::solid("Hair Colour " + std::to_string(i), hairPalette()[i]));
    return t;
  }();
  return textures;
}

// Out-of-range indices take the nearest end: with seven colours, -3 gives entry 0 and 20 gives
// entry 6.
Color hairColour(int index) {
  const auto& p = hairPalette();
  return p[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(p.size()) - 1))];
}

// The part names and nesting are a contract with FigurePose, which looks the parts up by paths
// such as "Body/ArmL" and "LegL/ShinL"; a renamed part would stay unposed. Item objects are plain
// pointers into this tree, valid only while the figure's objects live.
OutfitFigure createOutfitFigure(sb::Engine& engine, sb::Object& person, const FigureDef& d, sb::Animator* animator,
                                Vector3 offset) {
  OutfitFigure out;
  auto figureObj = sb::build::object(engine, "Figure", &person).at(offset);
  // Everything below is placed in the metres of a 1.8 m figure and scaled here once: a height of
  // 1.35 gives 0.75. `offset` is in the person's space and is not scaled.
  const float s = d.height / kBase;
  figureObj.scaled({s, s, s});
  sb::Object& fig = figureObj.object();
  out.figure = &fig;
  auto vc = vertexColourMaterial();
  sb::Object& body = part(engine, fig, "Body", bareBody(d.skin), vc, {0, kHip, 0});
  sb::Object& head = part(engine, body, "Head", bareHead(d.skin), vc, {0, kTorso + kNeck, 0});
  sb::Object& armL = part(engine, body, "ArmL", bareArm(d.skin), vc, {-kShoulderX, kTorso - 0.04f, 0});
  sb::Object& armR = part(engine, body, "ArmR", bareArm(d.skin), vc, {kShoulderX, kTorso - 0.04f, 0});
  sb::Object* thighs[2];
  sb::Object* shins[2];
  for (int side = 0; side < 2; ++side) {
    // Legs hang from the figure, not the body, so they stay planted when the torso leans. The
    // shins hang from the thighs and follow them.
    thighs[side] = &part(engine, fig, side == 0 ? "LegL" : "LegR", bareThigh(d.skin), vc,
                         {side == 0 ? -kHipX : kHipX, kHip, 0});
    shins[side] = &part(engine, *thighs[side], side == 0 ? "ShinL" : "ShinR", bareShin(d.skin, d.shoes), vc,
                        {0, -kThigh, 0});
  }

  // Hair: each style its own material, so that a colour chosen for one style stays with it.
  OutfitCategory hair{"Hair", OutfitKind::Objects, {}, {}, true, {0, 1.62f, 0}, 1.3f, nullptr};
  // The position in this list is also the style number passed to hairMesh, so labels and styles
  // must be reordered together.
  const char* hairLabels[] = {"Short", "Long", "Bun", "Spiky", "Curly"};
  for (int i = 0; i < 5; ++i) {
    auto m = std::make_shared<sb::Material>("Hair " + std::to_string(i));
    m->setMainTexture(hairColours()[0]);
    OutfitItem item;
    item.label = hairLabels[i];
    item.colourMaterial = m;
    item.objects.push_back(&wornPart(engine, head, std::string("Hair") + hairLabels[i], hairMesh(i), m));
    // The picture cycles through the first three colours to tell the styles apart; it does not
    // show the material's colour, which starts at entry 0 for each style.
    item.picture = swatch(std::string("Hair ") + hairLabels[i], hairColour(i % 3));
    hair.items.push_back(std::move(item));
  }
  hair.picture = swatch("Hair", hairColour(1));

  // Tops: one material over the torso and both sleeves; items are its patterns.
  auto topMaterial = std::make_shared<sb::Material>("Top");
  topMaterial->setMainTexture(topPatterns()[0].second);
  // Uses part, not wornPart: the top is never an item's object, so nothing in the categories would
  // switch it on.
  part(engine, body, "Top", topMesh(), topMaterial);
  part(engine, armL, "Sleeve", sleeveMesh(), topMaterial);
  part(engine, armR, "Sleeve", sleeveMesh(), topMaterial);
  OutfitCategory tops{"Tops", OutfitKind::Textures, {topMaterial}, {}, false, {0, 1.25f, 0}, 1.9f, nullptr};
  for (const auto& [label, texture] : topPatterns()) {
    OutfitItem item;
    item.label = label;
    // One texture, matching the single entry in the category's materials.
    item.textures = {texture};
    item.picture = sb::Sprite::create("Outfit top " + label, texture);
    tops.items.push_back(std::move(item));
  }
  tops.picture = tops.items[1].picture;

  OutfitCategory legs{"Legs", OutfitKind::Objects, {}, {}, false, {0, 0.75f, 0}, 2.6f, nullptr};
  for (const Legwear& w : kLegwear) {
    OutfitItem item;
    item.label = w.label;
    // The stripe depends on the label's text, so renaming "Joggers" in kLegwear also removes it.
    const bool stripe = std::string(w.label) == "Joggers";
    if (w.skirt) {
      item.objects.push_back(&wornPart(engine, body, "Dress", skirtMesh(w.colour)));
    } else {
      item.objects.push_back(&wornPart(engine, body, std::string(w.label) + "Hips", hipsMesh(w.colour)));
      for (int side = 0; side < 2; ++side) {
        // Each piece hangs from the limb it covers, so trousers bend at the knee with the leg.
        item.objects.push_back(&wornPart(engine, *thighs[side], std::string(w.label) + "Thigh",
                                         legCloth(w.colour, w.thighCover, false, stripe)));
        if (w.shins)
          item.objects.push_back(
              &wornPart(engine, *shins[side], std::string(w.label) + "Shin", legCloth(w.colour, 1, true, stripe)));
      }
    }
    item.picture = swatch(std::string("Legs ") + w.label, w.colour);
    legs.items.push_back(std::move(item));
  }
  legs.picture = swatch("Legs", kLegwear[0].colour);

  OutfitCategory glasses{"Glasses", OutfitKind::Objects, {}, {}, false, {0, 1.6f, 0}, 0.9f, nullptr};
  const char* glassesLabels[] = {"None", "Round", "Shades", "Party"};
  const Color glassesColours[] = {{0.5f, 0.52f, 0.56f, 1}, {0.1f, 0.1f, 0.12f, 1}, {0.05f, 0.05f, 0.05f, 1},
                                  {0.9f, 0.15f, 0.2f, 1}};
  for (int i = 0; i < 4; ++i) {
    OutfitItem item;
    item.label = glassesLabels[i];
    // "None" keeps its place as item 0 with no objects, so wearing it shows nothing.
    if (i > 0) item.objects.push_back(&wornPart(engine, head, std::string("Glasses") + glassesLabels[i], glassesMesh(i)));
    item.picture = swatch(std::string("Glasses ") + glassesLabels[i], glassesColours[i]);
    glasses.items.push_back(std::move(item));
  }
  glasses.picture = glasses.items[2].picture;

  OutfitCategory hats{"Hats", OutfitKind::Objects, {}, {}, false, {0, 1.68f, 0}, 1.4f, nullptr};
  const char* hatLabels[] = {"None", "Cap", "Beanie", "Top hat"};
  const Color hatColours[] = {{0.5f, 0.52f, 0.56f, 1}, {1, 0.79f, 0.16f, 1}, {0.85f, 0.2f, 0.22f, 1},
                              {0.1f, 0.1f, 0.12f, 1}};
  for (int i = 0; i < 4; ++i) {
    OutfitItem item;
    item.label = hatLabels[i];
    if (i > 0) item.objects.push_back(&wornPart(engine, head, std::string("Hat") + hatLabels[i], hatMesh(i)));
    item.picture = swatch(std::string("Hat ") + hatLabels[i], hatColours[i]);
    hats.items.push_back(std::move(item));
  }
  hats.picture = hats.items[1].picture;

  out.categories = {std::move(hair), std::move(tops), std::move(legs), std::move(glasses), std::move(hats)};
  // Sits on the figure object itself because its part paths start there. The animator may be null;
  // FigurePose::start then searches the parents.
  auto& pose = figureObj.add<FigurePose>();
  pose.animator = animator;
  pose.fallback = d.idleClip;
  return out;
}

}  // namespace art
