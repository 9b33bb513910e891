/*
 * Checks transform hierarchy maths, Euler conversion and rounding against values worked out by
 * hand. The hierarchy tests create an Engine first, then build small parent and child trees and
 * compare world and local positions. Vector results go through a tolerance, since rotation by
 * trigonometry is inexact. The rotation and rounding tests need no engine and run over small case
 * tables.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace sw;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(CoreTransform, WorldThroughRotatedScaledParent) {
    Engine engine;
    GameObject* p = GameObject::Create("P");
    p->transform.SetPosition({1, 2, 0});
    p->transform.SetEulerAngles({0, 0, 90});
    p->transform.SetLocalScale({2, 2, 2});
    GameObject* c = GameObject::Create("C", &p->transform);
    c->transform.SetLocalPosition({1, 0, 0});
    // The local offset (1,0,0) is scaled to (2,0,0), turned 90 degrees to (0,2,0), then moved by
    // (1,2,0) to give (1,4,0).
    ExpectNear(c->transform.Position(), {1, 4, 0});
    c->transform.SetPosition({0, 0, 0});
    ExpectNear(c->transform.Position(), {0, 0, 0});
    ExpectNear(p->transform.InverseTransformPoint(c->transform.Position()), c->transform.LocalPosition());
    EXPECT_NEAR(c->transform.EulerAngles().z, 90, 1e-3);
}

TEST(CoreTransform, SetParentKeepsWorldPoseAndChildOrder) {
    Engine engine;
    GameObject* p = GameObject::Create("P");
    p->transform.SetPosition({5, 0, 0});
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->transform.SetPosition({1, 1, 0});
    a->transform.SetParent(&p->transform);
    // Passing false keeps the local position instead of the world one, so b's local zero lands on
    // the parent at (5,0,0).
    b->transform.SetParent(&p->transform, false);
    ExpectNear(a->transform.Position(), {1, 1, 0});
    ExpectNear(b->transform.Position(), {5, 0, 0});
    EXPECT_EQ(p->transform.GetChild(0), &a->transform);
    EXPECT_EQ(p->transform.GetChild(1), &b->transform);
    EXPECT_EQ(p->transform.GetChild(2), nullptr);
    uint64_t before = b->transform.Version();
    p->transform.SetPosition({6, 0, 0});
    // b itself was not touched, so its version must rise through the parent's move.
    EXPECT_GT(b->transform.Version(), before);
}

TEST(CoreTransform, EulerAnglesRoundTrip) {
    struct Case {
        Vec3 in, out;
    };
    for (Case c : {Case{{0, 0, 90}, {0, 0, 90}}, Case{{0, 0, -90}, {0, 0, 270}}, Case{{0, 0, 450}, {0, 0, 90}},
                   Case{{180, 0, 180}, {0, 180, 0}}, Case{{30, 40, 50}, {30, 40, 50}}}) {
        Quat q = Quat::Euler(c.in);
        Vec3 e = q.EulerAngles();
        // Equivalent rotations may differ in angles; compare by rotating a probe vector.
        Vec3 probe{0.3f, 0.5f, 0.7f};
        ExpectNear(Quat::Euler(e) * probe, q * probe);
        // The case with x = 180 is left to the probe check, because several angle triples describe
        // that same rotation.
        if (c.in.x == 0 || c.in.x == 30) ExpectNear(e, c.out, 1e-2f);
    }
    // A positive turn about z takes +x toward +y.
    ExpectNear(Quat::Euler(0, 0, 90) * Vec3{1, 0, 0}, {0, 1, 0});
}

TEST(CoreMath, GridRoundingHalvesToEven) {
    struct Case {
        float in, out;
    };
    // Ties go to the even neighbour: 2.5 gives 2 but 3.5 gives 4. A result of -0 also passes for
    // -0.5, since -0 equals 0.
    for (Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-2.5f, -2}, Case{-3.5f, -4}, Case{0.49f, 0}, Case{-0.5f, 0}})
        EXPECT_EQ(Mathf::RoundToEven(c.in), c.out) << c.in;
}

}  // namespace
