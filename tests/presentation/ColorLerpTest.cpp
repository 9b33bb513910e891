// Colour animation of the interface: the hint pulse, the colour approach and group dimming.

#include <gtest/gtest.h>

#include <cmath>

#include "Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "presentation/ColorLerp.h"

namespace sw {
namespace {

// The pulse runs from 100/255 at sin = 1 to 175/255 at sin = -1.
TEST(ColorLerp, PulsesBetweenItsTwoOpacities) {
    test::Harness h(0.01f);
    GameObject* go = GameObject::Create("Pulse");
    auto* pulse = go->AddComponent<ColorLerp>();
    auto* img = GameObject::Create("Child", &go->transform)->AddComponent<Image>();
    pulse->Adjust = 3.14159265f;  // half a turn a second
    h.Frames(1);
    struct Case {
        double at;  // seconds of game time
        int alpha;
    };
    for (Case c : {Case{0.5, 100}, Case{1.5, 175}}) {
        while (Time::time + 0.005 < c.at) h.Frames(1);
        EXPECT_NEAR(pulse->Speed2, c.alpha, 1) << c.at;
        EXPECT_NEAR(img->color.a, pulse->Speed2 / 255.0f, 1e-6f);
    }
}

TEST(ColorLerp2, EasesATenthOfTheWayEachFrameOnceStarted) {
    test::Harness h;
    auto* img = GameObject::Create("Sprite")->AddComponent<Image>();
    img->color = Color(0, 0, 0, 0);
    auto* ease = img->gameObject->AddComponent<ColorLerp2>();
    ease->colorEnd = Color(1, 1, 1, 1);
    h.Frames(2);
    EXPECT_EQ(img->color, Color(0, 0, 0, 0));
    ease->StartColor();
    h.Frames(1);
    EXPECT_NEAR(img->color.r, 0.1f, 1e-6f);
    h.Frames(1);
    EXPECT_NEAR(img->color.a, 0.19f, 1e-6f);
}

// Each operation dims (half opacity) or restores the images of one tag, and no other.
TEST(ChangeColor, DimsAndRestoresOneTagAtATime) {
    test::Harness h;
    const char* tags[] = {"Color", "Material", "Animate", "AnimMaterial"};
    Image* imgs[4];
    for (int i = 0; i < 4; ++i) {
        GameObject* go = GameObject::Create(tags[i]);
        go->tag = tags[i];
        imgs[i] = go->AddComponent<Image>();
    }
    auto* change = GameObject::Create("Panels")->AddComponent<ChangeColor>();
    h.Frames(1);
    void (ChangeColor::*dim[])() = {&ChangeColor::DecreaseColor1, &ChangeColor::DecreaseColorMaterial,
                                    &ChangeColor::DecreaseColor2, &ChangeColor::DecreaseAnimMaterial};
    void (ChangeColor::*restore[])() = {&ChangeColor::IncreaseColor1, &ChangeColor::IncreaseMaterial,
                                        &ChangeColor::IncreaseColor2, &ChangeColor::IncreaseAnimMaterial};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(tags[i]);
        (change->*dim[i])();
        for (int j = 0; j < 4; ++j) EXPECT_FLOAT_EQ(imgs[j]->color.a, j == i ? 0.5f : 1.0f) << tags[j];
        (change->*restore[i])();
        EXPECT_EQ(imgs[i]->color, Color::White());
    }
}

}  // namespace
}  // namespace sw
