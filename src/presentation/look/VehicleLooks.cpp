/*
 * Builds the visible shapes of vehicles, wagons, trailers, wheels, start pads and ships from
 * extruded outlines, boxes and cylinders. A painter splits its shape by material and hangs each
 * mesh as a part on a transform, so colour belongs to the material and not to the mesh. Vehicle
 * meshes are requested from CachedMesh under a name that has to carry the measurements the shape
 * varies with; StartPad and ShipModel build theirs on each call. Road and rail vehicles point
 * along +x, and their small side details sit on -z, the side toward the camera. SprungBody moves a
 * finished body with its wheels.
 */
#include "presentation/look/VehicleLooks.h"

#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/look/LookKit.h"
#include "presentation/look/MeshBuilder.h"
#include "presentation/look/Noise.h"
#include "presentation/look/Textures.h"
#include "presentation/look/WorldLook.h"

namespace sw::look {

namespace {

using Outline = std::vector<Vec2>;

// The defaults suit car paint. A higher shine goes with glass and chrome, and the grey specular
// value sets how strong the highlight is, so rubber and trim pass low values for both.
std::shared_ptr<Material> Paint(Color c, float shine = 0.5f, float specular = 0.45f) {
    auto m = std::make_shared<Material>(c);
    m->SetColor("_SpecColor", Color(specular, specular, specular));
    m->SetFloat("_Shininess", shine);
    return m;
}

std::shared_ptr<Material> Glass() {
    return Paint(Color::FromBytes(70, 104, 132), 0.8f, 0.9f);
}
std::shared_ptr<Material> Rubber() {
    return Paint(Color::FromBytes(34, 34, 36), 0.1f, 0.1f);
}
std::shared_ptr<Material> Chrome() {
    return Paint(Color::FromBytes(186, 190, 196), 0.8f, 0.8f);
}
std::shared_ptr<Material> DarkTrim() {
    return Paint(Color::FromBytes(48, 50, 54), 0.2f, 0.2f);
}
// Unlit, so a lamp keeps its full colour in the dark. StartPad uses it for road markings too.
std::shared_ptr<Material> Lamp(Color c) {
    auto m = std::make_shared<Material>(c);
    m->unlit = true;
    return m;
}

// A bottom line with round wheel arches cut into it over the axles (front of the list first),
// from x0 to x1, counter-clockwise (interior above).
Outline Underside(float x0, float x1, float y, const std::vector<float>& axles, float wheelY, float archR) {
    Outline out{{x0, y}};
    std::vector<float> xs = axles;
    // The bottom line is drawn from left to right, so the arches have to be visited in rising x,
    // whatever order the axles were listed in.
    std::sort(xs.begin(), xs.end());
    for (float ax : xs) {
        float rise = y - wheelY;
        // The angle at which the arch's circle crosses the bottom line. For the car the rise is
        // 0.06 and the radius 0.34, so it is about 10 degrees and the arch opens about 0.335 to
        // each side of the axle. The clamp keeps asin within its domain when the line lies further
        // from the wheel's height than the radius.
        float a0 = std::asin(std::clamp(rise / archR, -1.0f, 1.0f));
        for (int i = 0; i <= 8; ++i) {
            // Nine points lead from the left crossing over the top to the right one; for the car
            // that is from about 170 degrees down to 10.
            float a = (kPi - a0) - (kPi - 2 * a0) * i / 8.0f;
            out.push_back({ax + archR * std::cos(a), wheelY + archR * std::sin(a)});
        }
    }
    out.push_back({x1, y});
    return out;
}

// The second outline has to carry on from the right end of the first and lead back over the top to
// its left end. The last point isn't a repeat of the first; the closing edge is implied.
Outline Join(Outline a, const Outline& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// PaintVehicle multiplies a hash below 1 by 7.99 to get an index from 0 to 7, so a change in the
// number of colours needs that factor changed as well. Entry 0 is also the fixed colour for seed
// 0.
const Color kPalette[] = {Color::FromBytes(200, 46, 40),   Color::FromBytes(40, 96, 176),
                          Color::FromBytes(236, 236, 230), Color::FromBytes(44, 140, 84),
                          Color::FromBytes(236, 170, 30),  Color::FromBytes(60, 62, 70),
                          Color::FromBytes(120, 40, 120),  Color::FromBytes(30, 150, 170)};

// Positions are given for one side, and z is mirrored to get the pair. The lamp mesh is a thin
// plate of unit height and width that is scaled per vehicle, so a single mesh serves both ends and
// every size. The night decision is taken here, once, when the vehicle is painted: a later change
// of theme adds or removes no glow.
void Lights(Transform* t, Vec3 head, Vec3 tail, float size) {
    auto headMesh = CachedMesh("headlamp", [](MeshBuilder& b) { b.Box({0, 0, 0}, {0.05f, 1, 1}); });
    for (float z : {-1.0f, 1.0f}) {
        GameObject* h = MeshPart("Headlight", t, headMesh, Lamp(Color::FromBytes(255, 246, 200)));
        h->transform.SetLocalPosition({head.x, head.y, head.z * z});
        h->transform.SetLocalScale({1, size * 0.6f, size});
        GameObject* r = MeshPart("Taillight", t, headMesh, Lamp(Color::FromBytes(230, 30, 30)));
        r->transform.SetLocalPosition({tail.x, tail.y, tail.z * z});
        r->transform.SetLocalScale({1, size * 0.6f, size * 0.8f});
    }
    if (!NightLook()) return;
    // At night the lamps glow and the headlights throw a beam down the road.
    auto spot = Sprite::Create(ParticleRenderer::SoftSpot(), 32);
    // Glows are flat sprites placed on the camera's side only, a little outside the lamp, so that
    // the body doesn't cover them.
    auto glow = [&](Vec3 at, float s, Color c) {
        GameObject* g = GameObject::Create("Glow", t);
        g->transform.SetLocalPosition(at);
        g->transform.SetLocalScale({s, s, 1});
        auto* sr = g->AddComponent<SpriteRenderer>();
        sr->sprite = spot;
        sr->color = c;
    };
    glow({head.x + 0.05f, head.y, -head.z - 0.05f}, 0.6f, Color(1, 0.95f, 0.75f, 0.8f));
    glow({tail.x - 0.05f, tail.y, -tail.z - 0.05f}, 0.45f, Color(1, 0.15f, 0.1f, 0.7f));
    GameObject* beam = GameObject::Create("Beam", t);
    // The offset of 1.6 is half the width scale of 3.2, so a sprite one unit wide begins at the
    // lamp and stretches forward from it.
    beam->transform.SetLocalPosition({head.x + 1.6f, head.y - 0.12f, -head.z - 0.06f});
    beam->transform.SetLocalScale({3.2f, 0.7f, 1});
    auto* sr = beam->AddComponent<SpriteRenderer>();
    sr->sprite = spot;
    sr->color = Color(1, 0.95f, 0.7f, 0.22f);
}

// ------------------------------------------------------------------ bodies

void Car(GameObject* root, Color paint) {
    Transform* t = &root->transform;
    auto body = CachedMesh("car-body", [](MeshBuilder& b) {
        Outline top{{1.13f, -0.1f}, {1.15f, 0.07f}, {1.1f, 0.17f},  {0.55f, 0.25f},  {0.42f, 0.27f},
                    {0.06f, 0.55f}, {-0.5f, 0.56f}, {-0.88f, 0.3f}, {-1.08f, 0.26f}, {-1.13f, 0.08f}};
        b.Extrude(Join(Underside(-1.1f, 1.1f, -0.13f, {-0.72f, 0.72f}, -0.19f, 0.34f), top), -0.45f, 0.45f,
                  false);
    });
    MeshPart("Body", t, body, Paint(paint));
    auto glass = CachedMesh("car-glass", [](MeshBuilder& b) {
        // The windows are one slab through the whole cabin, 0.008 wider than the body on each
        // side. That small overhang makes the panes show on both flanks without fighting the
        // body's faces for the same depth.
        b.Extrude({{0.37f, 0.28f}, {0.05f, 0.52f}, {-0.48f, 0.53f}, {-0.83f, 0.31f}}, -0.458f, 0.458f);
    });
    MeshPart("Windows", t, glass, Glass());
    auto trim = CachedMesh("car-trim", [](MeshBuilder& b) {
        // Reaches 0.4625 to each side, just past the glass at 0.458, so the pillar divides the
        // pane visibly.
        b.Box({-0.19f, 0.4f, 0}, {0.07f, 0.28f, 0.925f});  // pillar between the windows
        b.Box({1.1f, -0.07f, 0}, {0.1f, 0.1f, 0.94f});     // bumpers
        b.Box({-1.11f, -0.06f, 0}, {0.1f, 0.1f, 0.94f});
        // These thin boxes are half sunk into the flank at -0.45. Only their outer faces matter,
        // and they are made for the near side alone.
        b.Box({-0.19f, 0.05f, -0.452f}, {0.012f, 0.3f, 0.01f});  // door line and handle
        b.Box({0.05f, 0.17f, -0.456f}, {0.1f, 0.025f, 0.01f});
        b.Box({-0.45f, 0.17f, -0.456f}, {0.1f, 0.025f, 0.01f});
    });
    MeshPart("Trim", t, trim, DarkTrim());
    Lights(t, {1.14f, 0.1f, 0.3f}, {-1.13f, 0.16f, 0.32f}, 0.14f);
}

// Built like the car, with arches for axles at x = -0.85 and 0.85. The glass again overhangs the
// body by 0.008, and the side details lie between 0.009 and 0.011 outside it.
void Van(GameObject* root, Color paint) {
    Transform* t = &root->transform;
    auto body = CachedMesh("van-body", [](MeshBuilder& b) {
        Outline top{{1.26f, -0.1f}, {1.28f, 0.16f}, {1.16f, 0.36f},  {0.9f, 0.43f},
                    {0.58f, 0.96f}, {-1.2f, 0.98f}, {-1.27f, 0.92f}, {-1.27f, 0.0f}};
        b.Extrude(Join(Underside(-1.25f, 1.24f, -0.13f, {-0.85f, 0.85f}, -0.19f, 0.36f), top), -0.46f, 0.46f);
    });
    MeshPart("Body", t, body, Paint(paint));
    auto glass = CachedMesh("van-glass", [](MeshBuilder& b) {
        // The windscreen's side and the front door window are a single pane; the second pane lies
        // between the two edges of the sliding door drawn in the trim.
        b.Extrude({{0.86f, 0.45f}, {0.58f, 0.9f}, {0.26f, 0.9f}, {0.26f, 0.47f}}, -0.468f, 0.468f);
        b.Extrude({{0.12f, 0.5f}, {0.12f, 0.88f}, {-0.5f, 0.88f}, {-0.5f, 0.5f}}, -0.468f, 0.468f);
    });
    MeshPart("Windows", t, glass, Glass());
    auto trim = CachedMesh("van-trim", [](MeshBuilder& b) {
        b.Box({1.24f, -0.06f, 0}, {0.1f, 0.12f, 0.95f});
        b.Box({-1.26f, -0.06f, 0}, {0.1f, 0.12f, 0.95f});
        b.Box({0.2f, 0.38f, -0.464f}, {0.012f, 0.95f * 0.6f, 0.01f});  // sliding door
        b.Box({-0.62f, 0.38f, -0.464f}, {0.012f, 0.95f * 0.6f, 0.01f});
        b.Box({-0.2f, 0.05f, -0.464f}, {0.84f, 0.012f, 0.01f});  // door rail
        b.Box({-0.2f, 0.22f, -0.466f}, {2.3f, 0.09f, 0.01f});    // a stripe along the side
    });
    MeshPart("Trim", t, trim, DarkTrim());
    Lights(t, {1.27f, 0.18f, 0.3f}, {-1.28f, 0.45f, 0.36f}, 0.16f);
}

// Only the cab is an outline with a wheel arch, for the front axle at x = 1.2. Everything behind
// it is boxes that sit above the wheels, so the rear needs no arch. Cab and cargo are separate
// meshes because they take different paints.
void Truck(GameObject* root, Color cab, Color cargo) {
    Transform* t = &root->transform;
    auto cabMesh = CachedMesh("truck-cab", [](MeshBuilder& b) {
        Outline top{{1.77f, -0.08f}, {1.79f, 0.55f}, {1.68f, 1.02f}, {0.86f, 1.06f}, {0.84f, 0.1f}};
        b.Extrude(Join(Underside(0.84f, 1.75f, -0.12f, {1.2f}, -0.21f, 0.4f), top), -0.53f, 0.53f);
    });
    MeshPart("Cab", t, cabMesh, Paint(cab));
    auto glass = CachedMesh("truck-glass", [](MeshBuilder& b) {
        b.Extrude({{1.7f, 0.62f}, {1.63f, 0.95f}, {1.1f, 0.97f}, {1.1f, 0.62f}}, -0.54f, 0.54f);
    });
    MeshPart("Windows", t, glass, Glass());
    auto box = CachedMesh("truck-cargo", [](MeshBuilder& b) {
        // The cargo box ends at x = 0.78, which leaves a gap of 0.06 before the back of the cab at
        // 0.84.
        b.Box({-0.47f, 0.64f, 0}, {2.5f, 1.12f, 1.1f});
        // Eight ribs spread over seven equal gaps, from x = -1.7 to 0.76. They stand 0.016 out of
        // the cargo's near side and share its paint, being part of the same mesh.
        for (int i = 0; i <= 7; ++i) b.Box({-1.7f + i * 2.46f / 7, 0.64f, -0.556f}, {0.04f, 1.1f, 0.02f});
    });
    MeshPart("Cargo", t, box, Paint(cargo, 0.3f, 0.2f));
    auto chassis = CachedMesh("truck-chassis", [](MeshBuilder& b) {
        b.Box({0, -0.02f, 0}, {3.5f, 0.18f, 0.9f});
        b.Box({1.74f, -0.02f, 0}, {0.1f, 0.16f, 1.06f});                             // bumper
        b.Box({-1.3f, -0.25f, -0.5f}, {0.22f, 0.3f, 0.02f});                         // mud flap
        // The tank lies along x and bulges out past the chassis, whose near side is at z = -0.45,
        // so it can be seen below the cargo.
        b.Cylinder({0.3f, -0.1f, -0.42f}, {0.75f, -0.1f, -0.42f}, 0.14f, 12, true);  // tank
    });
    MeshPart("Chassis", t, chassis, DarkTrim());
    Lights(t, {1.79f, 0.12f, 0.38f}, {-1.73f, 0.2f, 0.45f}, 0.16f);
}

// The cab covers only the front half of the chassis. The rear half stays low and open for the
// trailer's front end, and PaintTrailer keeps its container clear of the cab for the same reason.
void Tractor(GameObject* root, Color cab) {
    Transform* t = &root->transform;
    auto cabMesh = CachedMesh("tractor-cab", [](MeshBuilder& b) {
        Outline top{{1.07f, -0.05f}, {1.09f, 0.6f}, {0.98f, 1.06f}, {0.0f, 1.12f}, {-0.02f, 0.15f}};
        b.Extrude(Join(Underside(-0.02f, 1.05f, -0.1f, {0.7f}, -0.2f, 0.38f), top), -0.53f, 0.53f);
    });
    MeshPart("Cab", t, cabMesh, Paint(cab));
    auto glass = CachedMesh("tractor-glass", [](MeshBuilder& b) {
        b.Extrude({{1.0f, 0.64f}, {0.93f, 1.0f}, {0.42f, 1.02f}, {0.42f, 0.64f}}, -0.54f, 0.54f);
    });
    MeshPart("Windows", t, glass, Glass());
    auto chassis = CachedMesh("tractor-chassis", [](MeshBuilder& b) {
        b.Box({0, -0.02f, 0}, {2.1f, 0.2f, 0.9f});
        b.Box({1.06f, -0.02f, 0}, {0.1f, 0.16f, 1.06f});
        // Its top is at y = 0.275, above the chassis top at 0.08, in the open space right behind
        // the cab.
        b.Box({-0.05f, 0.24f, 0}, {0.6f, 0.07f, 0.8f});  // the coupling plate
        b.Cylinder({0.2f, -0.1f, -0.42f}, {0.48f, -0.1f, -0.42f}, 0.15f, 12, true);
    });
    MeshPart("Chassis", t, chassis, DarkTrim());
    auto stack = CachedMesh("tractor-stack", [](MeshBuilder& b) {
        // Stands just behind the cab's rear wall with 0.01 to spare and rises 0.3 above the
        // highest point of the roof. It has its own mesh because it is the only chrome part.
        b.Cylinder({-0.08f, 0.2f, -0.45f}, {-0.08f, 1.42f, -0.45f}, 0.05f, 8, true);
    });
    MeshPart("Exhaust", t, stack, Chrome());
    Lights(t, {1.09f, 0.12f, 0.38f}, {-1.05f, 0.12f, 0.4f}, 0.15f);
}

// A diesel locomotive: long hood, cab at the rear, on two bogies (wheels about y = -0.085).
void Locomotive(GameObject* root) {
    Transform* t = &root->transform;
    auto hood = CachedMesh("loco-body", [](MeshBuilder& b) {
        Outline top{{1.52f, 0.05f}, {1.52f, 0.55f},  {1.35f, 0.72f},  {-0.4f, 0.72f},
                    {-0.45f, 1.3f}, {-1.45f, 1.32f}, {-1.52f, 1.25f}, {-1.52f, 0.05f}};
        // The outline is complete in itself: the body ends at y = 0.05 and needs no arches, since
        // the wheels stay below it under the frame.
        b.Extrude(top, -0.5f, 0.5f);
    });
    MeshPart("Body", t, hood, Paint(Color::FromBytes(40, 110, 70)));
    auto glass = CachedMesh("loco-glass", [](MeshBuilder& b) {
        // Two panes cut the high rear part of the outline into cab windows; the long hood in
        // front, only 0.72 high, stays without glass.
        b.Extrude({{-0.55f, 0.8f}, {-0.55f, 1.18f}, {-0.95f, 1.18f}, {-0.95f, 0.8f}}, -0.51f, 0.51f);
        b.Extrude({{-1.05f, 0.8f}, {-1.05f, 1.18f}, {-1.4f, 1.18f}, {-1.4f, 0.8f}}, -0.51f, 0.51f);
    });
    MeshPart("Windows", t, glass, Glass());
    auto stripe = CachedMesh("loco-stripe", [](MeshBuilder& b) {
        // The stripe's inner face touches the hood's side at -0.5 and its outer face stands 0.01
        // out. The louvres lie in the same layer and so get the same yellow.
        b.Box({0, 0.3f, -0.505f}, {3.02f, 0.1f, 0.01f});
        for (float x : {-0.9f, 0.2f, 0.8f}) b.Box({x, 0.6f, -0.505f}, {0.3f, 0.12f, 0.01f});  // louvres
    });
    MeshPart("Stripe", t, stripe, Paint(Color::FromBytes(236, 200, 40)));
    auto under = CachedMesh("loco-under", [](MeshBuilder& b) {
        b.Box({0, -0.02f, 0}, {3.1f, 0.16f, 1.02f});                                      // the frame
        for (float x : {-1.05f, 1.05f}) b.Box({x, -0.1f, -0.47f}, {0.9f, 0.16f, 0.04f});  // bogie frames
        b.Box({0.3f, -0.2f, 0}, {0.9f, 0.28f, 0.8f});                                     // fuel tank
        b.Cylinder({1.0f, 0.72f, 0}, {1.0f, 0.95f, 0}, 0.09f, 8, true);                   // stack
    });
    MeshPart("Under", t, under, DarkTrim());
    Lights(t, {1.53f, 0.45f, 0.3f}, {-1.53f, 0.4f, 0.35f}, 0.15f);
}

}  // namespace

// Searches the scene on each call, so it suits painting time better than a per-frame test. Without
// a WorldLook in the scene the answer is day.
bool NightLook() {
    WorldLook* w = FindObjectOfType<WorldLook>();
    return w && w->theme.night;
}

// The look goes into a child of its own, so that SprungBody can shift it without moving the root.
// The seed colours the car, the van and the truck's cab; the truck's cargo, the tractor and the
// locomotive have fixed colours and ignore it.
GameObject* PaintVehicle(GameObject* root, VehicleKind kind, uint32_t seed) {
    // Seed 0 is the classic red; others pick from the palette.
    Color paint =
        seed == 0 ? kPalette[0] : kPalette[static_cast<int>(Hash(static_cast<int>(seed), 5, 99) * 7.99f)];
    GameObject* body = GameObject::Create("BodyLook", &root->transform);
    switch (kind) {
        case VehicleKind::Car:
            Car(body, paint);
            break;
        case VehicleKind::Van:
            Van(body, paint);
            break;
        case VehicleKind::Truck:
            Truck(body, paint, Color::FromBytes(226, 132, 40));
            break;
        case VehicleKind::Tractor:
            Tractor(body, Color::FromBytes(236, 188, 40));
            break;
        case VehicleKind::Locomotive:
            Locomotive(body);
            break;
    }
    return body;
}

// The length is part of each mesh name because the shapes are built from it; without it, wagons of
// different lengths would ask for the same mesh. Odd and even indexes alternate between two
// colours along the train.
GameObject* PaintWagon(GameObject* root, float length, int index, float gap) {
    GameObject* wagon = GameObject::Create("BodyLook", &root->transform);
    Transform* t = &wagon->transform;
    const float l = length / 2;
    auto body = CachedMesh("wagon-body" + std::to_string(length), [l](MeshBuilder& b) {
        Outline side{{l - 0.05f, 0.05f}, {l - 0.05f, 1.05f},  {l - 0.2f, 1.18f},
                     {-l + 0.2f, 1.18f}, {-l + 0.05f, 1.05f}, {-l + 0.05f, 0.05f}};
        b.Extrude(side, -0.52f, 0.52f, true);
    });
    MeshPart("Car", t, body,
             Paint(index % 2 ? Color::FromBytes(150, 60, 40) : Color::FromBytes(60, 90, 150)));
    auto glass = CachedMesh("wagon-glass" + std::to_string(length), [l](MeshBuilder& b) {
        // The count is rounded down and the panes are then spread over the space there is. A
        // length of 4 gives 6 windows at a pitch of 0.55. Below a length of about 1.1 the count is
        // zero, the loop doesn't run, and so nothing is divided by zero.
        const int n = static_cast<int>((2 * l - 0.6f) / 0.5f);
        for (int i = 0; i < n; ++i) {
            float x = -l + 0.35f + i * (2 * l - 0.7f) / n;
            // Each window is one box right through the wagon, 0.01 proud of the wall on both
            // sides, so it shows from either side.
            b.Box({x + 0.18f, 0.78f, 0}, {0.34f, 0.3f, 1.06f});
        }
    });
    MeshPart("Windows", t, glass, Glass());
    auto band = CachedMesh("wagon-band" + std::to_string(length), [l](MeshBuilder& b) {
        b.Box({0, 0.5f, -0.525f}, {2 * l - 0.2f, 0.08f, 0.01f});
    });
    MeshPart("Band", t, band, Paint(Color::FromBytes(236, 236, 232)));
    // Only this mesh has the gap in its name, because only the coupler's length depends on it.
    auto under = CachedMesh("wagon-under" + std::to_string(length) + "-" + std::to_string(gap),
                            [l, gap](MeshBuilder& b) {
                                b.Box({0, -0.02f, 0}, {2 * l, 0.16f, 1.0f});
                                for (float x : {-1.05f, 1.05f})
                                    b.Box({x, -0.1f, -0.47f}, {0.9f, 0.16f, 0.04f});
                                // Spans the gap and reaches 0.05 into the wagon at each end, so no
                                // slit opens at the joints. It is built at the +x end alone, which
                                // gives one coupler per gap and not two.
                                b.Box({l + gap / 2, 0.05f, 0}, {gap + 0.1f, 0.08f, 0.3f});  // coupler
                            });
    MeshPart("Under", t, under, DarkTrim());
    return wagon;
}

// Follows the average height of the wheels, so the drawn body sinks and rises with the suspension
// while the root stays where it is. Missing wheels are skipped; if none is left, the body keeps
// its last position.
void SprungBody::LateUpdate() {
    if (!body || wheels.empty()) return;
    float sum = 0;
    int n = 0;
    for (WheelCollider* w : wheels) {
        if (!w) continue;
        Vec3 p;
        Quat q;
        w->GetWorldPose(p, q);
        // Measured in the vehicle's own space, so driving up a slope or tilting doesn't count as
        // spring travel.
        sum += transform->InverseTransformPoint(p).y;
        ++n;
    }
    if (n == 0) return;
    float extension = sum / n - restWheelY;  // 0 hanging free, sag when carrying the vehicle
    // Under the normal load the offset is 0. With a sag of 0.08, an extension of 0.10 lifts the
    // body by 0.02, an extension of 0 lowers it by 0.08, and anything from 0.13 up stops at the
    // limit of 0.05. The clamp needs its bounds in order, so sag must not be less than -0.05.
    offset_ = std::clamp(extension - sag, -sag, 0.05f);
    // Replaces the whole local position, so any x or z shift given to the body elsewhere is lost
    // here.
    body->transform.SetLocalPosition({0, offset_, 0});
}

// Lengthwise sizes follow the length, while the landing legs, the name panel and the heights are
// fixed. The container is flush with the trailer's rear and stops 0.3 short of its front.
GameObject* PaintTrailer(GameObject* root, float length) {
    GameObject* trailer = GameObject::Create("BodyLook", &root->transform);
    Transform* t = &trailer->transform;
    auto box = CachedMesh("trailer-box" + std::to_string(length), [length](MeshBuilder& b) {
        // Clear of the tractor's cab, which stands just ahead of the coupling.
        b.Box({-0.15f, 0.2f, 0}, {length - 0.3f, 0.96f, 1.12f});
    });
    MeshPart("Container", t, box, Paint(Color::FromBytes(238, 238, 232), 0.3f, 0.25f));
    auto ribs = CachedMesh("trailer-ribs" + std::to_string(length), [length](MeshBuilder& b) {
        // The number of ribs grows with the length while their spacing stays near 0.3: a length of
        // 3 gives nine gaps and ten ribs, from x = -1.47 to 1.17.
        const int n = static_cast<int>(length / 0.32f);
        for (int i = 0; i <= n; ++i)
            b.Box({-length / 2 + 0.03f + i * (length - 0.36f) / n, 0.2f, -0.568f}, {0.035f, 0.94f, 0.02f});
        b.Box({-length / 2 + 0.02f, 0.2f, 0}, {0.04f, 0.96f, 1.14f});  // rear frame
    });
    MeshPart("Ribs", t, ribs, Paint(Color::FromBytes(200, 202, 204), 0.4f, 0.3f));
    auto stripe = CachedMesh("trailer-stripe" + std::to_string(length), [length](MeshBuilder& b) {
        // Stripe and panel lie 0.002 in front of the ribs, so they run across them unbroken.
        b.Box({-0.15f, 0.05f, -0.575f}, {length - 0.6f, 0.14f, 0.01f});
        b.Box({0.4f, 0.38f, -0.575f}, {1.1f, 0.3f, 0.01f});  // the haulier's name panel
    });
    MeshPart("Stripe", t, stripe, Paint(Color::FromBytes(200, 46, 40)));
    auto chassis = CachedMesh("trailer-chassis" + std::to_string(length), [length](MeshBuilder& b) {
        b.Box({0, -0.34f, 0}, {length, 0.14f, 0.9f});
        b.Box({0.9f, -0.55f, -0.35f}, {0.07f, 0.36f, 0.07f});  // landing legs
        b.Box({0.9f, -0.55f, 0.35f}, {0.07f, 0.36f, 0.07f});
        b.Box({-length / 2 + 0.2f, -0.52f, -0.5f}, {0.2f, 0.28f, 0.02f});
    });
    MeshPart("Chassis", t, chassis, DarkTrim());
    auto lamp = CachedMesh("trailer-lamp", [](MeshBuilder& b) { b.Box({0, 0, 0}, {0.04f, 0.08f, 0.14f}); });
    for (float z : {-0.4f, 0.4f}) {
        GameObject* l = MeshPart("Taillight", t, lamp, Lamp(Color::FromBytes(230, 30, 30)));
        // The position carries the length here, so the lamp's mesh is the same for every trailer
        // and its name needs no length.
        l->transform.SetLocalPosition({-length / 2 - 0.01f, -0.3f, z});
    }
    return trailer;
}

// Both meshes are made for a radius of 1 and scaled in x and y only, so wheels of any radius share
// them and keep the same width of 0.11.
void PaintWheel(GameObject* view, float radius) {
    Transform* t = &view->transform;
    const float w = 0.11f;
    // The tyre with the dark spokes and hub of its wheel, then the bright rim: two draws.
    auto tyre = CachedMesh("tyre", [w](MeshBuilder& b) {
        b.Extrude(Circle({0, 0}, 1, 22), -w / 2, w / 2, true);
        for (int i = 0; i < 5; ++i) {
            float a = 2 * kPi * i / 5;
            Vec2 d{std::cos(a), std::sin(a)};
            // The normal to the spoke's direction, used to give it width: the four corners widen
            // it from 0.12 near the hub to 0.16 at its outer end.
            Vec2 n{-d.y, d.x};
            Outline s{{d.x * 0.14f + n.x * 0.06f, d.y * 0.14f + n.y * 0.06f},
                      {d.x * 0.56f + n.x * 0.08f, d.y * 0.56f + n.y * 0.08f},
                      {d.x * 0.56f - n.x * 0.08f, d.y * 0.56f - n.y * 0.08f},
                      {d.x * 0.14f - n.x * 0.06f, d.y * 0.14f - n.y * 0.06f}};
            // The spokes begin exactly where the rim's near disc ends, at 0.067 from the middle,
            // and stand 0.008 out of it. They end at 0.56, inside the disc's radius of 0.62, so
            // they appear dark on bright metal. The hub stands out a little further still.
            b.Extrude(s, -w / 2 - 0.02f, -w / 2 - 0.012f);
        }
        b.Extrude(Circle({0, 0}, 0.16f, 12), -w / 2 - 0.03f, -w / 2 - 0.012f, true);
    });
    GameObject* tg = MeshPart("Tyre", t, tyre, Rubber());
    tg->transform.SetLocalScale({radius, radius, 1});
    auto rim = CachedMesh("rim", [w](MeshBuilder& b) {
        // A disc for each side of the tyre, sunk 0.01 into it and 0.012 proud of it. The tyre
        // itself is a solid cylinder, so these discs are what makes it look like a wheel with a
        // rim.
        b.Extrude(Circle({0, 0}, 0.62f, 18), -w / 2 - 0.012f, -w / 2 + 0.01f, true);
        b.Extrude(Circle({0, 0}, 0.62f, 18), w / 2 - 0.01f, w / 2 + 0.012f, true);
    });
    GameObject* rg = MeshPart("Rim", t, rim, Chrome());
    rg->transform.SetLocalScale({radius, radius, 1});
}

// The ground point is the middle of the pad in x and z, and the road's top lies 0.01 above it. The
// 0.8 extends the pad by 0.4 beyond the given length at both ends.
GameObject* StartPad(const std::string& name, Transform* parent, Vec3 ground, float length) {
    GameObject* pad = GameObject::Create(name, parent);
    pad->transform.SetLocalPosition(ground);
    const float l = length + 0.8f;
    // One builder per material, since each becomes a separate mesh part.
    MeshBuilder road, lines, kerb;
    road.Box({0, -0.04f, 0}, {l, 0.1f, 1.1f});
    // A chequered start line across the front, and the edge lines.
    const int squares = 6;
    // Six squares across by two deep, of which only those with an even sum are drawn; the asphalt
    // shows through as the dark ones. Their height of 0.012 puts the paint slightly above the
    // road's top at 0.01, so the two don't flicker.
    for (int i = 0; i < squares; ++i)
        for (int j = 0; j < 2; ++j)
            if ((i + j) % 2 == 0)
                lines.Box({l / 2 - 0.12f - 0.16f * j, 0.012f, -0.55f + (i + 0.5f) * 1.1f / squares},
                          {0.16f, 0.01f, 1.1f / squares});
    lines.Box({0, 0.012f, -0.5f}, {l, 0.01f, 0.04f});
    lines.Box({0, 0.012f, 0.5f}, {l, 0.01f, 0.04f});
    // The kerbs begin where the road ends, at 0.55 from the middle, and rise 0.04 above it.
    kerb.Box({0, -0.02f, -0.6f}, {l, 0.14f, 0.1f});
    kerb.Box({0, -0.02f, 0.6f}, {l, 0.14f, 0.1f});
    auto asphalt = Paint(Color::FromBytes(52, 54, 58), 0.1f, 0.1f);
    // Without a detailed renderer the road keeps its plain dark colour and no texture is painted.
    if (Detailed()) asphalt->mainTexture = AsphaltTexture();
    asphalt->mainTextureScale = {0.4f, 0.4f};
    MeshPart("Road", &pad->transform, road.Build(), asphalt);
    MeshPart("Lines", &pad->transform, lines.Build(), Lamp(Color::FromBytes(236, 236, 232)));
    MeshPart("Kerbs", &pad->transform, kerb.Build(), Paint(Color::FromBytes(190, 188, 180), 0.1f, 0.1f));
    return pad;
}

// The model is centred on its origin, and the measures below are fractions of the given size, so
// one recipe fits ships of different proportions. Heights count up from the keel at y0: for a
// height of 10 the keel is at -5, the deck at -1.2 and the mast's top at 4.8.
GameObject* ShipModel(const std::string& name, Transform* parent, float width, float height, float length) {
    GameObject* root = GameObject::Create(name, parent);
    Transform* t = &root->transform;
    const float w = width / 2, l = length / 2, y0 = -height / 2, h = height;
    // Seven builders for seven materials. The hull and the bow go into the same one and so become
    // a single part.
    MeshBuilder hull, boot, deck, house, funnel, mast, glass;
    // The hull's section, widest at the deck, run along the ship's length; the bow (its forward
    // end, +z) narrows to a stem.
    const float deckY = y0 + 0.38f * h;
    hull.Extrude({{-w * 0.62f, y0},
                  {w * 0.62f, y0},
                  {w, y0 + 0.18f * h},
                  {w, deckY},
                  {-w, deckY},
                  {-w, y0 + 0.18f * h}},
                 -l, l * 0.7f);
    hull.Extrude(
        {{-w * 0.35f, y0 + 0.05f * h}, {w * 0.35f, y0 + 0.05f * h}, {w * 0.75f, deckY}, {-w * 0.75f, deckY}},
        l * 0.7f, l);
    // A shell slightly wider and lower than the hull, closed at 0.22 of the height, so the red
    // shows as a band round the bottom. Where it overlaps the hull it lies outside, which keeps
    // the two colours from mixing.
    boot.Extrude({{-w * 0.64f, y0 - 0.01f},
                  {w * 0.64f, y0 - 0.01f},
                  {w * 1.01f, y0 + 0.18f * h},
                  {w * 1.01f, y0 + 0.22f * h},
                  {-w * 1.01f, y0 + 0.22f * h},
                  {-w * 1.01f, y0 + 0.18f * h}},
                 -l - 0.01f, l * 0.7f);
    deck.Box({0, deckY + 0.02f * h, -l * 0.05f}, {width * 0.96f, 0.04f * h, length * 0.8f});
    // The lower house reaches down into the deck slab, and the upper one starts exactly at its
    // roof, 0.28 of the height above the deck line, so no gap shows between the storeys.
    house.Box({0, deckY + 0.15f * h, -l * 0.5f}, {width * 0.78f, 0.26f * h, length * 0.26f});
    house.Box({0, deckY + 0.36f * h, -l * 0.55f}, {width * 0.62f, 0.16f * h, length * 0.16f});
    // Wider than the upper house but shorter, so the glass shows as a strip along the two sides
    // and stays hidden inside at the front and back.
    glass.Box({0, deckY + 0.37f * h, -l * 0.55f}, {width * 0.64f, 0.06f * h, length * 0.14f});
    funnel.Cylinder({0, deckY + 0.28f * h, -l * 0.2f}, {0, deckY + 0.52f * h, -l * 0.2f}, width * 0.12f, 12,
                    true);
    mast.Cylinder({0, deckY, l * 0.45f}, {0, y0 + 0.98f * h, l * 0.45f}, width * 0.025f, 6, true);
    // The crossbar is a part of the mast's mesh and sits at 0.84 of the ship's height, below the
    // mast's top at 0.98.
    mast.Box({0, deckY + 0.46f * h, l * 0.45f}, {width * 0.5f, 0.02f * h, 0.04f});
    MeshPart("Hull", t, hull.Build(), Paint(Color::FromBytes(36, 46, 66), 0.3f));
    MeshPart("Boot", t, boot.Build(), Paint(Color::FromBytes(170, 40, 36), 0.2f));
    MeshPart("Deck", t, deck.Build(), Paint(Color::FromBytes(150, 120, 90), 0.1f, 0.1f));
    MeshPart("House", t, house.Build(), Paint(Color::FromBytes(240, 240, 236)));
    MeshPart("Bridge", t, glass.Build(), Glass());
    MeshPart("Funnel", t, funnel.Build(), Paint(Color::FromBytes(236, 170, 30)));
    MeshPart("Mast", t, mast.Build(), DarkTrim());
    return root;
}

}  // namespace sw::look
