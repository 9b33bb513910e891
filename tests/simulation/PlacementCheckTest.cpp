// The placement checks at release: an end outside the build areas or on a forbidden collider,
// and a beam crossing a placed one, get the new beam removed once; the beam before it stays.

#include <gtest/gtest.h>

#include <memory>

#include "StageKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "presentation/AudioManager.h"
#include "simulation/CrossBeamDestroy.h"
#include "simulation/DetectBeamDestroy.h"
#include "stage/CreateObjectCommand.h"
#include "stage/Destroyer.h"
#include "stage/Operations.h"

namespace sw {
namespace {

using test::SmallStage;
using test::StageHarness;

// Checks that a refused beam is taken away exactly once, together with its own history entry and
// cost, while the beam placed before it survives. The first tests draw whole beams through the
// stage harness, so placement runs as it does in the editor. The later ones build a bare beam, set
// the flags of the end check and the cross check by hand and call Excute on one of them. The undo
// history is static and shared by all of these tests, so the fixture empties it before and after
// each one.
class Placement : public ::testing::Test {
  protected:
    void SetUp() override { Operations::commands.clear(); }
    void TearDown() override { Operations::commands.clear(); }
};

// One beam placed first; then a refused one. The first must stand with its history entry.
void ExpectOnlyFirstBeamLeft(StageHarness& h, GameObject* first) {
    // A failed ASSERT leaves only this helper, and the calling test goes on with its own checks.
    // The counts come first because the lines below index the first history entry.
    ASSERT_EQ(h.BeamCount(), 1);
    EXPECT_EQ(h.LastBeam()->gameObject, first);
    ASSERT_EQ(Operations::commandsNum(), 1);
    // One remaining entry could still belong to the wrong beam. A second removal would have taken
    // the first beam's entry, so the receiver must sit below the first beam's own transform.
    auto* create = dynamic_cast<CreateObjectCommand*>(Operations::commands[0].get());
    ASSERT_TRUE(create && create->receiver);
    EXPECT_TRUE(create->receiver->transform.IsChildOf(&first->transform));
}

TEST_F(Placement, AnEndOutsideEveryAreaAndOnAForbiddenColliderIsRemovedOnce) {
    StageData d = SmallStage();
    d.forbidden = {{{6.6f, 1.6f}, {7.4f, 2.4f}}};  // beyond the build area's right edge (6.5)
    StageHarness h(d);
    h.DrawBeam("steel1", {0, 1}, {1, 1});
    ASSERT_EQ(h.BeamCount(), 1);
    GameObject* first = h.LastBeam()->gameObject;

    AudioManager* sound = h.setup()->Audio;
    // This sets the baseline for the last check, where the same source must have changed to the
    // Destroy clip.
    EXPECT_EQ(sound->Audio->clip, sound->Create);  // the first beam was accepted

    // The end at (7, 2) fails twice over: x is past 6.5, and the point is the middle of the
    // forbidden box. Two reasons must still lead to one removal.
    h.DrawBeam("steel1", {6, 2}, {7, 2});
    ExpectOnlyFirstBeamLeft(h, first);
    // One unit of this beam costs 100, so 100 is the first beam alone and the refused one has left
    // nothing in the total.
    EXPECT_NEAR(h.setup()->FinalCost, 100, 0.01f);
    EXPECT_EQ(sound->Audio->clip, sound->Destroy);
}

TEST_F(Placement, ACrossingBeamWhoseEndIsAlreadyFlaggedIsRemovedOnceByTheEndCheck) {
    StageData d = SmallStage();
    d.forbidden = {{{-0.4f, 3.6f}, {0.4f, 4.4f}}};  // inside the build area, around (0, 4)
    StageHarness h(d);
    h.DrawBeam("steel1", {-1, 3}, {1, 3});
    ASSERT_EQ(h.BeamCount(), 1);
    GameObject* first = h.LastBeam()->gameObject;

    // The two beams meet at (0, 3), so the cross check has a reason to remove the new one as well
    // as the end check.
    h.DrawBeam("steel1", {0, 2}, {0, 4});  // across the first beam, ending in the forbidden box
    ExpectOnlyFirstBeamLeft(h, first);
    // The first beam is two units long, which gives 200. Keeping the refused beam's cost would
    // show 400, and refunding it twice would show 0.
    EXPECT_NEAR(h.setup()->FinalCost, 200, 0.01f);
}

TEST_F(Placement, ABeamFailingBothChecksIsRemovedOnceAndTheBeamItCrossesStays) {
    StageHarness h(SmallStage());
    h.DrawBeam("steel1", {6, 0}, {6, 2});
    ASSERT_EQ(h.BeamCount(), 1);
    GameObject* first = h.LastBeam()->gameObject;

    // The crossing is at (6, 1) and the end at x = 7 lies beyond 6.5. No forbidden box is set
    // here, so the end fails by its area alone.
    h.DrawBeam("steel1", {5, 1}, {7, 1});  // across the first one, ending beyond the build area
    ExpectOnlyFirstBeamLeft(h, first);
    EXPECT_NEAR(h.setup()->FinalCost, 200, 0.01f);
}

TEST_F(Placement, ACrossingBeamIsRemovedAndAnAcceptedOneSwitchesOnItsOutline) {
    StageHarness h(SmallStage());
    h.DrawBeam("steel1", {-1, 3}, {1, 3});
    GameObject* first = h.LastBeam()->gameObject;
    // These are the same two beams as in the forbidden-box test but without the box, which leaves
    // the crossing as the only reason for removal.
    h.DrawBeam("steel1", {0, 2}, {0, 4});
    ExpectOnlyFirstBeamLeft(h, first);

    // The accepted beam dropped its probe and its end check, and shows its outline to later beams.
    BridgeBeam* beam = h.LastBeam();
    EXPECT_FALSE(beam->CrossBeam->GetComponent<CrossBeamDestroy>());
    EXPECT_FALSE(beam->CrossBeam->GetComponent<BoxCollider2D>());
    EXPECT_FALSE(beam->CheckObj->GetComponent<DetectBeamDestroy>());
    GameObject* outline = beam->BeamObj->transform.Find("Beam2D")->gameObject;
    EXPECT_TRUE(outline->GetComponent<BoxCollider2D>()->Enabled());
}

// The two checks' decisions on their own, on a small hand-built beam.
struct MiniBeam {
    GameObject* root;
    GameObject* bar;
    GameObject* end;
    GameObject* probe;
    Destroyer* destroyer;
    DetectBeamDestroy* endCheck;
    CrossBeamDestroy* cross;
};

// Assembles just the parts the two checks work with. The construction scope stays open until the
// return, so the references between the parts are filled in while it still holds.
MiniBeam MakeMiniBeam(float length) {
    MiniBeam m{};
    ConstructionScope scope;
    m.root = GameObject::Create("Beam");
    m.destroyer = m.root->AddComponent<Destroyer>();
    m.bar = GameObject::Create("Bar", &m.root->transform);
    // The beam's length is carried by the bar's y scale, so the zero-length case arrives here as a
    // scale of 0.
    m.bar->transform.SetLocalScale({0.375f, length, 0.3f});
    m.end = GameObject::Create("CheckObj", &m.root->transform);
    m.end->AddComponent<Rigidbody2D>();
    m.end->AddComponent<BoxCollider2D>()->isTrigger = true;
    m.endCheck = m.end->AddComponent<DetectBeamDestroy>();
    m.endCheck->Beam = m.root;
    m.endCheck->BeamObj = m.bar;
    m.probe = GameObject::Create("CrossBeam", &m.root->transform);
    m.probe->AddComponent<Rigidbody2D>();
    m.probe->AddComponent<BoxCollider2D>()->isTrigger = true;
    m.cross = m.probe->AddComponent<CrossBeamDestroy>();
    m.cross->Beam = m.root;
    m.cross->BeamObj = m.bar;
    // This is the link to the end check: the deferral test raises Delete on the component sitting
    // on this object and expects the cross check to hold back.
    m.cross->End2D = m.end;
    return m;
}

// Covers the flag combinations that decide a removal. The last case fails both conditions, yet
// with length 0 the beam has to stay.
TEST_F(Placement, EndCheckRemovesWhenForbiddenOrOutsideAndLeavesZeroLengthAlone) {
    struct Case {
        bool onForbidden, inArea;
        float length;
        bool removed;
    } cases[] = {
        {false, true, 1, false}, {true, true, 1, true},   {false, false, 1, true},
        {true, false, 1, true},  {true, false, 0, false},
    };
    test::Harness h;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "forbidden " << c.onForbidden << " area " << c.inArea << " length " << c.length);
        // The fixture clears the history once per test, not once per case, so each round has to
        // start it afresh.
        Operations::commands.clear();
        MiniBeam m = MakeMiniBeam(c.length);
        // The raw pointer cannot tell whether the object still exists after the frame below. The
        // Ref turns false once the beam is gone.
        Ref<GameObject> root(m.root);
        // The older entry belongs to an object outside the beam, and the own entry hangs below its
        // root. A removal must take the own one and leave the older one at index 0.
        auto older = std::make_shared<CreateObjectCommand>(GameObject::Create("Older"));
        auto own = std::make_shared<CreateObjectCommand>(GameObject::Create("UndoTrig", &m.root->transform));
        Operations::RegisterUndo(older);
        Operations::RegisterUndo(own);
        // The flags stand in for what collider contacts would report, so the decision is tested
        // without running a frame first.
        m.endCheck->Delete = c.onForbidden;
        m.endCheck->Area = c.inArea;
        m.endCheck->Excute();
        EXPECT_EQ(m.destroyer->Undo, c.removed);
        EXPECT_EQ(Operations::commandsNum(), c.removed ? 1 : 2);
        EXPECT_EQ(Operations::commands[0], older);
        // Accepted is not the opposite of removed. The zero-length case is neither: its beam
        // stays, but the check, its collider and its body stay with it.
        bool accepted = !c.onForbidden && c.inArea;
        EXPECT_EQ(m.endCheck->IsDestroyed(), accepted);
        EXPECT_EQ(m.end->GetComponent<BoxCollider2D>() == nullptr, accepted);
        EXPECT_EQ(m.end->GetComponent<Rigidbody2D>() == nullptr, accepted);
        h.Frames(1);
        EXPECT_EQ(static_cast<bool>(root), !c.removed);
    }
}

// A crossing beam whose end is already flagged is left to the end check, since acting here too
// would remove it twice. In that case Undo stays false and the history keeps its entry.
TEST_F(Placement, CrossCheckDefersToAnEndAlreadyFlagged) {
    struct Case {
        bool crossing, endFlagged;
        bool removedByCross;
    } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
    test::Harness h;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "crossing " << c.crossing << " end flagged " << c.endFlagged);
        Operations::commands.clear();
        MiniBeam m = MakeMiniBeam(2);
        Operations::RegisterUndo(
            std::make_shared<CreateObjectCommand>(GameObject::Create("UndoTrig", &m.root->transform)));
        GameObject* outline = GameObject::Create("Beam2D", &m.root->transform);
        auto* outlineBox = outline->AddComponent<BoxCollider2D>();
        // The outline's collider starts switched off, so finding it enabled later proves that the
        // accepted beam switched it on.
        outlineBox->SetEnabled(false);
        m.cross->Beam2D = outline;
        m.cross->Delete = c.crossing;
        m.endCheck->Delete = c.endFlagged;
        m.cross->Excute();
        EXPECT_EQ(m.destroyer->Undo, c.removedByCross);
        // Only the beam's own entry was registered in this round, so a removal leaves an empty
        // history.
        EXPECT_EQ(Operations::commandsNum(), c.removedByCross ? 0 : 1);
        // Only an accepted beam drops its probe and shows its outline.
        EXPECT_EQ(m.cross->IsDestroyed(), !c.crossing);
        EXPECT_EQ(outlineBox->Enabled(), !c.crossing);
        h.Frames(1);
    }
}

}  // namespace
}  // namespace sw
