#include <algorithm>

#include "UiTestFixture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

namespace sw::test {
namespace {

struct Bounds {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    int count = 0;
};

Bounds GlyphBounds() {
    Bounds b;
    for (const Quad2D& q : Draw2D::Queue()) {
        if (q.texture == 0) continue;
        b.minX = std::min(b.minX, q.pixels.x);
        b.minY = std::min(b.minY, q.pixels.y);
        b.maxX = std::max(b.maxX, q.pixels.x + q.pixels.width);
        b.maxY = std::max(b.maxY, q.pixels.y + q.pixels.height);
        ++b.count;
    }
    return b;
}

class UiText : public UiFixture {
  protected:
    UiText() {
        canvas = MakeCanvas("Canvas");
        // Draw rect (100, 100, 400, 200): canvas y = 720 - 100 - 200.
        label = MakeWidget(canvas, "Label", {100, 420, 400, 200})->AddComponent<Text>();
        label->fontSize = 20;
    }
    GameObject* canvas = nullptr;
    Text* label = nullptr;
    const Rect box{100, 100, 400, 200};
};

TEST_F(UiText, FontsLoadFromTheSystemFolder) {
    ASSERT_NE(Font::Get(false), nullptr) << Font::File(false);
    ASSERT_NE(Font::Get(true), nullptr) << Font::File(true);
}

// A translated button label longer than its button: the word stays whole, drawn smaller, and
// the same label without the option breaks inside the word.
TEST_F(UiText, AWordTooWideShrinksTheTextInsteadOfBreakingIt) {
    label->text = "Abdunkeln";
    label->fontSize = 20;
    label->color = Color::White();
    label->GetComponent<RectTransform>()->sizeDelta = {60, 200};
    // One line of 20 px text spans under 30 px; two lines more.
    auto lines = [] {
        Bounds b = GlyphBounds();
        return b.maxY - b.minY < 30 ? 1 : 2;
    };
    Draw();
    EXPECT_EQ(lines(), 2) << "without the option the word is broken";
    label->shrinkToFit = true;
    Draw();
    Bounds b = GlyphBounds();
    EXPECT_EQ(b.count, 9);
    EXPECT_EQ(lines(), 1);
    EXPECT_LE(b.maxX - b.minX, 61.0f);
    label->text = "A very long label";
    Draw();
    EXPECT_EQ(GlyphBounds().count, 14) << "words that fit keep their size and wrap between words";
}

TEST_F(UiText, GlyphQuadsFollowTheAlignment) {
    struct AlignCase {
        TextAnchor anchor;
        int column;  // 0 left, 1 centre, 2 right
        int row;     // 0 upper, 1 middle, 2 lower
    };
    const AlignCase cases[] = {
        {TextAnchor::UpperLeft, 0, 0},  {TextAnchor::UpperCenter, 1, 0},  {TextAnchor::UpperRight, 2, 0},
        {TextAnchor::MiddleLeft, 0, 1}, {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
        {TextAnchor::LowerLeft, 0, 2},  {TextAnchor::LowerCenter, 1, 2},  {TextAnchor::LowerRight, 2, 2},
    };
    label->text = "Hello";
    label->color = Color::White();
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        label->alignment = c.anchor;
        Draw();
        Bounds b = GlyphBounds();
        ASSERT_EQ(b.count, 5);
        EXPECT_GE(b.minX, box.x - 1);
        EXPECT_LE(b.maxX, box.x + box.width + 1);
        float cx = (b.minX + b.maxX) / 2;
        switch (c.column) {
            case 0:
                EXPECT_LT(b.minX, box.x + 4);
                break;
            case 1:
                EXPECT_NEAR(cx, box.x + box.width / 2, 2.0f);
                break;
            default:
                EXPECT_GT(b.maxX, box.x + box.width - 4);
                break;
        }
        // Vertically: hugging the top, centred (within the ascender/descender slack) or the bottom.
        switch (c.row) {
            case 0:
                EXPECT_LT(b.minY - box.y, 8.0f);
                break;
            case 1:
                EXPECT_NEAR((b.minY + b.maxY) / 2, box.y + box.height / 2, 5.0f);
                break;
            default:
                EXPECT_LT(box.y + box.height - b.maxY, 8.0f);
                break;
        }
        EXPECT_GE(b.minY, box.y - 1);
        EXPECT_LE(b.maxY, box.y + box.height + 1);
    }
}

TEST_F(UiText, QuadsCarryTheTextColourAndAtlas) {
    label->text = "Ab";
    label->color = {1, 0.5f, 0, 1};
    canvas->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Draw();
    ASSERT_EQ(Draw2D::Queue().size(), 2u);
    for (const Quad2D& q : Draw2D::Queue()) {
        EXPECT_EQ(q.color, Color(1, 0.5f, 0, 0.5f));
        int w = 0, h = 0;
        Draw2D::TextureSize(q.texture, w, h);
        EXPECT_GT(w, 0);
        EXPECT_GT(q.uv.width, 0.0f);
        EXPECT_LE(q.uv.x + q.uv.width, 1.0f);
    }
}

TEST_F(UiText, MissingGlyphsAndBrokenBytesAreSkipped) {
    struct GlyphCase {
        const char* text;
        int quads;
    };
    const GlyphCase cases[] = {
        {"AB", 2},
        {"A B", 2},  // a space advances but draws nothing
        {"A\xEE\x80\x80"
         "B",
         2},  // U+E000 (private use): not in the font
        {"A\xFF\xC3"
         "B",
         2},                       // stray bytes
        {"\xC3\xA9t\xC3\xA9", 3},  // "été": accented letters are there
        {"\xCE\xA9", 1},           // Greek capital omega
        {"", 0},
    };
    for (const GlyphCase& c : cases) {
        SCOPED_TRACE(c.text);
        label->text = c.text;
        Draw();
        EXPECT_EQ(GlyphBounds().count, c.quads);
    }
}

TEST_F(UiText, UnicodeDecoding) {
    EXPECT_EQ(Font::DecodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
              (std::vector<uint32_t>{'a', 0xE9, 0x20AC, 0x1F600}));
    EXPECT_EQ(Font::DecodeUtf8("\xC0\xAF"
                               "b"),
              (std::vector<uint32_t>{'b'}));                                     // overlong slash
    EXPECT_EQ(Font::DecodeUtf8("\xE2\x82"), (std::vector<uint32_t>{}));          // cut off
    EXPECT_EQ(Font::DecodeUtf8("\xED\xA0\x80z"), (std::vector<uint32_t>{'z'}));  // a lone surrogate
}

TEST_F(UiText, LongTextWrapsInsideItsWidth) {
    label->text = "the quick brown fox jumps over the lazy dog and keeps on running far away";
    label->wrap = true;
    Draw();
    Bounds wrapped = GlyphBounds();
    EXPECT_LE(wrapped.maxX, box.x + box.width + 1);
    float lineHeight = Font::Get(false)->LineHeight(20);
    EXPECT_GT(wrapped.maxY - wrapped.minY, lineHeight);  // more than one line

    label->wrap = false;
    Draw();
    Bounds single = GlyphBounds();
    EXPECT_EQ(single.count, wrapped.count);
    EXPECT_GT(single.maxX, box.x + box.width);
    EXPECT_LT(single.maxY - single.minY, lineHeight);

    // A word wider than the box alone is broken inside.
    label->text = "Supercalifragilisticexpialidocious";
    label->wrap = true;
    label->GetComponent<RectTransform>()->sizeDelta = {60, 200};
    Draw();
    Bounds word = GlyphBounds();
    EXPECT_EQ(word.count, 34);
    EXPECT_LE(word.maxX, box.x + 60 + 1);
}

TEST_F(UiText, NewlinesStartLines) {
    label->text = "one\ntwo\nthree";
    Draw();
    Bounds b = GlyphBounds();
    EXPECT_EQ(b.count, 11);
    float lineHeight = Font::Get(false)->LineHeight(20);
    EXPECT_GT(b.maxY - b.minY, 2 * lineHeight - 4);
}

TEST_F(UiText, GlyphsScaleWithTheCanvas) {
    label->text = "H";
    Draw();
    float small = GlyphBounds().maxY - GlyphBounds().minY;
    Screen::width = 2560;
    Screen::height = 1440;
    Draw();
    float big = GlyphBounds().maxY - GlyphBounds().minY;
    EXPECT_NEAR(big, 2 * small, 2.0f);
}

TEST_F(UiText, MissingFontLogsOnceAndDrawsNothing) {
    const std::filesystem::path real = Font::File(false);
    Log::Clear();
    Font::SetFile(false, "/nonexistent/fonts/NoSuchFont.ttf");
    label->text = "Hello";
    Draw();
    Draw();
    EXPECT_EQ(GlyphBounds().count, 0);
    EXPECT_EQ(Log::Count("Interface font not found"), 1);
    EXPECT_TRUE(Log::Contains("NoSuchFont.ttf"));
    EXPECT_EQ(label->PreferredSize(), Vec2(0, 0));
    // The bold face is its own file and still draws.
    label->bold = true;
    Draw();
    EXPECT_EQ(GlyphBounds().count, 5);
    // Pointing back at the real file brings the regular face back.
    Font::SetFile(false, real);
    label->bold = false;
    Draw();
    EXPECT_EQ(GlyphBounds().count, 5);
}

TEST_F(UiText, PreferredSizeMeasuresTheWidestLine) {
    label->text = "ab\nabcd";
    Vec2 two = label->PreferredSize();
    label->text = "abcd";
    Vec2 one = label->PreferredSize();
    EXPECT_FLOAT_EQ(two.x, one.x);
    EXPECT_GT(two.y, one.y);
    EXPECT_GT(one.x, 0);
}

}  // namespace
}  // namespace sw::test
