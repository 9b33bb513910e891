#pragma once
// Draws every frame: the scene from Camera::Main() (renderers that are enabled on active
// objects; opaque first, then transparent back to front), then the overlay passes and their
// Draw2D quads; then screenshots; then shows the frame.
//
// Backend::OpenGL draws into the open Window (falling back to the null backend, with an error
// in the log, when there is no window or no OpenGL 3.3). Backend::Null draws nothing but does
// all the same bookkeeping, so tests can read what would have been drawn.

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/OverlayBatch.h"
#include "engine/render/RenderQueue.h"

namespace sw {

class RenderBackend;
class Renderer;

enum class Backend { OpenGL, Null };

struct RenderStats {
    int frames = 0;          // frames drawn since the system was made
    int framesSkipped = 0;   // frames left undrawn by the render interval
    int drawCalls = 0;       // last frame: scene and overlay draws issued
    int renderersDrawn = 0;  // last frame: renderers that put something in the scene
    int opaqueItems = 0;
    int transparentItems = 0;
    int overlayQuads = 0;  // last frame: Draw2D quads drawn
    int overlayDraws = 0;
};

class RenderSystem : public EngineSystem {
  public:
    explicit RenderSystem(Backend kind = Backend::Null);
    ~RenderSystem() override;

    // The backend actually in use.
    Backend Kind() const { return kind_; }
    RenderBackend& Device() { return *backend_; }

    void OnFrameBegin() override;
    void OnRender() override;
    void OnFrameEnd() override;

    const RenderStats& Stats() const { return stats_; }
    // Renderers in the order the last frame drew them (a renderer with several items repeats).
    std::vector<const Renderer*> DrawOrder() const;
    const RenderQueue& Queue() const { return queue_; }
    const OverlayBatch& Overlay() const { return overlay_; }

    static RenderSystem* Current();

    // False: frames run but draw and show nothing (a replay re-simulating up to a moment).
    bool drawing = true;

  private:
    void BuildQueue();
    void SaveScreenshots();

    Backend kind_;
    std::unique_ptr<RenderBackend> backend_;
    RenderQueue queue_;
    OverlayBatch overlay_;
    RenderStats stats_;
    bool frameDrawn_ = false;
};

}  // namespace sw
