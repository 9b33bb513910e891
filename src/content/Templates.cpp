/*
 * Builds the objects of the bridge in code: grid nodes, anchors, the six kinds of beam, and the
 * ghost versions of beams and nodes used as hints. Each template is a Prefab, a name with a
 * function that makes a fresh object tree when it is run. A build function makes the bodies,
 * triggers and models first and then hands them to the controller components, so the wiring must
 * stay below the parts it points to. The hint templates run the plain builders and then find parts
 * in the result by name, which ties the object names to those lookups. The collision matrix set
 * here decides which of the layers given to these parts can meet.
 */
#include "content/Templates.h"
#include "engine/core/Hierarchy.h"

#include "content/BeamMechanics.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "outcome/ColliderControl.h"
#include "outcome/MoveTrigger.h"
#include "presentation/look/BridgeLooks.h"
#include "presentation/look/Effects.h"
#include "shell/HintPieces.h"
#include "simulation/CheckerPoint.h"
#include "simulation/CollideSame.h"
#include "simulation/CrossBeamDestroy.h"
#include "simulation/DestroyFixed.h"
#include "simulation/DetectBeamDestroy.h"
#include "simulation/ExplosionScript.h"
#include "simulation/ForceBeam_Display.h"
#include "simulation/ForceCable.h"
#include "simulation/ForceCable_Display.h"
#include "simulation/HingeController.h"
#include "simulation/HydraulicOnoff.h"
#include "simulation/MeshControl.h"
#include "simulation/NullFixed.h"
#include "simulation/RedTrigControl.h"
#include "simulation/ResetPhysics.h"
#include "simulation/RigidPoint.h"
#include "stage/AnchorControl.h"
#include "stage/AnchorSnap.h"
#include "stage/ArrowControl.h"
#include "stage/BridgeBeam.h"
#include "stage/Click2D.h"
#include "stage/DestroySnap.h"
#include "stage/Destroyer.h"
#include "stage/Detect_Anchor.h"
#include "stage/FixedController.h"
#include "stage/InstantiateSteel1.h"
#include "stage/MaterialRoad.h"
#include "stage/MaterialSteel1.h"
#include "stage/OnLineDisabled.h"
#include "stage/SnapControl.h"
#include "stage/SnapOff2.h"
#include "stage/SnapPoint.h"
#include "stage/UndoDestroy.h"
#include "vehicles/TriggerShip.h"

namespace sw {

namespace {

const Color kSteel = Color::FromBytes(150, 156, 164);
const Color kSteelModern = Color::FromBytes(118, 126, 140);
const Color kRoad = Color::FromBytes(92, 84, 78);
const Color kRoadModern = Color::FromBytes(60, 64, 72);
const Color kCable = Color::FromBytes(60, 60, 60);
const Color kRam = Color::FromBytes(214, 168, 40);
const Color kBolt = Color::FromBytes(70, 74, 80);
const Color kNodeMark = Color::FromBytes(250, 250, 250);
const Color kInk = Color::FromBytes(34, 46, 70);  // the drawing's outlines

// The kind's plain colour. A beam keeps it as its originalColor, and steel also gives it to its
// run model. The return after the switch serves only a value outside the listed kinds, which gets
// ordinary steel.
Color BarColor(BeamKind k) {
    switch (k) {
        case BeamKind::Road: return kRoad;
        case BeamKind::Steel1: return kSteel;
        case BeamKind::Steel2: return Color::FromBytes(120, 132, 160);
        case BeamKind::Cable: return kCable;
        case BeamKind::Hydraulic: return kRam;
        case BeamKind::RevHydraulic: return Color::FromBytes(214, 120, 40);
    }
    return kSteel;
}

// Names both the prefab and the root object it builds. HintBeam puts "Hint" before it for its
// prefab name, so a road hint is "HintRoadBeam" while the object inside is still created as
// "RoadBeam".
const char* BeamName(BeamKind k) {
    switch (k) {
        case BeamKind::Road: return "RoadBeam";
        case BeamKind::Steel1: return "Steel1Beam";
        case BeamKind::Steel2: return "Steel2Beam";
        case BeamKind::Cable: return "CableBeam";
        case BeamKind::Hydraulic: return "HydraulicBeam";
        case BeamKind::RevHydraulic: return "RevHydraulicBeam";
    }
    return "Beam";
}

// A round spot, 1 x 1 unit before scaling, with a dark rim.
std::shared_ptr<Sprite> MakeDisc(Color fill) {
    // The texture is 32 pixels wide and the sprite is made at 32 pixels per unit, which is what
    // makes the disc one unit across. Changing n alone keeps that size, as both use it.
    constexpr int n = 32;
    auto tex = std::make_shared<Texture2D>(n, n, Color::Clear());
    tex->repeat = false;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The half pixel measures from pixel centres, so the disc is symmetric: x = 0 gives
            // -15.5 and x = 31 gives 15.5.
            float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f;
            float r = std::sqrt(dx * dx + dy * dy), edge = n / 2.0f - 1;
            // With n = 32 the edge lies at radius 15. Pixels past 15.5 are skipped and keep the
            // clear colour the texture was made with.
            if (r > edge + 0.5f) continue;
            // Softens the outline over one pixel: alpha is 1 up to radius 14.5, 0.3 at 15.2 and 0
            // at 15.5.
            float a = std::clamp(edge + 0.5f - r, 0.0f, 1.0f);
            // The rim takes the outer three pixels, from radius 12. Only the rim needs the
            // softened alpha, since the fill lies wholly inside radius 12, where alpha would be 1
            // in any case.
            Color c = r > edge - 3 ? Color(kInk.r, kInk.g, kInk.b, a) : fill;
            tex->SetPixel(x, y, c);
        }
    return Sprite::Create(tex, static_cast<float>(n));
}

// Both discs are made once, on the first call, and shared by every later caller. There are only
// these two: a colour that is not exactly white gives the red disc, whatever was asked for. Copy
// the sprite before changing it, as HoverSpot does.
std::shared_ptr<Sprite> Disc(Color fill = Color::White()) {
    static std::shared_ptr<Sprite> white = MakeDisc(Color::White());
    static std::shared_ptr<Sprite> red = MakeDisc(Color(0.9f, 0.15f, 0.15f, 1));
    return fill == Color::White() ? white : red;
}

// What a tappable point lights up under the pointer: a spot behind its marker, unseen until the
// point's SnapPoint gives it the highlight colour.
void HoverSpot(GameObject* point, float diameter) {
    auto* spot = point->AddComponent<SpriteRenderer>();
    // Alpha 0 is what hides the spot. Mat makes a new material on each call, so lighting up one
    // point leaves the others dark.
    spot->material = Templates::Mat(Color(1, 1, 1, 0), true);
    // A copy, because the next line changes the scale of the sprite and Disc hands out one shared
    // by all markers. The copy still uses the same texture.
    auto sprite = std::make_shared<Sprite>(*Disc());
    // More pixels per unit make a smaller spot: a diameter of 0.5 turns 32 into 64, so the
    // 32-pixel disc covers half a unit. The diameter must not be zero.
    sprite->pixelsPerUnit /= diameter;
    spot->sprite = sprite;
}

// A force read-out at the middle of a bar: a small canvas that follows the bar on the screen,
// holding the label's text (hidden until the stage asks the beams to show their forces).
GameObject* ForceLabel(GameObject* bar) {
    // Two objects are made, the canvas holder on the bar and the text below it. The text object is
    // returned, not the holder, because the caller adds the force display beside the Text and
    // fetches that Text from the same object.
    GameObject* anchor = GameObject::Create("ForceLabel", &bar->transform);
    auto* canvas = anchor->AddComponent<Canvas>();
    canvas->followWorld = true;
    canvas->worldAreaSize = {90, 24};
    canvas->sortingOrder = -10;  // under the stage's panels
    GameObject* label = GameObject::Create("Value", &anchor->transform);
    auto* text = label->AddComponent<Text>();
    text->fontSize = 11;
    text->bold = true;
    text->alignment = TextAnchor::MiddleCenter;
    text->wrap = false;
    text->color = Color(0.08f, 0.1f, 0.16f, 1);
    text->raycastTarget = false;  // taps go through to the stage
    text->SetEnabled(false);
    return label;
}

// Translates the beam kind to the member type the look functions draw by. Beam uses it for the
// blueprint bar, so a new kind needs a case here, in BarColor and in BeamName, or it silently
// passes for ordinary steel.
look::Member MemberOf(BeamKind k) {
    switch (k) {
        case BeamKind::Road:
            return look::Member::Road;
        case BeamKind::Steel1:
            return look::Member::Steel1;
        case BeamKind::Steel2:
            return look::Member::Steel2;
        case BeamKind::Cable:
            return look::Member::Cable;
        case BeamKind::Hydraulic:
            return look::Member::Ram;
        case BeamKind::RevHydraulic:
            return look::Member::ReversedRam;
    }
    return look::Member::Steel1;
}

// A length-banded steel piece; the stress colour reaches all of it through its one renderer.
GameObject* SteelPiece(const std::string& name, Transform* bar, float barWidth, int units, bool grade2,
                       bool modern, Color c) {
    GameObject* piece = look::SteelPiece(name, bar, barWidth, units, grade2, modern, c);
    // Relies on the look piece having a first child that carries its MeshRenderer. If the model is
    // rebuilt with another child in front, the stress colour goes to the wrong part or the lookup
    // finds nothing.
    auto* r = piece->transform.GetChild(0)->gameObject->GetComponent<MeshRenderer>();
    auto* inst = piece->AddComponent<InstantiateSteel1>();
    // The component has three renderer slots. All get the same one, as this piece is drawn by a
    // single renderer.
    inst->Rend2 = r;
    inst->Obj1 = r;
    inst->Obj2 = r;
    return piece;
}

// The effect where a joint gives way: a shower of sparks (and a flash) each time it is shown.
GameObject* BreakEffect(Transform* parent) {
    GameObject* sparks = GameObject::Create("Sparks", parent);
    sparks->AddComponent<look::BreakSparks>();
    // Starts switched off, so that building a beam sets off no sparks. Switching the object on is
    // what shows the effect, and it has to be off again before it can be shown once more.
    sparks->SetActive(false);
    return sparks;
}

// One end of a beam: the point that snaps to the grid, carries the end hinge and its break
// reaction, and the 2D check point beside it.
GameObject* BeamEnd(const std::string& name, const std::string& checkName, Transform* root, GameObject* bar,
                    bool endOfBeam, Color c) {
    // The end hangs on the beam's root, beside the bar and not under it, so the bar's stretching
    // to its drawn length does not distort the end's spheres and marks.
    GameObject* end = GameObject::Create(name, root);
    end->tag = "Point";
    end->layer = Layers::Tap;
    auto* rb = end->AddComponent<Rigidbody>();
    // Kinematic while building, so gravity does not pull the end away from where it was placed.
    rb->SetKinematic(true);
    rb->SetMass(1);
    auto* sphere = end->AddComponent<SphereCollider>();
    // A trigger notices what it overlaps without pushing it. The Tap layer set above is also the
    // one layer an anchor's attachment body meets, which is how an anchor can feel this end.
    sphere->isTrigger = true;
    sphere->radius = 0.25f;
    end->AddComponent<SnapPoint>();
    end->AddComponent<ResetPhysics>();
    // The drawing's ring at the end while building; the pin through the joint in a run.
    GameObject* dot = look::RingMark("Dot", &end->transform, {0, 0, -0.3f}, 0.26f, c);
    // The ring and the pin mark the same spot in different phases: this one has inRun false and
    // the pin has it true, so they take turns.
    dot->AddComponent<look::PhaseLook>()->inRun = false;
    GameObject* pack = look::Pin("Pack3D", &end->transform, {0, 0, -0.2f}, 0.3f, kBolt);
    pack->AddComponent<look::PhaseLook>()->inRun = true;
    GameObject* explosion = GameObject::Create("Explosion", &end->transform);
    GameObject* flash = BreakEffect(&explosion->transform);
    auto* explode = explosion->AddComponent<ExplosionScript>();
    explode->target = &end->transform;
    // The ExplosionScript sits on the parent object, which stays active, and holds the inactive
    // sparks as the object to show. Its target is this end, so the effect belongs to the joint and
    // not to the middle of the beam.
    explode->ExpObject = flash;

    GameObject* check = GameObject::Create(checkName, &end->transform);
    // This small scale also shrinks the trigger added below: its size of 4 by 4 becomes 0.2 by 0.2
    // units. Change the two together.
    check->transform.SetLocalScale({0.05f, 0.05f, 1});
    auto* checker = check->AddComponent<CheckerPoint>();
    checker->Parents3D = end;
    checker->Beam = bar;
    // Only the far end gets the 2D trigger, the visible square and the click and delete handling.
    // The start end's check object has nothing but its CheckerPoint, so code that looks for these
    // components must go to PointEnd.
    if (endOfBeam) {
        check->tag = "PointChecker";
        auto* body2d = check->AddComponent<Rigidbody2D>();
        body2d->bodyType = RigidbodyType2D::Kinematic;
        auto* box2d = check->AddComponent<BoxCollider2D>();
        box2d->isTrigger = true;
        box2d->size = {4, 4};
        check->AddComponent<SpriteRenderer>()->sprite = Sprite::Solid(Color(1, 1, 1, 0.6f));
        auto* detect = check->AddComponent<DetectBeamDestroy>();
        // The names differ between components: here Beam is the root of the whole beam and BeamObj
        // the bar, while the CheckerPoint above calls the bar Beam.
        detect->Beam = root->gameObject;
        detect->BeamObj = bar;
        check->AddComponent<RedTrigControl>();
        check->AddComponent<Click2D>();
    }

    // The end's 2D trigger that the grid nodes count.
    GameObject* snapOn = GameObject::Create("SnapOn2D", &end->transform);
    // The tag tells a beam end from a free node, which is built with the tag "NonSnap".
    snapOn->tag = "SnapOn";
    snapOn->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    auto* circle = snapOn->AddComponent<CircleCollider2D>();
    circle->isTrigger = true;
    circle->radius = 0.1f;

    // Added last because it takes the check object, the pin and the explosion made above.
    // BeamSetup is the beam's root, so the hinge can reach the whole beam from one end.
    auto* hinge = end->AddComponent<HingeController>();
    hinge->Checker2D = check;
    hinge->Pack3D = pack;
    hinge->explodeObj = explosion;
    hinge->BeamSetup = root->gameObject;
    return end;
}

}  // namespace

// Sets which of the 32 layers pass through each other; true means the pair is ignored. Pairs not
// named here keep the setting they had, among them Road with Terrain and Bar with Terrain. Where
// the loops below cross they ask for the same result, so their order does not matter.
void Layers::ApplyCollisionMatrix() {
    // The Node layer meets nothing at all. Node halves and the anchor's own sphere are held by
    // joints and code, not by contact.
    for (int l = 0; l < 32; ++l) Physics::IgnoreLayerCollision(Node, l, true);
    // The attachment body of an anchor meets the Tap layer only, which is where beam ends live.
    // Moving the ends to another layer would leave anchors unable to feel them.
    for (int l = 0; l < 32; ++l) Physics::IgnoreLayerCollision(AnchorBody, l, l != Tap);
    // A beam's ship trigger spans the beam and overlaps everything around it; only the ship
    // means anything to it, and the ship only it and the ends of its course.
    for (int l = 0; l < 32; ++l) Physics::IgnoreLayerCollision(ShipTrigger, l, l != Ship);
    // The same rule from the ship's side. Ship with Ship stays on because the ends of the ship's
    // course share its layer.
    for (int l = 0; l < 32; ++l) Physics::IgnoreLayerCollision(Ship, l, l != Ship && l != ShipTrigger);
    // Tap points lie close together and beam ends gather on the same node, so contacts among them
    // would be many and mean nothing.
    Physics::IgnoreLayerCollision(Tap, Tap, true);
    Physics::IgnoreLayerCollision(Tap, Terrain, true);
    // Decks and bars that share a node overlap there by design. If they collided, the physics
    // would push a sound bridge apart at its joints.
    Physics::IgnoreLayerCollision(Road, Road, true);
    Physics::IgnoreLayerCollision(Road, Bar, true);
    Physics::IgnoreLayerCollision(Bar, Bar, true);
    Physics::IgnoreLayerCollision(Road, Tap, true);
    Physics::IgnoreLayerCollision(Bar, Tap, true);
}

// The names must match exactly, capitals included. Anything else, an empty or misspelled name too,
// becomes a road and raises no error.
BeamKind BeamKindFromMaterial(const std::string& m) {
    if (m == "steel1") return BeamKind::Steel1;
    if (m == "steel2") return BeamKind::Steel2;
    if (m == "cable") return BeamKind::Cable;
    if (m == "hydraulic") return BeamKind::Hydraulic;
    if (m == "reversed-hydraulic") return BeamKind::RevHydraulic;
    return BeamKind::Road;
}

// Makes a new material on each call, so changing one object's colour does not touch another. A
// colour with alpha below 1 is made transparent even if the flag is false; the flag is for
// materials that must blend whatever colour they are given.
std::shared_ptr<Material> Templates::Mat(Color c, bool transparent, bool unlit) {
    auto m = std::make_shared<Material>(c);
    m->transparent = transparent || c.a < 1;
    m->unlit = unlit;
    return m;
}

// Makes a shape to look at only: like Ball and Flat it adds no collider, so callers that need
// contact must add their own. Anything parented to it inherits its scale.
GameObject* Templates::Box(const std::string& name, Transform* parent, Vec3 localPos, Vec3 localScale, Color c,
                           bool transparent) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform.SetLocalPosition(localPos);
    go->transform.SetLocalScale(localScale);
    go->AddComponent<MeshFilter>(MeshFactory::Box());
    go->AddComponent<MeshRenderer>(Mat(c, transparent));
    return go;
}

GameObject* Templates::Ball(const std::string& name, Transform* parent, Vec3 localPos, float d, Color c) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform.SetLocalPosition(localPos);
    go->transform.SetLocalScale({d, d, d});
    go->AddComponent<MeshFilter>(MeshFactory::Sphere(8, 12));
    go->AddComponent<MeshRenderer>(Mat(c));
    return go;
}

// The size becomes the scale of a plain sprite, and the colour is set on the renderer rather than
// in the sprite. Children are scaled along with it.
GameObject* Templates::Flat(const std::string& name, Transform* parent, Vec3 localPos, Vec2 size, Color c) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform.SetLocalPosition(localPos);
    go->transform.SetLocalScale({size.x, size.y, 1});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Solid();
    sr->color = c;
    return go;
}

// ------------------------------------------------------------------ grid node

Prefab Templates::GridNode() {
    // A node is two bodies at one spot, Kanan and Kiri, welded together until the node is made a
    // split point. The root itself only takes taps and counts beam ends; the models hang on the
    // halves.
    return {"SnapPoint", [] {
                GameObject* node = GameObject::Create("SnapPoint");
                node->tag = "NonSnap";
                node->layer = Layers::Tap;
                auto* tap = node->AddComponent<SphereCollider>();
                tap->isTrigger = true;
                // The tap sphere is 0.6 across, a little wider than the 0.5 highlight spot, so the
                // pointer finds the node just before it touches the spot.
                tap->radius = 0.3f;
                auto* area = node->AddComponent<BoxCollider2D>();
                area->isTrigger = true;
                area->size = {0.3f, 0.3f};
                auto* sp = node->AddComponent<SnapPoint>();
                sp->isBase = true;
                HoverSpot(node, 0.5f);

                // Both halves come from this one recipe and differ only in name and tag, which
                // keeps their mass, damping and radius equal.
                auto half = [&](const char* name, const char* tag) {
                    GameObject* h = GameObject::Create(name, &node->transform);
                    h->tag = tag;
                    h->layer = Layers::Node;
                    auto* rb = h->AddComponent<Rigidbody>();
                    rb->SetMass(10);
                    // A half can turn but not move, so the grid stays in place under gravity while
                    // the bridge is built. The angular drag calms the turning that is left.
                    rb->constraints = RigidbodyConstraints::FreezePosition;
                    rb->angularDrag = 10;
                    auto* s = h->AddComponent<SphereCollider>();
                    s->isTrigger = true;
                    s->radius = 0.1f;
                    h->AddComponent<RigidPoint>();
                    return h;
                };
                GameObject* kanan = half("Kanan", "DetectPoint1");
                GameObject* kiri = half("Kiri", "DetectPoint");
                // Only this half carries DestroyFixed, and only the other one carries the weld.
                // The two are not interchangeable, although they are built alike.
                kiri->AddComponent<DestroyFixed>();
                // A node that is no split point is one pin: its halves ride on one body.
                auto* weld = kanan->AddComponent<FixedJoint>();
                weld->oneBody = true;
                // Needs both halves to exist. The joint belongs to Kanan and names Kiri as its
                // partner, so code that cuts the node in two must look for the joint on Kanan.
                weld->SetConnectedBody(kiri->GetComponent<Rigidbody>());

                GameObject* red = GameObject::Create("RedObj", &node->transform);
                auto* marker = red->AddComponent<SpriteRenderer>();
                marker->sprite = Disc();
                marker->color = Color(1, 1, 1, 0.9f);
                red->transform.SetLocalScale({0.22f, 0.22f, 1});
                red->transform.SetLocalPosition({0, 0, -0.05f});
                // A child of the marker, so its size is multiplied by the marker's scale: 1.8
                // times 0.22 is about 0.4 units. HintNode finds it by the path "RedObj/ChildRed",
                // so both names must stay.
                GameObject* ring = Flat("ChildRed", &red->transform, {0, 0, 0}, {1.8f, 1.8f}, Color(0.9f, 0.1f, 0.1f, 0.9f));
                auto* nf = red->AddComponent<NullFixed>();
                // Hinge is the half that holds the weld and TargetHinge the half it is welded to;
                // swapping them would point the component at a body without a joint.
                nf->Hinge = kanan;
                nf->TargetHinge = kiri;
                nf->ChildRed = ring;
                nf->WhiteSnap = Disc();
                nf->RedSnap = Disc(Color(0.9f, 0.15f, 0.15f, 1));
                nf->Base = node;

                // The node's models ride on its halves, so they follow the bridge in the run.
                // Building: a ring of the drawing where beams meet. Run: the gusset plate and its
                // pin, or the two half plates of a split point.
                GameObject* snap1 = look::RingMark("Snap1", &kanan->transform, {0, 0, -0.32f}, 0.32f, kInk);
                snap1->AddComponent<look::PhaseLook>()->inRun = false;
                // Hidden at first because an empty node has no beams meeting at it.
                snap1->SetActive(false);
                GameObject* full = GameObject::Create("Full3D", &kanan->transform);
                // The pins are the beam ends' own (each end brings its pin).
                look::NodePlate("Plate", &full->transform, {0, 0, -0.24f}, 0);
                // The last argument picks the shape: 0 for the whole plate, 1 and -1 for the two
                // halves. The halves sit 0.03 to either side, which leaves them 0.06 apart.
                GameObject* halfKanan =
                    look::NodePlate("HalfKanan", &kanan->transform, {0.03f, 0, -0.24f}, 1);
                // Hangs on Kiri while its partner hangs on Kanan, so the two half plates move
                // apart with their bodies once the weld is gone. Under one parent they would stay
                // together.
                GameObject* halfKiri = look::NodePlate("HalfKiri", &kiri->transform, {-0.03f, 0, -0.24f}, -1);
                // All three plates start hidden, since whole and half plates exclude each other
                // and MeshControl is given the three to choose from.
                for (GameObject* g : {full, halfKanan, halfKiri}) g->SetActive(false);

                // SnapControl, MeshControl and SnapOff2 work on the same halves and marks. When
                // one of these objects is replaced, each component that points to it must be given
                // the new one.
                auto* control = node->AddComponent<SnapControl>();
                control->Snap1 = snap1;
                control->Kanan = kanan;
                control->Kiri = kiri;
                control->RedObj = red;
                auto* mesh = node->AddComponent<MeshControl>();
                mesh->HalfKanan = halfKanan;
                mesh->HalfKiri = halfKiri;
                mesh->Full3D = full;
                auto* off = node->AddComponent<SnapOff2>();
                off->Snap1 = snap1;
                off->Kanan = kanan;
                off->Kiri = kiri;
                off->SnapBase = node;
                off->RedPoint = red;
                return node;
            }};
}

// ------------------------------------------------------------------ anchor

Prefab Templates::Anchor() {
    // An anchor is a fixed body with two separate feelers: a tap point for the pointer and an
    // attachment trigger for beam ends. They are child objects because each needs a layer of its
    // own, while the root's layer meets nothing.
    return {"Anchor", [] {
                GameObject* anchor = GameObject::Create("Anchor");
                anchor->tag = "AnchorDelete";
                anchor->layer = Layers::Node;
                auto* rb = anchor->AddComponent<Rigidbody>();
                // Kinematic, so no load from the bridge can move it. That holds the anchor in
                // place, not its large mass.
                rb->SetKinematic(true);
                rb->SetMass(1000);
                auto* s = anchor->AddComponent<SphereCollider>();
                s->isTrigger = true;
                s->radius = 0.1f;
                anchor->AddComponent<DestroySnap>();

                GameObject* onOff = GameObject::Create("SnapOnOff", &anchor->transform);
                onOff->layer = Layers::Tap;
                auto* tap = onOff->AddComponent<SphereCollider>();
                tap->isTrigger = true;
                tap->radius = 0.35f;
                auto* sp = onOff->AddComponent<SnapPoint>();
                sp->isBase = true;
                // This flag sets an anchor's tap point apart from a grid node's, which sets only
                // isBase.
                sp->isBaseTerrain = true;
                HoverSpot(onOff, 0.75f);
                auto* area = onOff->AddComponent<BoxCollider2D>();
                area->isTrigger = true;
                area->size = {0.4f, 0.4f};
                // The tag "Anchor" is on this child, while the root is tagged "AnchorDelete". A
                // search by tag therefore returns the tap point, and the anchor itself is its
                // parent.
                onOff->tag = "Anchor";

                // The drawing's anchor mark (amber, with the ink ring); in a run the abutment
                // set into the bank and the pin of the ends that lie on it.
                GameObject* flat = look::RingMark("Snap2D", &anchor->transform, {0, 0, -0.3f}, 0.46f, kInk);
                // If the ring mark has no "Fill" child the step is skipped and the mark keeps the
                // colours it was made with.
                if (Transform* fill = flat->transform.Find("Fill"))
                    fill->gameObject->GetComponent<MeshRenderer>()->InstanceMaterial()->color =
                        Color::FromBytes(246, 180, 40);
                GameObject* solid = GameObject::Create("Snap3D", &anchor->transform);
                look::Abutment("Block", &solid->transform);
                GameObject* pin = look::Pin("Pin", &solid->transform, {0, 0, -0.22f}, 0.32f, kBolt);
                // Hides block and pin together. The two are switched apart later: AnchorControl
                // holds this parent and AnchorSnap only the pin, so the pin can be seen only while
                // the parent is shown too.
                solid->SetActive(false);

                // The attachment body as the beam ends feel it: a trigger on the anchor's own body
                // (smaller than the tap point, so the pointer still finds that). The block shows
                // for a run when ends were joined here; the pin while one actually lies on it.
                GameObject* body = GameObject::Create("AnchorPoint", &anchor->transform);
                body->tag = "AnchorPoint";
                body->layer = Layers::AnchorBody;
                auto* feel = body->AddComponent<SphereCollider>();
                feel->isTrigger = true;
                // A beam end's sphere has radius 0.25, so the two overlap once their centres are
                // closer than 0.45 units.
                feel->radius = 0.2f;
                body->AddComponent<AnchorSnap>()->Obj3D = pin;
                body->AddComponent<Detect_Anchor>();

                auto* control = anchor->AddComponent<AnchorControl>();
                control->Snap2D = flat;
                control->Snap3D = solid;
                control->SnapOnOff = onOff;
                return anchor;
            }};
}

// ------------------------------------------------------------------ beams

Prefab Templates::Beam(BeamKind kind) {
    // The kind is copied into the function, so the prefab can be built long after this call has
    // returned, and any number of times.
    return {BeamName(kind), [kind] {
                // Exactly one of these four flags is true for each of the six kinds. The rest of
                // the function branches on them, so a new kind must fall under one or it gets no
                // parts of its own.
                bool road = kind == BeamKind::Road;
                bool steel = kind == BeamKind::Steel1 || kind == BeamKind::Steel2;
                bool cable = kind == BeamKind::Cable;
                bool ram = kind == BeamKind::Hydraulic || kind == BeamKind::RevHydraulic;
                Color colour = BarColor(kind);

                GameObject* root = GameObject::Create(BeamName(kind));
                root->tag = "BBeam";

                // The bar: the beam's one rigid body in the run.
                GameObject* bar = GameObject::Create("Beam", &root->transform);
                bar->layer = road ? Layers::Road : Layers::Bar;
                auto* barBody = bar->AddComponent<Rigidbody>();
                // Held still while the beam is drawn and edited; otherwise the bar would fall as
                // soon as it was made.
                barBody->SetKinematic(true);
                barBody->SetMass(road ? 4 : 3);
                // A road gets no box here, as its solid contact comes from the deck set up by the
                // ColliderControl further down.
                if (!road) {
                    auto* box = bar->AddComponent<BoxCollider>();
                    box->isTrigger = true;
                }
                bar->AddComponent<ResetPhysics>();
                // The bar is scaled (drawn width, length, depth); its visible parts undo the drawn
                // width: the drawing of the building phase, and the member's own model for a run.
                const float barWidth = road ? 1.2f : 0.375f;
                GameObject* flat = look::BlueprintBar(&bar->transform, MemberOf(kind), barWidth);
                // Cables and rams show their own parts in a run (their rope and pistons).
                GameObject* model = steel ? look::SteelRunModel("Model3D", &bar->transform, colour)
                                          : GameObject::Create("Model3D", &bar->transform);
                model->SetActive(false);

                // Placement outlines: thin (about 0.08 wide whatever the bar's drawn width) and
                // short of both ends, so beams that merely share a node never count as crossing.
                const float outlineWidth = 0.08f / (road ? 1.2f : 0.375f);
                GameObject* cross = GameObject::Create("CrossBeam", &bar->transform);
                cross->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
                auto* crossBox = cross->AddComponent<BoxCollider2D>();
                crossBox->isTrigger = true;
                // The outline covers the middle 0.6 of the bar's length and leaves a fifth free at
                // each end: on a beam 2 units long it is 1.2 long and stops 0.4 short of both
                // nodes. Its width undoes the bar's scale, so a road's 0.067 times 1.2 gives 0.08.
                crossBox->size = {outlineWidth, 0.6f};
                GameObject* outline = GameObject::Create("Beam2D", &bar->transform);
                outline->tag = "2DTrig";
                auto* outlineBox = outline->AddComponent<BoxCollider2D>();
                outlineBox->isTrigger = true;
                outlineBox->size = {outlineWidth, 0.6f};
                // This second outline has the same size but starts disabled, unlike the one on
                // CrossBeam. CrossBeamDestroy is given it as Beam2D, so the beam still being
                // placed is not yet an obstacle to others.
                outlineBox->SetEnabled(false);
                auto* crossCheck = cross->AddComponent<CrossBeamDestroy>();
                crossCheck->Beam = root;
                crossCheck->BeamObj = bar;
                crossCheck->Beam2D = outline;

                // The two check objects have different names, "CheckObj2" at the start and
                // "CheckObj" at the end. The lookups below use these names and follow the result
                // at once, so a renamed object would crash the build.
                GameObject* start = BeamEnd("PointStart", "CheckObj2", &root->transform, bar, false, kInk);
                GameObject* end = BeamEnd("PointEnd", "CheckObj", &root->transform, bar, true, kInk);
                // Only the start end gets this controller, aimed at the bar, so the two ends of a
                // beam are not interchangeable.
                start->AddComponent<FixedController>()->TargetJoint = bar;
                crossCheck->End2D = end->transform.Find("CheckObj")->gameObject;

                GameObject* arrowBase = GameObject::Create("ArrowBase", &root->transform);
                GameObject::Create("Start", &arrowBase->transform);
                GameObject::Create("End", &arrowBase->transform);
                GameObject* arrow = Flat("Arrow", &arrowBase->transform, {0, 0, -0.1f}, {0.2f, 0.2f}, Color(1, 1, 1, 0.8f));
                arrowBase->AddComponent<ArrowControl>()->Arrow = arrow;

                GameObject* undo = GameObject::Create("UndoTrig", &root->transform);
                undo->AddComponent<UndoDestroy>()->Beam = root;

                // Two triggers in one: a 2D box on this object and the 3D ship trigger below it.
                // MoveTrigger sits on the 2D one and holds the 3D one.
                GameObject* pointTrigger = GameObject::Create("PointTrigger", &bar->transform);
                auto* ptBox = pointTrigger->AddComponent<BoxCollider2D>();
                ptBox->isTrigger = true;
                GameObject* shipTrigger = GameObject::Create("Collider3D", &pointTrigger->transform);
                shipTrigger->layer = Layers::ShipTrigger;
                // Its capsule (10 long on the bar's length scale) then spans the beam itself: the
                // ship meets the beams it actually runs into, not their lines far beyond them.
                shipTrigger->transform.SetLocalScale({1, 0.1f, 1});
                auto* ts = shipTrigger->AddComponent<TriggerShip>();
                ts->Beam = bar;
                // BBeam here means steel of either grade. A cable sets none of the three flags, so
                // the trigger can tell it only by their all being false.
                ts->BBeam = steel;
                ts->Road = road;
                ts->Hydro = ram;
                // Off while building, so a ship cannot meet a beam that is still on the drawing.
                shipTrigger->SetActive(false);
                pointTrigger->AddComponent<MoveTrigger>()->Collider3D = shipTrigger;

                // Gathers the parts for the rest of the program. Some flags overlap: Hydraulic
                // means the plain ram only and IsHydraulic either kind, so a reversed ram has
                // Hydraulic false, RevHydraulic true and IsHydraulic true.
                auto* bb = root->AddComponent<BridgeBeam>();
                bb->Road = road;
                bb->Steel1 = kind == BeamKind::Steel1;
                bb->Steel2 = kind == BeamKind::Steel2;
                bb->CableBeam = cable;
                bb->Hydraulic = kind == BeamKind::Hydraulic;
                bb->RevHydraulic = kind == BeamKind::RevHydraulic;
                bb->IsRoad2 = road;
                bb->IsCable = cable;
                bb->IsHydraulic = ram;
                bb->ActiveCollider = road;
                bb->EndObj = end;
                bb->StartObj = start;
                bb->BeamObj = bar;
                bb->CheckObj = end->transform.Find("CheckObj")->gameObject;
                bb->CheckObj2 = start->transform.Find("CheckObj2")->gameObject;
                bb->CrossBeam = cross;
                bb->PointTrigger = pointTrigger;
                // Holds for every kind but the road, which replaces it with its deck below.
                bb->cosmetic3d = model;
                bb->MassMultiplier = 2;
                bb->originalColor = colour;

                auto* destroyer = root->AddComponent<Destroyer>();
                // Reads the check objects back from the BridgeBeam, so it must come after they are
                // set there.
                destroyer->Obj1 = bb->CheckObj;
                destroyer->Obj2 = bb->CheckObj2;

                if (road) {
                    // The solid deck of the run hangs on the end point, which turns to the bar's
                    // angle and spans the bar at release.
                    GameObject* deck = GameObject::Create("Deck3D", &end->transform);
                    // The 1.2 is the road's drawn width again, the same value as barWidth; the two
                    // must change together for the deck to match its drawing.
                    look::DeckGirder("Slab", &deck->transform, 1.2f);
                    deck->SetActive(false);
                    bb->cosmetic3d = deck;
                    model->SetActive(false);
                    // Only a deck's body meets anything in a run (the other bars carry nothing
                    // but triggers), so only a deck carries the bar's collision watcher.
                    GameObject* blast = GameObject::Create("Explosion", &root->transform);
                    GameObject* blastFlash = BreakEffect(&blast->transform);
                    auto* blastScript = blast->AddComponent<ExplosionScript>();
                    // The effect of a collision is placed at the bar, unlike the effects of the
                    // two ends, which stay at their joints.
                    blastScript->target = &bar->transform;
                    blastScript->ExpObject = blastFlash;
                    auto* collide = bar->AddComponent<CollideSame>();
                    collide->BeamSetup = root;
                    collide->explObj = blast;
                    // Sits on the end point and not on the bar, because the deck it shapes hangs
                    // there.
                    auto* cc = end->AddComponent<ColliderControl>();
                    cc->BaseBeam = bar;
                    cc->Object3D = deck;
                    cc->Road = true;
                    // The deck's top is flush with the node line, so wheels roll on from the banks.
                    cc->CenterXpos = -0.15f;
                    // Centre -0.15 with size 0.3 covers -0.3 to 0 across the bar, which puts the
                    // top on the node line. Centre 0.5 with size 1 covers 0 to 1 along it, the
                    // whole length from this end.
                    cc->SizeXscale = 0.3f;
                    cc->CenterYpos = 0.5f;
                    cc->SizeYscale = 1;
                    auto* mr = bar->AddComponent<MaterialRoad>();
                    mr->rend3d = deck;
                    mr->rend2d = flat;
                    mr->Beam = root;
                    // Makes a piece for each length from 1 to 4 units in both styles, eight in
                    // all, for MaterialRoad to choose from. The conditional chains below pick the
                    // slot to fill: units = 3 fills Road3 and Road3Modern, and the last branch
                    // takes 4.
                    for (int units = 1; units <= 4; ++units) {
                        const std::string n = "Road" + std::to_string(units);
                        GameObject* classic = look::RoadPiece(n, &bar->transform, barWidth, units, false, kRoad);
                        GameObject* modern =
                            look::RoadPiece(n + "Modern", &bar->transform, barWidth, units, true,
                                            kRoadModern);
                        (units == 1   ? mr->Road1
                         : units == 2 ? mr->Road2
                         : units == 3 ? mr->Road3
                                      : mr->Road4) = classic;
                        (units == 1   ? mr->Road1Modern
                         : units == 2 ? mr->Road2Modern
                         : units == 3 ? mr->Road3Modern
                                      : mr->Road4Modern) = modern;
                    }
                }
                if (steel) {
                    auto* ms = bar->AddComponent<MaterialSteel1>();
                    ms->Steel2 = kind == BeamKind::Steel2;
                    ms->rend3d = model;
                    ms->rend2d = flat;
                    ms->Beam = root;
                    ms->start = start;
                    ms->end = end;
                    // Strong steel is darker as well as deeper.
                    const bool grade2 = kind == BeamKind::Steel2;
                    // The stronger grade starts from a lower value in both styles, 120 against 160
                    // and 96 against 128.
                    ms->ColorClassic = grade2 ? 120 : 160;
                    ms->ColorModern = grade2 ? 96 : 128;
                    // Pointers to the component's own slots, so the loop can fill them by index:
                    // units = 1 writes Road1Classic through classic[0]. Steel has five lengths
                    // where the road has four, and both arrays must keep the order of length.
                    Ref<GameObject>* classic[5] = {&ms->Road1Classic, &ms->Road2Classic, &ms->Road3Classic,
                                                   &ms->Road4Classic, &ms->Road5Classic};
                    Ref<GameObject>* modern[5] = {&ms->Road1Modern, &ms->Road2Modern, &ms->Road3Modern,
                                                  &ms->Road4Modern, &ms->Road5Modern};
                    for (int units = 1; units <= 5; ++units) {
                        const std::string n = "Road" + std::to_string(units);
                        *classic[units - 1] =
                            SteelPiece(n + "Classic", &bar->transform, barWidth, units, grade2, false, kSteel);
                        *modern[units - 1] =
                            SteelPiece(n + "Modern", &bar->transform, barWidth, units, grade2, true,
                                       kSteelModern);
                    }
                    GameObject* label = ForceLabel(bar);
                    auto* display = label->AddComponent<ForceBeam_Display>();
                    display->IsCalculate = true;
                    // The read-out takes its force from the MaterialSteel1 made above, so the
                    // label has to come after it.
                    display->_Beam = ms;
                    display->Value_text = label->GetComponent<Text>();
                }
                if (cable) {
                    // Must run before the label is set up: the display fetches the ForceCable from
                    // the root, and nothing earlier in this function adds one.
                    AddCableParts(root, bar, start, end, bb);
                    GameObject* label = ForceLabel(bar);
                    auto* display = label->AddComponent<ForceCable_Display>();
                    display->IsCalculate = true;
                    display->_Cable = root->GetComponent<ForceCable>();
                    display->Value_text = label->GetComponent<Text>();
                }
                // Both ram kinds share one builder, and the last argument alone tells it which way
                // round the ram works.
                if (ram) AddRamParts(root, bar, start, end, bb, kind == BeamKind::RevHydraulic);
                return root;
            }};
}

// ------------------------------------------------------------------ hint pieces

namespace {

// Each colour has alpha below 1, so a hint shows as a ghost. The cable has the highest, 0.7, and
// the two ram kinds share the default colour.
Color HintColour(BeamKind k) {
    switch (k) {
        case BeamKind::Road:
            return {1, 0.86f, 0.42f, 0.55f};
        case BeamKind::Steel1:
            return {0.62f, 0.86f, 1, 0.55f};
        case BeamKind::Steel2:
            return {0.5f, 0.66f, 1, 0.6f};
        case BeamKind::Cable:
            return {0.7f, 1, 0.85f, 0.7f};
        default:
            return {1, 0.66f, 0.3f, 0.6f};
    }
}


}  // namespace

Prefab Templates::HintBeam(BeamKind kind) {
    return {std::string("Hint") + BeamName(kind), [kind] {
                // Runs the normal builder, so a hint begins as a complete beam with all its bodies
                // and components, and a change to Beam changes the hints too.
                GameObject* root = Beam(kind).build();
                // Replaces the root's "BBeam" tag, so searches for real beams pass the hint by.
                // The children keep the tags of a normal beam.
                root->tag = "Hint";
                auto* d = root->AddComponent<HIntDestroyer>();
                d->BeamSetup = root;
                d->Beam = AtPath(root, "Beam");
                d->PointStart = AtPath(root, "PointStart");
                d->PointEnd = AtPath(root, "PointEnd");
                // These three are the drawn parts, the bar's blueprint and the rings at both ends,
                // and the three above are the working objects behind them. All are found by path,
                // so renaming a part in Beam or BeamEnd breaks the hint.
                d->HintBeam = AtPath(root, "Beam/Bar2D");
                d->HintStart = AtPath(root, "PointStart/Dot");
                d->HintEnd = AtPath(root, "PointEnd/Dot");
                d->ghost = HintColour(kind);
                return root;
            }};
}

Prefab Templates::HintNode() {
    return {"HintNode", [] {
                // Starts as a full grid node, with both halves and the weld between them. The new
                // tag then replaces "NonSnap", so it does not count as a free node.
                GameObject* node = GridNode().build();
                node->tag = "TrigTag";
                auto* d = node->AddComponent<HIntDestroyer>();
                // A node has no bar or end points, so the component's other references stay unset
                // and only the root and one mark are given. Code in HIntDestroyer must allow for
                // that.
                d->BeamSetup = node;
                // The split point's red ring.
                d->HintStart = AtPath(node, "RedObj/ChildRed");
                d->ghost = Color(0.95f, 0.2f, 0.2f, 0.8f);
                return node;
            }};
}

}  // namespace sw
