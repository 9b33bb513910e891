/*
 * Turns grid points into bodies and joints for a test bridge. AddBeam places one rigid body
 * between two points, then asks NodeAt for the node at each end and hinges the beam to it. Nodes
 * are shared by position, so beams that meet at a point join through the same pair of halves.
 */
#include "TrussBuilder.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"

namespace sw::test {

// A point within 1e-4 of a known node returns that node and ignores `pinned`, so make pinned nodes
// before the beams that reach them.
int TrussBuilder::NodeAt(Vec2 at, bool pinned) {
    for (size_t i = 0; i < nodes.size(); ++i)
        if ((nodes[i].at - at).Length() < 1e-4f) return static_cast<int>(i);
    Node n;
    n.at = at;
    n.pinned = pinned;
    if (!pinned) {
        for (int side = 0; side < 2; ++side) {
            GameObject* half = GameObject::Create(side ? "node R" : "node L");
            half->transform.SetPosition({at.x, at.y, 0});
            auto* rb = half->AddComponent<Rigidbody>();
            rb->SetMass(nodeMass);
            (side ? n.right : n.left) = rb;
        }
        n.weld = n.right->gameObject->AddComponent<FixedJoint>();
        n.weld->oneBody = true;  // one pin, as the game's nodes (an ordinary weld when breakable)
        n.weld->SetConnectedBody(n.left);
        n.weld->breakForce = breakForce;
    }
    nodes.push_back(n);
    return static_cast<int>(nodes.size()) - 1;
}

GameObject* TrussBuilder::AddBeam(Vec2 a, Vec2 b, float massPerUnit, int layer) {
    Vec2 d = b - a;
    float length = d.Length();
    GameObject* beam = GameObject::Create("beam");
    beam->layer = layer;
    // End B must land on b: for a = (0,0), b = (2,0) the angle is 0 - 90 = -90, which turns local
    // +y to world +x.
    beam->transform.SetPosition({(a.x + b.x) / 2, (a.y + b.y) / 2, 0});
    // The bar's length runs along its local y.
    beam->transform.SetEulerAngles({0, 0, std::atan2(d.y, d.x) * kRad2Deg - 90});
    auto* rb = beam->AddComponent<Rigidbody>();
    rb->SetMass(massPerUnit * length);
    // The scale sits on this child so that the hinge parts' offsets stay unscaled.
    GameObject* bar = GameObject::Create("bar", &beam->transform);
    bar->layer = layer;
    bar->transform.SetLocalScale({barThickness, length, 0.3f});
    bar->AddComponent<BoxCollider>();
    for (int end = 0; end < 2; ++end) {
        const Node& n = nodes[NodeAt(end ? b : a)];
        GameObject* part = GameObject::Create(end ? "end B" : "end A", &beam->transform);
        part->transform.SetLocalPosition({0, end ? length / 2 : -length / 2, 0});
        auto* hinge = part->AddComponent<HingeJoint>();
        hinge->axis = {0, 0, 1};
        hinge->breakForce = breakForce;
        // The half on the side the beam comes from.
        Vec2 other = end ? a : b;
        // From (0,0) to (2,0), end A takes its node's right half and end B the left; a vertical
        // beam takes right halves.
        if (!n.pinned) hinge->SetConnectedBody(other.x < n.at.x - 1e-4f ? n.left : n.right);
        hinges.push_back(hinge);
    }
    beams.push_back(beam);
    return beam;
}

}  // namespace sw::test
