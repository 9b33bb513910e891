// The sliding tool panel: three rows slide together on the physics step and stop once the first
// is closer than 11 units, laying the controls out for where they came to rest.

#include <gtest/gtest.h>

#include "Harness.h"
#include "engine/ui/RectTransform.h"
#include "presentation/MoveSlowly.h"

namespace sw {
namespace {

struct Panel {
    test::Harness h;
    MoveSlowly* slide = nullptr;
    GameObject* rows[3] = {};
    GameObject* follower = nullptr;
    GameObject *b1, *b2, *d1, *d2, *disp, *drag;

    Panel() {
        {
            ConstructionScope scope;
            GameObject* root = GameObject::Create("Tools");
            auto place = [&](const char* name, float y) {
                GameObject* go = GameObject::Create(name, &root->transform);
                go->AddComponent<RectTransform>()->anchoredPosition = {0, y};
                return go;
            };
            for (int i = 0; i < 3; ++i) {
                rows[i] = place("Row", 0);
                rows[i]->tag = "UIslow";
            }
            follower = place("SetUI", 0);
            slide = root->AddComponent<MoveSlowly>();
            slide->target1 = place("Raised", 100);
            slide->target2 = place("Lowered", 0);
            slide->Set_UI = follower;
            b1 = slide->Button1 = place("Button1", 0);
            b2 = slide->Button2 = place("Button2", 0);
            d1 = slide->ButtonDelete1 = place("Delete1", 0);
            d2 = slide->ButtonDelete2 = place("Delete2", 0);
            disp = slide->PanelDisp = place("PanelDisp", 0);
            drag = slide->DragIcon = place("Drag", 0);
            for (GameObject* go : {b1, b2, d1, d2, disp, drag}) go->SetActive(false);
        }
        h.Frames(1);
    }
    float Y(GameObject* go) const { return go->GetComponent<RectTransform>()->anchoredPosition.y; }
    // Enables the slide and steps until it has stopped (at most 3 s).
    int Slide() {
        slide->SetEnabled(true);
        int steps = 0;
        while (slide->Enabled() && steps < 150) {
            h.Frames(1);
            ++steps;
        }
        return steps;
    }
};

TEST(MoveSlowly, AtRestItLaysOutTheLoweredPanel) {
    Panel p;
    // The stage starts with the slide on: it is where it belongs already.
    EXPECT_FALSE(p.slide->Enabled());
    EXPECT_TRUE(p.slide->BlockDelete);
    EXPECT_EQ(p.slide->TargetCurrent.get(), p.slide->target2.get());
    for (GameObject* go : {p.b1, p.d1, p.drag}) EXPECT_TRUE(go->ActiveSelf()) << go->name;
    for (GameObject* go : {p.b2, p.d2, p.disp}) EXPECT_FALSE(go->ActiveSelf()) << go->name;
}

TEST(MoveSlowly, RaisedForMaterialsItSlidesThereAndStopsShortOfElevenUnits) {
    Panel p;
    p.slide->MoveUp();
    EXPECT_FALSE(p.drag->ActiveSelf());
    EXPECT_FALSE(p.d1->ActiveSelf());
    // With Active and BlockDelete: the first slide only turns the panel towards the raised place
    // and shows Button2.
    p.Slide();
    EXPECT_EQ(p.slide->TargetCurrent.get(), p.slide->target1.get());
    EXPECT_TRUE(p.b2->ActiveSelf());
    EXPECT_FLOAT_EQ(p.Y(p.rows[0]), 0);
    // The second goes there, all rows and the follower together, and ends within 11 units.
    const int steps = p.Slide();
    EXPECT_GT(steps, 5);
    for (GameObject* row : p.rows) EXPECT_GT(p.Y(row), 89) << "within 11 of 100";
    EXPECT_LT(p.Y(p.rows[0]), 100);
    EXPECT_GT(p.Y(p.follower), 89);
    EXPECT_FALSE(p.slide->Transit());
}

TEST(MoveSlowly, DeleteModeRaisesItWithTheDeletePanel) {
    Panel p;
    p.slide->MoveUpDelete();
    EXPECT_FALSE(p.b1->ActiveSelf());
    p.Slide();
    EXPECT_TRUE(p.d2->ActiveSelf());
    EXPECT_TRUE(p.disp->ActiveSelf());
    EXPECT_EQ(p.slide->TargetCurrent.get(), p.slide->target1.get());
    p.Slide();
    EXPECT_GT(p.Y(p.rows[0]), 89);
    // Leaving it: back to the lowered layout, then down.
    p.slide->MoveDownDelete();
    p.Slide();
    EXPECT_TRUE(p.slide->BlockDelete);
    EXPECT_EQ(p.slide->TargetCurrent.get(), p.slide->target2.get());
    p.Slide();
    EXPECT_LT(p.Y(p.rows[0]), 11);
}

TEST(MoveSlowly, ByPassHidesAfterATenthAndShowsAfterTwelveHundredths) {
    test::Harness h(0.01f);
    GameObject* panel = GameObject::Create("Panel");
    auto* bypass = GameObject::Create("Bar")->AddComponent<ByPass_MoveSlowly>();
    bypass->move_Slowly = panel;
    h.Frames(1);
    bypass->StartCroutine();
    h.Frames(8);
    EXPECT_TRUE(panel->ActiveSelf());
    h.Frames(4);
    EXPECT_FALSE(panel->ActiveSelf());
    bypass->ActiveMoveSlowly();
    h.Frames(10);
    EXPECT_FALSE(panel->ActiveSelf());
    h.Frames(4);
    EXPECT_TRUE(panel->ActiveSelf());
}

}  // namespace
}  // namespace sw
