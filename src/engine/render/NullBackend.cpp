/*
 * Keeps just the size and clear colour of a frame, which is all ReadPixels needs to make up an
 * image once EndFrame has run, and adds up the commands and overlay draws it is handed.
 */
#include "engine/render/NullBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/render/OverlayBatch.h"
#include "engine/render/RenderQueue.h"

namespace sw {

void NullBackend::BeginFrame(int width, int height, Color clear) {
    // A negative size becomes 0, so the captured image is then empty instead of a huge allocation.
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    clear_ = clear;
    drawCalls_ = 0;
}

void NullBackend::DrawScene(const RenderQueue& queue) {
    drawCalls_ += static_cast<int>(queue.Commands().size());
}

void NullBackend::DrawOverlay(const OverlayBatch& batch, int, int) {
    drawCalls_ += static_cast<int>(batch.Draws().size());
}

bool NullBackend::ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
    if (!finished_) return false;
    width = width_;
    height = height_;
    // Clamps before rounding, so 0.5 gives 128 and 2.0 gives 255.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    const uint8_t px[4] = {byte(clear_.r), byte(clear_.g), byte(clear_.b), 255};
    rgba.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) std::copy(px, px + 4, rgba.begin() + i);
    return true;
}

}  // namespace sw
