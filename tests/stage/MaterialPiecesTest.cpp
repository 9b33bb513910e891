// Road and steel looks in a run: the solid piece chosen by length and style, the ship-passage
// colour, and the steel's stress colour from its real end-hinge forces.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "stage/BridgeBeam.h"
#include "stage/BridgeSetup.h"
#include "stage/InstantiateSteel1.h"
#include "stage/MaterialRoad.h"
#include "stage/MaterialSteel1.h"

namespace sw {
namespace {

GameObject* MakePiece(const std::string& name, Transform* parent, Color c, bool steel) {
    GameObject* piece = GameObject::Create(name, parent);
    GameObject* part = GameObject::Create("Colour", &piece->transform);
    auto* r = part->AddComponent<MeshRenderer>();
    // Each piece gets its own material. With a shared one, recolouring one style would show in the
    // other, and the check for untouched pieces would fail.
    r->material = std::make_shared<Material>(c);
    // Steel pieces also carry an InstantiateSteel1 whose two references both point at the one
    // renderer, whereas road pieces go without.
    if (steel) {
        auto* inst = piece->AddComponent<InstantiateSteel1>();
        inst->Rend2 = r;
        inst->Obj1 = r;
    }
    piece->SetActive(false);
    return piece;
}

// Lists the bar's direct children that are themselves active and whose name begins with "Road";
// rfind with position 0 is a prefix test. The prefix keeps the steel bar's Model3D child out of
// the list.
std::vector<std::string> ActivePieces(GameObject* bar) {
    std::vector<std::string> out;
    for (Transform* t : bar->transform.Children())
        if (t->gameObject->ActiveSelf() && t->gameObject->name.rfind("Road", 0) == 0)
            out.push_back(t->gameObject->name);
    return out;
}

Color PartColour(GameObject* piece) {
    return piece->transform.GetChild(0)->gameObject->GetComponent<MeshRenderer>()->material->color;
}

// A controller to read the style and colour settings from (its creation resets the style).
BridgeSetup* MakeSetup(test::Harness& h, bool modern) {
    auto* setup = GameObject::Create("BridgeSetup")->AddComponent<BridgeSetup>();
    h.Frames(1);
    // Assigned after the frame, because a value set earlier would be lost to the reset.
    setup->Modern = modern;
    return setup;
}

// The length is written straight into the field with no end points placed, so a case can ask for
// exactly 0.99 or 1.97.
BridgeBeam* MakeBeam(float length) {
    GameObject* root = GameObject::Create("Beam");
    auto* beam = root->AddComponent<BridgeBeam>();
    beam->BeamState = 1;
    beam->Length = length;
    return beam;
}

// The two styles have different colours, so a reset that mixed them up would be noticed.
const Color kClassicRoad = Color::FromBytes(92, 84, 78);
const Color kModernRoad = Color::FromBytes(60, 64, 72);

// Builds a deck bar under the beam with a classic and a modern piece for each of four lengths. For
// i = 3 the pieces are Road3 and Road3Modern, stored at index 2 of the slot arrays. Those arrays
// hold pointers to the road's own fields, so assigning through them fills the component.
MaterialRoad* MakeRoad(BridgeBeam* beam) {
    GameObject* bar = GameObject::Create("Bar", beam->transform);
    auto* road = bar->AddComponent<MaterialRoad>();
    road->IsRoad = beam;
    for (int i = 1; i <= 4; ++i) {
        std::string n = "Road" + std::to_string(i);
        GameObject* classic = MakePiece(n, &bar->transform, kClassicRoad, false);
        GameObject* modern = MakePiece(n + "Modern", &bar->transform, kModernRoad, false);
        Ref<GameObject>* slots[] = {&road->Road1, &road->Road2, &road->Road3, &road->Road4};
        Ref<GameObject>* modernSlots[] = {&road->Road1Modern, &road->Road2Modern, &road->Road3Modern,
                                          &road->Road4Modern};
        *slots[i - 1] = classic;
        *modernSlots[i - 1] = modern;
    }
    return road;
}

// The cases sit on and around the limits: 1.0 shows the first piece while 0.99 shows none, and the
// diagonal lengths 1.41, 3.61 and 4.47 take the pieces for 1, 3 and 4 units.
TEST(MaterialPieces, RoadDeckShowsOnePieceByLengthInItsStyle) {
    struct Case {
        float length;
        bool modern;
        const char* piece;  // nullptr: none
    } cases[] = {
        {1.41f, false, "Road1"},     {2.0f, false, "Road2"}, {3.61f, false, "Road3"},
        {4.47f, false, "Road4"},     {0.5f, false, nullptr}, {3.61f, true, "Road3Modern"},
        {1.0f, true, "Road1Modern"}, {0.99f, true, nullptr},
    };
    test::Harness h;
    BridgeSetup* setup = MakeSetup(h, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << (c.modern ? " modern" : " classic"));
        // The same controller serves all cases, so the style is set anew before each road is built
        // and asked for its piece.
        setup->Modern = c.modern;
        MaterialRoad* road = MakeRoad(MakeBeam(c.length));
        h.Frames(1);
        road->ChangeRoad();
        // Comparing whole lists catches a wrong piece and a second one left on alike; a case
        // without a piece expects an empty list.
        std::vector<std::string> expected;
        if (c.piece) expected.push_back(c.piece);
        EXPECT_EQ(ActivePieces(road->gameObject), expected);
        road->AllOff();
        EXPECT_TRUE(ActivePieces(road->gameObject).empty());
    }
}

// The beam is 2 units long, yet the fourth piece is checked along with the second: the ship colour
// and its reset reach pieces that this length does not select. ChangeRoad is not called, so they
// are recoloured while inactive.
TEST(MaterialPieces, ShipColourThenResetGivesEachStyleItsOwnColourBack) {
    test::Harness h;
    BridgeSetup* setup = MakeSetup(h, false);
    MaterialRoad* road = MakeRoad(MakeBeam(2));
    h.Frames(1);
    // MakeRoad does not set these two fields. The road has read them from its pieces by the end of
    // the first frame, and the reset depends on them, so ShipColor must not come earlier.
    EXPECT_EQ(road->ColorClassic, kClassicRoad);
    EXPECT_EQ(road->ColorModern, kModernRoad);
    for (bool modern : {false, true}) {
        SCOPED_TRACE(modern ? "modern" : "classic");
        setup->Modern = modern;
        GameObject* pieces[] = {modern ? road->Road2Modern.get() : road->Road2.get(),
                                modern ? road->Road4Modern.get() : road->Road4.get()};
        GameObject* other = modern ? road->Road2.get() : road->Road2Modern.get();
        road->ShipColor();
        for (GameObject* p : pieces)
            EXPECT_EQ(PartColour(p), modern ? MaterialRoad::kShipModern : MaterialRoad::kShipClassic);
        EXPECT_EQ(PartColour(other), modern ? kClassicRoad : kModernRoad);  // the other style untouched
        road->ResetShipColor();
        for (GameObject* p : pieces) EXPECT_EQ(PartColour(p), modern ? kModernRoad : kClassicRoad);
    }
}

// The steel counterpart of MakeRoad, with five pieces in each style instead of four. The plain
// greys 150 and 120 differ, so a test can tell which style's value was taken.
MaterialSteel1* MakeSteel(BridgeBeam* beam, bool grade2) {
    GameObject* bar = GameObject::Create("Bar", beam->transform);
    GameObject* model = GameObject::Create("Model3D", &bar->transform);
    model->AddComponent<MeshRenderer>()->material =
        std::make_shared<Material>(Color::FromBytes(150, 150, 150));
    auto* steel = bar->AddComponent<MaterialSteel1>();
    steel->IsRoad = beam;
    steel->Steel2 = grade2;
    steel->rend3d = model;
    steel->ColorClassic = 150;
    steel->ColorModern = 120;
    Ref<GameObject>* classic[] = {&steel->Road1Classic, &steel->Road2Classic, &steel->Road3Classic,
                                  &steel->Road4Classic, &steel->Road5Classic};
    Ref<GameObject>* modern[] = {&steel->Road1Modern, &steel->Road2Modern, &steel->Road3Modern,
                                 &steel->Road4Modern, &steel->Road5Modern};
    for (int i = 0; i < 5; ++i) {
        std::string n = "Road" + std::to_string(i + 1);
        *classic[i] = MakePiece(n + "Classic", &bar->transform, Color::White(), true);
        *modern[i] = MakePiece(n + "Modern", &bar->transform, Color::White(), true);
    }
    return steel;
}

TEST(MaterialPieces, SteelShowsOnePieceByLengthAndOnlyGradeTwoHasAFiveUnitPiece) {
    struct Case {
        float length;
        bool grade2;
        const char* piece;
    } cases[] = {
        {1.41f, false, "Road1Classic"}, {1.97f, false, nullptr},      {3.61f, false, "Road3Classic"},
        {4.47f, false, "Road4Classic"}, {5.0f, false, nullptr},       {5.0f, true, "Road5Classic"},
        {6.4f, true, "Road5Classic"},   {2.0f, true, "Road2Classic"},
    };
    test::Harness h;
    MakeSetup(h, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " grade " << (c.grade2 ? 2 : 1));
        MaterialSteel1* steel = MakeSteel(MakeBeam(c.length), c.grade2);
        h.Frames(1);
        steel->ChangeRoad();
        std::vector<std::string> expected;
        if (c.piece) expected.push_back(c.piece);
        EXPECT_EQ(ActivePieces(steel->gameObject), expected);
        // The classic style is on, so the unstressed grey is ColorClassic, 150, and not the modern
        // 120.
        EXPECT_EQ(steel->NoColor1, 150);
        steel->AllOff();
        EXPECT_TRUE(ActivePieces(steel->gameObject).empty());
    }
}

// An end body hanging from the world: its hinge carries `newtons`.
GameObject* HangingEnd(const char* name, Vec3 at, float newtons) {
    GameObject* go = GameObject::Create(name);
    go->transform.SetPosition(at);
    // Weight is mass times gravity, so 100 newtons need 100 / 9.81, about 10.19 units of mass.
    go->AddComponent<Rigidbody>()->SetMass(newtons / 9.81f);
    go->AddComponent<HingeJoint>();
    return go;
}

// Hangs a known load on each end hinge and lets the physics produce the force. The force is
// checked in both rounds, so switching the colouring off must leave the measurement working and
// stop just the tint.
TEST(MaterialPieces, SteelColourGoesFullRedAtTheExampleLoadAndStaysGreyWithColouringOff) {
    for (bool colouring : {true, false}) {
        SCOPED_TRACE(colouring ? "colouring on" : "colouring off");
        test::Harness h;
        BridgeSetup* setup = MakeSetup(h, false);
        setup->ColorMultiSteel1 = 10;
        // Both settings are written before the steel's first frame, by the end of which it has
        // copied the multiplier.
        setup->Color = colouring;
        MaterialSteel1* steel = MakeSteel(MakeBeam(3), false);
        steel->start = HangingEnd("PointStart", {0, 0, 0}, 100);
        steel->end = HangingEnd("PointEnd", {3, 0, 0}, 100);
        h.Frames(1);
        EXPECT_EQ(steel->ColorMultiplier, 10);
        setup->OnOff2 = true;
        steel->ChangeRoad();
        // The hinges need some simulated time to settle before their reaction equals the hanging
        // weight.
        h.Seconds(1);
        // Both ends count: 100 + 100 newtons scaled by 0.01 give 2, with one percent of tolerance.
        EXPECT_NEAR(steel->force, 0.01f * 200, 0.02f);
        Color c = PartColour(steel->Road3);
        if (colouring) {
            EXPECT_NEAR(steel->t, 1, 0.01f);
            EXPECT_NEAR(c.r, 1, 0.01f);
            EXPECT_NEAR(c.g, 0, 0.01f);
            EXPECT_NEAR(c.b, 0, 0.01f);
        } else {
            // The pieces were made white, so finding 150 / 255 here shows that the steel painted
            // its plain grey even with colouring off.
            EXPECT_EQ(steel->t, 0);
            EXPECT_EQ(c, Color(150 / 255.0f, 150 / 255.0f, 150 / 255.0f, 1));
        }
    }
}

TEST(MaterialPieces, SteelColourBlendsFromTheGreyTowardRed) {
    MaterialSteel1 steel;
    steel.NoColor1 = steel.NoColor2 = steel.NoColor3 = 102;  // 0.4
    // The first and last cases lie outside the range: -1 is held at 0 and 3 at 1, so the colour
    // cannot overshoot.
    struct Case {
        float colorforce, t;
    } cases[] = {{-1, 0}, {0.25f, 0.25f}, {1, 1}, {3, 1}};
    for (const Case& c : cases) {
        steel.Colorforce = c.colorforce;
        // The call also stores the clamped value in t, so it has to come before the check of t.
        Color col = steel.getForceColor();
        EXPECT_FLOAT_EQ(steel.t, c.t);
        EXPECT_NEAR(col.r, 0.4f + c.t * 0.6f, 1e-5f);
        EXPECT_NEAR(col.g, 0.4f * (1 - c.t), 1e-5f);
        EXPECT_NEAR(col.b, 0.4f * (1 - c.t), 1e-5f);
        EXPECT_EQ(col.a, 1);
    }
}

}  // namespace
}  // namespace sw
