/*
 * Checks how a material stores colours and floats by name, which colour it draws with, and how
 * copies and sharing behave. The first tests use a bare Material; the fixture tests attach
 * materials to box renderers and follow their values into the draw list that a frame builds.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace sw::test {
namespace {

TEST(RenderMaterial, ColorIsAlsoTheNamedColourColor) {
    // The name and the public field are one value seen two ways: the constructor's red is read by
    // name, and a write by name shows up in the field.
    Material m(Color::Red());
    EXPECT_EQ(m.GetColor("_Color"), Color::Red());
    m.SetColor("_Color", Color(0, 1, 0));
    EXPECT_EQ(m.color, Color(0, 1, 0));
    EXPECT_TRUE(m.HasProperty("_Color"));
}

TEST(RenderMaterial, NamedColoursAndFloatsKeepTheirValues) {
    Material m;
    EXPECT_FALSE(m.HasProperty("_MainColor"));
    // Reading an unknown name is allowed and gives clear or 0, so only HasProperty can tell an
    // unset value from a stored zero.
    EXPECT_EQ(m.GetColor("_MainColor"), Color::Clear()) << "unknown colours read clear";
    EXPECT_EQ(m.GetFloat("_Thickness"), 0.0f);
    m.SetColor("_MainColor", Color(0.1f, 0.2f, 0.3f));
    m.SetColor("_SecondaryColor", Color(0.4f, 0.5f, 0.6f, 0.7f));
    m.SetFloat("_Thickness", 2.5f);
    m.SetFloat("_Thickness", 3.5f);
    EXPECT_EQ(m.GetColor("_MainColor"), Color(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(m.GetColor("_SecondaryColor"), Color(0.4f, 0.5f, 0.6f, 0.7f));
    EXPECT_EQ(m.GetFloat("_Thickness"), 3.5f);
    EXPECT_TRUE(m.HasProperty("_Thickness"));
    EXPECT_FALSE(m.HasProperty("_Thick"));
    EXPECT_EQ(m.color, Color::White()) << "other names leave the main colour alone";
}

TEST(RenderMaterial, DrawColourIsMainColorWhenSet) {
    Material m(Color::Red());
    // Until "_MainColor" is set the draw colour falls back to the plain colour; afterwards the
    // named one wins.
    EXPECT_EQ(m.DrawColor(), Color::Red());
    m.SetColor("_MainColor", Color(0, 0, 1));
    EXPECT_EQ(m.DrawColor(), Color(0, 0, 1));
}

TEST(RenderMaterial, CloneIsIndependent) {
    auto a = std::make_shared<Material>(Color::Red());
    a->SetFloat("_Thickness", 1);
    auto b = a->Clone();
    // Both the colour and the stored floats must be copied, or changes to b would show up in a.
    b->color = Color::Black();
    b->SetFloat("_Thickness", 2);
    EXPECT_EQ(a->color, Color::Red());
    EXPECT_EQ(a->GetFloat("_Thickness"), 1);
    EXPECT_EQ(b->GetFloat("_Thickness"), 2);
}

using RenderMaterialSharing = RenderFixture;

TEST_F(RenderMaterialSharing, SharedMaterialChangesEveryHolderInstanceOnlyItsOwn) {
    auto shared = std::make_shared<Material>(Color::Red());
    MeshRenderer* a = MakeBox("A", {0, 0, 0}, shared);
    MeshRenderer* b = MakeBox("B", {1, 0, 0}, shared);
    shared->color = Color(0, 1, 0);
    EXPECT_EQ(a->material->color, Color(0, 1, 0));
    EXPECT_EQ(b->material->color, Color(0, 1, 0));

    // Asking for an instance replaces this renderer's shared material with a private clone, so
    // turning it blue leaves b and the shared material green.
    Material* own = a->InstanceMaterial();
    EXPECT_EQ(a->InstanceMaterial(), own) << "cloned once";
    own->color = Color(0, 0, 1);
    EXPECT_EQ(b->material->color, Color(0, 1, 0));
    EXPECT_EQ(shared->color, Color(0, 1, 0));

    a->material = shared;  // given a shared one again: the next instance is a fresh clone of it
    EXPECT_NE(a->InstanceMaterial(), own);
    EXPECT_EQ(a->material->color, Color(0, 1, 0));
}

TEST_F(RenderMaterialSharing, SurfaceColourReachesTheDrawList) {
    MakeCamera();
    auto m = std::make_shared<Material>(Color::Red());
    m->SetColor("_MainColor", Color(0.2f, 0.4f, 0.6f));
    m->SetColor("_SpecColor", Color(0.9f, 0.8f, 0.7f));
    m->unlit = true;
    MakeBox("Box", {0, 0, 0}, m);
    engine.Frame(0.02f);
    ASSERT_EQ(render->Queue().Items().size(), 1u);
    // The draw item carries resolved values: "_MainColor" overrides the red the material was built
    // with, and unlit arrives inverted as lit.
    const SurfaceParams& s = render->Queue().Items()[0].surface;
    EXPECT_EQ(s.color, Color(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(s.specularColor, Color(0.9f, 0.8f, 0.7f));
    EXPECT_FALSE(s.lit);
}

}  // namespace
}  // namespace sw::test
