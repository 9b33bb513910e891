#pragma once
// The game's templates: grid node, anchor and the six beam kinds, each a factory that builds a
// fresh object tree with its components wired, plus small builders for visible parts.

#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace sw {

class Material;

// Layers the stage uses (bit masks: 1 << layer).
namespace Layers {
constexpr int Default = 0;   // vehicles
constexpr int Terrain = 8;
constexpr int Road = 9;      // road-deck bars
constexpr int Bar = 10;      // all other bars
constexpr int Ship = 11;     // the ship and the ends of its course
constexpr int Tap = 12;      // tappable snap points and beam ends (ray-cast mask 4096)
constexpr int Node = 13;     // grid node bodies
constexpr int AnchorBody = 14;  // what an anchor feels of the beam ends lying on it (triggers only)
constexpr int ShipTrigger = 15;  // the beams' ship triggers: they look for the ship alone
// Which layers never touch each other physically (taps and nodes only meet through joints).
void ApplyCollisionMatrix();
}  // namespace Layers

enum class BeamKind { Road, Steel1, Steel2, Cable, Hydraulic, RevHydraulic };
BeamKind BeamKindFromMaterial(const std::string& material);

struct Templates {
    static Prefab GridNode();
    static Prefab Anchor();
    static Prefab Beam(BeamKind kind);
    // The hint scene's pieces, made from the templates above: a beam (tagged "Hint") and a
    // split-point marker (a grid node tagged "TrigTag"), each with its parts named apart into
    // working parts and the picture the hint keeps (HIntDestroyer), in its see-through colour.
    static Prefab HintBeam(BeamKind kind);
    static Prefab HintNode();

    // Visible parts.
    static std::shared_ptr<Material> Mat(Color c, bool transparent = false, bool unlit = false);
    static GameObject* Box(const std::string& name, Transform* parent, Vec3 localPos, Vec3 localScale, Color c,
                           bool transparent = false);
    static GameObject* Ball(const std::string& name, Transform* parent, Vec3 localPos, float diameter, Color c);
    static GameObject* Flat(const std::string& name, Transform* parent, Vec3 localPos, Vec2 size, Color c);
};

}  // namespace sw
