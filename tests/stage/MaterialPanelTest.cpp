// The material panel header and the developer tuning panel.

#include <gtest/gtest.h>

#include <memory>

#include "StageKit.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "simulation/CheckerPoint.h"
#include "stage/AllMaterialUI.h"
#include "stage/MaterialSteel1.h"
#include "stage/MaxBeamPowerEdit.h"

namespace sw {
namespace {

// Runs the header through its seven choices in each style. The choices share one header and are
// made in order, so each check also covers what the choice before it left behind.
TEST(MaterialPanel, EachChoiceShowsOneCaptionAndTheRigidOnesTheirPictureInTheStagesStyle) {
    for (bool modern : {false, true}) {
        SCOPED_TRACE(modern ? "modern" : "classic");
        test::Harness h;
        auto* setup = GameObject::Create("BridgeSetup")->AddComponent<BridgeSetup>();
        h.Frames(1);
        setup->Modern = modern;

        GameObject* header = GameObject::Create("Header");
        auto* ownImage = header->AddComponent<Image>();
        auto* ui = header->AddComponent<AllMaterialUI>();
        ui->Classic = Sprite::Solid(Color::White());
        ui->Modern = Sprite::Solid(Color::Black());
        GameObject* target = GameObject::Create("Target");
        auto* targetImage = target->AddComponent<Image>();
        auto keep = Sprite::Solid(Color::Red());
        targetImage->sprite = keep;
        ui->MaterialUItarget = target;
        std::shared_ptr<Sprite> pictures[6];
        // Each picture is a separate sprite object, so comparing pointers tells the six apart
        // although they are made alike.
        for (auto& p : pictures) p = Sprite::Solid();
        ui->MaterialUIRoadCls = pictures[0], ui->MaterialUIRoadMdn = pictures[1];
        ui->MaterialUIbeam1Cls = pictures[2], ui->MaterialUIbeam1Mdn = pictures[3];
        ui->MaterialUIbeam2Cls = pictures[4], ui->MaterialUIbeam2Mdn = pictures[5];
        Ref<GameObject>* captions[] = {&ui->TextRoad,  &ui->TextBeam1,     &ui->TextBeam2,
                                       &ui->TextCable, &ui->TextHydraulic, &ui->TextHydraulicRev,
                                       &ui->TextUnlock};
        for (auto* c : captions) *c = GameObject::Create("Caption");
        // The sprites, target and captions must be in place before this frame, in which the header
        // takes over the controller's style and puts the matching sprite on its own image.
        h.Frames(1);
        EXPECT_EQ(ui->ModernStyle, modern);
        EXPECT_EQ(ownImage->sprite, modern ? ui->Modern : ui->Classic);

        void (AllMaterialUI::*choices[])() = {
            &AllMaterialUI::ChangeUIroad,      &AllMaterialUI::ChangeUIbeam1,
            &AllMaterialUI::ChangeUIbeam2,     &AllMaterialUI::ChangeUICable,
            &AllMaterialUI::ChangeUIHydraulic, &AllMaterialUI::ChangeUIHydraulicRev,
            &AllMaterialUI::ChangeUnlock};
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(i);
            // For the last four choices the picture must stay as it was. By then that is the third
            // material's picture, pictures[4] or pictures[5], since the first choice has already
            // replaced the red sprite.
            std::shared_ptr<Sprite> before = targetImage->sprite;
            // Read out first: GCC 12's bounds check misreads an index inside `->*`.
            auto choice = choices[i];
            (ui->*choice)();
            // Exactly one caption is active after each choice, so the previous one has to be
            // switched off as well.
            for (int j = 0; j < 7; ++j) EXPECT_EQ((*captions[j])->ActiveSelf(), i == j) << j;
            // Pictures lie in classic and modern pairs: choice 1 in modern style gives 2 * 1 + 1 =
            // 3, the modern picture of beam1.
            if (i < 3)
                EXPECT_EQ(targetImage->sprite, pictures[2 * i + (modern ? 1 : 0)]);
            else
                EXPECT_EQ(targetImage->sprite, before);
        }
    }
}

// Draws one road and one steel beam, so that a single Excute shows both what changes on the chosen
// material and what stays on the other.
TEST(MaterialPanel, TuningPanelRewritesOnlyTheChosenMaterialsLimitsAndColours) {
    test::StageHarness h(test::SmallStage());
    h.DrawBeam("road", {-2, 0}, {-1, 0});
    BridgeBeam* road = h.LastBeam();
    h.DrawBeam("steel1", {0, 1}, {1, 1});
    BridgeBeam* steel = h.LastBeam();
    ASSERT_EQ(h.BeamCount(), 2);
    auto* panel = GameObject::Create("Tuning")->AddComponent<MaxBeamPowerEdit>();
    h.Frames(1);
    EXPECT_EQ(panel->PowerRoad, 60000);
    EXPECT_EQ(panel->Mass_SnaPoint, 10);

    // A road limit is typed in too, although road is not chosen. If Excute ignored the choice, the
    // road's checkers would read 111 below instead of 60000.
    panel->PowerRoad = 111;
    panel->PowerBeam1 = 222;
    panel->Mat_Color_1 = true;
    panel->Material1Color = 7;
    panel->Change_ChangeMassBridge = true;
    panel->Mass_BeamJoint = 3;
    panel->Mass_SnaPoint = 12;
    panel->Excute();  // ChangeBeam1 is on by default, ChangeRoad is off

    // A beam has a checker at either end, and both must get the new limit, or one end would still
    // break at the old load.
    for (GameObject* co : {steel->CheckObj.get(), steel->CheckObj2.get()})
        EXPECT_EQ(co->GetComponent<CheckerPoint>()->TargetForce, 222);
    for (GameObject* co : {road->CheckObj.get(), road->CheckObj2.get()})
        EXPECT_EQ(co->GetComponent<CheckerPoint>()->TargetForce, 60000);
    EXPECT_EQ(steel->BeamObj->GetComponent<MaterialSteel1>()->ColorMultiplier, 7);
    // The joint mass goes to both beams, whichever material is chosen.
    EXPECT_EQ(steel->MassMultiplier, 3);
    EXPECT_EQ(road->MassMultiplier, 3);
    EXPECT_EQ(h.setup()->Mass_SnapPoints, 12);
}

}  // namespace
}  // namespace sw
