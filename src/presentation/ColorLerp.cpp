/*
 * Drives the colours of sprites and interface images in three ways: a steady pulse, an ease to a
 * target colour and an instant switch by tag. The pulse is worked out afresh from game time each
 * frame, while the ease builds on the colour left by the frame before. The tag switch keeps no
 * state.
 */
#include "presentation/ColorLerp.h"

#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "stage/BridgeSetup.h"

namespace sw {

void ColorLerp::Start() {
    if (!setup) setup = ComponentOf<BridgeSetup>(GameObject::Find("BridgeSetup"));
    startPos = 100;
    endPos = 175;
}

void ColorLerp::Update() {
    Speed = (std::sin(static_cast<float>(Time::time) * Adjust) + 1) * 0.5f;
    // Speed runs the range backwards: 0 gives 175, 1 gives 100, and 0.5 gives 137.5, cut to 137,
    // an opacity of about 0.54.
    Speed2 = static_cast<int>(endPos + (startPos - endPos) * Mathf::Clamp01(Speed));
    const float a = static_cast<float>(Speed2) / 255.0f;
    for (SpriteRenderer* s : gameObject->GetComponentsInChildren<SpriteRenderer>())
        s->color = Color(1, 1, 1, a);
    for (Image* img : gameObject->GetComponentsInChildren<Image>()) img->color = Color(1, 1, 1, a);
    // Only the children are switched, so this object stays active and its Update can show them
    // again after the run.
    if (setup) {
        const bool show = !setup->OnOff2;
        for (Transform* child : transform->Children())
            if (child->gameObject->ActiveSelf() != show) child->gameObject->SetActive(show);
    }
}

void ColorLerp2::Update() {
    if (!start) return;
    // A channel going from 0 to 1 passes 0.1, 0.19 and 0.271, so the pace depends on the frame
    // rate.
    auto ease = [this](Color c) {
        return Color(c.r + (colorEnd.r - c.r) * 0.1f, c.g + (colorEnd.g - c.g) * 0.1f,
                     c.b + (colorEnd.b - c.b) * 0.1f, c.a + (colorEnd.a - c.a) * 0.1f);
    };
    if (auto* s = GetComponent<SpriteRenderer>()) s->color = ease(s->color);
    if (auto* img = GetComponent<Image>()) img->color = ease(img->color);
}

void ChangeColor::SetTagged(const char* tag, float alpha) {
    // Looks at the tagged object itself, not its children, and replaces any tint with white.
    for (GameObject* go : GameObject::FindGameObjectsWithTag(tag))
        for (Image* img : go->GetComponents<Image>()) img->color = Color(1, 1, 1, alpha);
}

void ChangeColor::DecreaseColor1() {
    SetTagged("Color", 0.5f);
}
void ChangeColor::IncreaseColor1() {
    SetTagged("Color", 1);
}
void ChangeColor::DecreaseColorMaterial() {
    SetTagged("Material", 0.5f);
}
void ChangeColor::IncreaseMaterial() {
    SetTagged("Material", 1);
}
void ChangeColor::DecreaseColor2() {
    SetTagged("Animate", 0.5f);
}
void ChangeColor::IncreaseColor2() {
    SetTagged("Animate", 1);
}
void ChangeColor::DecreaseAnimMaterial() {
    SetTagged("AnimMaterial", 0.5f);
}
void ChangeColor::IncreaseAnimMaterial() {
    SetTagged("AnimMaterial", 1);
}

}  // namespace sw
