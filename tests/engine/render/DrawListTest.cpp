#include <gtest/gtest.h>

#include <vector>

#include "RenderFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

namespace sw::test {
namespace {

using RenderDrawList = RenderFixture;

std::vector<const Renderer*> Order(RenderSystem* r) {
    return r->DrawOrder();
}

TEST_F(RenderDrawList, EnabledRenderersOnActiveObjectsAreDrawn) {
    MakeCamera();
    MeshRenderer* a = MakeBox("A", {0, 0, 0});
    MeshRenderer* b = MakeBox("B", {1, 0, 0});
    MeshRenderer* c = MakeBox("C", {2, 0, 0});
    GameObject* parent = GameObject::Create("Parent");
    c->transform->SetParent(&parent->transform);
    engine.Frame(0.02f);
    EXPECT_EQ(Order(render), (std::vector<const Renderer*>{a, b, c}));
    EXPECT_EQ(render->Stats().renderersDrawn, 3);
    EXPECT_EQ(render->Stats().drawCalls, 3);

    a->SetEnabled(false);
    parent->SetActive(false);
    engine.Frame(0.02f);
    EXPECT_EQ(Order(render), (std::vector<const Renderer*>{b}));

    a->SetEnabled(true);
    b->gameObject->SetActive(false);
    parent->SetActive(true);
    engine.Frame(0.02f);
    EXPECT_EQ(Order(render), (std::vector<const Renderer*>{a, c}));
}

TEST_F(RenderDrawList, DestroyedRenderersAndRemovedMeshesAreNotDrawn) {
    MakeCamera();
    MeshRenderer* a = MakeBox("A", {0, 0, 0});
    MeshRenderer* b = MakeBox("B", {1, 0, 0});
    MeshRenderer* c = MakeBox("C", {2, 0, 0});
    GameObject* bare = GameObject::Create("No filter");
    bare->AddComponent<MeshRenderer>();
    engine.Frame(0.02f);
    EXPECT_EQ(render->Stats().renderersDrawn, 3);

    Destroy(a);
    b->GetComponent<MeshFilter>()->RemoveMesh();
    engine.Frame(0.02f);
    EXPECT_EQ(Order(render), (std::vector<const Renderer*>{c}));
    Destroy(c->GetComponent<MeshFilter>());
    engine.Frame(0.02f);
    engine.Frame(0.02f);
    EXPECT_TRUE(Order(render).empty());
}

TEST_F(RenderDrawList, WithoutACameraOnlyTheOverlayIsDrawn) {
    MakeBox("A", {0, 0, 0});
    int pass = Draw2D::AddOverlayPass(0, [] { Draw2D::Quad(Rect(0, 0, 10, 10), Color::White()); });
    engine.Frame(0.02f);
    EXPECT_TRUE(Order(render).empty());
    EXPECT_EQ(render->Stats().overlayQuads, 1);
    EXPECT_EQ(render->Stats().drawCalls, 1);
    Draw2D::RemoveOverlayPass(pass);
}

TEST_F(RenderDrawList, OpaqueFirstThenTransparentBackToFront) {
    MakeCamera();  // at z = -10 looking along +z
    MeshRenderer* nearGlass = MakeBox("Near glass", {0, 0, -2}, Transparent());
    MeshRenderer* wall = MakeBox("Wall", {0, 0, 5});
    MeshRenderer* farGlass = MakeBox("Far glass", {0, 0, 4}, Transparent());
    MeshRenderer* floor = MakeBox("Floor", {0, -2, 0});
    GameObject* s = GameObject::Create("Sprite");
    s->transform.SetPosition({0, 0, 1});
    auto* sprite = s->AddComponent<SpriteRenderer>();
    engine.Frame(0.02f);
    EXPECT_EQ(Order(render), (std::vector<const Renderer*>{wall, floor, farGlass, sprite, nearGlass}));
    EXPECT_EQ(render->Stats().opaqueItems, 2);
    EXPECT_EQ(render->Stats().transparentItems, 3);

    // Moving one changes the order the next frame.
    nearGlass->transform->SetPosition({0, 0, 8});
    engine.Frame(0.02f);
    EXPECT_EQ(Order(render), (std::vector<const Renderer*>{wall, floor, nearGlass, farGlass, sprite}));
}

TEST_F(RenderDrawList, SortingOrderComesBeforeDistance) {
    MakeCamera();
    MeshRenderer* farGlass = MakeBox("Far", {0, 0, 5}, Transparent());
    MeshRenderer* nearGlass = MakeBox("Near", {0, 0, 0}, Transparent());
    nearGlass->sortingOrder = -1;
    engine.Frame(0.02f);
    EXPECT_EQ(Order(render), (std::vector<const Renderer*>{nearGlass, farGlass}));
}

TEST_F(RenderDrawList, NeighbouringSpritesOfOneTextureShareADrawCall) {
    MakeCamera();
    auto tex = std::make_shared<Texture2D>(8, 8, Color::White());
    auto shared = Sprite::Create(tex, 8);
    auto other = Sprite::Solid(Color::Red());
    auto add = [&](float z, std::shared_ptr<Sprite> sp) {
        GameObject* go = GameObject::Create("Sprite");
        go->transform.SetPosition({0, 0, z});
        go->AddComponent<SpriteRenderer>()->sprite = std::move(sp);
    };
    add(3, shared);
    add(2, shared);
    add(1, shared);
    engine.Frame(0.02f);
    EXPECT_EQ(render->Stats().renderersDrawn, 3);
    EXPECT_EQ(render->Stats().drawCalls, 1);
    ASSERT_EQ(render->Queue().Commands().size(), 1u);
    EXPECT_EQ(render->Queue().Commands()[0].indexCount, 18u);

    add(1.5f, other);  // falls between the second and the third
    engine.Frame(0.02f);
    EXPECT_EQ(render->Stats().drawCalls, 3);
}

TEST_F(RenderDrawList, SpriteSizeComesFromPixelsPerUnitAndPivot) {
    MakeCamera();
    auto tex = std::make_shared<Texture2D>(200, 100, Color::White());
    GameObject* go = GameObject::Create("Sprite");
    go->transform.SetPosition({1, 1, 0});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(tex, Rect(0, 0, 200, 100), {0, 0}, 100);  // pivot at the bottom left
    sr->color = Color(1, 1, 1, 0.5f);
    engine.Frame(0.02f);
    const auto& v = render->Queue().Vertices();
    ASSERT_EQ(v.size(), 4u);
    Vec3 lo = v[0].position, hi = v[0].position;
    for (const RenderVertex& r : v) {
        lo = {std::min(lo.x, r.position.x), std::min(lo.y, r.position.y), 0};
        hi = {std::max(hi.x, r.position.x), std::max(hi.y, r.position.y), 0};
        EXPECT_FLOAT_EQ(r.color.a, 0.5f);
    }
    EXPECT_EQ(lo, Vec3(1, 1, 0));
    EXPECT_EQ(hi, Vec3(3, 2, 0));
    EXPECT_NE(render->Queue().Items()[0].surface.texture, 0u) << "the texture was uploaded on first use";
}

}  // namespace
}  // namespace sw::test
