/*
 * Turns UTF-8 text into textured quads, drawing each glyph with stb_truetype into an atlas page
 * the first time it is needed. Get loads one font per weight and keeps it. Layout and Measure
 * decode the text, break it into lines and fetch glyphs through Impl, which caches them per pixel
 * size. New glyphs go into a page's copy in memory and mark it dirty, so Flush has to run before
 * the quads are drawn. Glyphs and pages stay until their Font is destroyed.
 */
#include "engine/ui/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"

namespace sw {

namespace {

constexpr int kPageSize = 512;
constexpr int kMaxPixelSize = 256;  // keeps every glyph smaller than a page

// One cached glyph at one pixel size. A character the font lacks is cached too, with present
// false, so it is looked up only once.
struct Glyph {
    bool present = false;
    int index = 0;
    float advance = 0;
    int x0 = 0, y0 = 0, w = 0, h = 0;  // bitmap box from the pen on the baseline, y down
    int page = -1;                     // -1: nothing to draw (a space)
    int ax = 0, ay = 0;                // place in the page
};

// One atlas texture with its copy in memory, filled in rows from the top. The pen marks the next
// free place and starts at 1 to leave a border of one pixel.
struct Page {
    TextureId texture = 0;
    std::vector<uint8_t> rgba;
    int penX = 1, penY = 1, rowHeight = 0;
    bool dirty = false;
};

struct SizeSet {
    float scale = 1;
    std::unordered_map<uint32_t, Glyph> glyphs;
    std::vector<Page> pages;
};

struct Line {
    std::vector<uint32_t> chars;
};

struct Slot {
    std::filesystem::path file;
    std::unique_ptr<Font> font;
    // Set by the first attempt, whether or not it succeeds.
    bool tried = false;
};

Slot& SlotFor(bool bold) {
    // Never destroyed: atlas textures must not be released after the texture table is gone.
    static Slot* slots = [] {
        auto* s = new Slot[2];
        s[0].file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        s[1].file = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        return s;
    }();
    return slots[bold ? 1 : 0];
}

// Sizes of 0 or less become 1 and 1000 becomes 256. Whatever looks into sizes has to clamp first,
// or it would search under a different key.
int ClampSize(int px) { return std::clamp(px, 1, kMaxPixelSize); }

}  // namespace

struct Font::Impl {
    // The font file's bytes. info points into them, so they must stay unchanged for as long as
    // info is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    std::map<int, SizeSet> sizes;

    SizeSet& Size(int px) {
        auto it = sizes.find(px);
        if (it != sizes.end()) return it->second;
        SizeSet& s = sizes[px];
        s.scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(px));
        return s;
    }

    // Finds room for a w by h bitmap and moves the pen there; the caller advances it past the
    // glyph. Only the last page is tried, so gaps in earlier ones stay unused. The reference is
    // good only until another page is added.
    Page& PageWithRoom(SizeSet& set, int w, int h) {
        if (!set.pages.empty()) {
            Page& p = set.pages.back();
            // The extra 1 keeps a free pixel at the right edge. A glyph 20 wide fits at 491, as
            // 491 + 20 + 1 = 512, but at 492 it moves to the next row.
            if (p.penX + w + 1 > kPageSize) {
                p.penX = 1;
                p.penY += p.rowHeight + 1;
                p.rowHeight = 0;
            }
            if (p.penY + h + 1 <= kPageSize) return p;
        }
        Page p;
        p.rgba.assign(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
        p.texture = Draw2D::CreateTexture(kPageSize, kPageSize, p.rgba.data(), true);
        set.pages.push_back(std::move(p));
        return set.pages.back();
    }

    const Glyph& GlyphFor(SizeSet& set, uint32_t cp) {
        auto it = set.glyphs.find(cp);
        if (it != set.glyphs.end()) return it->second;
        Glyph g;
        g.index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        // Index 0 is the font's glyph for missing characters.
        if (g.index != 0) {
            g.present = true;
            int advance = 0, lsb = 0;
            stbtt_GetGlyphHMetrics(&info, g.index, &advance, &lsb);
            g.advance = advance * set.scale;
            int x0, y0, x1, y1;
            stbtt_GetGlyphBitmapBox(&info, g.index, set.scale, set.scale, &x0, &y0, &x1, &y1);
            g.x0 = x0;
            g.y0 = y0;
            g.w = x1 - x0;
            g.h = y1 - y0;
            // A space has an empty box: it keeps its advance, but page stays -1 and no quad is
            // made.
            if (g.w > 0 && g.h > 0 && g.w + 2 <= kPageSize && g.h + 2 <= kPageSize) {
                Page& p = PageWithRoom(set, g.w, g.h);
                std::vector<unsigned char> coverage(static_cast<size_t>(g.w) * g.h);
                stbtt_MakeGlyphBitmap(&info, coverage.data(), g.w, g.h, g.w, set.scale, set.scale, g.index);
                for (int y = 0; y < g.h; ++y)
                    for (int x = 0; x < g.w; ++x) {
                        uint8_t* px = &p.rgba[(static_cast<size_t>(p.penY + y) * kPageSize + p.penX + x) * 4];
                        // White with the coverage in alpha, so the atlas itself holds no text
                        // colour.
                        px[0] = px[1] = px[2] = 255;
                        px[3] = coverage[static_cast<size_t>(y) * g.w + x];
                    }
                // Kept as an index, because pages moves its elements when it grows.
                g.page = static_cast<int>(&p - set.pages.data());
                g.ax = p.penX;
                g.ay = p.penY;
                p.penX += g.w + 1;
                p.rowHeight = std::max(p.rowHeight, g.h);
                p.dirty = true;
            }
        }
        // References into an unordered_map survive later insertions. The loops below depend on
        // that when they hold the previous glyph while fetching the next.
        return set.glyphs.emplace(cp, g).first->second;
    }

    float Kern(SizeSet& set, const Glyph& a, const Glyph& b) const {
        return stbtt_GetGlyphKernAdvance(&info, a.index, b.index) * set.scale;
    }

    // Advance width of a line, trailing spaces left out (they do not count for alignment).
    float Width(SizeSet& set, const std::vector<uint32_t>& chars) {
        size_t n = chars.size();
        while (n > 0 && chars[n - 1] == ' ') --n;
        float w = 0;
        const Glyph* prev = nullptr;
        for (size_t i = 0; i < n; ++i) {
            const Glyph& g = GlyphFor(set, chars[i]);
            if (prev) w += Kern(set, *prev, g);
            w += g.advance;
            prev = &g;
        }
        return w;
    }

    // Splits text at newlines and, when maxWidth is above 0, where a line gets too wide. Empty
    // text gives one empty line. With glyphs 10 wide, no kerning and a width of 50, "abc defg"
    // reaches 50 at the d; the e would make 60, so "abc" stays and "d" moves down to be continued
    // as "defg".
    std::vector<Line> BreakLines(SizeSet& set, const std::vector<uint32_t>& text, float maxWidth) {
        std::vector<Line> lines(1);
        float width = 0;  // of the current line, trailing spaces included
        const Glyph* prev = nullptr;
        for (uint32_t cp : text) {
            if (cp == '\r') continue;
            if (cp == '\n') {
                lines.emplace_back();
                width = 0;
                prev = nullptr;
                continue;
            }
            if (cp == '\t') cp = ' ';
            const Glyph& g = GlyphFor(set, cp);
            // Characters the font lacks are dropped here, so the lines hold only drawable ones.
            if (!g.present) continue;
            float add = (prev ? Kern(set, *prev, g) : 0) + g.advance;
            Line& cur = lines.back();
            // A line must hold something before it can break, so a box narrower than one glyph
            // still gets a glyph on each line. The 0.01 absorbs rounding when text exactly fills
            // the box.
            if (maxWidth > 0 && cp != ' ' && !cur.chars.empty() && width + add > maxWidth + 0.01f) {
                auto space = std::find(cur.chars.rbegin(), cur.chars.rend(), uint32_t(' '));
                Line next;
                if (space != cur.chars.rend()) {
                    // Break after the last space; the word in progress moves down.
                    auto cut = space.base();
                    next.chars.assign(cut, cur.chars.end());
                    cur.chars.erase(cut, cur.chars.end());
                    while (!cur.chars.empty() && cur.chars.back() == ' ') cur.chars.pop_back();
                }
                // A word wider than the box alone breaks where it overflows.
                lines.push_back(std::move(next));
                // The moved letters now start a line, so the width is summed afresh, and add is
                // worked out again because the glyph before this one may have changed.
                width = 0;
                prev = nullptr;
                for (uint32_t c : lines.back().chars) {
                    const Glyph& m = GlyphFor(set, c);
                    width += (prev ? Kern(set, *prev, m) : 0) + m.advance;
                    prev = &m;
                }
                add = (prev ? Kern(set, *prev, g) : 0) + g.advance;
            }
            // Fetched again instead of using cur, which the push_back above may have left
            // dangling.
            lines.back().chars.push_back(cp);
            width += add;
            prev = &g;
        }
        return lines;
    }

    // Uploads each changed page once, however many glyphs were added to it.
    void Flush(SizeSet& set) {
        for (Page& p : set.pages)
            if (p.dirty) {
                Draw2D::UpdateTexture(p.texture, kPageSize, kPageSize, p.rgba.data());
                p.dirty = false;
            }
    }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Font::~Font() {
    for (auto& [px, set] : impl_->sizes)
        for (Page& p : set.pages) Draw2D::DeleteTexture(p.texture);
}

Font* Font::Get(bool bold) {
    Slot& slot = SlotFor(bold);
    if (slot.tried) return slot.font.get();
    // Set before loading, so a failure is remembered: later calls return null without reading the
    // file or logging again.
    slot.tried = true;
    std::ifstream in(slot.file, std::ios::binary);
    if (!in) {
        Log::Warning("Interface font not found: " + slot.file.string() +
                     " (install fonts-dejavu-core); text in this font is not drawn");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The empty test comes first because the stb calls read the data straight away. Index 0 picks
    // the first font of a collection.
    if (impl->data.empty() || !stbtt_InitFont(&impl->info, impl->data.data(), stbtt_GetFontOffsetForIndex(impl->data.data(), 0))) {
        Log::Warning("Interface font could not be read: " + slot.file.string() + "; text in this font is not drawn");
        return nullptr;
    }
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    slot.font.reset(new Font(std::move(impl)));
    return slot.font.get();
}

void Font::SetFile(bool bold, const std::filesystem::path& file) {
    Slot& slot = SlotFor(bold);
    slot.file = file;
    // Destroys the loaded font and its textures. Pointers from Get and quads laid out earlier must
    // not be used after this; the next Get loads the new file.
    slot.font.reset();
    slot.tried = false;
}

std::filesystem::path Font::File(bool bold) { return SlotFor(bold).file; }

float Font::LineHeight(int pixelSize) const {
    float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, static_cast<float>(ClampSize(pixelSize)));
    // The descent is negative, below the baseline, so subtracting it adds to the height.
    return (impl_->ascent - impl_->descent + impl_->lineGap) * scale;
}

// Looks without creating: a size not used yet gives 0.
int Font::PageCount(int pixelSize) const {
    auto it = impl_->sizes.find(ClampSize(pixelSize));
    return it == impl_->sizes.end() ? 0 : static_cast<int>(it->second.pages.size());
}

std::vector<GlyphQuad> Font::Layout(std::string_view text, const Rect& box, const TextSettings& settings) {
    std::vector<GlyphQuad> out;
    int px = ClampSize(settings.pixelSize);
    SizeSet& set = impl_->Size(px);
    // A width of 0 turns wrapping off in BreakLines.
    std::vector<Line> lines = impl_->BreakLines(set, DecodeUtf8(text), settings.wrap ? box.width : 0);

    const float lineHeight = LineHeight(px) * settings.lineSpacing;
    const float ascent = impl_->ascent * set.scale;
    // The block spans from the first line's ascent to the last line's descent.
    const float block = (lines.size() - 1) * lineHeight + (impl_->ascent - impl_->descent) * set.scale;
    int row = static_cast<int>(settings.alignment) / 3;  // 0 upper, 1 middle, 2 lower
    // 0 starts at the left edge, 1 centres and 2 ends at the right edge. An alignment of 5 is row
    // 1, column 2: middle right.
    int column = static_cast<int>(settings.alignment) % 3;
    float top = box.y;
    if (row == 1) top = box.y + (box.height - block) / 2;
    if (row == 2) top = box.y + box.height - block;

    for (size_t i = 0; i < lines.size(); ++i) {
        const std::vector<uint32_t>& chars = lines[i].chars;
        // On a whole pixel, so that the glyphs of a line share one baseline and their bitmaps are
        // not blurred.
        float baseline = std::round(top + ascent + i * lineHeight);
        float width = impl_->Width(set, chars);
        float pen = box.x;
        if (column == 1) pen = box.x + (box.width - width) / 2;
        if (column == 2) pen = box.x + box.width - width;
        pen = std::round(pen);
        const Glyph* prev = nullptr;
        for (uint32_t cp : chars) {
            const Glyph& g = impl_->GlyphFor(set, cp);
            if (prev) pen += impl_->Kern(set, *prev, g);
            prev = &g;
            if (g.page >= 0) {
                GlyphQuad q;
                // Only the drawn position is rounded. The pen keeps its fraction, so rounding
                // errors do not add up along the line.
                q.pixels = {std::round(pen) + g.x0, baseline + g.y0, static_cast<float>(g.w), static_cast<float>(g.h)};
                // Texture coordinates are fractions of the page: a glyph at 128 starts at 128 /
                // 512 = 0.25.
                q.uv = {static_cast<float>(g.ax) / kPageSize, static_cast<float>(g.ay) / kPageSize,
                        static_cast<float>(g.w) / kPageSize, static_cast<float>(g.h) / kPageSize};
                q.texture = set.pages[g.page].texture;
                out.push_back(q);
            }
            pen += g.advance;
        }
    }
    impl_->Flush(set);
    return out;
}

// Size of the text without wrapping, at a line spacing of 1. Empty text is 0 wide but one line
// high.
Vec2 Font::Measure(std::string_view text, int pixelSize) {
    int px = ClampSize(pixelSize);
    SizeSet& set = impl_->Size(px);
    std::vector<Line> lines = impl_->BreakLines(set, DecodeUtf8(text), 0);
    float widest = 0;
    for (const Line& l : lines) widest = std::max(widest, impl_->Width(set, l.chars));
    float height = (lines.size() - 1) * LineHeight(px) + (impl_->ascent - impl_->descent) * set.scale;
    // Measuring can add glyphs as well, so their pages are uploaded here too.
    impl_->Flush(set);
    return {widest, height};
}

std::vector<uint32_t> Font::DecodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        uint32_t cp = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            extra = 3;
        } else {
            ++i;  // a stray continuation byte or an invalid lead: skip it
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        if (!ok) {
            // Steps over the lead byte alone, so the byte that broke the sequence is read afresh:
            // C3 41 loses the C3 and keeps the "A".
            ++i;
            continue;
        }
        // The smallest value that needs each length. C1 81 decodes to 0x41, below 0x80, and is
        // dropped as a whole because i has already moved past it.
        static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        i += extra + 1;
        // Overlong forms, surrogates and values past Unicode are not characters.
        if (cp < kMin[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) continue;
        out.push_back(cp);
    }
    return out;
}

}  // namespace sw
