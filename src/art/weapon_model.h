// Friendly splash weapons for the other modes' showrooms: four kinds, each a skinnable body and fixed trim.
#pragma once

#include <memory>
#include <string>

namespace sb {
class Engine;
class Material;
class Mesh;
class Object;
class Texture;
}  // namespace sb

namespace art {

enum class WeaponKind { WaterBlaster, PaintBlaster, FoamCannon, ConfettiLauncher };
inline constexpr int kWeaponKinds = 4;
inline constexpr int kSkinsPerWeapon = 3;

/// "Water Blaster", "Paint Blaster", ...
const char* weaponTitle(WeaponKind kind);
/// "Ocean", "Tiger", ... of skin 0..2 (an index out of range reads as skin 0).
const char* weaponSkinTitle(WeaponKind kind, int skin);

/// The body that wears the skin: white vertex colours, uvs projected from the side. About 1 m long, barrel
/// towards +x, resting on y = 0, centred on x and z.
std::shared_ptr<sb::Mesh> weaponBodyMesh(WeaponKind kind);
/// Grips, nozzles and tanks, in their own colours whatever the skin.
std::shared_ptr<sb::Mesh> weaponTrimMesh(WeaponKind kind);
/// Skin 0..2 of a weapon kind, a new texture each call, named "<kind>_<skin>" (unique across every kind).
std::shared_ptr<sb::Texture> weaponSkin(WeaponKind kind, int skin);

/// A weapon under `parent`: its body drawn with `skin` (whose main texture is the skin) and its trim.
sb::Object& weaponModel(sb::Engine& engine, sb::Object* parent, const std::string& name, WeaponKind kind,
                        std::shared_ptr<sb::Material> skin);

}  // namespace art
