/*
 * Holds an image in memory with the bottom row first and flips it to top row first on the way out,
 * both for upload and for PNG. Edits touch only pixels_, whose size stays width_ * height_ * 4;
 * Apply passes a flipped copy to TextureRegistry, and id_ stays 0 until then. The object owns that
 * id and deletes it when destroyed.
 */
#include "engine/render/Texture2D.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/render/TextureRegistry.h"

namespace sw {

namespace {
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Appends rather than assigns, so the result is right however many pieces the PNG writer delivers.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

Texture2D::Texture2D(int width, int height, Color fill) {
    Reinitialize(width, height, fill);
}

Texture2D::~Texture2D() {
    if (id_) TextureRegistry::Delete(id_);
}

// Negative sizes become 0. An existing id is kept, and the uploaded copy has the old size until
// the next Apply.
void Texture2D::Reinitialize(int width, int height, Color fill) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    Fill(fill);
}

Color Texture2D::GetPixel(int x, int y) const {
    // An empty image has no edge pixel to clamp to, and the clamps below would get an upper bound
    // of -1.
    if (width_ == 0 || height_ == 0) return Color::Clear();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // Four bytes per pixel, row by row: in an image 4 wide, pixel (1, 2) starts at byte (2 * 4 +
    // 1) * 4 = 36.
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void Texture2D::Fill(Color c) {
    const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], px, 4);
}

bool Texture2D::SetRawPixels(std::vector<uint8_t> rgba) {
    if (rgba.size() != pixels_.size()) return false;
    pixels_ = std::move(rgba);
    return true;
}

// Row y goes to row height - 1 - y, so with 3 rows the bottom one, y = 0, becomes row 2.
std::vector<uint8_t> Texture2D::RowsFromTop() const {
    std::vector<uint8_t> out(pixels_.size());
    size_t row = static_cast<size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::memcpy(&out[static_cast<size_t>(height_ - 1 - y) * row], &pixels_[static_cast<size_t>(y) * row],
                    row);
    return out;
}

// Creates the id on first use, replaces it when a sampling setting differs from the registry's
// record, and otherwise updates the pixels in place. Since the id can change here, code that
// stored an earlier one must read Id() again.
void Texture2D::Apply() {
    // Backend textures keep rows from the top (as interface images and Draw2D expect).
    std::vector<uint8_t> top = RowsFromTop();
    if (!id_) {
        id_ = TextureRegistry::Create(width_, height_, top.data(), smooth, repeat, mipmaps);
        return;
    }
    const TextureRecord* r = TextureRegistry::Find(id_);
    if (r && (r->smooth != smooth || r->repeat != repeat || r->mipmaps != mipmaps)) {
        // Sampling settings are fixed per texture id: make a fresh one.
        TextureRegistry::Delete(id_);
        id_ = TextureRegistry::Create(width_, height_, top.data(), smooth, repeat, mipmaps);
        return;
    }
    TextureRegistry::Update(id_, width_, height_, top.data());
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<uint8_t> png;
    if (width_ == 0 || height_ == 0) return png;
    std::vector<uint8_t> top = RowsFromTop();
    // A failed encode clears any partial bytes, so an empty result is the one sign of failure that
    // SavePNG checks.
    if (!stbi_write_png_to_func(AppendBytes, &png, width_, height_, 4, top.data(), width_ * 4)) png.clear();
    return png;
}

bool Texture2D::SavePNG(const std::filesystem::path& path, std::string* error) const {
    std::vector<uint8_t> png = EncodeToPNG();
    if (png.empty()) {
        if (error)
            *error = "cannot encode a " + std::to_string(width_) + "x" + std::to_string(height_) + " image";
        return false;
    }
    // The file is opened after encoding succeeds, because truncation would otherwise wipe an
    // existing picture for nothing.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        if (error) *error = "cannot open " + path.string() + " for writing";
        return false;
    }
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes buffered bytes, so the check after it also catches a late failure such as a
    // full disk.
    out.close();
    if (!out) {
        if (error) *error = "cannot write " + path.string();
        return false;
    }
    return true;
}

std::shared_ptr<Texture2D> Texture2D::White() {
    // Made on the first call and held until program exit. Apply runs inside the initialiser, so
    // the registry's table is built first and is destroyed after this texture.
    static std::shared_ptr<Texture2D> white = [] {
        auto t = std::make_shared<Texture2D>(4, 4, Color::White());
        t->Apply();
        return t;
    }();
    return white;
}

}  // namespace sw
