#include <vector>

#include "UiTestFixture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace sw::test {
namespace {

class UiSlider : public UiFixture {
protected:
    UiSlider() {
        canvas = MakeCanvas("C");
        // Track from x 100 to 500 (canvas units = pixels at 1280 x 720).
        GameObject* go = MakeWidget(canvas, "Slider", {100, 100, 400, 20});
        go->AddComponent<Image>();
        slider = go->AddComponent<Slider>();
        GameObject* area = GameObject::Create("Fill Area", &go->transform);
        area->AddComponent<RectTransform>()->StretchToParent();
        GameObject* fill = GameObject::Create("Fill", &area->transform);
        auto* fillRt = fill->AddComponent<RectTransform>();
        fillRt->StretchToParent();
        fill->AddComponent<Image>()->color = {0, 1, 0, 1};
        slider->fillRect = fillRt;
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }
    GameObject* canvas = nullptr;
    Slider* slider = nullptr;
    std::vector<float> changes;
};

TEST_F(UiSlider, ValueStaysInRange) {
    struct Case {
        float min, max;
        bool whole;
        float set;
        float expect;
    };
    const Case cases[] = {
        {0, 1, false, 0.3f, 0.3f},  {0, 1, false, 2, 1},     {0, 1, false, -5, 0},
        {10, 20, false, 15, 15},    {10, 20, false, 0, 10},  {0, 10, true, 3.4f, 3},
        {0, 10, true, 3.6f, 4},     {0, 10, true, 12.7f, 10}, {-5, 5, true, -4.5f, -4},
        {0, 10, true, 2.5f, 2},     {0, 10, true, 3.5f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max << (c.whole ? " whole" : "") << " set " << c.set);
        slider->SetMinValue(c.min);
        slider->SetMaxValue(c.max);
        slider->wholeNumbers = c.whole;
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->Value(), c.expect);
    }
}

TEST_F(UiSlider, ChangingTheRangeClampsAgainAndNotifies) {
    slider->SetMaxValue(10);
    slider->SetValue(8);
    changes.clear();
    slider->SetMaxValue(5);
    EXPECT_FLOAT_EQ(slider->Value(), 5);
    EXPECT_EQ(changes, (std::vector<float>{5}));
    slider->SetMinValue(-3);  // the value is still inside: nothing to tell
    EXPECT_EQ(changes.size(), 1u);
    slider->SetValue(-10);
    EXPECT_FLOAT_EQ(slider->Value(), -3);
    slider->SetMinValue(1);
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    EXPECT_EQ(changes, (std::vector<float>{5, -3, 1}));
    changes.clear();
    slider->SetMinValue(0);
    slider->SetMaxValue(100);
    EXPECT_TRUE(changes.empty());  // widening the range leaves the value alone
}

TEST_F(UiSlider, ValueChangedOnlyOnARealChange) {
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    slider->SetValue(7);  // clamps to 1
    slider->SetValue(9);  // still 1: no change
    slider->SetValueWithoutNotify(0.25f);
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 1}));
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
}

TEST_F(UiSlider, FillRectFollowsTheNormalisedValue) {
    slider->SetMaxValue(4);
    slider->SetValue(1);
    RectTransform* fill = slider->fillRect;
    EXPECT_EQ(fill->anchorMin, Vec2(0, 0));
    EXPECT_EQ(fill->anchorMax, Vec2(0.25f, 1));
    Draw();
    std::vector<Quad2D> q = PlainQuads();
    ASSERT_EQ(q.size(), 2u);  // background, fill
    EXPECT_EQ(q[1].pixels.x, 100);
    EXPECT_FLOAT_EQ(q[1].pixels.width, 100);

    slider->direction = Slider::Direction::RightToLeft;
    slider->SetValue(3);
    EXPECT_EQ(fill->anchorMin, Vec2(0.25f, 0));
    EXPECT_EQ(fill->anchorMax, Vec2(1, 1));

    // A filled image as the fill is filled instead of stretched.
    auto* img = fill->GetComponent<Image>();
    img->type = Image::Type::Filled;
    slider->direction = Slider::Direction::LeftToRight;
    slider->SetValue(2);
    EXPECT_FLOAT_EQ(img->fillAmount, 0.5f);
}

TEST_F(UiSlider, HandleSitsAtTheValue) {
    GameObject* area = MakeWidget(slider->gameObject, "Handle Area", {0, 0, 400, 20});
    auto* handle = MakeWidget(area, "Handle", {0, 0, 20, 20})->GetComponent<RectTransform>();
    slider->handleRect = handle;
    slider->SetValue(0.75f);
    EXPECT_EQ(handle->anchorMin.x, 0.75f);
    EXPECT_EQ(handle->anchorMax.x, 0.75f);
}

TEST_F(UiSlider, DraggingSetsTheValue) {
    ScriptedInput::PressAt({200, 110});  // a quarter along the track
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    ScriptedInput::MoveTo({400, 300});  // off the slider, still held
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    ScriptedInput::MoveTo({900, 300});
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    ScriptedInput::ReleaseAt({900, 300});
    Frame();
    ScriptedInput::MoveTo({100, 110});  // no press: no change
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 0.75f, 1}));

    slider->interactable = false;
    ScriptedInput::PressAt({200, 110});
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 1);
}

TEST_F(UiSlider, WholeNumberDragSnaps) {
    slider->SetMaxValue(10);
    slider->wholeNumbers = true;
    ScriptedInput::PressAt({100 + 400 * 0.33f, 110});
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 3);
}

using UiToggle = UiFixture;

TEST_F(UiToggle, ClickFlipsAndShowsTheCheckmark) {
    GameObject* canvas = MakeCanvas("C");
    GameObject* go = MakeWidget(canvas, "Toggle", {100, 100, 20, 20});
    go->AddComponent<Image>();
    auto* toggle = go->AddComponent<Toggle>();
    GameObject* mark = MakeWidget(go, "Checkmark", {2, 2, 16, 16});
    auto* check = mark->AddComponent<Image>();
    check->raycastTarget = false;
    toggle->graphic = check;
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    EXPECT_TRUE(toggle->IsOn());
    ScriptedInput::ClickAt({110, 110});
    Frame();
    EXPECT_FALSE(toggle->IsOn());
    Draw();
    EXPECT_EQ(PlainQuads().size(), 1u);  // the checkmark is hidden
    ScriptedInput::ClickAt({110, 110});
    Frame();
    Draw();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(PlainQuads().size(), 2u);
    toggle->SetIsOn(true);  // no change, no notice
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace sw::test
