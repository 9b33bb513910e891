#pragma once
// The headless backend: takes every frame, counts the draws it would issue and draws nothing.
// Textures keep their sizes (in the texture registry). A captured frame is an image of the
// frame's size filled with the frame's clear colour (the camera's background colour).

#include "engine/render/RenderBackend.h"

namespace sw {

class NullBackend : public RenderBackend {
  public:
    const char* Name() const override { return "null"; }
    void BeginFrame(int width, int height, Color clear) override;
    void DrawScene(const RenderQueue& queue) override;
    void DrawOverlay(const OverlayBatch& batch, int width, int height) override;
    void EndFrame() override { finished_ = true; }
    void Present() override {}
    bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) override;
    void UploadTexture(TextureId, const TextureRecord&) override {}
    void DeleteTexture(TextureId) override {}

  private:
    int width_ = 0;
    int height_ = 0;
    Color clear_;
    bool finished_ = false;
};

}  // namespace sw
