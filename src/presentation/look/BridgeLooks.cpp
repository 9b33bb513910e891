#include "presentation/look/BridgeLooks.h"

#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "presentation/look/LookKit.h"
#include "presentation/look/MeshBuilder.h"
#include "presentation/look/Textures.h"
#include "stage/BridgeSetup.h"

namespace sw::look {

namespace {

constexpr float kBarDepth = 0.3f;  // the bar's z scale

std::shared_ptr<Material> Metal(Color c, float shine = 0.45f) {
    auto m = std::make_shared<Material>(c);
    m->SetColor("_SpecColor", Color(0.55f, 0.55f, 0.55f));
    m->SetFloat("_Shininess", shine);
    return m;
}

std::shared_ptr<Material> Matte(Color c) {
    auto m = std::make_shared<Material>(c);
    m->SetColor("_SpecColor", Color(0.08f, 0.08f, 0.08f));
    return m;
}

// A child of the bar whose mesh is in world units across and in fractions of the length along.
Vec3 OnBar(float barWidth) {
    return {1 / barWidth, 1, 1 / kBarDepth};
}

}  // namespace

// ------------------------------------------------------------------ drawing (building)

Color BlueprintColor(Member m) {
    switch (m) {
        case Member::Road:
            return Color::FromBytes(64, 78, 104);
        case Member::Steel1:
            return Color::FromBytes(170, 196, 226);
        case Member::Steel2:
            return Color::FromBytes(92, 132, 196);
        case Member::Cable:
            return Color::FromBytes(40, 44, 52);
        case Member::Ram:
            return Color::FromBytes(238, 178, 40);
        case Member::ReversedRam:
            return Color::FromBytes(236, 120, 36);
    }
    return Color::White();
}

GameObject* BlueprintBar(Transform* bar, Member m, float barWidth) {
    float thick = 0.12f;
    switch (m) {
        case Member::Road:
            thick = 0.22f;
            break;
        case Member::Steel1:
            thick = 0.12f;
            break;
        case Member::Steel2:
            thick = 0.17f;
            break;
        case Member::Cable:
            thick = 0.05f;
            break;
        case Member::Ram:
        case Member::ReversedRam:
            thick = 0.15f;
            break;
    }
    auto mesh = CachedMesh("blueprint", [](MeshBuilder& b) {
        // Flat toward the camera; u runs across the bar so the texture's dark edges line it.
        b.Quad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1}, {0, 0},
               {1, 0}, {1, 1}, {0, 1});
    });
    auto mat = std::make_shared<Material>(BlueprintColor(m));
    mat->unlit = true;
    if (Detailed()) mat->mainTexture = BlueprintTexture();
    // Slightly in front of the plane, so crossing bars of a drawing never flicker into nodes.
    return MeshPart("Bar2D", bar, mesh, mat, {0, 0, -0.12f / kBarDepth}, {thick / barWidth, 1, 1});
}

GameObject* RingMark(const std::string& name, Transform* parent, Vec3 pos, float d, Color c) {
    auto ring = CachedMesh("ring", [](MeshBuilder& b) {
        const int n = 20;
        const Vec3 toward{0, 0, -1};
        for (int i = 0; i < n; ++i) {
            float a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1) / n;
            Vec3 o0{std::cos(a0) * 0.5f, std::sin(a0) * 0.5f, 0},
                o1{std::cos(a1) * 0.5f, std::sin(a1) * 0.5f, 0};
            b.Quad(o0 * 0.62f, o1 * 0.62f, o1, o0, toward);
        }
    });
    auto disc = CachedMesh("ringdisc", [](MeshBuilder& b) {
        std::vector<Vec2> c = Circle({0, 0}, 0.31f, 16);
        b.Extrude(c, 0.001f, 0.001f);
    });
    auto mat = std::make_shared<Material>(c);
    mat->unlit = true;
    GameObject* go = MeshPart(name, parent, ring, mat, pos, {d, d, 1});
    auto fill = std::make_shared<Material>(Color(1, 1, 1, 1));
    fill->unlit = true;
    MeshPart("Fill", &go->transform, disc, fill);
    return go;
}

// ------------------------------------------------------------------ road deck (run)

GameObject* RoadPiece(const std::string& name, Transform* bar, float barWidth, int units, bool modern,
                      Color surface) {
    const float w = barWidth;
    GameObject* piece = GameObject::Create(name, bar);
    piece->transform.SetLocalScale(OnBar(w));
    units = std::max(units, 1);
    const float k = static_cast<float>(units);

    // The road surface: asphalt from the node line down, the full width of the deck.
    auto top = CachedMesh("road-top" + std::to_string(units), [k](MeshBuilder& b) {
        const float x0 = -0.06f, x1 = 0.0f, z0 = -0.38f, z1 = 0.38f;
        // The top, lanes along v (one dash per unit of length).
        b.Quad({x1, -0.5f, z0}, {x1, 0.5f, z0}, {x1, 0.5f, z1}, {x1, -0.5f, z1}, {1, 0, 0}, {0, 0}, {0, k},
               {1, k}, {1, 0});
        b.Quad({x0, -0.5f, z0}, {x1, -0.5f, z0}, {x1, 0.5f, z0}, {x0, 0.5f, z0}, {0, 0, -1}, {0.02f, 0},
               {0.05f, 0}, {0.05f, k}, {0.02f, k});
        b.Quad({x0, -0.5f, z0}, {x0, 0.5f, z0}, {x0, 0.5f, z1}, {x0, -0.5f, z1}, {-1, 0, 0});
    });
    auto asphalt = Matte(surface);
    if (Detailed()) asphalt->mainTexture = AsphaltTexture();
    MeshPart("Colour", &piece->transform, top, asphalt);

    // Kerbs on both edges, a railing along the far side (the near side stays open, so the
    // traffic is in full view) and the girder's face: one mesh, one draw.
    auto kit = CachedMesh(std::string("road-kit") + (modern ? "M" : "C") + std::to_string(units),
                          [k, units, modern](MeshBuilder& b) {
                              const float kerbH = 0.07f;
                              b.Box({kerbH / 2, 0, -0.37f}, {kerbH, 1, 0.06f});
                              b.Box({kerbH / 2, 0, 0.37f}, {kerbH, 1, 0.06f});
                              if (modern) {
                                  // A low parapet with a slim rail on short posts.
                                  b.Box({0.2f, 0, 0.43f}, {0.26f, 1, 0.05f});
                                  b.Box({0.47f, 0, 0.43f}, {0.04f, 1, 0.04f});
                                  for (int j = 0; j <= units * 2; ++j) {
                                      float y = -0.5f + j / (2 * k);
                                      b.Box({0.4f, y, 0.43f}, {0.16f, 0.02f / k, 0.025f});
                                  }
                              } else {
                                  // Posts at every half unit, a top rail and a middle rail.
                                  for (int j = 0; j <= units * 2; ++j) {
                                      float y = -0.5f + j / (2 * k);
                                      b.Box({0.3f, y, 0.44f}, {0.56f, 0.05f / k, 0.05f});
                                  }
                                  b.Box({0.56f, 0, 0.44f}, {0.05f, 1, 0.06f});
                                  b.Box({0.32f, 0, 0.44f}, {0.035f, 1, 0.04f});
                              }
                              // The girder's face: a clean fascia (modern) or stiffener ribs, two per
                              // unit, between flange strips (classic).
                              if (modern) {
                                  b.Box({-0.1f, 0, -0.385f}, {0.07f, 1, 0.012f});
                              } else {
                                  for (int j = 0; j <= units * 2; ++j) {
                                      float y = -0.5f + j / (2 * k);
                                      b.Box({-0.18f, y, -0.375f}, {0.22f, 0.03f / k, 0.03f});
                                  }
                                  b.Box({-0.075f, 0, -0.375f}, {0.03f, 1, 0.035f});
                                  b.Box({-0.285f, 0, -0.375f}, {0.03f, 1, 0.035f});
                              }
                          });
    MeshPart("Kit", &piece->transform, kit,
             modern ? Matte(Color::FromBytes(206, 206, 200)) : Metal(Color::FromBytes(168, 172, 176)));
    piece->SetActive(false);
    return piece;
}

GameObject* DeckGirder(const std::string& name, Transform* parent, float barWidth) {
    auto mesh = CachedMesh("girder", [](MeshBuilder& b) {
        b.Box({-0.18f, 0, 0}, {0.24f, 1, 0.72f});  // under the road surface, down to the collider's foot
    });
    return MeshPart(name, parent, mesh, Metal(Color::FromBytes(118, 124, 122), 0.3f), {}, OnBar(barWidth));
}

// ------------------------------------------------------------------ steel (run)

GameObject* SteelPiece(const std::string& name, Transform* bar, float barWidth, int units, bool grade2,
                       bool modern, Color c) {
    const float w = barWidth;
    GameObject* piece = GameObject::Create(name, bar);
    piece->transform.SetLocalScale(OnBar(w));
    units = std::max(units, 1);
    const float k = static_cast<float>(units);
    std::string key =
        std::string("steel") + (grade2 ? "2" : "1") + (modern ? "M" : "C") + std::to_string(units);
    auto mesh = CachedMesh(key, [=](MeshBuilder& b) {
        const float h = grade2 ? 0.24f : 0.16f;     // depth of the section, across the beam
        const float fw = grade2 ? 0.34f : 0.26f;    // flange width, into the scene
        const float ft = grade2 ? 0.045f : 0.028f;  // flange thickness
        if (modern) {
            // A box section: two walls and closed flanges, with a rounded look from chamfers.
            b.Box({0, 0, 0}, {h - 0.02f, 1, fw});
            b.Box({0, 0, 0}, {h, 1, fw - 0.03f});
            if (grade2) {
                // Strong steel: a second, inner box shows as a deeper shadow band.
                b.Box({0, 0, -fw / 2 - 0.004f}, {h * 0.45f, 1, 0.01f});
            }
        } else {
            const float web = grade2 ? 0.05f : 0.03f;
            b.Box({0, 0, 0}, {h - 2 * ft, 1, web});       // web
            b.Box({h / 2 - ft / 2, 0, 0}, {ft, 1, fw});   // top flange
            b.Box({-h / 2 + ft / 2, 0, 0}, {ft, 1, fw});  // bottom flange
            // Rivet rows along both flanges, and stiffeners on strong steel. A rivet is a couple
            // of pixels across and sits on the web: only its face toward the camera can show, and
            // whole boxes would be most of the bridge's vertices.
            const int rivets = units * 6;
            const float z = -web / 2 - 0.016f, r = 0.011f, ry = 0.011f / k;
            for (int j = 0; j < rivets; ++j) {
                float y = -0.5f + (j + 0.5f) / rivets;
                for (float x : {h / 2 - ft - 0.02f, -h / 2 + ft + 0.02f})
                    b.Quad({x - r, y - ry, z}, {x + r, y - ry, z}, {x + r, y + ry, z}, {x - r, y + ry, z},
                           {0, 0, -1});
            }
            if (grade2)
                for (int j = 0; j <= units * 2; ++j) {
                    float y = -0.5f + j / (2 * k);
                    b.Box({0, y, -web / 2 - 0.02f}, {h - 2 * ft, 0.03f / k, 0.04f});
                    b.Box({0, y, web / 2 + 0.02f}, {h - 2 * ft, 0.03f / k, 0.04f});
                }
        }
    });
    MeshPart("Colour", &piece->transform, mesh, Metal(c, modern ? 0.55f : 0.35f));
    piece->SetActive(false);
    return piece;
}

GameObject* SteelRunModel(const std::string& name, Transform* bar, Color c) {
    // Nothing of its own to draw (the pieces and the pins show the bar); it carries the steel's
    // colour for the pieces to take.
    static const std::shared_ptr<Mesh> none = std::make_shared<Mesh>();
    return MeshPart(name, bar, none, Metal(c));
}

// ------------------------------------------------------------------ cable and ram

GameObject* RamPart(const std::string& name, Transform* parent, Vec2 section, Color c) {
    auto mesh = CachedMesh("ram-part", [](MeshBuilder& b) {
        b.Cylinder({0, -0.5f, 0}, {0, 0.5f, 0}, 0.5f, 14, true);
        b.Cylinder({0, -0.5f, 0}, {0, -0.47f, 0}, 0.56f, 14, true);
        b.Cylinder({0, 0.47f, 0}, {0, 0.5f, 0}, 0.56f, 14, true);
    });
    // The ram's parts ride on the bar (scale: drawn width, length, 0.3), like its other parts.
    const Vec3 s = OnBar(0.375f);
    return MeshPart(name, parent, mesh, Metal(c, 0.7f), {}, {section.x * s.x, 1, section.y * s.z});
}

// ------------------------------------------------------------------ nodes and anchors

GameObject* Pin(const std::string& name, Transform* parent, Vec3 pos, float d, Color c) {
    auto mesh = CachedMesh("pin", [](MeshBuilder& b) {
        // Bolt head and washer facing the camera, the shank through the joint.
        b.Cylinder({0, 0, -0.5f}, {0, 0, 0.5f}, 0.22f, 12, false);
        b.Cylinder({0, 0, -0.62f}, {0, 0, -0.5f}, 0.5f, 16, true);
        b.Cylinder({0, 0, -0.74f}, {0, 0, -0.62f}, 0.34f, 6, true);
    });
    GameObject* pin = MeshPart(name, parent, mesh, Metal(c, 0.6f), pos, {d, d, d});
    // Each beam end brings its pin; where ends meet at a joint one is enough to draw.
    pin->GetComponent<MeshRenderer>()->oncePerSpot = true;
    return pin;
}

GameObject* NodePlate(const std::string& name, Transform* parent, Vec3 pos, int half) {
    std::string key = "plate" + std::to_string(half);
    auto mesh = CachedMesh(key, [half](MeshBuilder& b) {
        std::vector<Vec2> outline;
        if (half == 0) {
            outline = Circle({0, 0}, 0.2f, 18);
        } else {
            // A half plate on its side of a split node.
            const float s = half > 0 ? 1.0f : -1.0f;
            for (int i = 0; i <= 9; ++i) {
                float a = -kPi / 2 + kPi * i / 9;
                outline.push_back({s * std::cos(a) * 0.2f, std::sin(a) * 0.2f});
            }
            outline.push_back({s * 0.02f, 0.2f});
            outline.push_back({s * 0.02f, -0.2f});
        }
        b.Extrude(outline, -0.03f, 0.03f, true);
        b.Cylinder({half * 0.06f, 0, -0.08f}, {half * 0.06f, 0, 0.0f}, 0.06f, 10, true);
    });
    return MeshPart(name, parent, mesh, Metal(Color::FromBytes(78, 84, 92), 0.5f), pos);
}

GameObject* Abutment(const std::string& name, Transform* parent) {
    GameObject* root = GameObject::Create(name, parent);
    auto block = CachedMesh("abutment", [](MeshBuilder& b) {
        // Stepped concrete, its top flush with the anchor point.
        b.Box({0, -0.55f, 0}, {0.9f, 1.1f, 1.3f});
        b.Box({0, -0.08f, 0}, {1.05f, 0.16f, 1.4f});
    });
    auto concrete = Matte(Color::FromBytes(176, 172, 164));
    MeshPart("Block", &root->transform, block, concrete);
    auto bearing = CachedMesh("bearing", [](MeshBuilder& b) {
        b.Box({0, 0.04f, 0}, {0.5f, 0.08f, 0.9f});
        std::vector<Vec2> lug{{-0.16f, 0.08f}, {0.16f, 0.08f}, {0.12f, 0.2f}, {0, 0.24f}, {-0.12f, 0.2f}};
        b.Extrude(lug, -0.42f, -0.36f);
        b.Extrude(lug, 0.36f, 0.42f);
    });
    MeshPart("Bearing", &root->transform, bearing, Metal(Color::FromBytes(70, 76, 84)), {0, -0.2f, 0});
    return root;
}

// ------------------------------------------------------------------ phase

void PhaseLook::Start() {
    Update();
}

void PhaseLook::Update() {
    BridgeSetup* setup = FindObjectOfType<BridgeSetup>();
    Show((setup && setup->OnOff2) == inRun);
}

void PhaseLook::Show(bool on) {
    if (shown_ == static_cast<int>(on)) return;
    shown_ = on;
    for (Renderer* r : gameObject->GetComponentsInChildren<Renderer>(true)) r->SetEnabled(on);
}

}  // namespace sw::look
