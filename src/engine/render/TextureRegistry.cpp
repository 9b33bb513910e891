/*
 * Hands out texture ids and keeps a copy of each texture's pixels and sampling settings in memory.
 * Create, Update and Delete change the table first and then tell the current backend, if there is
 * one. Textures can therefore exist without a backend, and UploadAll can give the whole table to
 * one under the same ids.
 */
#include "engine/render/TextureRegistry.h"

#include <algorithm>
#include <unordered_map>

#include "engine/render/RenderBackend.h"

namespace sw {

namespace {
struct Table {
    std::unordered_map<TextureId, TextureRecord> records;
    TextureId next = 1;  // ids are never reused, so a stale id cannot name a new texture
};
Table& Textures() {
    static Table t;
    return t;
}

// A non-null `rgba` must hold width * height * 4 bytes; null gives transparent black, and negative
// sizes count as 0.
void Fill(TextureRecord& r, int width, int height, const uint8_t* rgba) {
    r.width = std::max(width, 0);
    r.height = std::max(height, 0);
    size_t n = static_cast<size_t>(r.width) * static_cast<size_t>(r.height) * 4;
    if (rgba)
        r.rgba.assign(rgba, rgba + n);
    else
        r.rgba.assign(n, 0);
}
}  // namespace

TextureId TextureRegistry::Create(int width, int height, const uint8_t* rgba, bool smooth, bool repeat,
                                  bool mipmaps) {
    Table& t = Textures();
    TextureId id = t.next++;
    TextureRecord& r = t.records[id];
    r.smooth = smooth;
    r.repeat = repeat;
    r.mipmaps = mipmaps;
    Fill(r, width, height, rgba);
    if (RenderBackend* b = RenderBackend::Current()) b->UploadTexture(id, r);
    return id;
}

// The sampling settings are left alone, which is why Texture2D::Apply makes a new id when they
// change.
void TextureRegistry::Update(TextureId id, int width, int height, const uint8_t* rgba) {
    auto it = Textures().records.find(id);
    if (it == Textures().records.end()) return;
    Fill(it->second, width, height, rgba);
    if (RenderBackend* b = RenderBackend::Current()) b->UploadTexture(id, it->second);
}

void TextureRegistry::Delete(TextureId id) {
    // An unknown or already deleted id stops here, so the backend is not asked to delete it twice.
    if (Textures().records.erase(id) == 0) return;
    if (RenderBackend* b = RenderBackend::Current()) b->DeleteTexture(id);
}

// The pointer stays valid while other textures come and go, but not past the deletion of this id.
const TextureRecord* TextureRegistry::Find(TextureId id) {
    auto it = Textures().records.find(id);
    return it == Textures().records.end() ? nullptr : &it->second;
}

int TextureRegistry::Count() {
    return static_cast<int>(Textures().records.size());
}

void TextureRegistry::UploadAll(RenderBackend& backend) {
    for (auto& [id, r] : Textures().records) backend.UploadTexture(id, r);
}

}  // namespace sw
