/*
 * Holds the overlay's shared state, a queue of quads and a sorted list of callbacks, in one static
 * State. RunOverlayPasses() calls the callbacks, which can add quads with Quad(); Queue() then
 * hands them to whoever draws, and they pile up until ClearQueue() is called. Texture calls go
 * straight to TextureRegistry. There is no locking, so all calls belong on one thread.
 */
#include "engine/render/Draw2D.h"

#include <algorithm>

#include "engine/render/TextureRegistry.h"

namespace sw {

namespace {
struct OverlayPass {
    int order;
    int handle;
    std::function<void()> run;
};
struct State {
    std::vector<Quad2D> queue;
    std::vector<OverlayPass> passes;  // sorted by order, then by when they were added
    int nextHandle = 1;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

TextureId Draw2D::CreateTexture(int width, int height, const uint8_t* rgba, bool smooth) {
    return TextureRegistry::Create(width, height, rgba, smooth, false);
}

void Draw2D::UpdateTexture(TextureId id, int width, int height, const uint8_t* rgba) {
    TextureRegistry::Update(id, width, height, rgba);
}

void Draw2D::DeleteTexture(TextureId id) {
    TextureRegistry::Delete(id);
}

void Draw2D::TextureSize(TextureId id, int& width, int& height) {
    const TextureRecord* r = TextureRegistry::Find(id);
    // An id the registry does not know gives 0 by 0.
    width = r ? r->width : 0;
    height = r ? r->height : 0;
}

void Draw2D::Quad(const Quad2D& quad) {
    S().queue.push_back(quad);
}

void Draw2D::Quad(const Rect& pixels, Color color, TextureId texture, Rect uv) {
    Quad2D q;
    q.pixels = pixels;
    q.color = color;
    q.texture = texture;
    q.uv = uv;
    S().queue.push_back(q);
}

const std::vector<Quad2D>& Draw2D::Queue() {
    return S().queue;
}

void Draw2D::ClearQueue() {
    S().queue.clear();
}

int Draw2D::AddOverlayPass(int order, std::function<void()> pass) {
    State& s = S();
    // Handles count up from 1 and are not reused, so an old handle cannot remove a newer pass.
    int handle = s.nextHandle++;
    // upper_bound finds the first pass with a larger order, so equal orders keep the order they
    // were added in: adding 10 to 0, 10, 20 lands just before 20.
    auto at = std::upper_bound(s.passes.begin(), s.passes.end(), order,
                               [](int o, const OverlayPass& p) { return o < p.order; });
    s.passes.insert(at, OverlayPass{order, handle, std::move(pass)});
    return handle;
}

void Draw2D::RemoveOverlayPass(int handle) {
    auto& p = S().passes;
    p.erase(std::remove_if(p.begin(), p.end(), [&](const OverlayPass& x) { return x.handle == handle; }),
            p.end());
}

void Draw2D::RunOverlayPasses() {
    // A pass may add or remove passes while it runs: work from a snapshot of the handles and
    // skip any that were removed meanwhile.
    std::vector<int> handles;
    for (const OverlayPass& p : S().passes) handles.push_back(p.handle);
    for (int h : handles) {
        auto& passes = S().passes;
        auto it =
            std::find_if(passes.begin(), passes.end(), [&](const OverlayPass& p) { return p.handle == h; });
        if (it == passes.end() || !it->run) continue;
        std::function<void()> run = it->run;  // the pass may remove itself
        run();
    }
}

}  // namespace sw
