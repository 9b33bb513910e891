#pragma once
// How a surface looks: a colour, named colours and floats that game code and shaders share,
// an optional tiled texture, and whether it is lit and whether it blends.
// Materials are shared through shared_ptr: changing one changes every renderer that holds it;
// Clone() (or Renderer::InstanceMaterial) gives a renderer its own.
//
// The lit shader reads "_MainColor" when set, else `color`; "_SpecColor" tints the highlight
// and "_Shininess" (0..1) sets its tightness.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace sw {

class Texture2D;

class Material {
  public:
    Material() = default;
    explicit Material(Color c) : color(c) {}

    std::string name;
    Color color = Color::White();  // also the named colour "_Color"
    std::shared_ptr<Texture2D> mainTexture;
    Vec2 mainTextureScale{1, 1};  // tiling
    Vec2 mainTextureOffset{0, 0};
    bool transparent = false;  // drawn in the blended pass, back to front
    bool unlit = false;        // colour and texture only, no light
    // False: drawn without hiding what is drawn after it (a backdrop that everything in front
    // of it must show over, whatever its depth).
    bool depthWrite = true;
    bool fogged = true;  // false: distance fog leaves it alone (the sun, the moon)

    void SetColor(std::string_view property, Color c);
    // Unknown names read clear black (0, 0, 0, 0).
    Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float v);
    float GetFloat(std::string_view property) const;  // 0 when unknown
    // True for "_Color" and "_MainTex" (every material has them) and for any name set before.
    bool HasProperty(std::string_view property) const;

    // The colour the shaders draw with ("_MainColor" when set, else `color`).
    Color DrawColor() const;

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

  private:
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace sw
