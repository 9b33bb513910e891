#pragma once
// Colour animation of the interface. ColorLerp pulses the opacity of every sprite on and below
// its object between 100 and 175 (of 255) at Adjust radians per second of game time and hides its
// children during a run (the hint highlight). ColorLerp2 eases its sprite's colour a tenth of
// the way to colorEnd each frame once started. ChangeColor dims (half opacity) or restores whole
// groups of interface images by tag.

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;

class ColorLerp : public Component {
  public:
    float startPos = 100;
    float endPos = 175;
    float Adjust = 2;  // radians per second
    float Speed = 0;   // 0..1
    int Speed2 = 100;  // the opacity in 0..255
    Ref<BridgeSetup> setup;

    void Start() override;
    void Update() override;
};

class ColorLerp2 : public Component {
  public:
    Color colorEnd = Color::White();
    bool start = false;

    void StartColor() { start = true; }
    void Update() override;
};

class ChangeColor : public Component {
  public:
    void DecreaseColor1();  // "Color"
    void IncreaseColor1();
    void DecreaseColorMaterial();  // "Material"
    void IncreaseMaterial();
    void DecreaseColor2();  // "Animate"
    void IncreaseColor2();
    void DecreaseAnimMaterial();  // "AnimMaterial"
    void IncreaseAnimMaterial();

    // Every interface image on an object tagged `tag` becomes white at opacity `alpha`.
    static void SetTagged(const char* tag, float alpha);
};

}  // namespace sw
