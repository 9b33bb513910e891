/*
 * Builds small canvases, has them drawn into a queue of 2D quads and checks the order, colour,
 * pixels and texture coordinates of those quads, so no picture has to be read back. Widgets are
 * placed from the bottom left of the canvas, while quads count pixels from the top left, so the
 * expected positions are flipped vertically. A test sets up its widgets, calls Draw or
 * FrameAndDraw and then reads the queue. After changing an image it has to draw again before
 * looking.
 */
#include <memory>

#include "UiTestFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"

namespace sw::test {
namespace {

using UiDraw = UiFixture;

Image* MakeImage(GameObject* parent, const std::string& name, Rect r, Color c) {
    Image* img = UiFixture::MakeWidget(parent, name, r)->AddComponent<Image>();
    img->color = c;
    return img;
}

TEST_F(UiDraw, GroupAlphaMultipliesDownTheTree) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* outer = MakeWidget(canvas, "Outer", {0, 0, 400, 400});
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* inner = MakeWidget(outer, "Inner", {0, 0, 200, 200});
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    MakeImage(inner, "Deep", {0, 0, 10, 10}, {1, 0, 0, 0.8f});
    MakeImage(outer, "Shallow", {20, 0, 10, 10}, {0, 1, 0, 1});
    MakeImage(canvas, "Free", {40, 0, 10, 10}, {0, 0, 1, 1});
    // A switched-off group has no say.
    GameObject* off = MakeWidget(canvas, "Off", {60, 0, 10, 10});
    // Were this group counted, its alpha of 0 would hide the image. Switched off, it leaves the
    // image fully opaque, as the last quad shows.
    off->AddComponent<CanvasGroup>()->alpha = 0;
    off->GetComponent<CanvasGroup>()->SetEnabled(false);
    off->AddComponent<Image>();
    FrameAndDraw();
    std::vector<Quad2D> q = PlainQuads();
    // The quads come out in tree order: Deep, Shallow, Free and then the image on Off. Outer's
    // children are finished before the next child of the canvas.
    ASSERT_EQ(q.size(), 4u);
    EXPECT_NEAR(q[0].color.a, 0.2f, 1e-5f);  // 0.8 x 0.5 x 0.5
    EXPECT_EQ(q[0].color.r, 1.0f);
    EXPECT_NEAR(q[1].color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(q[2].color.a, 1.0f, 1e-5f);
    EXPECT_NEAR(q[3].color.a, 1.0f, 1e-5f);
}

TEST_F(UiDraw, CanvasesBySortingOrderThenChildrenInOrder) {
    // The front canvas is made first on purpose, so drawing in creation order alone would give the
    // wrong result.
    GameObject* front = MakeCanvas("Front", 5);
    GameObject* back = MakeCanvas("Back", 0);
    GameObject* back2 = MakeCanvas("BackToo", 0);  // same order: creation order
    MakeImage(front, "F", {0, 0, 10, 10}, {1, 0, 0, 1});
    MakeImage(back, "B1", {0, 0, 10, 10}, {0, 1, 0, 1});
    MakeImage(back, "B2", {0, 0, 10, 10}, {0, 0.5f, 0, 1});
    MakeImage(back2, "C", {0, 0, 10, 10}, {0, 0, 1, 1});
    // Moving a child earlier draws it earlier (further back).
    back->transform.GetChild(1)->SetSiblingIndex(0);
    FrameAndDraw();
    std::vector<Quad2D> q = PlainQuads();
    ASSERT_EQ(q.size(), 4u);
    // The expected order is B2, B1, C, F: B2 was moved ahead of B1, the second canvas of order 0
    // follows the first, and order 5 comes last and so on top.
    EXPECT_EQ(q[0].color, Color(0, 0.5f, 0, 1));
    EXPECT_EQ(q[1].color, Color(0, 1, 0, 1));
    EXPECT_EQ(q[2].color, Color(0, 0, 1, 1));
    EXPECT_EQ(q[3].color, Color(1, 0, 0, 1));
}

TEST_F(UiDraw, InactiveDisabledAndCanvasOffAreNotDrawn) {
    GameObject* canvas = MakeCanvas("Canvas");
    MakeImage(canvas, "Shown", {0, 0, 10, 10}, {1, 1, 1, 1});
    MakeImage(canvas, "Disabled", {0, 0, 10, 10}, {1, 0, 0, 1})->SetEnabled(false);
    GameObject* hiddenParent = MakeWidget(canvas, "Hidden", {0, 0, 10, 10});
    // Enabled and active itself, and left out only because its parent is switched off.
    MakeImage(hiddenParent, "UnderHidden", {0, 0, 10, 10}, {1, 0, 0, 1});
    hiddenParent->SetActive(false);
    GameObject* other = MakeCanvas("Other");
    MakeImage(other, "OnDisabledCanvas", {0, 0, 10, 10}, {1, 0, 0, 1});
    other->GetComponent<Canvas>()->SetEnabled(false);
    FrameAndDraw();
    std::vector<Quad2D> q = PlainQuads();
    ASSERT_EQ(q.size(), 1u);
    // The hidden images are all red and the shown one is white, so the colour proves that the
    // right one was kept.
    EXPECT_EQ(q[0].color, Color::White());
}

// One row of the fill table. Origin 0 fills from the left and 1 from the right. Pixels and uv are
// the expected quad, and mean nothing when drawn is false.
struct FillCase {
    const char* name;
    Image::Type type;
    float fillAmount;
    int origin;
    bool drawn;
    Rect pixels;
    Rect uv;
};

TEST_F(UiDraw, ImageFillAmountCutsHorizontally) {
    // The image sits at the top left: canvas rect (0, 620, 200, 100) -> draw rect (0, 0, 200, 100).
    const FillCase cases[] = {
        {"simple ignores fill", Image::Type::Simple, 0.25f, 0, true, {0, 0, 200, 100}, {0, 0, 1, 1}},
        {"quarter from the left", Image::Type::Filled, 0.25f, 0, true, {0, 0, 50, 100}, {0, 0, 0.25f, 1}},
        {"quarter from the right", Image::Type::Filled, 0.25f, 1, true, {150, 0, 50, 100}, {0.75f, 0, 0.25f, 1}},
        {"full", Image::Type::Filled, 1, 0, true, {0, 0, 200, 100}, {0, 0, 1, 1}},
        {"over full clamps", Image::Type::Filled, 1.7f, 0, true, {0, 0, 200, 100}, {0, 0, 1, 1}},
        {"empty draws nothing", Image::Type::Filled, 0, 0, false, {}, {}},
        {"negative draws nothing", Image::Type::Filled, -1, 0, false, {}, {}},
    };
    GameObject* canvas = MakeCanvas("Canvas");
    Image* img = MakeImage(canvas, "Bar", {0, 620, 200, 100}, Color::White());
    // All cases share one image, so each sets the type, amount and origin again and nothing
    // carries over from the case before.
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        img->type = c.type;
        img->fillAmount = c.fillAmount;
        img->fillOrigin = c.origin;
        Draw();
        std::vector<Quad2D> q = PlainQuads();
        // Fatal, because q[0] is read below. An empty fill must queue no quad at all, not one of
        // zero width.
        ASSERT_EQ(q.size(), c.drawn ? 1u : 0u);
        if (!c.drawn) continue;
        // Filling cuts the picture instead of squeezing it. A quarter from the right is 0.25 x 200
        // = 50 pixels wide and starts at 200 - 50 = 150, and its uv starts at 1 - 0.25 = 0.75.
        EXPECT_EQ(q[0].pixels, c.pixels);
        EXPECT_NEAR(q[0].uv.x, c.uv.x, 1e-6f);
        EXPECT_NEAR(q[0].uv.width, c.uv.width, 1e-6f);
        EXPECT_EQ(q[0].uv.height, c.uv.height);
    }
}

TEST_F(UiDraw, SpriteImageUsesItsTextureAreaAndCanKeepItsAspect) {
    auto tex = std::make_shared<Texture2D>(64, 32, Color::White());
    // The right half of the top row of the texture (sprite rects count from the bottom).
    auto sprite = Sprite::Create(tex, Rect(32, 16, 32, 16), {0.5f, 0.5f});
    GameObject* canvas = MakeCanvas("Canvas");
    Image* img = MakeImage(canvas, "Picture", {0, 520, 200, 200}, Color::White());
    img->sprite = sprite;
    Draw();
    ASSERT_EQ(Draw2D::Queue().size(), 1u);
    // A copy, as the queue is filled again by the next Draw.
    Quad2D q = Draw2D::Queue()[0];
    EXPECT_NE(q.texture, 0u);
    EXPECT_EQ(q.texture, tex->Id());
    // u starts at 32 / 64 = 0.5. The sprite covers rows 16 to 32 from the bottom, which is the top
    // half, so counted from the top v starts at 0 and runs for 16 / 32 = 0.5.
    EXPECT_EQ(q.uv, Rect(0.5f, 0, 0.5f, 0.5f));
    EXPECT_EQ(q.pixels, Rect(0, 0, 200, 200));

    img->preserveAspect = true;  // a 2:1 picture in a square: full width, centred vertically
    Draw();
    ASSERT_EQ(Draw2D::Queue().size(), 1u);
    // At 2:1 a width of 200 allows a height of 100, and the 100 pixels left over are split into 50
    // above and 50 below.
    EXPECT_EQ(Draw2D::Queue()[0].pixels, Rect(0, 50, 200, 100));
}

TEST_F(UiDraw, SlicedImageKeepsItsCornersAndShrinksThemToFit) {
    // A 30 x 30 texture with 10-pixel borders: corners of 10 canvas units, scaled by 2 by the
    // multiplier of 0.5, on a 1:1 canvas.
    auto tex = std::make_shared<Texture2D>(30, 30, Color::White());
    auto sprite = Sprite::Create(tex);
    for (float& b : sprite->border) b = 10;
    GameObject* canvas = MakeCanvas("Canvas");
    Image* img = MakeImage(canvas, "Panel", {0, 620, 200, 100}, Color::White());
    img->sprite = sprite;
    img->type = Image::Type::Sliced;
    img->pixelsPerUnitMultiplier = 0.5f;
    Draw();
    const std::vector<Quad2D>& q = Draw2D::Queue();
    // Three rows of three, queued from the top left. Index 4 is therefore the middle and index 8
    // the bottom right corner.
    ASSERT_EQ(q.size(), 9u);
    EXPECT_EQ(q[0].pixels, Rect(0, 0, 20, 20));     // top left corner: whole border, unstretched
    // Each border takes 10 / 0.5 = 20 pixels, which leaves 200 - 40 = 160 across and 100 - 40 = 60
    // down.
    EXPECT_EQ(q[4].pixels, Rect(20, 20, 160, 60));  // the middle takes the rest
    EXPECT_EQ(q[8].pixels, Rect(180, 80, 20, 20));  // bottom right corner
    // The multiplier changes the size on screen but not the part of the texture shown: a border is
    // still 10 of 30 texels.
    EXPECT_NEAR(q[0].uv.width, 1.0f / 3, 1e-6f);
    EXPECT_NEAR(q[4].uv.x, 1.0f / 3, 1e-6f);
    EXPECT_NEAR(q[4].uv.width, 1.0f / 3, 1e-6f);

    // Narrower than its two borders: the corners shrink to meet, and no middle is drawn.
    img->GetRectTransform()->sizeDelta = {30, 100};
    Draw();
    // Adds up the widths of the top row alone, which must fill the 30 units without a gap or an
    // overlap.
    float covered = 0;
    for (const Quad2D& quad : Draw2D::Queue()) {
        EXPECT_GT(quad.pixels.width, 0);
        if (quad.pixels.y == 0) covered += quad.pixels.width;
    }
    EXPECT_NEAR(covered, 30, 1e-4f);
    // Two borders of 20 need 40 but only 30 are there, so the middle column has no width left. Two
    // columns by three rows make 6 quads.
    EXPECT_EQ(Draw2D::Queue().size(), 6u);
}

TEST_F(UiDraw, RawImageShowsItsTexture) {
    auto tex = std::make_shared<Texture2D>(8, 8, Color::White());
    GameObject* canvas = MakeCanvas("Canvas");
    auto* raw = MakeWidget(canvas, "Shot", {0, 0, 128, 72})->AddComponent<RawImage>();
    raw->texture = tex;
    // Shows only the left half of the texture. The quad's uv must repeat this rectangle unchanged.
    raw->uvRect = {0, 0, 0.5f, 1};
    Draw();
    ASSERT_EQ(Draw2D::Queue().size(), 1u);
    EXPECT_EQ(Draw2D::Queue()[0].texture, tex->Id());
    EXPECT_NE(tex->Id(), 0u);  // uploaded on first use
    EXPECT_EQ(Draw2D::Queue()[0].uv, Rect(0, 0, 0.5f, 1));
}

}  // namespace
}  // namespace sw::test
