/*
 * Queues screenshot requests for the render system and copies the current backend's pixels into a
 * texture on demand. Requests are only paths; a non-zero PendingCount makes OnRender draw the
 * frame, and TakePending hands them over for saving.
 */
#include "engine/render/ScreenCapture.h"

#include <cstdint>

#include "engine/core/Screen.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture2D.h"

namespace sw {

namespace {
std::vector<std::filesystem::path>& Pending() {
    static std::vector<std::filesystem::path> p;
    return p;
}
}  // namespace

void ScreenCapture::CaptureScreenshot(const std::filesystem::path& path) {
    Pending().push_back(path);
}

std::vector<std::filesystem::path> ScreenCapture::TakePending() {
    std::vector<std::filesystem::path> out;
    // Swapping with an empty vector returns the requests and clears the list in one step.
    out.swap(Pending());
    return out;
}

int ScreenCapture::PendingCount() {
    return static_cast<int>(Pending().size());
}

std::shared_ptr<Texture2D> ScreenCapture::ReadScreen() {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    RenderBackend* b = RenderBackend::Current();
    std::shared_ptr<Texture2D> tex;
    if (b && b->ReadPixels(w, h, rgba)) {
        tex = std::make_shared<Texture2D>(w, h);
        tex->SetRawPixels(std::move(rgba));
    } else {
        tex = std::make_shared<Texture2D>(Screen::width, Screen::height, Color::Black());
    }
    // Set before Apply, because the upload takes the sampling settings along with the pixels.
    tex->repeat = false;
    tex->Apply();
    return tex;
}

}  // namespace sw
