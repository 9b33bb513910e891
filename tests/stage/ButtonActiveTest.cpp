// Buttons of the test run: usable a second after the run starts, unusable at once outside it.

#include <gtest/gtest.h>

#include "StageKit.h"
#include "engine/ui/Button.h"
#include "stage/ButtonActive.h"

namespace sw {
namespace {

TEST(ButtonActive, UsableASecondIntoTheRunAndNotWhileBuilding) {
    test::StageHarness h(test::SmallStage());
    GameObject* go = GameObject::Create("RunButton");
    auto* button = go->AddComponent<Button>();
    go->AddComponent<ButtonActive>();
    go->AddComponent<ButtonInactive>();
    h.Frames(1);
    EXPECT_FALSE(button->interactable) << "building";
    h.TestBridge();
    h.Seconds(0.9f);
    EXPECT_FALSE(button->interactable);
    h.Seconds(0.2f);
    EXPECT_TRUE(button->interactable);
    h.BackToDraw();
    h.Frames(1);
    EXPECT_FALSE(button->interactable);
    // Waits begun in the run do not switch it back on afterwards.
    h.Seconds(1.2f);
    EXPECT_FALSE(button->interactable);
}

}  // namespace
}  // namespace sw
