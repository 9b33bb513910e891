// Ray casts: camera rays meeting the z = 0 plane, rays in the plane, layer masks, nearest hits,
// and the outlines of rotated, round and mesh colliders.

#include <cmath>
#include <memory>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"

namespace sw::test {
namespace {

class PhysicsRaycast : public PhysicsFixture {
  protected:
    // A ray from a camera at z = -10 looking along +z, through (x, y).
    static Ray CameraRay(float x, float y) { return Ray{{x, y, -10}, {0, 0, 1}}; }
};

TEST_F(PhysicsRaycast, HitsOnlyTheMaskedLayers) {
    GameObject* a = Box("layer 9", {0, 0, 0}, {1, 1, 1});
    a->layer = 9;
    GameObject* b = Box("layer 12", {3, 0, 0}, {1, 1, 1});
    b->layer = 12;
    GameObject* c = Box("layer 10", {6, 0, 0}, {1, 1, 1}, 1);
    c->layer = 10;
    c->GetComponent<Rigidbody>()->SetKinematic(true);
    struct Case {
        float x;
        int mask;
        GameObject* expected;
    } cases[] = {
        {0, -1, a},          {3, -1, b},   {6, -1, c},          // everything
        {0, 4096, nullptr},  {3, 4096, b},                      // layer 12 only
        {0, 1536, a},        {6, 1536, c}, {3, 1536, nullptr},  // layers 9 and 10
        {1.6f, -1, nullptr},                                    // between the boxes
    };
    for (const Case& k : cases) {
        RaycastHit hit;
        bool got = Physics::Raycast(CameraRay(k.x, 0.2f), hit, kInfinity, k.mask);
        SCOPED_TRACE("x " + std::to_string(k.x) + " mask " + std::to_string(k.mask));
        ASSERT_EQ(got, k.expected != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.collider->gameObject, k.expected);
        // Meets the box's front face, half its depth before the plane.
        EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
        EXPECT_NEAR(hit.point.z, -0.5f, 1e-4f);
        EXPECT_NEAR(hit.point.x, k.x, 1e-4f);
        EXPECT_EQ(hit.rigidbody, k.expected == c ? c->GetComponent<Rigidbody>() : nullptr);
    }
}

TEST_F(PhysicsRaycast, NearestHitComesFirstWhateverTheOrder) {
    // Camera ray: of two colliders at different depths, the nearer one.
    GameObject* back = Box("back", {0, 0, 2}, {1, 1, 1});
    GameObject* front = Box("front", {0, 0, -2}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, -10}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.collider->gameObject, front);
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 10}, {0, 0, -1}}, hit));
    EXPECT_EQ(hit.collider->gameObject, back);
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
    // Too short to reach.
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, -10}, {0, 0, 1}}, hit, 7));

    // In the plane: along +x the first box met, and unlimited reach.
    GameObject* near = Box("near", {40, 0, 0}, {1, 1, 1});
    Box("far", {400, 0, 0}, {1, 1, 1});
    ASSERT_TRUE(Physics::Raycast(Ray{{30, 0, 0}, {1, 0, 0}}, hit));
    EXPECT_EQ(hit.collider->gameObject, near);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    ASSERT_TRUE(Physics::Raycast(Ray{{41, 0, 0}, {1, 0, 0}}, hit));
    EXPECT_NEAR(hit.distance, 358.5f, 1e-2f);
    // A ray in the plane misses what lies at other depths.
    EXPECT_FALSE(Physics::Raycast(Ray{{-5, 0, 2}, {1, 0, 0}}, hit, 4));
    ASSERT_TRUE(Physics::Raycast(Ray{{-5, 0, 2}, {1, 0, 0}}, hit, 6));
    EXPECT_EQ(hit.collider->gameObject, back);
}

TEST_F(PhysicsRaycast, SlantedCameraRayHitsTheOutlineThatSpansItsDepth) {
    // A deep static box; a slanted ray enters through its side wall, not its front face.
    Box("deep", {0, 0, 0}, {1, 1, 4});
    RaycastHit hit;
    Vec3 dir = Vec3{1, 0, 1}.Normalized();
    ASSERT_TRUE(Physics::Raycast(Ray{{-3, 0, -3}, dir}, hit));
    EXPECT_NEAR(hit.point.x, -0.5f, 1e-3f);  // the left wall
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
    // Starting inside a collider does not hit it (Unity semantics).
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
}

TEST_F(PhysicsRaycast, CameraRayPicksWhatLiesUnderItOnThePlane) {
    // A large round tap zone beside a small one: seen in perspective from a camera off to the
    // side, the large one's near face lies across the ray aimed at the small one, yet the small
    // one is what the ray points at on the stage plane.
    GameObject* big = Ball("big", {4, 0, 0}, 0.75f);
    GameObject* small = Ball("small", {5, 0, 0}, 0.3f);
    Vec3 eye{0, 0, -14};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{eye, (Vec3{5, 0, 0} - eye).Normalized()}, hit));
    EXPECT_EQ(hit.collider->gameObject, small);
    ASSERT_TRUE(Physics::Raycast(Ray{eye, (Vec3{4.2f, 0, 0} - eye).Normalized()}, hit));
    EXPECT_EQ(hit.collider->gameObject, big);
}

TEST_F(PhysicsRaycast, OutlinesOfTurnedRoundAndMeshColliders) {
    // A unit box turned 45 degrees reaches 0.707 each way; a circle is round.
    GameObject* diamond = Box("diamond", {0, 0, 0}, {1, 1, 1});
    diamond->transform.SetEulerAngles({0, 0, 45});
    Ball("ball", {5, 0, 0}, 0.5f);
    GameObject* pill = GameObject::Create("pill");
    pill->transform.SetPosition({10, 0, 0});
    auto* capsule = pill->AddComponent<CapsuleCollider>();
    capsule->direction = 0;  // lying along x: 2 long
    RaycastHit hit;
    struct Case {
        float x, y;
        const char* expected;
    } cases[] = {{0.65f, 0, "diamond"},  {0.45f, 0.45f, nullptr}, {0.3f, 0.3f, "diamond"},
                 {5.3f, 0.3f, "ball"},   {5.4f, 0.4f, nullptr},   {10.9f, 0, "pill"},
                 {10.6f, 0.45f, "pill"}, {10.9f, 0.45f, nullptr}};
    for (const Case& c : cases) {
        bool got = Physics::Raycast(CameraRay(c.x, c.y), hit);
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        ASSERT_EQ(got, c.expected != nullptr);
        if (got) {
            EXPECT_EQ(hit.collider->gameObject->name, c.expected);
        }
    }

    // Terrain: a strip whose top rises from y = 0 at x = 20 to y = 2 at x = 24; its front and
    // back faces make the strip 2 deep.
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vec3> v;
    std::vector<int> t;
    for (int i = 0; i <= 4; ++i) {
        float x = 20.0f + i, top = 0.5f * i;
        for (float z : {-1.0f, 1.0f}) {
            v.push_back({x, top, z});
            v.push_back({x, -3, z});
        }
    }
    for (int i = 0; i < 4; ++i) {
        int a = 4 * i, b = 4 * (i + 1);
        for (int side = 0; side < 2; ++side) {
            int o = side * 2;
            t.insert(t.end(), {a + o, b + o, a + o + 1, b + o, b + o + 1, a + o + 1});
        }
        t.insert(t.end(), {a, a + 2, b, b, a + 2, b + 2});  // top
    }
    mesh->SetVertices(v);
    mesh->SetTriangles(t);
    GameObject* terrain = GameObject::Create("terrain");
    terrain->AddComponent<MeshCollider>()->sharedMesh = mesh;
    ASSERT_TRUE(Physics::Raycast(Ray{{23, 10, 0}, {0, -1, 0}}, hit));
    EXPECT_EQ(hit.collider->gameObject, terrain);
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
    EXPECT_NEAR(terrain->GetComponent<Collider>()->Depth(), 2, 1e-5f);
    EXPECT_TRUE(Physics::Raycast(CameraRay(22.5f, 0.9f), hit));
    EXPECT_FALSE(Physics::Raycast(CameraRay(22.5f, 1.5f), hit));
}

TEST_F(PhysicsRaycast, BodiesRestOnTheTopOfAMeshCollider) {
    auto mesh = std::make_shared<Mesh>();
    // A flat strip 10 wide, top at y = 1, as two triangles of its front face.
    mesh->SetVertices({{-5, 0, 0}, {5, 0, 0}, {5, 1, 0}, {-5, 1, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    GameObject* terrain = GameObject::Create("terrain");
    terrain->transform.SetPosition({0, -1, 0});
    terrain->AddComponent<MeshCollider>()->sharedMesh = mesh;
    GameObject* crate = Box("crate", {2, 3, 0}, {1, 1, 1}, 2);
    Seconds(2);
    EXPECT_NEAR(crate->transform.Position().y, 0.5f, 0.02f);
    // The mesh changes at run time: the terrain rises and the crate is pushed up with it.
    mesh->SetVertices({{-5, 0, 0}, {5, 0, 0}, {5, 1.5f, 0}, {-5, 1.5f, 0}});
    crate->transform.SetPosition({2, 3, 0});
    Seconds(2);
    EXPECT_NEAR(crate->transform.Position().y, 1.0f, 0.02f);
}

}  // namespace
}  // namespace sw::test
