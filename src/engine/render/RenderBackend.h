#pragma once
// The fixed set of calls every drawing backend provides (the GL one and the null one).
// The render system builds the frame (RenderQueue, OverlayBatch) and hands it over; only the
// backend talks to the graphics library. A frame is: BeginFrame, DrawScene, DrawOverlay,
// EndFrame (now ReadPixels sees it), Present.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Draw2D.h"

namespace sw {

class RenderQueue;
class OverlayBatch;
struct TextureRecord;

class RenderBackend {
  public:
    virtual ~RenderBackend();

    virtual const char* Name() const = 0;

    virtual void BeginFrame(int width, int height, Color clear) = 0;
    virtual void DrawScene(const RenderQueue& queue) = 0;
    virtual void DrawOverlay(const OverlayBatch& batch, int width, int height) = 0;
    virtual void EndFrame() = 0;
    virtual void Present() = 0;

    // The last finished frame as RGBA8, rows from the bottom; false when there is none.
    virtual bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) = 0;

    virtual void UploadTexture(TextureId id, const TextureRecord& texture) = 0;
    virtual void DeleteTexture(TextureId id) = 0;

    // Draw calls issued in the current (or last) frame.
    int DrawCalls() const { return drawCalls_; }

    // The backend that textures are uploaded to; setting one uploads every existing texture.
    static RenderBackend* Current();
    static void SetCurrent(RenderBackend* backend);

  protected:
    int drawCalls_ = 0;
};

}  // namespace sw
