// Materials: a shader name with colours, floats and textures by property name, shared between renderers.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/render/texture.h"

namespace sb {

/// Shared through std::shared_ptr: changing one changes every renderer that uses it, unless a renderer
/// took its own copy (Renderer::material()). "_MainTex" and "_Color" are the main texture and colour.
class Material {
 public:
  explicit Material(std::string name = "Default-Material", std::string shader = "Standard")
      : name(std::move(name)), shader(std::move(shader)) {}

  std::string name;
  std::string shader;
  Color color = Color::white();
  /// Draw order bucket: 2000 opaque, 2450 cut-out, 3000 transparent; higher draws later.
  int renderQueue = 2000;

  /// A copy for one renderer, named "<name> (Instance)".
  std::shared_ptr<Material> instance() const;

  void setTexture(std::string_view property, std::shared_ptr<Texture> texture);
  /// Null when the property holds no texture.
  std::shared_ptr<Texture> getTexture(std::string_view property) const;
  std::shared_ptr<Texture> mainTexture() const { return getTexture("_MainTex"); }
  void setMainTexture(std::shared_ptr<Texture> t) { setTexture("_MainTex", std::move(t)); }

  /// UV offset and scale of a texture property; (0, 0) and (1, 1) when never set.
  void setTextureOffset(std::string_view property, Vector2 offset);
  Vector2 getTextureOffset(std::string_view property) const;
  void setTextureScale(std::string_view property, Vector2 scale);
  Vector2 getTextureScale(std::string_view property) const;
  Vector2 mainTextureOffset() const { return getTextureOffset("_MainTex"); }
  void setMainTextureOffset(Vector2 o) { setTextureOffset("_MainTex", o); }
  Vector2 mainTextureScale() const { return getTextureScale("_MainTex"); }
  void setMainTextureScale(Vector2 s) { setTextureScale("_MainTex", s); }

  void setFloat(std::string_view property, float value);
  /// 0 when never set.
  float getFloat(std::string_view property) const;
  /// "_Color" is `color` itself.
  void setColor(std::string_view property, Color value);
  /// White when never set.
  Color getColor(std::string_view property) const;
  bool hasProperty(std::string_view property) const;

  // What the renderer reads beyond colour and main texture.
  /// Light given off by the surface itself ("_EmissionColor"), added after lighting: lit windows, lamp glass,
  /// tail lights. Black when never set.
  Color emissionColor() const;
  void setEmissionColor(Color c) { setColor("_EmissionColor", c); }
  /// "_Glossiness", 0 (matte) to 1 (a small, sharp highlight of the sun); 0 when never set.
  float glossiness() const { return getFloat("_Glossiness"); }
  void setGlossiness(float g) { setFloat("_Glossiness", g); }
  /// A shader named "Unlit" (or "Unlit/...") shows its colour and texture as they are, lit by nothing.
  bool unlit() const { return shader.rfind("Unlit", 0) == 0; }

  const std::map<std::string, std::shared_ptr<Texture>, std::less<>>& textures() const { return textures_; }
  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
  const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }

 private:
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
  std::map<std::string, Vector2, std::less<>> offsets_, scales_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace sb
