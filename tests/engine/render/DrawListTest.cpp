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

// Copies of one mesh: the opaque ones join the first copy and go in one instanced draw.
TEST_F(RenderDrawList, OpaqueCopiesOfAMeshShareOneDraw) {
    MakeCamera();
    auto shared = MeshFactory::Box();
    auto copy = [&](const char* name, Vec3 pos, Color c = Color::White()) {
        GameObject* go = GameObject::Create(name);
        go->transform.SetPosition(pos);
        go->AddComponent<MeshFilter>(shared);
        return go->AddComponent<MeshRenderer>(std::make_shared<Material>(c));
    };
    MeshRenderer* a = copy("A", {0, 0, 0}, Color::Red());
    MeshRenderer* other = MakeBox("Other", {1, 0, 0});
    MeshRenderer* b = copy("B", {2, 0, 0}, Color(0, 1, 0));
    MeshRenderer* c = copy("C", {3, 0, 0}, Color(0, 0, 1));
    engine.Frame(0.02f);
    EXPECT_EQ(Order(render), (std::vector<const Renderer*>{a, b, c, other}));
    ASSERT_EQ(render->Queue().Commands().size(), 2u);
    EXPECT_EQ(render->Queue().Commands()[0].itemCount, 3);
    EXPECT_EQ(render->Stats().drawCalls, 2);
    EXPECT_EQ(render->Stats().renderersDrawn, 4);
    // Each copy keeps its own colour and place.
    EXPECT_EQ(render->Queue().Items()[1].surface.color, Color(0, 1, 0));
    EXPECT_FLOAT_EQ(render->Queue().Items()[2].model.At(0, 3), 3);

    // A mirrored copy turns its winding round: a draw of its own.
    b->transform->SetLocalScale({-1, 1, 1});
    engine.Frame(0.02f);
    EXPECT_EQ(Order(render), (std::vector<const Renderer*>{a, c, other, b}));
    EXPECT_EQ(render->Stats().drawCalls, 3);
}

TEST_F(RenderDrawList, WhatCopiesOfAMeshDoNotJump) {
    MakeCamera();
    auto shared = MeshFactory::Box();
    auto copy = [&](Vec3 pos, std::shared_ptr<Material> m) {
        GameObject* go = GameObject::Create("Copy");
        go->transform.SetPosition(pos);
        go->AddComponent<MeshFilter>(shared);
        return go->AddComponent<MeshRenderer>(std::move(m));
    };
    // A backdrop that writes no depth relies on being drawn after what is behind it and
    // before what is in front: copies never join across it.
    MeshRenderer* a = copy({0, 0, 9}, std::make_shared<Material>());
    auto flat = std::make_shared<Material>();
    flat->depthWrite = false;
    MeshRenderer* backdrop = MakeBox("Backdrop", {0, 0, 5}, flat);
    MeshRenderer* b = copy({0, 0, 0}, std::make_shared<Material>());
    // Nor across a sorting order, nor from the opaque pass into the see-through one.
    MeshRenderer* late = copy({1, 0, 0}, std::make_shared<Material>());
    late->sortingOrder = 1;
    MeshRenderer* early = copy({2, 0, 0}, std::make_shared<Material>());
    MeshRenderer* glass = copy({0, 0, 3}, Transparent());
    engine.Frame(0.02f);
    EXPECT_EQ(Order(render), (std::vector<const Renderer*>{a, backdrop, b, early, late, glass}));
    EXPECT_EQ(render->Stats().drawCalls, 4) << "b, early and late end up side by side: one draw";

    // See-through copies keep back-to-front order, and merge only where they end up side by side.
    MeshRenderer* glass2 = copy({0, 0, 1}, Transparent());
    MeshRenderer* between = MakeBox("Between", {0, 0, 2}, Transparent());
    engine.Frame(0.02f);
    const auto order = Order(render);
    EXPECT_EQ(std::vector<const Renderer*>(order.end() - 3, order.end()),
              (std::vector<const Renderer*>{glass, between, glass2}));
    EXPECT_EQ(render->Stats().drawCalls, 6);
}

// Pins of the beam ends that meet at one joint: one is drawn, whatever each one's turn.
TEST_F(RenderDrawList, StackedCopiesMarkedOncePerSpotAreDrawnOnce) {
    MakeCamera();
    auto shared = MeshFactory::Box();
    auto pin = [&](Vec3 pos, float turn, Color c = Color::White(), float size = 1, bool marked = true) {
        GameObject* go = GameObject::Create("Pin");
        go->transform.SetPositionAndRotation(pos, Quat::Euler(0, 0, turn));
        go->transform.SetLocalScale({size, size, size});
        go->AddComponent<MeshFilter>(shared);
        auto* r = go->AddComponent<MeshRenderer>(std::make_shared<Material>(c));
        r->oncePerSpot = marked;
        return r;
    };
    MeshRenderer* first = pin({0, 0, 0}, 0);
    pin({0.004f, 0.003f, 0}, 40);                                       // the same joint, another beam's end
    MeshRenderer* apart = pin({0.5f, 0, 0}, 0);                         // a joint of its own
    MeshRenderer* red = pin({0, 0, 0}, 0, Color::Red());                // shows in another colour
    MeshRenderer* big = pin({0, 0, 0}, 0, Color::White(), 2);           // and bigger
    MeshRenderer* plain = pin({0, 0, 0}, 0, Color::White(), 1, false);  // not marked: drawn
    engine.Frame(0.02f);
    EXPECT_EQ(Order(render), (std::vector<const Renderer*>{first, apart, red, big, plain}));

    // Parted (a joint that broke): both show.
    first->transform->SetPosition({0, 0.3f, 0});
    engine.Frame(0.02f);
    EXPECT_EQ(Order(render).size(), 6u);
}

TEST_F(RenderDrawList, SpritesThatBlendToNothingAreLeftOut) {
    MakeCamera();
    auto add = [&](Color c) {
        GameObject* go = GameObject::Create("Sprite");
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->color = c;
        return sr;
    };
    SpriteRenderer* seen = add(Color(1, 1, 1, 0.02f));
    SpriteRenderer* clear = add(Color(1, 1, 1, 0));
    engine.Frame(0.02f);
    EXPECT_EQ(Order(render), (std::vector<const Renderer*>{seen}));
    clear->material = std::make_shared<Material>(Color(1, 1, 1, 1));
    clear->color = Color(1, 1, 1, 1);
    seen->material = std::make_shared<Material>(Color(1, 1, 1, 0));  // the material's alpha counts too
    engine.Frame(0.02f);
    EXPECT_EQ(Order(render), (std::vector<const Renderer*>{clear}));
}

TEST_F(RenderDrawList, SolidSpritesOfOneColourShareATexture) {
    auto red1 = Sprite::Solid(Color::Red()), red2 = Sprite::Solid(Color::Red());
    auto blue = Sprite::Solid(Color(0, 0, 1));
    EXPECT_EQ(red1->texture, red2->texture);
    EXPECT_NE(red1->texture, blue->texture);
    EXPECT_EQ(blue->texture->GetPixel(1, 1), Color(0, 0, 1));
    EXPECT_NE(red1, red2) << "each sprite is its own (pivot, size)";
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
