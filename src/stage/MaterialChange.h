#pragma once
// The older beam look some templates still carry: a texture tiled along the beam, a solid model
// reddened by AltForce1 in a run, and fixed pieces for whole lengths of 1 to 4 units.

#include <memory>

#include "engine/core/Engine.h"

namespace sw {

class BridgeBeam;
class Material;
class Renderer;
class SpriteRenderer;
struct Sprite;

class MaterialChange : public Component {
  public:
    Ref<BridgeBeam> IsRoad;
    float ColorAdjust = 0;
    float rigidforce = 0;
    std::shared_ptr<Material> newMaterial1;
    std::shared_ptr<Material> newMaterial2;
    std::shared_ptr<Sprite> Sprite1;
    std::shared_ptr<Sprite> Sprite2;
    Ref<SpriteRenderer> Base;
    Ref<Renderer> rend;
    Ref<GameObject> rend3d;
    float AltForce1 = 0;
    float AltForce2 = 0;
    float t = 0;
    float LengthFix = 0;
    float Colorforce = 0;
    float Pos = 0;
    sw::Color originalColor;
    bool OnOffChange = false;
    bool Road = false;
    bool rotasi = false;
    Ref<GameObject> Steel1;
    Ref<GameObject> Road1;
    Ref<GameObject> Road2;
    Ref<GameObject> Road3;
    Ref<GameObject> Road4;

    sw::Color getForceColor();

    void Start() override;
    void Update() override;
};

}  // namespace sw
